#include "common/entry_details.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

constexpr std::uint64_t kTicks = 10'000'000;

// Each field at its edges comes back as it went in (the time to the second).
TEST(EntryDetails, FactsComeBackAsKept) {
  struct Case {
    const char* name;
    EntryFacts facts;
    std::uint64_t writeTime;  // as it comes back
  };
  const std::u16string real = u"Mot\u00F6rhead";
  const std::vector<Case> cases = {
      {"plain file", {false, 1, 5, 133536855099999999, {}}, 133536855090000000},
      {"folder: no size", {true, 3, 77, 0, {}}, 0},
      {"a terabyte less one", {false, 2, (std::uint64_t{1} << 40) - 2, kTicks, {}}, kTicks},
      {"past 40 bits", {false, 2, (std::uint64_t{1} << 40) - 1, kTicks, {}}, kTicks},
      {"largest size", {false, 2, ~std::uint64_t{0}, kTicks, {}}, kTicks},
      {"deep", {false, (1u << 20) - 1, 1, kTicks, {}}, kTicks},
      {"year 2689",
       {false, 1, 1, ((std::uint64_t{1} << 35) - 1) * kTicks, {}},
       ((std::uint64_t{1} << 35) - 1) * kTicks},
      {"real name", {false, 1, 1, kTicks, real}, kTicks},
  };
  EntryDetails details;
  details.BeginListing(0, "Z:\\t\\", u"");
  // More than one block's worth, so that entries in later blocks are read too.
  for (int round = 0; round < 700; ++round) {
    for (const Case& c : cases) details.Append(c.facts);
  }
  ASSERT_EQ(details.Count(), 700 * cases.size());
  for (std::size_t i = 0; i < details.Count(); i += 97) {
    const Case& c = cases[i % cases.size()];
    SCOPED_TRACE(c.name);
    const EntryFacts facts = details.At(i);
    EXPECT_EQ(facts.folder, c.facts.folder);
    EXPECT_EQ(facts.depth, c.facts.depth);
    EXPECT_EQ(facts.size, c.facts.folder ? 0 : c.facts.size);
    EXPECT_EQ(facts.writeTime, c.writeTime);
    EXPECT_EQ(facts.realName, c.facts.realName);
  }
  EXPECT_EQ(details.At(details.Count()).depth, 1u);  // past the end: default facts
}

TEST(EntryDetails, ListingStartsByEntry) {
  EntryDetails details;
  EXPECT_EQ(details.StartOf(0), nullptr);
  details.BeginListing(0, "A\\", u"");
  details.Append(EntryFacts{});
  details.BeginListing(1, "B\\", u"");  // found nothing
  details.BeginListing(1, "C\\", u"C\\");
  details.Append(EntryFacts{});
  details.Append(EntryFacts{});
  EXPECT_EQ(details.StartOf(0)->text, "A\\");
  EXPECT_EQ(details.StartOf(1)->text, "C\\");
  EXPECT_EQ(details.StartOf(2)->wide, u"C\\");
}

}  // namespace
}  // namespace korvane
