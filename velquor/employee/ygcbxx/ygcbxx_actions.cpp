// The employee list's export, group menu and imports.

#include <algorithm>
#include <memory>

#include "common/intf/kjywr_info_intf.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "controls/pop_menu_control.h"
#include "grid/adv_string_grid.h"
#include "host/employee_service_intf.h"
#include "office/workbook.h"
#include "rtl/format.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/xls_util.h"
#include "velquor/core/export_target.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/employee_sheet.h"
#include "velquor/employee/group_mgr_dialog.h"
#include "velquor/widgets/pop_group_tree.h"
#include "velquor/core/record_text.h"
#include "velquor/widgets/stored_groups.h"
#include "velquor/employee/ygcbxx_rows.h"
#include "velquor/employee/ygcbxx/ygcbxx_view.h"
#include "common/wait_hint.h"
#include "win/path.h"

namespace velquor {

namespace {
// Serves both as the name of the template in the M7 folder and as the file name suggested to the
// user.
constexpr char kAssignmentTemplate[] = "批量编辑职工分组模板.xlsx";

class ExportError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

std::string M7Folder() {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  return folder;
}

// The names of the groups at a level, parents in tree order.
std::vector<std::string> GroupNamesAtLevel(int level) {
  // The search starts from a single parent with id -1, whose children are the top groups.
  std::vector<std::pair<int, int>> parents{{-1, -1}};  // id, level
  std::vector<std::string> names;
  // Walks the tree one level per pass, the groups found in one pass being the parents of the next.
  // For level 1 the first pass collects the top groups without naming them and the second names
  // their children. If a level has no groups, the later passes find nothing and the result is
  // empty.
  for (int depth = 0; depth <= level; ++depth) {
    std::vector<std::pair<int, int>> next;
    for (const auto& parent : parents) {
      ForEachChildGroup(parent.first, [&](const TGroupInfo& group) {
        next.emplace_back(group.Id, group.Level);
        if (depth == level) names.push_back(group.Name);
      });
    }
    parents = std::move(next);
  }
  return names;
}

// Each text ends with a line break, the last one too; no texts give an empty string.
std::string DropdownLines(const std::vector<std::string>& texts) {
  std::string lines;
  for (const auto& text : texts) lines += text + "\r\n";
  return lines;
}
}  // namespace

void TfrmYgcbxx::ExportClicked(bool selectedOnly) {
  auto ui = common::GetIUIService();
  // The lambda's result has three meanings: empty for success, "-" for a cancelled dialog, which
  // is passed over in silence, and otherwise the reason shown to the user.
  const std::string reason = [&]() -> std::string {
    if (selectedOnly && SelectedRows().empty()) return "请先选择要导出的职工。";
    if (!selectedOnly && rows_.empty()) return "没有数据可以导出。";
    std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
    dialog->SetFilter("*.xlsx|*.xlsx");
    dialog->SetFileName("职工参保信息表.xlsx");
    if (!dialog->Execute()) return "-";
    // The view takes no input while the export runs. Export turns standard exceptions into its
    // returned text, so the view is enabled again after such a failure as well.
    SetEnabled(false);
    const std::string result = Export(selectedOnly, dialog->FileName());
    SetEnabled(true);
    return result;
  }();
  if (reason == "-") return;
  if (reason.empty()) ui->ShowInfo("导出成功。", 0);
  else ui->ShowInfo("导出失败：" + reason, 0);
}

nlohmann::json TfrmYgcbxx::SelectedRows() const { return PageRowsJson(true); }

// Covers only the page on screen, so ticks count for the current page alone. Record index 0 is
// grid row 1, below the title, and a box counts only if the grid reports one and it is checked.
nlohmann::json TfrmYgcbxx::PageRowsJson(bool tickedOnly) const {
  nlohmann::json rows = nlohmann::json::array();
  for (size_t index = 0; index < rows_.size(); ++index) {
    bool checked = false;
    const bool ticked = grid_->GetCheckBoxState(0, static_cast<int>(index) + 1, checked) && checked;
    if (ticked || !tickedOnly) rows.push_back(YgcbxxPageRowJson(rows_[index], types_));
  }
  return rows;
}

// Returns an empty text on success and the message of the failure otherwise. The target is first
// created as a copy of the template, then opened, filled and saved under the same name.
std::string TfrmYgcbxx::Export(bool selectedOnly, const std::string& target) {
  try {
    if (win::FileExists(target)) throw ExportError(rtl::Format("[%s]已经存在，请选择其他文件名", {win::ExtractFileName(target)}));
    common::TWaitHint hint("正在导出，请稍候");
    // Catches a target that appeared after the check above, with the same message.
    if (!common::CopyToNewFile(GenericExportTemplate(), target)) {
      throw ExportError(rtl::Format("[%s]已经存在，请选择其他文件名", {win::ExtractFileName(target)}));
    }
    // Ticked rows, or a list that fits on one page, are already in memory. Otherwise all keys are
    // fetched: seven employees at five per page make two pages, so the rows for keys 0 to 7 are
    // requested again.
    nlohmann::json rows = selectedOnly || FPageCount <= 1 ? PageRowsJson(selectedOnly) : FetchRows(0, keys_.size());
    std::string error;
    auto book = office::OpenWorkbook(target, error);
    if (!book || book->SheetCount() == 0) throw rtl::Exception(error);
    WriteEmployeeSheet(*book->GetSheet(0), rows, types_, [this](const nlohmann::json& employee, size_t type) {
      // TickColumns gives positions in types_, so the column number can be looked up directly. A
      // code the company lacks has no position and leaves no mark.
      const std::vector<int> ticked = TickColumns(employee, types_);
      return std::find(ticked.begin(), ticked.end(), static_cast<int>(type)) != ticked.end() ? "√" : "";
    });
    if (!book->SaveAs(target, error)) throw rtl::Exception(error);
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

void TfrmYgcbxx::GroupManagerClicked() {
  if (!ShowGroupMgr()) return;
  std::string value;
  // The service's group names are refreshed before the list is queried and the tree reloaded, so
  // that both follow the change.
  common::GetIEmployeeService()->RefreshGroupNames(common::GetIKjywrInfo()->GetDjxh(), value);
  Query(true);
  groupTree_->ReloadTree();
}

void TfrmYgcbxx::DownloadAssignmentTemplate() {
  auto ui = common::GetIUIService();
  const std::string source = win::ResolvePathFrom(std::string("Templates\\Import\\") + kAssignmentTemplate, M7Folder());
  if (!win::FileExists(source)) {
    ui->ShowWarning("模板下载失败：模板文件不存在。", 0);
    return;
  }
  const std::string target = ChooseXlsxTarget(kAssignmentTemplate);
  // An empty target ends the download without a message.
  if (target.empty()) return;
  if (win::FileExists(target)) {
    ui->ShowWarning("\"" + target + "\"已经存在。", 0);
    return;
  }
  try {
    // This text never reaches the user: the handler below answers each failure in this block with
    // the same general warning.
    if (!common::CopyToNewFile(source, target)) throw rtl::Exception("exists");
    std::string error;
    auto book = office::OpenWorkbook(target, error);
    if (!book || book->SheetCount() == 0) throw rtl::Exception(error);
    office::Sheet& sheet = *book->GetSheet(0);
    const CodeNames types = TableCodeNames(common::GetDictZjlx);
    if (!types.names.empty()) TXlsUtil::addDropdown(sheet, 26, true, 0, false, DropdownLines(types.names));
    // Levels 0, 1 and 2 of the group tree go to 27, 28 and 29, right after the document types at
    // 26.
    for (int level = 0; level < 3; ++level) {
      TXlsUtil::addDropdown(sheet, 27 + level, true, 0, false, DropdownLines(GroupNamesAtLevel(level)));
    }
    if (!book->SaveAs(target, error)) throw rtl::Exception(error);
  } catch (const std::exception&) {
    ui->ShowWarning("模板下载失败。", 0);
    return;
  }
  ui->ShowInfo("模板下载成功。", 0);
}

void TfrmYgcbxx::ImportAssignments() {
  std::unique_ptr<vcl::TOpenDialog, vcl::Freer> dialog(vcl::Create<vcl::TOpenDialog>(nullptr));
  dialog->SetFilter("Excel文件(*.xlsx)|*.xlsx|Excel文件(*.xls)|*.xls");
  if (!dialog->Execute()) return;
  auto ui = common::GetIUIService();
  rtl::ComPtr<host::IProgressView> progress;
  ui->GetProgress(progress);
  SetEnabled(false);
  progress->ShowProgress("导入中", 100, "进度");
  std::string message;
  int32_t total = 0, imported = 0;
  bool ok = false;
  // The view is disabled and the progress window open at this point, so an exception must undo
  // both before it travels on; otherwise the list would stay locked.
  try {
    ok = common::GetIEmployeeService()->ImportGroupAssignments(common::GetIKjywrInfo()->GetDjxh(), dialog->FileName(),
                                                               message, progress.Get(), total, imported);
  } catch (...) {
    SetEnabled(true);
    progress->CloseProgress();
    throw;
  }
  SetEnabled(true);
  progress->SetPosition(100);
  progress->CloseProgress();
  if (!ok) {
    ui->ShowWarning("导入失败：" + message, 0);
    return;
  }
  std::string text = rtl::Format("共 %d 条数据，成功导入 %d 条数据。", {total, imported});
  // The second line appears only when rows were left out, for example 2 read and 1 imported.
  if (total != imported) text += "\r\n可打开导入文件，查询导入错误信息。";
  ui->ShowInfo(text, 0);
  // The list is read again only if some assignment changed, and after the user has closed the
  // result box.
  if (imported > 0) Query(false);
}

}  // namespace velquor
