#pragma once
// The system's product name read the plain way, for the fuzz target to check
// the program's composition against: one branch per version, one case per
// product type, and the options appended in their order.
#include <cstdint>
#include <string>

namespace korvane::reference {

// What the name is made from, as Windows reports it.
struct OsNameFacts {
  bool versionReadable = true;
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint8_t productType = 0;  // 1: workstation
  std::uint16_t suiteMask = 0;
  std::uint16_t processorArchitecture = 0;  // 9: AMD64
  bool on64BitWindows = false;
  std::int16_t build = 0;
  int serverR2Metric = 0;
  std::uint32_t productInfoType = 0;  // asked only from major version 6 on
  std::string servicePack;            // from the version query
  std::string registryProductName;
  std::string registryCsdVersion;
  std::string registryCurrentBuild;
};

struct OsNameChoices {
  bool edition = false;
  bool architecture = false;
  bool servicePack = false;
  bool build = false;
};

namespace detail {

// Null for a product type that names no edition.
inline const char* EditionOfProductType(std::uint32_t type) {
  switch (type) {
    case 1:
      return "Ultimate Edition";
    case 2:
      return "Home Basic Edition";
    case 3:
      return "Home Premium Edition";
    case 4:
    case 10:
      return "Enterprise Edition";
    case 6:
      return "Business Edition";
    case 7:
      return "Standard";
    case 8:
      return "Datacenter Edition";
    case 9:
      return "Small Business Server";
    case 11:
      return "Starter Edition";
    case 12:
      return "Datacenter Edition (core installation)";
    case 13:
      return "Standard Edition (core installation)";
    case 14:
      return "Enterprise Edition (core installation)";
    case 15:
      return "Enterprise Edition for Itanium-based Systems";
    case 16:
      return "Business N";
    case 17:
      return "Web Server (full installation)";
    case 18:
      return "HPC Edition";
    case 19:
      return "Windows Storage Server 2008 R2 Essentials";
    case 20:
      return "Storage Server Express";
    case 21:
      return "Storage Server Standard";
    case 22:
      return "Storage Server Workgroup";
    case 23:
      return "Storage Server Enterprise";
    case 25:
      return "Small Business Server Premium Edition";
    case 48:
      return "Professional";
    case 121:
      return "Education";
    default:
      return nullptr;
  }
}

// Whether part appears in text at a place where a character begins. The
// places are found first (a byte 0x81 to 0xFE takes the next byte with it;
// 0x80, the euro sign, and 0xFF are characters of one byte), then every
// match of part is looked at.
inline bool FoundAtCharacterStart(const std::string& text, const std::string& part) {
  std::string starts(text.size() + 1, '\0');
  for (std::size_t at = 0; at < text.size(); ++at) {
    starts[at] = 1;
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x81 && byte <= 0xFE) ++at;
  }
  for (std::size_t match = text.find(part); match != std::string::npos; match = text.find(part, match + 1)) {
    if (starts[match] != 0) return true;
  }
  return false;
}

}  // namespace detail

inline std::string OsProductName(const OsNameFacts& facts, const OsNameChoices& choices) {
  if (!facts.versionReadable) return "";
  const bool workstation = facts.productType == 1;
  const auto suite = [&facts](unsigned bit) { return (facts.suiteMask & bit) != 0; };
  const std::uint32_t major = facts.major;
  const std::uint32_t minor = facts.minor;

  std::string name;
  std::string edition;
  if (major == 10 && minor == 0) {
    name = workstation ? "Windows 10" : facts.registryProductName;
  } else if (major == 6 && minor == 0) {
    name = workstation ? "Windows Vista" : "Windows Server 2008";
  } else if (major == 6 && minor == 1) {
    name = workstation ? "Windows 7" : "Windows Server 2008 R2";
  } else if (major == 6 && minor == 2) {
    name = workstation ? "Windows 8" : "Windows Server 2012";
  } else if (major == 6 && minor == 3) {
    name = workstation ? "Windows 8.1" : "Windows Server 2012 R2";
  } else if (major == 5 && minor == 0) {
    name = "Windows 2000";
    if (workstation) {
      edition = "Professional";
    } else if (suite(0x80)) {
      edition = "Datacenter Server";
    } else if (suite(0x2)) {
      edition = "Advanced Server";
    } else {
      edition = "Server";
    }
  } else if (major == 5 && minor == 1) {
    name = "Windows XP";
    edition = suite(0x200) ? "Home Edition" : "Professional";
  } else if (major == 5 && minor == 2) {
    if (facts.serverR2Metric != 0) {
      name = "Windows Server 2003 R2, ";
    } else if (suite(0x2000)) {
      name = "Windows Storage Server 2003";
    } else if (suite(0x8000)) {
      name = "Windows Home Server";
    } else if (workstation && facts.processorArchitecture == 9) {
      name = "Windows XP Professional x64 Edition";
    } else {
      name = "Windows Server 2003, ";
    }
  } else if (major == 4 && minor == 10) {
    name = "Windows 98";
  }

  if (major >= 6) {
    if (const char* found = detail::EditionOfProductType(facts.productInfoType)) {
      edition = found;
    } else {
      edition.clear();
      // The version numbers are written as the signed values Windows passes on.
      name = "获取失败，请检查版本:" + std::to_string(static_cast<std::int32_t>(major)) + "." +
             std::to_string(static_cast<std::int32_t>(minor));
    }
  }

  if (choices.edition) {
    const bool shown = !edition.empty() && !detail::FoundAtCharacterStart(name, edition);
    name += " ";
    if (shown) name += edition;
  }
  if (choices.architecture) name += facts.on64BitWindows ? " x64" : " x86";

  std::string detail;
  if (choices.servicePack) {
    detail = !facts.servicePack.empty() ? facts.servicePack : facts.registryCsdVersion;
    if (detail.size() < 3) detail = "";
  }
  if (choices.build) {
    const std::string build = facts.build != 0 ? std::to_string(facts.build) : facts.registryCurrentBuild;
    detail += (detail.empty() ? "Build:" : ",Build:") + build;
  }
  return detail.empty() ? name : name + " (" + detail + ")";
}

}  // namespace korvane::reference
