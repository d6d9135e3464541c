// Any facts and options: the composed name must be the one the plain reading
// gives, and the version numbers are handed out only when the version could
// be read.
//
// Input layout (fuzz_bytes.hpp): flags (bit 0 version unreadable, 1 64-bit
// Windows, 2-5 the options edition, architecture, service pack, build),
// major (u8; 255: a u32 follows), minor (u8), product type (u8), suite mask
// (u16), processor architecture (u16), build (u16, signed), SM_SERVERR2
// (u8), RtlGetProductInfo type (u8; 255: a u32 follows), then four texts
// (length byte and bytes): service pack, registry ProductName, CSDVersion,
// CurrentBuild.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drop/os_product_name.hpp"
#include "fuzz_bytes.hpp"
#include "reference/os_product_name_reference.hpp"

namespace {

// Bytes outside printable ASCII as \xNN, zeros included.
std::string Printable(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvane::fuzz::FuzzBytes input(data, size);
  korvane::reference::OsNameFacts plain;
  korvane::reference::OsNameChoices choices;
  const std::uint8_t flags = input.U8();
  plain.versionReadable = !input.Bit(flags, 0);
  plain.on64BitWindows = input.Bit(flags, 1);
  choices.edition = input.Bit(flags, 2);
  choices.architecture = input.Bit(flags, 3);
  choices.servicePack = input.Bit(flags, 4);
  choices.build = input.Bit(flags, 5);
  plain.major = input.U8();
  if (plain.major == 255) plain.major = input.U32();
  plain.minor = input.U8();
  plain.productType = input.U8();
  plain.suiteMask = input.U16();
  plain.processorArchitecture = input.U16();
  plain.build = static_cast<std::int16_t>(input.U16());
  plain.serverR2Metric = input.U8();
  plain.productInfoType = input.U8();
  if (plain.productInfoType == 255) plain.productInfoType = input.U32();
  plain.servicePack = input.Text();
  plain.registryProductName = input.Text();
  plain.registryCsdVersion = input.Text();
  plain.registryCurrentBuild = input.Text();

  korvane::OsFacts facts;
  facts.VersionReadable = plain.versionReadable;
  facts.Version.Major = plain.major;
  facts.Version.Minor = plain.minor;
  facts.Version.ProductType = plain.productType;
  facts.Version.SuiteMask = plain.suiteMask;
  facts.Version.ProcessorArchitecture = plain.processorArchitecture;
  facts.Version.Is64BitWindows = plain.on64BitWindows;
  facts.Version.Build = plain.build;
  facts.Version.ServicePackText = plain.servicePack;
  facts.ServerR2Metric = plain.serverR2Metric;
  facts.ProductInfoType = plain.productInfoType;
  facts.ProductName = plain.registryProductName;
  facts.CSDVersion = plain.registryCsdVersion;
  facts.CurrentBuild = plain.registryCurrentBuild;
  korvane::OsNameOptions options;
  options.WithEdition = choices.edition;
  options.WithArchitecture = choices.architecture;
  options.WithServicePack = choices.servicePack;
  options.WithBuild = choices.build;

  std::int32_t major = -7;
  std::int32_t minor = -7;
  const korvane::Text name = korvane::ComposeOsProductName(facts, options, &major, &minor);
  const std::string expected = korvane::reference::OsProductName(plain, choices);
  if (name != expected) {
    std::fprintf(stderr, "name \"%s\", expected \"%s\"\n", Printable(name).c_str(), Printable(expected).c_str());
    std::abort();
  }
  const bool versionOut =
      major == static_cast<std::int32_t>(plain.major) && minor == static_cast<std::int32_t>(plain.minor);
  const bool untouched = major == -7 && minor == -7;
  if (plain.versionReadable ? !versionOut : !untouched) {
    std::fprintf(stderr, "version handed out as %d.%d\n", major, minor);
    std::abort();
  }
  return 0;
}
