// The association manager's row rules (texts, masks, group keys, links, which stored rows a mode lists)
// and its working list (rows added from the query or typed in, a group deleted).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ostrane/association/association_row_rules.h"
#include "ostrane/association/association_work_list.h"

namespace ostrane {
namespace {

using nlohmann::json;

// A row as stored before (DataState 0) with no materials; each test varies only the fields its
// rule looks at.
json AssociationRow(int tjzt, const std::string& spzt, int rrbj = 0, int pplx = 2) {
  return {{"dwbh", "44030012345"}, {"sbjbjg", "S1"}, {"tjzt", tjzt}, {"spzt", spzt}, {"rrbj", rrbj},
          {"pplx", pplx},          {"gldjsqb", ""},   {"yyzz", ""},    {"shbxdj", ""},  {"DataState", 0}};
}

TEST(AssociationRowRules, TextsOfMatchTypesAndStates) {
  struct {
    json pplx;
    // The numbers 1 to 3 have their own texts and 9 is unknown, but a value that is no number is
    // read as 2.
    const char* text;
  } const matches[] = {{1, "完全匹配"}, {2, "基本匹配"}, {3, "无法匹配"}, {9, "未知"}, {"x", "基本匹配"}, {nullptr, "基本匹配"}};
  for (const auto& c : matches) {
    EXPECT_EQ(MatchTypeText({{"pplx", c.pplx}}), c.text) << c.pplx.dump();
  }
  struct {
    int tjzt;
    const char* spzt;
    const char* result;
    int color;
  } const states[] = {{0, "0", "未提交", 695807},   {2, "0", "提交失败", 255},      {1, "0", "待审核", 695807},
                      {3, "1", "已关联", 2932296}, {3, "2", "审批不通过", 140276}, {1, "", "", 695807}};
  for (const auto& c : states) {
    EXPECT_EQ(ReviewResultText(AssociationRow(c.tjzt, c.spzt)), c.result) << c.tjzt << c.spzt;
    EXPECT_EQ(ReviewResultColor(AssociationRow(c.tjzt, c.spzt)), c.color) << c.tjzt << c.spzt;
  }
  json failed = AssociationRow(2, "0");
  // Both texts are filled in, so the result shows which one tjzt picks: sbyy for 2, spyj for 3.
  failed["sbyy"] = "原因";
  failed["spyj"] = "意见";
  EXPECT_EQ(ReviewOpinionText(failed), "原因");
  failed["tjzt"] = 3;
  EXPECT_EQ(ReviewOpinionText(failed), "意见");
}

TEST(AssociationRowRules, MasksStopAtTheEndOfTheText) {
  json query = {{"dwbh", "12345678"}, {"rrbj", 0}};
  // The first three characters stay and the stars never lengthen the text: "1234" has only one
  // character left to mask, "123" none.
  EXPECT_EQ(ShownUnitNumber(query, TGldjMode::Add), "123**678");
  // The embedded mode shows the number in full, and so does a row whose rrbj is 1, even in a
  // dialog mode.
  EXPECT_EQ(ShownUnitNumber(query, TGldjMode::Embedded), "12345678");
  EXPECT_EQ(ShownUnitNumber({{"dwbh", "12345678"}, {"rrbj", 1}}, TGldjMode::AddCompany), "12345678");
  EXPECT_EQ(ShownUnitNumber({{"dwbh", "1234"}, {"rrbj", 0}}, TGldjMode::Add), "123*");
  EXPECT_EQ(ShownUnitNumber({{"dwbh", "123"}, {"rrbj", 0}}, TGldjMode::Add), "123");
  // The first character stays and each further one becomes a star, counted in characters and not
  // in bytes.
  EXPECT_EQ(MaskContactName("张三丰"), "张**");
  EXPECT_EQ(MaskContactName("李"), "李");
  EXPECT_EQ(MaskContactName(""), "");
  // The first three and last four digits stay: 11 digits leave four to mask, 8 leave one and 7
  // leave none.
  EXPECT_EQ(MaskContactPhone("13800138000"), "138****8000");
  EXPECT_EQ(MaskContactPhone("12345678"), "123*5678");
  EXPECT_EQ(MaskContactPhone("1234567"), "1234567");
}

TEST(AssociationRowRules, GroupKeysAndMaterialsNeeded) {
  EXPECT_EQ(GroupKey(AssociationRow(0, "0")), "44030012345_0");
  EXPECT_EQ(GroupKey(AssociationRow(1, "0")), "44030012345_1");
  // A rejected row shares the suffix 1 with a submitted one; a new row has 0 and a failed one 2.
  EXPECT_EQ(GroupKey(AssociationRow(3, "2")), "44030012345_1");
  EXPECT_EQ(GroupKey(AssociationRow(2, "0")), "44030012345_2");
  EXPECT_FALSE(NeedsMaterials(AssociationRow(0, "0", 0, 1)));  // a complete match from the query
  EXPECT_TRUE(NeedsMaterials(AssociationRow(0, "0", 1, 1)));   // the same typed in
  EXPECT_TRUE(NeedsMaterials(AssociationRow(0, "0", 0, 2)));
}

TEST(AssociationRowRules, LinksByStateMaterialsAndMode) {
  json uploaded = AssociationRow(2, "0", 1);
  // One stored file is enough to turn the upload link into the one for uploading again.
  uploaded["yyzz"] = "a.png";
  struct {
    const char* name;
    json row;
    TGldjMode mode;
    std::vector<std::string> links;
  } const cases[] = {
      {"approved", AssociationRow(3, "1"), TGldjMode::Embedded, {}},
      {"submitted, embedded", AssociationRow(1, "0"), TGldjMode::Embedded, {"查看"}},
      {"submitted, no materials needed", AssociationRow(1, "0", 0, 1), TGldjMode::Embedded, {}},
      {"submitted, dialog", AssociationRow(1, "0"), TGldjMode::Add, {}},
      {"new, dialog", AssociationRow(0, "0"), TGldjMode::Add, {"上传审核材料"}},
      {"new, embedded", AssociationRow(0, "0"), TGldjMode::Embedded, {"上传审核材料", "提交"}},
      {"failed typed with a file", uploaded, TGldjMode::Resubmit, {"重新上传", "删除"}},
      {"rejected", AssociationRow(3, "2"), TGldjMode::Embedded, {"上传审核材料", "提交"}},
      {"complete match", AssociationRow(0, "0", 0, 1), TGldjMode::Embedded, {kNoMaterialsNeeded, "提交"}},
      {"complete match typed", AssociationRow(0, "0", 1, 1), TGldjMode::AddCompany, {"上传审核材料", "删除"}},
  };
  for (const auto& c : cases) EXPECT_EQ(RowLinks(c.row, c.mode), c.links) << c.name;
}

TEST(AssociationRowRules, StoredRowsListedByMode) {
  struct {
    int tjzt;
    const char* spzt;
    bool add, resubmit, addCompany;
  } const cases[] = {{0, "0", true, false, true},  {2, "0", true, false, true}, {1, "0", false, false, false},
                     {3, "2", false, true, true},  {3, "1", false, false, false}, {2, "2", false, false, true}};
  for (const auto& c : cases) {
    const json row = AssociationRow(c.tjzt, c.spzt);
    EXPECT_EQ(StoredRowShownInMode(row, TGldjMode::Add), c.add) << c.tjzt << c.spzt;
    EXPECT_EQ(StoredRowShownInMode(row, TGldjMode::Resubmit), c.resubmit) << c.tjzt << c.spzt;
    EXPECT_EQ(StoredRowShownInMode(row, TGldjMode::AddCompany), c.addCompany) << c.tjzt << c.spzt;
    // The embedded list leaves out no stored row.
    EXPECT_TRUE(StoredRowShownInMode(row, TGldjMode::Embedded));
  }
}

json QueryItem(const std::string& dwbh, const std::string& agency, const json& pplx = "2") {
  // These are the reply's field names; the list stores sbjbjgDm as sbjbjg and dwMc as nsrmc.
  return {{"dwbh", dwbh}, {"sbjbjgDm", agency}, {"sbjbjgMc", "所" + agency}, {"dwMc", "单位"}, {"pplx", pplx}};
}

TEST(AssociationWorkList, QueryRowsSkipStoredPairsAndTypedOnesComeBack) {
  common::TKjywrEntity company;
  company.DJXH = "D1";
  company.KJYWRBM = "N1";
  TAssociationWorkList list;
  const json items = json::array({QueryItem("U1", "A"), QueryItem("U1", "B", "x"), QueryItem("U2", "A")});
  // The 0 becomes the rows' rrbj, and the last argument names the pairs already stored as
  // unit_agency. U2_A is skipped, so two of the three items are added.
  list.AddRows(items, 0, company, {"U2_A"});
  ASSERT_EQ(list.rows.size(), 2u);
  EXPECT_EQ(list.rows[0]["djxh"], "D1");
  EXPECT_EQ(list.rows[0]["sbjbjg"], "A");
  EXPECT_EQ(list.rows[0]["nsrmc"], "单位");
  EXPECT_EQ(list.rows[0]["DataState"], 1);
  EXPECT_EQ(list.rows[1]["pplx"], 2);  // not a number: the default
  // Without stored pairs U2_A is now let in, while the two U1 pairs are held back as already
  // listed.
  list.AddRows(items, 0, company, {});  // listed already
  EXPECT_EQ(list.rows.size(), 3u);      // only the pair stored before is new to the list
  list.RemoveUnit("U1");
  // Removing U1 drops its two rows and leaves one. With 1 for a typed number, U1_A is added
  // although it is among the stored pairs, which makes two.
  list.AddRows(json::array({QueryItem("U1", "A", 1)}), 1, company, {"U1_A"});
  ASSERT_EQ(list.rows.size(), 2u);
  EXPECT_EQ(list.rows[1]["rrbj"], 1);
  EXPECT_EQ(list.rows[1]["pplx"], 1);
  // A reply that is not an array adds nothing and does not throw.
  list.AddRows(json("not an array"), 1, company, {});
  EXPECT_EQ(list.rows.size(), 2u);
}

TEST(AssociationWorkList, DeletingAGroupRemovesNewRowsAndMarksStoredOnes) {
  TAssociationWorkList list;
  json stored = AssociationRow(0, "0", 1);
  json added = AssociationRow(0, "0", 1);
  added["sbjbjg"] = "S2";
  // DataState 1 marks a row added in this session, which may simply vanish when deleted; the
  // stored row has 0.
  added["DataState"] = 1;
  json other = AssociationRow(2, "0", 1);  // same unit, another group
  list.rows = json::array({stored, added, other});
  list.keys = {"44030012345_S1", "44030012345_S2"};
  list.numbers = {"44030012345"};
  // Index 1 is the added row. Its group is 44030012345_0, which takes in the stored row too, but
  // not the failed one with suffix 2.
  list.DeleteGroupOf(1);
  ASSERT_EQ(list.rows.size(), 2u);
  // The stored row stays in the list with DataState 3 to mark it as deleted, while the added row
  // is gone.
  EXPECT_EQ(list.rows[0]["DataState"], 3);
  EXPECT_EQ(list.rows[1]["tjzt"], 2);
  // The marked row is hidden from view but still takes up index 0.
  EXPECT_EQ(list.ShownIndexes(), std::vector<size_t>{1});
  // The added row's key goes with it, the marked row's key stays, and the unit number is dropped
  // although a row of another group still carries it.
  EXPECT_EQ(list.keys, std::vector<std::string>{"44030012345_S1"});
  EXPECT_TRUE(list.numbers.empty());
  list.DeleteGroupOf(7);  // no such row
  EXPECT_EQ(list.rows.size(), 2u);
}

}  // namespace
}  // namespace ostrane
