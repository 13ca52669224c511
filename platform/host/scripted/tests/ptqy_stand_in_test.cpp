// The occupational-injury component's stand-in: quoted code lists, the duplicate search, the standard
// of a base amount and ratio, grouping by unit, agency and office, group outcomes, and record paging.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "host/scripted/ptqy_items.h"
#include "host/scripted/ptqy_records.h"
#include "host/scripted/scripted_ptqy.h"

namespace host {
namespace {

// A list is taken whole or refused whole. Blanks around a quoted code are allowed, but a blank
// inside it, an empty code, a missing quote, a trailing comma or text after the last code refuses
// everything. The result is a set, so the order of the codes does not matter.
TEST(PtqyStandInTest, QuotedCodeListsAreParsedOrRefused) {
  const struct {
    const char* text;
    bool valid;
    std::set<std::string> codes;
  } cases[] = {{"'0'", true, {"0"}},          {"'2','0'", true, {"0", "2"}}, {" '2' , '0' ", true, {"0", "2"}},
               {"0", false, {}},              {"'0", false, {}},            {"''", false, {}},
               {"'0' or 1=1", false, {}},     {"'0';drop", false, {}},      {"'0',", false, {}},
               {"'a b'", false, {}},          {"", false, {}}};
  for (const auto& c : cases) {
    const auto parsed = ParseQuotedCodes(c.text);
    EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
    if (parsed) { EXPECT_EQ(*parsed, c.codes) << c.text; }
  }
}

TEST(PtqyStandInTest, ItemsGroupAndRepeat) {
  auto journal = std::make_shared<CallJournal>();
  auto component = rtl::MakeCom<ScriptedPtqy>(journal);
  // One unit has two agencies under the same zgswjgDm, so only the agency can split the items into
  // groups. A failing outcome is scripted for A2 alone.
  component->Load({{"units",
                    {{{"dwbh", "U1"}, {"sbjbjgDm", "A1"}, {"zgswjgDm", "T1"}},
                     {{"dwbh", "U1"}, {"sbjbjgDm", "A2"}, {"zgswjgDm", "T1"}}}},
                   {"groupOutcomes", {{{"sbjbjgDm", "A2"}, {"sbzt", "2"}, {"code", "E1"}, {"message", "拒绝"}}}}},
                  "ptqyIntf");
  auto items = component->NewDeclarationItems();
  // Only the agency and zszmDm vary between items; the other fields are the same and cannot tell
  // two items apart.
  const auto add = [&](const std::string& agency, const std::string& zszm) {
    items->AddItem(rtl::MakeCom<PtqySbItem>(nlohmann::json{
                       {"dwbh", "U1"}, {"sbjbjgDm", agency}, {"zsxmDm", "X"}, {"zspmDm", "P"}, {"zszmDm", zszm}})
                       .Get());
  };
  add("A1", "a");
  add("A2", "a");
  add("A1", "b");
  // Sharing just the agency, or just zszmDm, is not a repeat.
  EXPECT_EQ(items->FindDuplicate(), -1);
  add("A1", "b");
  // Items 2 and 3 are equal, and the index reported is that of the later one. Deleting that index
  // leaves the list without repeats before it is grouped.
  EXPECT_EQ(items->FindDuplicate(), 3);
  items->Delete(3);
  rtl::ComPtr<IPtqySbbcItemList> groups;
  component->GroupDeclarations(items.Get(), groups);
  ASSERT_EQ(groups->GetCount(), 2);
  // A1 keeps two items and A2 one, which makes the three counted over both groups.
  EXPECT_EQ(groups->GetGroup(0)->GetItems()->GetCount(), 2);
  EXPECT_EQ(groups->ItemCount(), 3);
  // The call succeeds although one group is refused, so a caller has to read each group's own code
  // and message.
  ASSERT_TRUE(component->SubmitDeclarations(groups.Get(), nullptr));
  std::string code, message;
  groups->GetGroup(0)->GetField("code", code);
  // A group with no scripted outcome gets the success code.
  EXPECT_EQ(code, "00000");
  groups->GetGroup(1)->GetField("message", message);
  EXPECT_EQ(message, "拒绝");
  // The sent group became a record.
  EXPECT_EQ(component->CountRecords({{"sbzt", "'0'"}}), 1);
  // An unquoted code makes the count -1, which keeps a malformed condition apart from a count of
  // zero.
  EXPECT_EQ(component->CountRecords({{"sbzt", "0"}}), -1);
}

TEST(PtqyStandInTest, StandardsComeFromPositiveBaseAndRatio) {
  auto list = rtl::MakeCom<PtqyBaseRatioList>();
  list->Fill({{{"sbjbjgDm", "A"}, {"zsxmDm", "1"}, {"zspmDm", "2"}, {"zszmDm", "3"}, {"jfjze", "10"}, {"fdbl", "1.25"}},
              {{"sbjbjgDm", "A"}, {"zsxmDm", "1"}, {"zspmDm", "2"}, {"zszmDm", "4"}, {"jfjze", "abc"}, {"fdbl", "1"}}});
  std::string standard;
  list->GetStandard(list->Find("A", "1", "2", "3"), standard);
  // 10 times 1.25 is 12.5, written with two decimals.
  EXPECT_EQ(standard, "12.50");
  list->GetStandard(list->Find("A", "1", "2", "4"), standard);
  // The text still held "12.50" from the call before, so this also shows that a base that is not a
  // number clears it.
  EXPECT_EQ(standard, "");
  EXPECT_EQ(list->Find("A", "1", "2", "5"), -1);
  // Find answers -1 when nothing matches, and GetStandard takes that index and gives an empty
  // text.
  list->GetStandard(-1, standard);
  EXPECT_EQ(standard, "");
}

TEST(PtqyStandInTest, RecordsArePagedAndFiltered) {
  auto component = rtl::MakeCom<ScriptedPtqy>(std::make_shared<CallJournal>());
  nlohmann::json records = nlohmann::json::array();
  for (int i = 1; i <= 5; ++i) {
    // Odd numbers get sbzt0 "1" and even ones "0", so 1, 3 and 5 have "1". The records are dated
    // one day apart.
    records.push_back({{"yblsh", std::to_string(i)}, {"sbrq", "2026-12-0" + std::to_string(i)}, {"sbzt0", i % 2 ? "1" : "0"}, {"jkzt", "2"}});
  }
  component->Load({{"records", records}}, "ptqyIntf");
  nlohmann::json page;
  ASSERT_TRUE(component->QueryRecords(nlohmann::json::object(), 2, 2, page));
  ASSERT_EQ(page.size(), 2u);
  // Page 2 with two per page holds records 3 and 4.
  EXPECT_EQ(page[0]["yblsh"], "3");
  ASSERT_TRUE(component->QueryRecords({{"sbzt", "'1'"}, {"jkzt", "'2','0'"}, {"sbrqq", "2026-12-02"}}, -1, -1, page));
  // The sbzt condition is matched against the record field sbzt0 and leaves 1, 3 and 5. The start
  // date then removes 1, so two remain.
  EXPECT_EQ(page.size(), 2u);
  EXPECT_FALSE(component->QueryRecords({{"jkzt", "2,0"}}, -1, -1, page));
}

}  // namespace
}  // namespace host
