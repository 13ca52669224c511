// The group editor: placeholders, naming under unnamed parents, renames, duplicate names, deletion and
// what closing without saving keeps, saving, the group import and the template download.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "grid/virtual_string_tree.h"
#include "host/ui_service.h"
#include "office/workbook.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/employee/group_mgr_dialog.h"
#include "velquor/core/tests/memory_group_service.h"

namespace velquor {
namespace {

using velquor::testing::MemoryGroupService;

// Runs the editor against an in-memory group store. Most tests create the form through OpenEditor
// and drive it directly; the deletion test goes through ShowGroupMgr, since it is about what
// closing does to the store.
class GroupMgrTest : public ::testing::Test {
protected:
  GroupMgrTest() { services.library->Register(common::IGroupService::IID, groups.Get()); }
  // The hook is set through a free function and not on a form, so it would stay in force for later
  // tests if it weren't cleared here.
  ~GroupMgrTest() override { vcl::SetFileDialogHook(nullptr); }

  // The form is created directly here and not by ShowGroupMgr, so the transaction its edits run in
  // has to be begun by hand. It shows up as the "begin" in the store's journal.
  TFrmGroupMgr& OpenEditor() {
    groups->BeginTransaction();
    editor.reset(vcl::Create<TFrmGroupMgr>(nullptr));
    editor->Show();
    return *editor;
  }
  grid::TVirtualStringTree& Tree() { return editor->vstGroup(); }
  // Name@level of each node in tree order, "*" marking unstored ones.
  std::vector<std::string> Nodes() {
    // An id of -1 means the group isn't in the store yet, so a fresh placeholder reads "添加一级分组@0*"
    // and a stored group "销售部@0".
    std::vector<std::string> shown;
    for (grid::PVirtualNode n = Tree().GetFirst(); n; n = Tree().GetNext(n)) {
      const TGroupInfo* g = editor->NodeGroup(n);
      shown.push_back(g->Name + "@" + std::to_string(g->Level) + (g->Id == -1 ? "*" : ""));
    }
    return shown;
  }
  // Takes the form as a parameter because the modal test works on one that isn't held in editor.
  // Gives the first match in tree order, so of several nodes with the same name only the topmost
  // is reachable, and nullptr when there is none.
  static grid::PVirtualNode NodeIn(TFrmGroupMgr& mgr, const std::string& name) {
    for (grid::PVirtualNode n = mgr.vstGroup().GetFirst(); n; n = mgr.vstGroup().GetNext(n)) {
      if (mgr.NodeGroup(n)->Name == name) return n;
    }
    return nullptr;
  }
  grid::PVirtualNode Node(const std::string& name) { return NodeIn(*editor, name); }
  // A click on the name column opens the edit; the text typed is committed by the next commit.
  void Rename(const std::string& from, const std::string& to) {
    grid::PVirtualNode node = Node(from);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(node, nullptr) << from;
    // The click point moves right with the node's level: 40 past the column's left edge at level
    // 0, 76 at level 2.
    const int x = Tree().ColumnRect(gmcName).Left + 18 * editor->NodeGroup(node)->Level + 40;
    editor->CellClicked(node, gmcName, x);
    ASSERT_TRUE(editor->edtName().Visible());
    EXPECT_EQ(editor->edtName().WideText(), from);
    editor->edtName().SetWideText(to);
    editor->CommitNameEdit();
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : services.host.ui->Journal()) texts.push_back(box.text);
    return texts;
  }
  // The hook answers in place of the user, as if the path had been picked and confirmed. It holds
  // its own copy of the path and stays set, so one call can serve several dialogs.
  void AnswerFileDialog(const std::string& path) {
    vcl::SetFileDialogHook([path](vcl::TOpenDialog& dialog) {
      dialog.SetFileName(path);
      return true;
    });
  }
  // Title and header take the first two rows, so rows[0] is row 3 in an error message. The running
  // number gives each file of a test its own name.
  std::string WriteGroupFile(const std::vector<std::vector<std::string>>& rows) {
    auto book = office::NewWorkbook();
    office::Sheet& sheet = *book->AddSheet("分组");
    sheet.SetCellText(0, 0, "分组数据录入");
    sheet.SetCellText(0, 1, "一级分组");
    sheet.SetCellText(1, 1, "二级分组");
    sheet.SetCellText(2, 1, "三级分组");
    for (size_t r = 0; r < rows.size(); ++r) {
      for (size_t c = 0; c < rows[r].size(); ++c) sheet.SetCellText(int(c), int(r) + 2, rows[r][c]);
    }
    const std::string path = services.folder.Path() + "/groups" + std::to_string(++files) + ".xlsx";
    std::string error;
    EXPECT_TRUE(book->SaveAs(path, error)) << error;
    return path;
  }

  // Members are destroyed in reverse order, so the editor goes before the group store, the driver
  // and the services. Keep it declared after them.
  velquor::testing::ViewServices services;
  vcl::driver::TestDriver driver;
  rtl::ComPtr<MemoryGroupService> groups = rtl::MakeCom<MemoryGroupService>();
  std::unique_ptr<TFrmGroupMgr, vcl::Freer> editor;
  int files = 0;
};

TEST_F(GroupMgrTest, AnEmptyCompanyGetsAPlaceholderChainAndTheCellsFollowTheLevel) {
  OpenEditor();
  EXPECT_EQ(Nodes(), (std::vector<std::string>{"添加一级分组@0*", "添加二级分组@1*", "添加三级分组@2*"}));
  grid::PVirtualNode deepest = Node("添加三级分组");
  EXPECT_EQ(editor->CellText(deepest, gmcAddChild), "");  // at MaxGroupLevel
  EXPECT_EQ(editor->CellText(deepest, gmcDelete), "删除");
  EXPECT_EQ(editor->CellText(Node("添加二级分组"), gmcAddChild), "添加子分组");
  EXPECT_EQ(editor->CellText(Node("添加二级分组"), gmcBar), "|");
  // Adding below the deepest level does nothing, so the count stays at 3. The next click, one
  // level higher, adds a second third-level node and makes it 4.
  editor->CellClicked(deepest, gmcAddChild, 0);  // no level below the limit
  EXPECT_EQ(Tree().TotalCount(), 3u);
  editor->CellClicked(Node("添加二级分组"), gmcAddChild, 0);
  EXPECT_EQ(Nodes().back(), "添加三级分组@2*");
  EXPECT_EQ(Tree().TotalCount(), 4u);
  // Placeholders alone don't count as a change to save.
  EXPECT_FALSE(editor->btnSave->Enabled());
  EXPECT_EQ(editor->edtName().MaxLength(), 32);
}

TEST_F(GroupMgrTest, AChildNamedUnderAnUnnamedParentIsStoredWithItAndSavingWaitsForIt) {
  OpenEditor();
  Rename("添加二级分组", "华南区");
  EXPECT_TRUE(editor->btnSave->Enabled());
  EXPECT_EQ(groups->Groups().size(), 0u);  // waits for its parent
  driver.Click(*editor->btnSave);
  EXPECT_EQ(Boxes().back(), "存在上级分组为空的子分组，不能保存。");
  // Only the "begin" is there: the refused save added no group and ended no transaction.
  EXPECT_EQ(groups->Journal(), std::vector<std::string>{"begin"});

  // Naming the parent stores both groups, and the child gets its parent's new id. The count is
  // asserted first because the lines below dereference the lookups.
  Rename("添加一级分组", "销售部");
  ASSERT_EQ(groups->Groups().size(), 2u);
  const int sales = groups->FindByFullName("销售部")->id;
  EXPECT_EQ(groups->FindByFullName("销售部-华南区")->parentId, sales);
  EXPECT_EQ(groups->FindByFullName("销售部-华南区")->level, 1);
  driver.Click(*editor->btnSave);
  EXPECT_EQ(Boxes().back(), "保存成功。");
  EXPECT_TRUE(editor->Saved());
  EXPECT_FALSE(editor->btnSave->Enabled());
  EXPECT_TRUE(groups->InTransaction());  // the next one begun
  // Reloaded from the store: the unnamed level-2 placeholder is gone.
  EXPECT_EQ(Nodes(), (std::vector<std::string>{"销售部@0", "华南区@1"}));
}

TEST_F(GroupMgrTest, RenamesReachDescendantsAndDuplicateSiblingNamesAreRefused) {
  const int sales = groups->Seed("销售部");
  const int south = groups->Seed("华南区", sales);
  groups->Seed("深圳组", south);
  groups->Seed("研发部");
  OpenEditor();
  // Refused because a sibling at the top level already has that name; the node keeps its old one.
  Rename("销售部", "研发部");
  EXPECT_EQ(Boxes().back(), "已存在相同的分组名称。");
  EXPECT_NE(Node("销售部"), nullptr);
  Rename("销售部", "  销售部  ");  // the same name: nothing
  EXPECT_FALSE(editor->btnSave->Enabled());
  Rename("销售部", "市场部");
  // Only the parent was renamed, yet the stored full names of the child and the grandchild follow.
  EXPECT_EQ(groups->Find(south)->fullName, "市场部-华南区");
  ASSERT_NE(groups->FindByFullName("市场部-华南区-深圳组"), nullptr);
  Rename("华南区", "O'Neil \"区\"");
  EXPECT_EQ(groups->Find(south)->fullName, "市场部-O'Neil \"区\"");
  // An import matches the groups by their names as renamed.
  const size_t stored = groups->Groups().size();
  // The path uses the new names, quotes included. Had the match still gone by the old ones, the
  // import would have added groups and changed the count.
  EXPECT_EQ(editor->ImportGroups(WriteGroupFile({{"市场部", "O'Neil \"区\"", "深圳组"}})), "");
  EXPECT_EQ(groups->Groups().size(), stored);
}

TEST_F(GroupMgrTest, DeletedGroupsComeBackWhenTheEditorClosesWithoutSaving) {
  const int sales = groups->Seed("销售部");
  groups->Seed("华南区", sales);
  const int rd = groups->Seed("研发部");
  services.host.ui->QueueAnswer(host::kAnswerNo);  // "确定要删除该分组吗？"
  // Must be set before ShowGroupMgr, which runs the modal form and calls this while it is open.
  // Each answer is queued ahead of the click or close that asks for it.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& mgr = dynamic_cast<TFrmGroupMgr&>(form);
    mgr.CellClicked(NodeIn(mgr, "销售部"), gmcDelete, 0);
    EXPECT_EQ(groups->Groups().size(), 3u);
    services.host.ui->QueueAnswer(host::kAnswerYes);
    mgr.CellClicked(NodeIn(mgr, "销售部"), gmcDelete, 0);
    // Deleting the parent takes its child along, so three groups become one.
    EXPECT_EQ(groups->Groups().size(), 1u);
    EXPECT_EQ(groups->Groups()[0].id, rd);
    EXPECT_EQ(mgr.vstGroup().TotalCount(), 1u);
    services.host.ui->QueueAnswer(host::kAnswerCancel);  // "分组信息已修改，是否保存": stays open
    EXPECT_FALSE(mgr.CloseQuery());
    // Close asks about saving again. No discards the deletion, so ShowGroupMgr returns false, and
    // all three groups are back with no transaction left open.
    services.host.ui->QueueAnswer(host::kAnswerNo);
    mgr.Close();
  });
  EXPECT_FALSE(ShowGroupMgr());
  EXPECT_EQ(groups->Groups().size(), 3u);
  EXPECT_FALSE(groups->InTransaction());
  const std::vector<std::string> asked = Boxes();
  EXPECT_EQ(asked[0], "确定要删除该分组吗？");
  // Entries 0 and 1 are the two deletion questions, the one refused and the one confirmed; the
  // question about saving comes third.
  EXPECT_EQ(asked[2], "分组信息已修改，是否保存");
}

TEST_F(GroupMgrTest, ImportInsertsOnlyNewGroupsAndReportsReasons) {
  const int sales = groups->Seed("销售部");
  groups->Seed("华南区", sales);
  OpenEditor();
  // Both groups are already stored. The import still reports success, but nothing changed, so
  // there is nothing to save.
  AnswerFileDialog(WriteGroupFile({{"销售部", "华南区"}}));
  editor->ImportFile();
  EXPECT_EQ(Boxes().back(), "分组数据成功导入。");
  EXPECT_EQ(groups->Groups().size(), 2u);
  EXPECT_FALSE(editor->btnSave->Enabled());

  // The first group exists and the other three are new, which takes the store from two groups to
  // five.
  AnswerFileDialog(WriteGroupFile({{"销售部", "华北区", "北京组"}, {"研发部"}}));
  editor->ImportFile();
  EXPECT_EQ(Boxes().back(), "分组数据成功导入。");
  EXPECT_TRUE(editor->btnSave->Enabled());
  EXPECT_EQ(Nodes(), (std::vector<std::string>{"销售部@0", "华南区@1", "华北区@1", "北京组@2", "研发部@0"}));
  EXPECT_EQ(services.host.ui->Progress()->GetVisible(), 0);
  vcl::RenderToPng(*editor, M7_BIN_DIR "/group_mgr.png");

  AnswerFileDialog(WriteGroupFile({{"", "孤儿组"}}));
  editor->ImportFile();
  EXPECT_EQ(Boxes().back(), "导入失败：分组数据有错误，第3行的二级分组[孤儿组]没有录入它的上级分组！");
  const std::string notAWorkbook = services.folder.Path() + "/bad.xlsx";
  { std::ofstream(notAWorkbook) << "not a workbook"; }
  AnswerFileDialog(notAWorkbook);
  editor->ImportFile();
  // Only the start of the text is compared, because the rest comes from the failed attempt to open
  // the file.
  EXPECT_EQ(Boxes().back().rfind("导入失败：导入异常：", 0), 0u) << Boxes().back();
  // Neither failed import left a group behind.
  EXPECT_EQ(groups->Groups().size(), 5u);
}

TEST_F(GroupMgrTest, TheTemplateKeepsItsThreeLevelSheetsAndNeverReplacesAFile) {
  OpenEditor();
  // Given without an extension; the download adds .xlsx, as the copy opened below shows.
  const std::string targetBase = services.folder.Path() + "/我的模板";
  AnswerFileDialog(targetBase);
  editor->DownloadTemplate();
  // No template exists in the test's folder yet. The failed attempt must not leave a target file,
  // or the next download would be refused.
  EXPECT_EQ(Boxes().back(), "分组数据导入模板下载失败：模板文件不存在。");

  const std::string folder = services.folder.Path() + "/M7/Templates/Import";
  std::filesystem::create_directories(folder);
  auto book = office::NewWorkbook();
  for (const char* name : {"第一页", "第二页", "第三页", "第四页"}) book->AddSheet(name)->SetCellText(0, 0, name);
  std::string error;
  ASSERT_TRUE(book->SaveAs(folder + "/分组数据导入模板.xlsx", error)) << error;
  editor->DownloadTemplate();
  EXPECT_EQ(Boxes().back(), "模板下载成功。");
  auto copy = office::OpenWorkbook(targetBase + ".xlsx", error);
  ASSERT_NE(copy, nullptr) << error;
  // Of the four sheets only the first and the third are kept, in that order.
  ASSERT_EQ(copy->SheetCount(), 2);
  EXPECT_EQ(copy->GetSheet(0)->Name(), "第一页");
  EXPECT_EQ(copy->GetSheet(1)->Name(), "第三页");
  // The same target again: the file from the first download is in the way, and the message names
  // it with the added extension.
  editor->DownloadTemplate();
  EXPECT_EQ(Boxes().back(), "\"" + targetBase + ".xlsx\"已经存在。");
}

}  // namespace
}  // namespace velquor
