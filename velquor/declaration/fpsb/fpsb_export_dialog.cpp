/*
 * Looks up employees' undeclared items for an agency, unit, levy item and period, and lets the
 * user tick the ones to add to the batched declaration. Query checks the input and asks the
 * manager, Search turns the found lines into grouped display rows, and ShowGrid fills the grid.
 * Two lists live side by side: rows_ holds the copies the grid shows, found_ the manager's own
 * lines. Ticks are read from rows_, while DoSave hands over lines of found_, the two being linked
 * by the employee key "zgKey".
 */
#include "velquor/declaration/fpsb/fpsb_export_dialog.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmFpsbExport_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/agency_choices.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/document_type_choices.h"
#include "velquor/declaration/fpsb/fpsb_columns.h"
#include "velquor/declaration/fpsb/fpsb_grid_parts.h"
#include "velquor/declaration/fpsb/fpsb_manager_error.h"
#include "velquor/core/group_order.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/widgets/item_view_parts.h"
#include "velquor/widgets/month_edits.h"
#include "velquor/core/view_look.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// The name under which FormCreate looks up the column widths and FormDestroy stores them; both
// have to use the same one.
constexpr char kFpsbExportLayoutName[] = "TfrmFpsbExport";
constexpr int kExportMessagesEvery = 100;

std::string ExportRowEmployeeKey(host::IFpsbRecord* row) { return FpsbField(row, "zgKey"); }

// A found employee with its lines, in the order the manager gave them.
struct FoundEmployee {
  std::string key;
  std::vector<rtl::ComPtr<host::IFpsbRecord>> lines;
};

// The found lines' employees, each once, in order of first appearance; one pass, as the lines run to tens
// of thousands.
std::vector<FoundEmployee> EmployeesOf(host::IFpsbList& lines) {
  std::vector<FoundEmployee> employees;
  std::unordered_map<std::string, size_t> index;
  for (int32_t i = 0; i < lines.GetCount(); ++i) {
    rtl::ComPtr<host::IFpsbRecord> line = lines.GetRecord(i);
    if (line == nullptr) continue;
    std::string key = ExportRowEmployeeKey(line.Get());
    // The map holds each key's position in employees. For the keys A, B, A the positions are 0, 1
    // and again 0, so the third line joins the first employee. try_emplace copies the key, which
    // is why it may be moved into the new entry afterwards.
    const auto [place, added] = index.try_emplace(key, employees.size());
    if (added) employees.push_back({std::move(key), {}});
    employees[place->second].lines.push_back(line);
  }
  return employees;
}

// Rows of one group key (case aside) gathered behind the first of them by exchanges, in the order the
// walk meets them.
void GroupRows(std::vector<rtl::ComPtr<host::IFpsbRecord>>& rows) {
  std::vector<std::string> keys;
  keys.reserve(rows.size());
  for (const auto& row : rows) keys.push_back(FpsbField(row.Get(), "groupKey"));
  std::vector<rtl::ComPtr<host::IFpsbRecord>> grouped;
  grouped.reserve(rows.size());
  // The order is a list of positions in rows, so the records are picked by it into a second vector
  // instead of being moved within the first.
  for (size_t index : CaselessGroupOrder(keys)) grouped.push_back(rows[index]);
  rows = std::move(grouped);
}

// Makes a display row by copying the line's fields through JSON. Only string values are taken
// over; numbers, nulls and nested values are skipped.
rtl::ComPtr<host::IFpsbRecord> NewRowOf(host::IFpsbIntf& manager, host::IFpsbRecord& line) {
  rtl::ComPtr<host::IFpsbZgmxItem> row;
  manager.NewFpsbItem(row);
  nlohmann::json fields;
  line.ToJson(fields);
  for (const auto& [name, value] : fields.items()) {
    if (value.is_string()) row->SetField(name, value.get<std::string>());
  }
  // Built from the new row's own fields, so it must come after the copying. The order of the six
  // fields is part of the digest: changing it changes every row key.
  row->SetField("rowKey", common::TCommonUtils::JoinedMD5(
                              {FpsbField(row.Get(), "swjgDm"), FpsbField(row.Get(), "ssqq"),
                               FpsbField(row.Get(), "ssqz"), FpsbField(row.Get(), "zsxmDm"),
                               FpsbField(row.Get(), "dwbh"), FpsbField(row.Get(), "grbh")}));
  return row;
}

}  // namespace

TfrmFpsbExport::TfrmFpsbExport(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmFpsbExport(*this);
}

const vcl::TComponentClass& TfrmFpsbExport::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmFpsbExport>("TfrmFpsbExport", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmFpsbExport::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmFpsbExport::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  grid_ = CreateItemGrid(this, pnlGrid, "grdFpsbExport", kFpsbColumnCount);
  common::ApplyGridTitles(*grid_, kFpsbExportLayoutName, FpsbColumnTitles());
  // The count is asked for through a function because rows_ is created only further down and is
  // still null here.
  SetUpFpsbCellLook(*grid_, [this] { return rows_ != nullptr ? rows_->GetCount() : 0; });
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int, int row, bool state) { CheckBoxChanged(row, state); };
  isDwbh->OnCompleteSelect = [this](vcl::TObject* box, void*) { isDwbhCompleteSelect(box); };
  for (controls::TjwQuillonDateEdit* edit : {dtFkssqq, dtFkssqz}) {
    ClearMonthEdit(*edit);
    edit->EditControl().SetEnabled(false);  // a period is picked from the calendar only
  }
  common::GetIFpsbIntf()->NewFpsbItems(rows_);
  // Both buttons stay off until CheckBoxChanged finds a ticked row.
  btnAdd->SetEnabled(false);
  btnExport->SetEnabled(false);
}

void TfrmFpsbExport::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  FillAgencyChoices(*cbbSbjbjg);
  cbbSbjbjg->SetItemIndex(0);
  AdjustComboDropWidth(*cbbSbjbjg);
  // Called by hand to start the chain of choices: the agency fills the units, and the unit fills
  // the levy items.
  cbbSbjbjgChange(cbbSbjbjg);
}

void TfrmFpsbExport::FormDestroy(vcl::TObject* sender) {
  // The grid is null when FormCreate did not get as far as making it. The widths are saved before
  // the base class handles the destruction.
  if (grid_ != nullptr) {
    RunLogged("[TfrmFpsbExport.FormDestroy]",
           [this] { common::SaveGridColumnWidths(*grid_, kFpsbExportLayoutName, FpsbColumnTitles()); });
  }
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TfrmFpsbExport::FormResize(vcl::TObject*) {
  // Centres the three buttons as one block. With a dialog 800 wide and buttons of 100 each, left
  // is (800 - 300 - 20) / 2 = 240.
  const int left = (Width() - btnExport->Width() - btnAdd->Width() - btnCancel->Width() - 20) / 2;
  btnExport->SetLeft(left);
  btnAdd->SetLeft(left + btnExport->Width() + kHouseButtonGap);
  btnCancel->SetLeft(btnAdd->Left() + btnAdd->Width() + kHouseButtonGap);
}

void TfrmFpsbExport::cbbSbjbjgChange(vcl::TObject*) {
  // The units have to be refilled before the levy items, as these are chosen by agency and unit
  // together.
  FillUnitChoices(*isDwbh, ChosenRelatedCode(*cbbSbjbjg));
  isDwbhCompleteSelect(isDwbh);
}

void TfrmFpsbExport::isDwbhCompleteSelect(vcl::TObject*) {
  FillLevyItemChoices(*cbbZsxm, ChosenRelatedCode(*cbbSbjbjg), ChosenUnit(*isDwbh));
}

// Resets the conditions only; the rows shown and the lines found by the last query stay.
void TfrmFpsbExport::btnResetClick(vcl::TObject*) {
  cbbSbjbjg->SetItemIndex(0);
  cbbSbjbjgChange(cbbSbjbjg);
  ClearMonthEdit(*dtFkssqq);
  ClearMonthEdit(*dtFkssqz);
}

void TfrmFpsbExport::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TfrmFpsbExport::btnSearchClick(vcl::TObject*) {
  RunLogged("[TfrmFpsbExport.btnSearchClick]", [this] { Query(); });
}

// Gives the first problem in the order of the checks, or an empty text when the query may run. An
// item index of 0 counts as no choice, like -1.
std::string TfrmFpsbExport::InputProblem() {
  if (cbbSbjbjg->ItemIndex() <= 0) return "社保经办机构不能为空。";
  if (ChosenUnit(*isDwbh).empty()) return "单位编号不能为空。";
  if (cbbZsxm->ItemIndex() <= 0) return "征收项目不能为空。";
  const std::string ssqq = MonthOfEdit(*dtFkssqq), ssqz = MonthOfEdit(*dtFkssqz);
  if (ssqq.empty() || ssqz.empty()) return "费款所属期不能为空。";
  // The months are compared as text, so this holds only while MonthOfEdit gives the year first and
  // a fixed width. Equal months pass, which allows a period of one month.
  if (ssqq > ssqz) return "费款所属期起不能大于费款所属期止，请检查。";
  return "";
}

void TfrmFpsbExport::Query() {
  // The old rows go before the input is checked, so a refused or failed query leaves an empty grid
  // rather than rows of other conditions.
  rows_->Clear();
  ShowGrid();
  if (const std::string problem = InputProblem(); !problem.empty()) return common::Inform(problem);
  // The agency, unit, levy item and period go to the first request together; the second one takes
  // its two months from here again.
  condition_ = {{"sbjbjgdm", ChosenRelatedCode(*cbbSbjbjg)}, {"dwsbbm", ChosenUnit(*isDwbh)},
                {"zsxm_dm", ChosenRelatedItem(*cbbZsxm)},     {"fkssqq", MonthOfEdit(*dtFkssqq)},
                {"fkssqz", MonthOfEdit(*dtFkssqz)}};
  host::IFpsbIntf& manager = *common::GetIFpsbIntf();
  rtl::ComPtr<host::IFpsbZgxxItems> employees, notFound;
  rtl::ComPtr<host::IFpsbZgmxItems> found;
  manager.NewZgxxItems(employees);
  manager.NewZgxxItems(notFound);
  manager.NewFailureItems(found);
  std::string value, error;
  if (!manager.QueryZgxx(condition_, value, error, employees.Get())) return common::Inform(error);
  if (employees->GetCount() == 0) return common::Warn("查询不到符合条件的职工信息。");
  // The second step takes the employees of the first and sorts the outcome into lines with
  // undeclared items and employees without.
  if (!manager.QueryZgWsbxx(common::GetIKjywrInfo()->GetZgswjg(), condition_["fkssqq"], condition_["fkssqz"],
                            employees.Get(), found.Get(), notFound.Get(), HostProgressView().Get())) {
    return common::Warn("查询分批次申报的职工明细未申报信息失败" + FpsbManagerError(manager));
  }
  // Counts employees, not lines: five lines of two employees make 2.
  const int foundEmployees = static_cast<int>(EmployeesOf(*found).size());
  if (foundEmployees == 0) return common::Warn("本次查询的职工不存在未申报的社保费信息，请检查。");
  // The question comes only when some employees have nothing undeclared, for example 10 queried, 3
  // without and 7 to go on with. Refusing leaves the grid empty.
  if (notFound->GetCount() > 0 &&
      !common::Ask(rtl::Format("本次共查询%d条职工数据，其中%d条职工不存在未申报的社保费信息，%d条职工存在未申报的社保费信息，"
                           "是否继续处理成功的职工数据？",
                           {employees->GetCount(), notFound->GetCount(), foundEmployees}))) {
    return;
  }
  // Kept for DoSave, which passes on these lines and not the copies made for the grid.
  found_ = found;
  Search(*found);
}

void TfrmFpsbExport::Search(host::IFpsbZgmxItems& found) {
  RunLogged("[TfrmFpsbExport.search]", [&] {
    rows_->Clear();
    const rtl::ComPtr<host::IProgressView> progress = HostProgressView();
    // Closes the progress display on leaving the block, also through an exception. It is declared
    // after progress and so runs before that pointer is released.
    struct CloseProgress {
      host::IProgressView* view;
      ~CloseProgress() {
        if (view != nullptr) view->CloseProgress();
      }
    } closer{progress.Get()};
    const std::vector<FoundEmployee> employees = EmployeesOf(found);
    if (progress != nullptr) progress->ShowProgress("正在处理数据...", static_cast<int32_t>(employees.size()), "进度");
    host::IFpsbIntf& manager = *common::GetIFpsbIntf();
    std::vector<rtl::ComPtr<host::IFpsbRecord>> rows;
    for (size_t index = 0; index < employees.size(); ++index) {
      if (progress != nullptr) progress->SetCounter(static_cast<int32_t>(index));
      // Messages run for employees 0, 100, 200 and so on, which keeps the window painting without
      // slowing each step.
      if (index % kExportMessagesEvery == 0) {
        // The dialog takes no clicks while the messages run.
        SetEnabled(false);
        common::TCommonUtils::Delay(0);
        SetEnabled(true);
      }
      for (const auto& line : employees[index].lines) rows.push_back(NewRowOf(manager, *line));
    }
    // Grouping comes before the rows enter rows_, because grid row n is later read back as record
    // n - 1.
    GroupRows(rows);
    for (const auto& row : rows) rows_->Add(row.Get());
    ShowGrid();
  });
}

void TfrmFpsbExport::ShowGrid() {
  rtl::UpdateScope update(*grid_);
  RunLogged("[TfrmFpsbExport.ShowGrid]", [this] {
    std::vector<FpsbLine> lines;
    ReadFpsbLines(rows_.Get(), lines);
    FillFpsbGrid(*grid_, lines);
  });
  // Ends the grid's update before the buttons change, not at the end of the method.
  update.End();
  btnAdd->SetEnabled(false);
  btnExport->SetEnabled(false);
}

void TfrmFpsbExport::CheckBoxChanged(int row, bool checked) {
  common::SyncGridCheckBoxes(*grid_, 0, row, checked);
  // A row just ticked settles the answer at once. After an untick, or a click in the heading row
  // 0, the grid has to be searched for a remaining tick.
  const bool any = (row > 0 && checked) || AnyFpsbRowTicked(*grid_, rows_->GetCount());
  btnAdd->SetEnabled(any);
  btnExport->SetEnabled(any);
}

// Collects the ticked rows and, as a side effect, refills selectedKeys_, which DoSave depends on.
// An employee with several ticked rows appears there several times.
rtl::ComPtr<host::IFpsbItems> TfrmFpsbExport::GetFpsbSelection() {
  selectedKeys_.clear();
  rtl::ComPtr<host::IFpsbItems> selection;
  common::GetIFpsbIntf()->NewFpsbItems(selection);
  for (int row = 1; row <= rows_->GetCount(); ++row) {
    if (!FpsbRowTicked(*grid_, row)) continue;
    // Row 0 is the heading, so the first record belongs to row 1.
    rtl::ComPtr<host::IFpsbRecord> item = rows_->GetRecord(row - 1);
    selection->Add(item.Get());
    selectedKeys_.push_back(ExportRowEmployeeKey(item.Get()));
  }
  return selection;
}

void TfrmFpsbExport::btnAddClick(vcl::TObject*) {
  RunLogged("[TfrmFpsbExport.btnAddClick]", [this] {
    // This call also refreshes selectedKeys_ from the present ticks and so must come before
    // DoSave.
    if (GetFpsbSelection()->GetCount() == 0) return common::Inform("请选择需要添加的职工数据。");
    // Without a check set the adding goes ahead; a check that returns false leaves the dialog open
    // with its ticks.
    if (checkBeforeAdding_ && !checkBeforeAdding_()) return;
    if (DoSave()) SetModalResult(vcl::mrOk);
  });
}

bool TfrmFpsbExport::DoSave() {
  // Starts as false, so a block that ends before the manager has answered counts as not saved and
  // the dialog stays open.
  bool saved = false;
  RunLogged("[DoSave]", [&] {
    host::IFpsbIntf& manager = *common::GetIFpsbIntf();
    rtl::ComPtr<host::IFpsbZgmxItems> lines;
    manager.NewFailureItems(lines);
    // The set drops repeated keys and keeps the lookup quick for long lists.
    const std::set<std::string> chosen(selectedKeys_.begin(), selectedKeys_.end());
    for (int32_t i = 0; found_ != nullptr && i < found_->GetCount(); ++i) {
      rtl::ComPtr<host::IFpsbRecord> line = found_->GetRecord(i);
      // The choice goes by employee, not by row: one ticked row of an employee with three found
      // lines adds all three.
      if (chosen.count(ExportRowEmployeeKey(line.Get())) != 0) lines->Add(line.Get());
    }
    saved = manager.AddToFpsbList(lines.Get(), HostProgressView().Get());
    if (!saved) common::Inform(FpsbManagerError(manager));
  });
  return saved;
}

void ShowFpsbExport(rtl::ComPtr<host::IFpsbItems>& selection, std::function<bool()> checkBeforeAdding) {
  std::unique_ptr<TfrmFpsbExport, vcl::Freer> dialog(vcl::Create<TfrmFpsbExport>(nullptr));
  dialog->SetCheckBeforeAdding(std::move(checkBeforeAdding));
  // The selection is read while the dialog and its grid still exist. After a cancel the caller's
  // selection is left as it was.
  if (dialog->ShowModal() == vcl::mrOk) selection = dialog->GetFpsbSelection();
}

}  // namespace velquor
