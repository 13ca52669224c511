/*
 * Lists the insured employees page by page, with a tick for each insurance type held, and opens
 * the dialogs for details, grouping and updates. Query fetches the keys of the matching employees
 * into keys_; GotoPage then fetches the rows of one page, which become the records in rows_, and
 * FillGrid writes them to the grid. Grid row r shows rows_[r - 1], a rule that drawing and clicks
 * both rely on. The first query waits for a posted message, whose handler prepares the service and
 * offers an update beforehand.
 */
#include "velquor/employee/ygcbxx/ygcbxx_view.h"

#include "common/common_utils.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "forms/frmYgcbxx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/company_service_intf.h"
#include "host/employee_service_intf.h"
#include "rtl/clock.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/shape.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/code_name_cache.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/first_load_message.h"
#include "velquor/core/system_settings.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/core/choice_combo.h"
#include "velquor/employee/employee_list_layout.h"
#include "velquor/employee/employee_sheet.h"
#include "velquor/employee/edit_group_dialog.h"
#include "velquor/employee/ygcbxx_mx_dialog.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/widgets/pop_group_tree.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/ygcbxx_rows.h"
#include "velquor/widgets/header_frame.h"
#include "common/wait_hint.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// Evaluated during static initialization; the constant exists so that the registration has
// something to initialize.
[[maybe_unused]] const bool ygcbxxViewRegistered = [] {
  RegisterViewClass(&TfrmYgcbxx::StaticClass(), ViewId(kYgcbxxMenuCode));
  return true;
}();

// The tick of an insurance type the employee has: a check mark in the middle of the cell.
void DrawTick(vcl::TCanvas& canvas, const vcl::TRect& cell) {
  const int x = (cell.Left + cell.Right) / 2;
  const int y = (cell.Top + cell.Bottom) / 2;
  canvas.Pen().SetColor(common::kGridLinkColor);
  canvas.Pen().SetWidth(2);
  // The points are offsets from the cell's centre: around (120, 20) the mark runs from (114, 20)
  // down to (118, 24) and up to (126, 15).
  canvas.MoveTo(x - 6, y);
  canvas.LineTo(x - 2, y + 4);
  canvas.LineTo(x + 6, y - 5);
  // The canvas is shared with the rest of the grid's drawing, which would otherwise inherit the
  // thick pen.
  canvas.Pen().SetWidth(1);
}

}  // namespace

TfrmYgcbxx::TfrmYgcbxx(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmYgcbxx(*this);
}

const TViewClass& TfrmYgcbxx::StaticClass() {
  static const auto cls = MakeViewClass<TfrmYgcbxx>("TfrmYgcbxx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmYgcbxx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  // CreateGrid builds a column for each type, so the types are read first.
  types_ = common::GetICompanyService()->GetInsuranceTypes();
  CreateGrid();
  CreatePopControls();
  FillCombos();
  groupTree_ = vcl::Create<TPopGroupTree>(this);
  groupTree_->SetName("GroupTree");
  groupTree_->SetParent(pnlHead);
  groupTree_->SetBounds(lblGroup->Left() + lblGroup->Width(), kEmployeeGroupPickerTop, 180, groupTree_->Height());
  // Unless the setting is "N" in either case, the update menu is hidden and the controls beside it
  // close the gap. Its width is 100, so the shift is 110: the export menu goes from 410 to 300,
  // where the update menu was, and the group menu from 520 to 410.
  if (!rtl::SameText(SystemConfigValue("ZGCBDJXX_FORCE_UPDATE", "Y"), "N")) {
    ppUpdate_->SetVisible(false);
    const int shift = ppUpdate_->Width() + 10;
    for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{ppExport_, ppGroup_, lblExpand, shp1}) {
      control->SetLeft(control->Left() - shift);
    }
  }
}

void TfrmYgcbxx::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridYgcbxx");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  common::SwitchOffGridLines(*grid_);
  const int detail = DetailColumn();
  // Two operation columns close the grid: the details link at detail and the group link after it.
  grid_->SetColCount(detail + 2);
  grid_->SetFixedCols(0);
  SetEmployeeGridColumns(*grid_, types_);
  grid_->SetColWidths(detail, kEmployeeOperationColumnWidth);
  grid_->SetColWidths(detail + 1, kEmployeeOperationColumnWidth);
  grid_->SetCells(detail, 0, "操作");
  // One title spans both operation columns.
  grid_->MergeCells(detail, 0, 2, 1);
  grid_->AddCheckBox(0, 0, false);
  grid_->OnGetAlignment = [detail](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == 0) h = vcl::taCenter;
    else h = col == detail ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [detail](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                   vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    if (row > 0 && col >= detail) font.SetColor(common::kGridLinkColor);
  };
  common::ApplyLinkColumnsLook(*grid_, [detail](int col) { return col >= detail; });
  grid_->OnDrawCell = [this, detail](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    if (Ticked(col, row)) DrawTick(*grid_->Canvas(), rect);
    // An empty list keeps one hidden data row: its title cells then get both lines.
    if (row > 0 || keys_.empty()) common::DrawCellEdgeLines(*grid_, rect, row == 0 || col != detail);
  };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool checked) {
    // Only the header's box is passed on, and not while the list is empty, when the sole data row
    // is hidden.
    if (row == 0 && !keys_.empty()) common::SyncGridCheckBoxes(*grid_, col, row, checked);
  };
  // The check box column is the only one open to editing, and just when there are employees to
  // select.
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& can) { can = col == 0 && !keys_.empty(); };
  // The grid reports row before column, while CellClicked takes column before row.
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { CellClicked(col, row); };
  ClearGrid();
}

// The first text of an entry is the key that PopSelected compares, the second is what the user
// reads; renaming a key means changing PopSelected too.
controls::TPopControl* TfrmYgcbxx::MakePopControl(const char* name, const char* caption, int left,
                                                  const std::vector<std::pair<std::string, std::string>>& entries) {
  auto* pop = vcl::Create<controls::TPopControl>(this);
  pop->SetName(name);
  pop->SetParent(pnlHead);
  pop->SetBounds(left, 12, 100, 32);
  pop->SetText(caption);
  for (const auto& [entryName, entryCaption] : entries) {
    auto entry = std::make_unique<controls::TPopRec>();
    entry->Name = entryName;
    entry->Caption = entryCaption;
    pop->AddItem(std::move(entry));
  }
  pop->OnPopSelect = [this](vcl::TObject*, const controls::TPopRec* entry) {
    // Does nothing when the event comes without an entry.
    if (entry) PopSelected(entry->Name);
  };
  return pop;
}

void TfrmYgcbxx::CreatePopControls() {
  ppExport_ = MakePopControl("ppExport", "导出", 410, {{"select_item", "选中数据"}, {"all_item", "全部数据"}});
  ppGroup_ = MakePopControl("ppGroup", "分组管理", 520,
                            {{"group_mgr", "分组管理"}, {"group_template", "批量编辑职工分组模板下载"},
                             {"group_import", "批量编辑职工分组导入"}});
  ppUpdate_ = MakePopControl("ppUpdate", "更新", 300, {{"update_part", "增量更新"}, {"update_all", "全量更新"}});
}

// Each pair of export and update entries shares one handler, the flag telling them apart: true
// means the selected rows for the export and a full run for the update.
void TfrmYgcbxx::PopSelected(const std::string& entry) {
  if (entry == "select_item" || entry == "all_item") ExportClicked(entry == "select_item");
  else if (entry == "group_mgr") GroupManagerClicked();
  else if (entry == "group_template") DownloadAssignmentTemplate();
  else if (entry == "group_import") ImportAssignments();
  else if (entry == "update_part" || entry == "update_all") UpdateClicked(entry == "update_all");
}

void TfrmYgcbxx::FillCombos() {
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  FillUnitNumberChoices(*cbbDwbh);
}

// Start can show an update dialog and runs a query, so it is left to a message handled after
// FormShow has returned.
void TfrmYgcbxx::FormShow(vcl::TObject*) { win::PostMessage(Handle(), kViewFirstLoadMessage, 0, 0); }

void TfrmYgcbxx::WndProc(vcl::TMessage& message) {
  if (message.Msg != kViewFirstLoadMessage) return Tfrm_PageViewBase::WndProc(message);
  Start();
}

void TfrmYgcbxx::Start() {
  common::TCommonUtils::Delay(100);
  {
    common::TWaitHint hint("初始化");
    common::GetIEmployeeService()->Prepare();
  }
  // Comes before the first query, so that the list is read after an update the user may have run.
  OfferUpdate(false, false);
  int minutes = 30;
  const std::string configured = SystemConfigValue("YGCBDJXX_UPDATE_REMIND_MINUTES", "30");
  // Text that is no number, zero and negative values fall back to 30 minutes. A setting of "45"
  // gives an interval of 2,700,000 ms.
  if (!rtl::TryStrToInt(rtl::Trim(configured), minutes) || minutes <= 0) minutes = 30;
  tmrUpdateRemind->SetInterval(static_cast<unsigned>(minutes) * 60000u);
  tmrUpdateRemind->SetEnabled(true);
  // Copy counts from 1; 19 characters are the length of a time such as "2024-05-01 08:30:00", so
  // anything after the seconds is cut off.
  lblTbsj2->SetCaption(rtl::Copy(SysParamValue("zgcbdj_last_sjtbsj"), 1, 19));
  Query(false);
}

void TfrmYgcbxx::OfferUpdate(bool wages, bool forced) { ShowUpdateYgcbxxIfNeeded(true, wages, forced); }

// The timer merely shows the hint panel; it starts no update itself.
void TfrmYgcbxx::tmrUpdateRemindTimer(vcl::TObject*) { pnlHint->SetVisible(true); }

nlohmann::json TfrmYgcbxx::Condition() const {
  return {{"xm", rtl::Trim(edtXm->Text())},
          {"zjlx", ChoiceCode(*cbbZjlx)},
          {"zjhm", rtl::Trim(edtZjhm->Text())},
          {"fzid", groupTree_->PickedGroupId()},
          {"dwbh", ChoiceCode(*cbbDwbh)}};
}

void TfrmYgcbxx::ClearGrid() {
  ResetToHiddenDataRow(*grid_);
  grid_->SetCheckBoxState(0, 0, false);
}

void TfrmYgcbxx::btnSearchClick(vcl::TObject*) { Query(true); }

// byUser is true for the search button alone and permits the fetch by document number at the end.
void TfrmYgcbxx::Query(bool byUser) {
  {
    common::TWaitHint hint("正在查询...");
    ClearGrid();
    // Emptied together with the grid, so that Ticked and CellClicked find no records of the
    // previous list.
    rows_.clear();
    ppExport_->SetEnabled(false);
    condition_ = Condition();
    keys_ = nlohmann::json::array();
    common::GetIEmployeeService()->QueryEmployeeKeys(condition_, 1, keys_);
    // An answer that is no array counts as no employees; the count and the paging below depend on
    // keys_ being one.
    if (!keys_.is_array()) keys_ = nlohmann::json::array();
    FRecordCount = static_cast<int32_t>(keys_.size());
    lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
    CalcPageCount();
  }
  if (!keys_.empty()) {
    // Lets the new count appear before the page's rows are fetched.
    vcl::Application->ProcessMessages();
    GotoPage(1);
    ppExport_->SetEnabled(true);
  }
  // The fetch is tried only after a search by the user that found nobody, with the setting at "Y"
  // and a document number typed in.
  if (!byUser || SystemConfigValue("ENABLE_CBDJSSHQ", "") != "Y" || !keys_.empty() ||
      rtl::Trim(edtZjhm->Text()).empty())
    return;
  bool fetched = false;
  {
    common::TWaitHint hint("正在处理，请稍候");
    fetched = common::GetIKjywrService()->synSzCbdjyTsjfsshq("2", rtl::Trim(edtZjhm->Text()), nullptr);
  }
  if (!fetched) return;
  OfferUpdate(false, false);
  // Passing false stops the second query before the fetch, so one search fetches at most once.
  Query(false);
}

// The range leaves out last. An answer that is no array becomes an empty one, so the page is shown
// without rows.
nlohmann::json TfrmYgcbxx::FetchRows(size_t first, size_t last) const {
  nlohmann::json rows = nlohmann::json::array();
  common::GetIEmployeeService()->GetEmployeeRows(QuotedKeyList(keys_, first, last), 1, rows);
  return rows.is_array() ? std::move(rows) : nlohmann::json::array();
}

bool TfrmYgcbxx::GotoPage(int32_t page) {
  if (!Tfrm_PageViewBase::GotoPage(page)) return false;
  const uint32_t started = rtl::GetTickCount();
  {
    common::TWaitHint hint("加载数据...");
    const size_t first = static_cast<size_t>(FirstRowIndex(page));
    // Cuts a partly filled last page: with 45 keys, a page size of 20 and first at 40, last is 45.
    const size_t last = std::min(keys_.size(), first + static_cast<size_t>(FPageSize));
    ShowPageRows(FetchRows(first, last));
  }
  common::LogInfo("每页" + std::to_string(FPageSize) + "行加载列表用时：" +
                  std::to_string(rtl::GetTickCount() - started) + "ms");
  return true;
}

// The records must be read before FillGrid, which takes both its row count and its texts from
// rows_.
void TfrmYgcbxx::ShowPageRows(const nlohmann::json& answer) {
  ReadYgcbxxPageRows(answer, types_, rows_);
  FillGrid();
}

void TfrmYgcbxx::FillGrid() {
  static const std::string detailText = "详情";
  static const std::string groupText = "分组";
  const int detail = DetailColumn();
  rtl::UpdateScope update(*grid_);
  // Also clears the header's check box, which would otherwise stay ticked over the new, unticked
  // rows.
  ClearGrid();
  grid_->SetRowCount(static_cast<int>(rows_.size()) + 1);
  if (!rows_.empty()) grid_->SetRowHeights(1, kHouseGridRowHeight);  // the hidden data row shown again
  CodeNameCache names;
  for (size_t index = 0; index < rows_.size(); ++index) {
    const int r = static_cast<int>(index) + 1;
    grid_->AddCheckBox(0, r, false);
    SetEmployeeGridCells(*grid_, r, rows_[index].person, names);
    grid_->SetCells(detail, r, detailText);
    grid_->SetCells(detail + 1, r, groupText);
  }
}

// Row 1 and column kEmployeeFixedColumns ask for type 0 of rows_[0]. Title cells and rows without
// a record give false, and a column beyond the types finds no bit set.
bool TfrmYgcbxx::Ticked(int col, int row) const {
  if (row < 1 || row > static_cast<int>(rows_.size()) || col < kEmployeeFixedColumns) return false;
  return rows_[static_cast<size_t>(row - 1)].Ticked(static_cast<size_t>(col - kEmployeeFixedColumns));
}

void TfrmYgcbxx::CellClicked(int col, int row) {
  // Keeps clicks on the titles and on the hidden data row from indexing rows_.
  if (row < 1 || row > static_cast<int>(rows_.size())) return;
  // A reference, so that a group changed below is stored in the page's own record.
  YgcbxxPageRow& pageRow = rows_[static_cast<size_t>(row - 1)];
  const int detail = DetailColumn();
  if (col == detail) {
    nlohmann::json registrations = nlohmann::json::array();
    common::GetIEmployeeService()->GetEmployeeRegistrations(pageRow.key, registrations);
    ShowYgcbxxMx(YgcbxxPageRowJson(pageRow, types_), registrations, TYgcbxxMxMode::Insured);
    return;
  }
  if (col != detail + 1) return;
  // The dialog works on a JSON copy; when it returns false, the record and the grid stay as they
  // were.
  nlohmann::json edited = YgcbxxPageRowJson(pageRow, types_);
  if (!ShowEditGroup(edited)) return;
  pageRow.person.group = RecordText(edited, "fullname");
  // A missing group id is stored as -1, the record's mark for an employee in no group.
  pageRow.groupId = RecordInt(edited, "fzid", -1);
  // Writing the one cell spares a reload of the page and keeps its ticks.
  grid_->SetCells(5, row, pageRow.person.group);
}

// Changes the inputs but runs no query; the list keeps its rows until the next search.
void TfrmYgcbxx::btnResetClick(vcl::TObject*) {
  edtXm->SetText("");
  edtZjhm->SetText("");
  cbbZjlx->SetItemIndex(0);
  groupTree_->ClearSelection();
}

void TfrmYgcbxx::lblExpandClick(vcl::TObject*) {
  expanded_ = !expanded_;
  pnlHead->SetHeight(expanded_ ? kEmployeeQueryExpandedHeight : kEmployeeQueryCollapsedHeight);
  lblExpand->SetCaption(expanded_ ? "收起查询条件" : "展开查询条件");
  // pnlHeadPaint draws the frame according to expanded_, so the panel must be repainted after the
  // switch.
  pnlHead->Invalidate();
}

void TfrmYgcbxx::pnlHeadPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlHead->Canvas(), expanded_, lblExpand->BoundsRect(), pnlHead->ClientRect());
}

// The opened page receives the code of the function it was opened from as PrevFuncCode in its
// parameters.
void TfrmYgcbxx::OpenWithPrevious(const char* functionCode) {
  std::string params;
  common::GetIBaseFuncs()->SetParamValue(params, "PrevFuncCode", "M7300-01-02-01-00");
  common::GetIPlatformManager()->OpenFunction(nullptr, functionCode, params);
}

void TfrmYgcbxx::btnTzcbygqdClick(vcl::TObject*) { OpenWithPrevious("M7300-01-02-01-01"); }
void TfrmYgcbxx::btnUpdateLogClick(vcl::TObject*) { OpenWithPrevious("M7300-01-02-01-02"); }

void TfrmYgcbxx::UpdateClicked(bool full) {
  if (full) {
    // A full update first clears both stored sync times, so this has to happen before the update
    // dialog is called.
    common::GetISysParamIntf()->SetValue("zgcbdj_sc_sjtbsj", "");
    common::GetISysParamIntf()->SetValue("zgjfgz_sc_sjtbsj", "");
  }
  // When the dialog returns false, neither the list nor the time label is refreshed.
  if (!ShowUpdateYgcbxxIfNeeded(true, true, true)) return;
  Query(false);
  lblTbsj2->SetCaption(rtl::Copy(SysParamValue("zgcbdj_sc_sjtbsj"), 1, 19));
}

void TfrmYgcbxx::FormDestroy(vcl::TObject*) {}

}  // namespace velquor
