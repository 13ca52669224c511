// Reading the group template's sheet: header checks, remembered levels, repeated names, cut names, the
// row-numbered reason; matching with stored groups and inserting only what is new.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/str_order_list.h"
#include "office/workbook.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/employee/group_import.h"
#include "velquor/core/tests/memory_group_service.h"

namespace velquor {
namespace {

using GroupRows = std::vector<std::vector<std::string>>;

// A sheet with the template's header (three or five levels) and the rows from sheet row 2 on.
office::Sheet& GroupSheet(office::Workbook& book, const GroupRows& rows, int levels = 3) {
  // The book owns the sheet, so the reference is good only while the book lives. The blanks around
  // the title and the asterisk before each heading are deliberate: the reader has to accept both.
  office::Sheet& sheet = *book.AddSheet("分组数据");
  sheet.SetCellText(0, 0, " 分组数据录入 ");
  const char* titles[] = {"一级分组", "二级分组", "三级分组", "四级分组", "五级分组"};
  for (int c = 0; c < levels; ++c) sheet.SetCellText(c, 1, std::string("*") + titles[c]);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) sheet.SetCellText(static_cast<int>(c), static_cast<int>(r) + 2, rows[r][c]);
  }
  return sheet;
}

// Lists a node before its children, so comparing the names checks order and nesting together.
// Levels count from 0: A-B2-C at the third level gives "A-B2-C@2".
void CollectFullNames(const TGroupImportNodes& nodes, std::vector<std::string>& names) {
  for (const auto& node : nodes) {
    names.push_back(node->group.FullName + "@" + std::to_string(node->group.Level));
    CollectFullNames(node->children, names);
  }
}

struct ImportReadCase {
  const char* what;
  GroupRows rows;
  std::vector<std::string> fullNames;  // empty: the reason below
  std::string reason;
};

// The reasons count sheet rows from 1, and the data starts below the title and header, so rows[r]
// is reported as row r + 3. The level-2 name in rows[1] is row 4, the level-3 name in rows[2] is
// row 5.
TEST(GroupImportReadTest, RowsBecomeATreeOrStopWithTheReason) {
  // 33 characters, one over the limit: the cut keeps the 30 x's and two of the three Chinese
  // characters.
  const std::string long33 = std::string(30, 'x') + "甲乙丙";
  const std::vector<ImportReadCase> cases = {
      {"level-2 rows under the remembered level 1", {{"A"}, {"", "B1"}, {"", "B2", "C"}, {}, {"D", "E"}},
       {"A@0", "A-B1@1", "A-B2@1", "A-B2-C@2", "D@0", "D-E@1"}, ""},
      {"a level-2 name before any level 1", {{}, {"", "B"}}, {}, "分组数据有错误，第4行的二级分组[B]没有录入它的上级分组！"},
      {"a level-3 name after a new level 1", {{"A", "B"}, {"X"}, {"", "", "C"}}, {},
       "分组数据有错误，第5行的三级分组[C]没有录入它的上级分组！"},
      {"a repeated level 1 with a level 2 on its row", {{"A", "B"}, {"A", "C"}}, {},
       "分组数据有错误，第4行的二级分组[C]没有录入它的上级分组！"},
      {"a repeated path is created once", {{"A", "B"}, {"", "B"}, {"", "C"}}, {"A@0", "A-B@1", "A-C@1"}, ""},
      {"names are trimmed and cut to 32 characters", {{"  " + long33 + " "}},
       {std::string(30, 'x') + "甲乙@0"}, ""},
      {"quotes and dashes stay", {{"O'Neil \"组\"", "a-b"}}, {"O'Neil \"组\"@0", "O'Neil \"组\"-a-b@1"}, ""},
      {"only empty rows", {{"", " "}, {}}, {}, "未找到有效的分组数据！"},
      {"columns beyond three are ignored", {{"A", "", "", "D4"}}, {"A@0"}, ""},
  };
  for (const ImportReadCase& c : cases) {
    auto book = office::NewWorkbook();
    office::Sheet& sheet = GroupSheet(*book, c.rows);
    try {
      TGroupImportNodes nodes = ReadGroupSheet(sheet, false, {});
      std::vector<std::string> names;
      CollectFullNames(nodes, names);
      EXPECT_EQ(names, c.fullNames) << c.what;
      // Reading without an exception is right only for a case that has no reason. A case that
      // should have read but throws fails in the handler instead, its empty reason differing from
      // the message.
      EXPECT_TRUE(c.reason.empty()) << c.what;
    } catch (const EGroupImport& e) {
      EXPECT_EQ(e.Message(), c.reason) << c.what;
    }
  }
}

// A three-level sheet read in five-level mode is refused for its header. The inner handlers check
// the text and rethrow, so that EXPECT_THROW still sees the exception and a read that doesn't
// throw fails too.
TEST(GroupImportReadTest, HeaderAndEmptySheetAreRefused) {
  const std::string wrongHeader = "导入文件表头和模板不一致，请下载模板并在模板中录入分组";
  auto book = office::NewWorkbook();
  office::Sheet& three = GroupSheet(*book, {{"A"}});
  EXPECT_THROW(
      try { ReadGroupSheet(three, true, {}); } catch (const EGroupImport& e) {
        EXPECT_EQ(e.Message(), wrongHeader);
        throw;
      },
      EGroupImport);
  office::Sheet& five = GroupSheet(*book, {{"A", "B", "C", "D", "E"}}, 5);
  std::vector<std::string> names;
  CollectFullNames(ReadGroupSheet(five, true, {}), names);
  EXPECT_EQ(names, (std::vector<std::string>{"A@0", "A-B@1", "A-B-C@2", "A-B-C-D@3", "A-B-C-D-E@4"}));

  // Title and header are in place but there is no data row, which has its own message.
  office::Sheet& titled = GroupSheet(*book, {});
  EXPECT_THROW(
      try { ReadGroupSheet(titled, false, {}); } catch (const EGroupImport& e) {
        EXPECT_EQ(e.Message(), "导入文件内容为空！");
        throw;
      },
      EGroupImport);
  office::Sheet& other = *book->AddSheet("别的");
  other.SetCellText(0, 0, "姓名");
  EXPECT_THROW(ReadGroupSheet(other, false, {}), EGroupImport);
}

// The blank row in the middle counts as well: three rows are announced and three steps follow. The
// title and the maximum are joined into one string to check both at once.
TEST(GroupImportReadTest, ProgressCountsTheDataRows) {
  auto book = office::NewWorkbook();
  office::Sheet& sheet = GroupSheet(*book, {{"A"}, {}, {"B"}});
  std::string started;
  int steps = 0;
  ReadGroupSheet(sheet, false, {[&](const std::string& title, int max) { started = title + std::to_string(max); },
                                [&] { ++steps; }});
  EXPECT_EQ(started, "导入中3");
  EXPECT_EQ(steps, 3);
}

// The three bytes of "A-B" become four characters. The two Chinese characters take six bytes and
// become eight, so neither key needs padding.
TEST(GroupImportKeyTest, KeysAreBase64OfTheUtf8FullName) {
  EXPECT_EQ(GroupImportKey(""), "");
  EXPECT_EQ(GroupImportKey("A-B"), "QS1C");
  EXPECT_EQ(GroupImportKey("销售"), "6ZSA5ZSu");
  // The limit counts UTF-16 units, and the third character takes two of them. A limit of 3 would
  // fall inside that pair, so the whole character is dropped; a limit of 4 just fits it.
  EXPECT_EQ(FirstChars("ab𠀀c", 3), "ab");  // a pair is not split
  EXPECT_EQ(FirstChars("ab𠀀c", 4), "ab𠀀");
}

TEST(GroupImportStoreTest, OnlyGroupsMissingFromTheStoreAreInsertedUnderTheirParents) {
  velquor::testing::ViewServices services;
  auto groups = rtl::MakeCom<velquor::testing::MemoryGroupService>();
  services.library->Register(common::IGroupService::IID, groups.Get());
  const int a = groups->Seed("A");
  const int ab = groups->Seed("B", a);

  auto book = office::NewWorkbook();
  TGroupImportNodes nodes = ReadGroupSheet(GroupSheet(*book, {{"A", "B", "C"}, {"", "D"}, {"E", "F"}}), false, {});
  // Filled completely before the index takes addresses of its elements, because a later push_back
  // could move them. It must also outlive each use of the index.
  std::vector<TGroupInfo> storedInfos;
  for (const auto& g : groups->Groups()) {
    TGroupInfo info;
    info.Id = g.id;
    info.ParentId = g.parentId;
    storedInfos.push_back(info);
  }
  common::TStrOrderList index;
  index.Add(GroupImportKey("A"), &storedInfos[0]);
  index.Add(GroupImportKey("A-B"), &storedInfos[1]);
  // Matching doesn't count below a new group, while inserting does, hence 3 here and 4 from
  // InsertNewGroups.
  EXPECT_EQ(MatchStoredGroups(nodes, index), 3);  // A-B-C, A-D and E (F not counted)
  // Matching copies the stored ids into the nodes; the insertion then uses them as parent ids for
  // A-B-C and A-D.
  EXPECT_EQ(nodes[0]->group.Id, a);
  EXPECT_EQ(nodes[0]->children[0]->group.Id, ab);
  EXPECT_EQ(nodes[0]->children[0]->group.ParentId, a);

  int steps = 0;
  EXPECT_EQ(InsertNewGroups(nodes, {nullptr, [&] { ++steps; }}), 4);
  // One step for each of the six nodes, the two already stored included.
  EXPECT_EQ(steps, 6);
  // Parents go in before their children: E-F can only name its parent by the id the store gave E a
  // moment earlier. A top-level group has parent -1.
  EXPECT_EQ(groups->Journal(),
            (std::vector<std::string>{"add A-B-C level 2 parent " + std::to_string(ab),
                                      "add A-D level 1 parent " + std::to_string(a), "add E level 0 parent -1",
                                      "add E-F level 1 parent " + std::to_string(groups->FindByFullName("E")->id)}));

  // All present now: nothing new, nothing inserted.
  TGroupImportNodes again = ReadGroupSheet(GroupSheet(*book, {{"A", "B"}}), false, {});
  EXPECT_EQ(MatchStoredGroups(again, index), 0);
  EXPECT_EQ(InsertNewGroups(again, {}), 0);
}

}  // namespace
}  // namespace velquor

namespace velquor {
namespace {

TEST(GroupImportTemplateTest, TheShippedTemplatesSheetsPassTheHeaderCheckOfTheirMode) {
  std::string error;
  auto book = office::OpenWorkbook(M7_SOURCE_DIR "/resources/mirex/Templates/Import/分组数据导入模板.xlsx", error);
  ASSERT_NE(book, nullptr) << error;
  ASSERT_EQ(book->SheetCount(), 4);
  // Sheet 0 is read in three-level mode and sheet 1 in five-level mode. Having no data rows, each
  // must fail with the empty-content message and not with the one about a wrong header.
  for (const auto& [sheet, five] : {std::pair{0, false}, std::pair{1, true}}) {
    try {
      ReadGroupSheet(*book->GetSheet(sheet), five, {});
      ADD_FAILURE() << "an empty template imported";
    } catch (const EGroupImport& e) {
      EXPECT_EQ(e.Message(), "导入文件内容为空！") << sheet;
    }
  }
}

}  // namespace
}  // namespace velquor
