/*
 * Lists duplicate registrations page by page and sends the user's answer for the ticked ones to
 * the service. Showing the form posts a message whose handler loads the stored records, or runs a
 * search when there are none; a search syncs first and then queries with the filters. Both routes
 * end in ShowResult, which keeps the whole result in records_ and fills the grid through GotoPage.
 * The grid holds one page at a time, so links and answers map a row back to its record with
 * RecordIndex.
 */
#include "velquor/query/cfcbdj/cfcbdj_qr_view.h"

#include <memory>

#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/group_service_intf.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmCfcbdjQr_bind.h"
#include "grid/adv_string_grid.h"
#include "host/company_service_intf.h"
#include "host/employee_service_intf.h"
#include "rtl/format.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/image_list.h"
#include "velquor/core/cfcbdj_service_accessor.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/load_on_show.h"
#include "velquor/core/payer_djxh.h"
#include "velquor/core/record_text.h"
#include "velquor/core/view_look.h"
#include "velquor/core/view_registry.h"
#include "velquor/query/cfcbdj/cfcbdj_mx_dialog.h"
#include "velquor/query/employee_group_condition.h"
#include "velquor/widgets/condition_header.h"
#include "velquor/widgets/header_frame.h"
#include "velquor/widgets/pop_group_tree.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

[[maybe_unused]] const bool cfcbdjQrViewRegistered = [] {
  RegisterViewClass(&TFrmCfcbdjQr::StaticClass(), ViewId(kCfcbdjQrMenuCode));
  return true;
}();

constexpr char kDuplicatesGridSection[] = "view_cfcbdjqr1";
// These indexes follow the order of kDuplicatesTitles, and GotoPage fills columns 1 to 5 by
// literal number, so moving a title means changing the constants and those numbers too.
constexpr int kDuplicatesCheckColumn = 0;
constexpr int kDuplicatesGroupColumn = 6;
constexpr int kDuplicatesViewColumn = 7;
constexpr int kGroupColumnWidth = 200;
constexpr int kDuplicatesConditionsExpandedHeight = 160;
constexpr char kTimeout[] = "10042";

const common::TGridTitle kDuplicatesTitles[] = {
    {50, ""},          {65, "序号"},      {150, "人员编号"}, {200, "姓名"},
    {200, "证件类型"}, {200, "证件号码"}, {200, "分组"},     {65, "操作"},
};

// SyncCfcbdj and SubmitCfcbdjQr report failure as false, so the reason is fetched separately,
// right after the failed call.
std::string LastCfcbdjError() {
  std::string text;
  GetICfcbdjService()->GetErrMsg(text);
  return text;
}

// A time-out is shown as it is, any other failure behind the prefix.
void WarnFailure(const char* prefix, const std::string& error) {
  // The marker counts wherever it stands in the text: "10042 请求超时" is shown unchanged, while
  // "网络中断" from a search becomes "查询失败：网络中断".
  common::GetIUIService()->ShowWarning(error.find(kTimeout) != std::string::npos ? error : prefix + error, 0);
}

}  // namespace

TFrmCfcbdjQr::TFrmCfcbdjQr(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmCfcbdjQr(*this);
}

// A local static is built on first use, so the registration at static initialisation already gets
// a finished object, the same one as later calls.
const TViewClass& TFrmCfcbdjQr::StaticClass() {
  static const auto cls = MakeViewClass<TFrmCfcbdjQr>("TFrmCfcbdjQr", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmCfcbdjQr::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  // noGroups_ has to be known before CreateGrid, which gives the group column width 0 when it is
  // set.
  noGroups_ = common::GetICompanyService()->EmployeeListOff(PayerDjxh(), "");
  CreateGrid();
  if (!noGroups_) LoadGroupLists();
}

// The ids tell GroupText which group a row belongs to, and the paths go along with the query of a
// search. Both are read once, when the form is created.
void TFrmCfcbdjQr::LoadGroupLists() {
  auto employees = common::GetIEmployeeService();
  employees->GetYgValueMap(PayerDjxh(), "fzid", groupIds_, kGroupedEmployeesCondition);
  employees->GetYgValueMap(PayerDjxh(), "fullpath", groupPaths_, kGroupedEmployeesCondition);
}

void TFrmCfcbdjQr::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridCfcbdj");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid_->SetColCount(static_cast<int>(std::size(kDuplicatesTitles)));
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  grid_->AddCheckBox(kDuplicatesCheckColumn, 0, false);
  common::ApplyGridTitles(*grid_, kDuplicatesGridSection, kDuplicatesTitles);
  grid_->SetColWidths(kDuplicatesGroupColumn, noGroups_ ? 0 : kGroupColumnWidth);
  // Without data rows even the header box cannot be edited, so a click on an empty list leaves the
  // answer buttons off.
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& canEdit) {
    canEdit = col == kDuplicatesCheckColumn && grid_->RowCount() > 1;
  };
  // The boxes are synchronised first because UpdateAnswerButtons reads their states from the grid.
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool checked) {
    if (col != kDuplicatesCheckColumn) return;
    common::SyncGridCheckBoxes(*grid_, col, row, checked);
    UpdateAnswerButtons();
  };
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    const bool centred = row == 0 || col == kDuplicatesCheckColumn || col == 1 || col == kDuplicatesViewColumn;
    h = centred ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                             vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    if (row > 0 && col == kDuplicatesViewColumn) {
      font.SetColor(common::kGridLinkColor);
      vcl::TFontStyles style = font.Style();
      style.Include(vcl::TFontStyle::fsUnderline);
      font.SetStyle(style);
    }
  };
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col == kDuplicatesViewColumn; });
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    if (row > 0 && col == kDuplicatesViewColumn) OpenDetail(row);
  };
}

void TFrmCfcbdjQr::FormShow(vcl::TObject*) {
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  if (noGroups_) {
    lblFz->SetVisible(false);
  } else {
    // groupTree_ stays null when groups are off; Search and btnResetClick test for that.
    groupTree_ = vcl::Create<TPopGroupTree>(this);
    groupTree_->SetName("GroupTree");
    groupTree_->SetParent(pnlTop);
    groupTree_->SetBounds(edtXm->Left(), edtZjhm->Top(), kGroupColumnWidth, groupTree_->Height());
  }
  // Posting the load lets this handler return before the queries start; WndProc picks the message
  // up.
  win::PostMessage(Handle(), kLoadOnShowMessage, 0, 0);
}

void TFrmCfcbdjQr::WndProc(vcl::TMessage& message) {
  if (message.Msg == kLoadOnShowMessage) {
    common::TCommonUtils::Delay(kLoadOnShowPause);
    FirstLoad();
    return;
  }
  Tfrm_PageViewBase::WndProc(message);
}

// Asks for the stored records with empty filters and group -1, without syncing. An empty result,
// or one that is no array, goes on to Search, so a first load with nothing stored can make two
// queries.
void TFrmCfcbdjQr::FirstLoad() {
  nlohmann::json result;
  GetICfcbdjService()->QueryCfcbdj("", "", "", "", -1, groupIds_, result);
  if (!result.is_array() || result.empty()) {
    Search();
    return;
  }
  ShowResult(std::move(result));
}

void TFrmCfcbdjQr::FormDestroy(vcl::TObject*) {
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kDuplicatesGridSection, kDuplicatesTitles);
}

void TFrmCfcbdjQr::btnSearchClick(vcl::TObject*) { Search(); }

void TFrmCfcbdjQr::Search() {
  // The old rows go before the fetch, so a failed fetch leaves just the header row. The fixed row
  // is released before the grid shrinks to that single row.
  grid_->SetFixedRows(0);
  grid_->SetRowCount(1);
  nlohmann::json result;
  bool fetched = false;
  {
    // The scope ends the hint before a warning box can appear.
    common::TWaitHint hint("正在查询，请稍候");
    fetched = GetICfcbdjService()->SyncCfcbdj(PayerDjxh(), "", "");
    if (fetched) {
      const int32_t groupId = groupTree_ != nullptr ? groupTree_->PickedGroupId() : -1;
      GetICfcbdjService()->QueryCfcbdj(rtl::Trim(edtRybh->Text()), rtl::Trim(edtXm->Text()), ChoiceCode(*cbbZjlx),
                                       rtl::Trim(edtZjhm->Text()), groupId, groupPaths_, result);
    }
  }
  if (!fetched) {
    common::LogError("[TFrmCfcbdjQr.Search]重复参保信息获取失败");
    WarnFailure("查询失败：", LastCfcbdjError());
    return;
  }
  ShowResult(std::move(result));
}

void TFrmCfcbdjQr::ShowResult(nlohmann::json result) {
  records_ = result.is_array() ? std::move(result) : nlohmann::json::array();
  FRecordCount = static_cast<int32_t>(records_.size());
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  GotoPage(1);
}

// Rebuilds the grid from records_ without asking for the records again. Ticks are not carried
// over: the header box is cleared, the rows start unticked and both answer buttons go off.
bool TFrmCfcbdjQr::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  {
    rtl::UpdateScope update(*grid_);
    grid_->SetFixedRows(0);
    grid_->SetRowCount(1);
    grid_->SetCheckBoxState(kDuplicatesCheckColumn, 0, false);
    // With 60 records and 50 to a page, page 2 runs from index 50 to min(100, 60) = 60: ten rows
    // below the header, numbered 51 to 60.
    const int64_t first = FirstRowIndex(page);
    const int64_t end = std::min<int64_t>(first + FPageSize, static_cast<int64_t>(records_.size()));
    for (int64_t index = first; index < end; ++index) {
      const nlohmann::json& record = records_[static_cast<size_t>(index)];
      const int row = grid_->RowCount();
      grid_->SetRowCount(row + 1);
      grid_->SetRowHeights(row, kHouseGridRowHeight);
      grid_->AddCheckBox(kDuplicatesCheckColumn, row, false);
      grid_->SetCells(1, row, std::to_string(index + 1));
      grid_->SetCells(2, row, RecordText(record, "rybh"));
      grid_->SetCells(3, row, RecordText(record, "ygxm"));
      grid_->SetCells(4, row, CodeName(common::GetDictZjlx, RecordText(record, "zjlx")));
      grid_->SetCells(5, row, RecordText(record, "zjhm"));
      grid_->SetCells(kDuplicatesGroupColumn, row, GroupText(record));
      grid_->SetCells(kDuplicatesViewColumn, row, "查看");
    }
    // The header is fixed only once a data row follows it; an empty page keeps its single row
    // unfixed.
    if (grid_->RowCount() > 1) grid_->SetFixedRows(1);
  }
  btnQrjf->SetEnabled(false);
  btnWxjf->SetEnabled(false);
  return true;
}

// Finds the employee's group through an MD5 key built from name, document type and document
// number, in that order, and looked up among the names in groupIds_. Returns "" when groups are
// off, the key is not found or the service gives no group object.
std::string TFrmCfcbdjQr::GroupText(const nlohmann::json& record) const {
  if (noGroups_) return "";
  const std::string key = common::TCommonUtils::JoinedMD5(
      {RecordText(record, "ygxm"), RecordText(record, "zjlx"), RecordText(record, "zjhm")});
  const int index = groupIds_.IndexOfName(key);
  if (index < 0) return "";
  nlohmann::json group;
  common::GetIGroupService()->GetGroup(rtl::StrToIntDef(groupIds_.ValueFromIndex(index), -1), group);
  return group.is_object() ? RecordText(group, "fullname") : std::string();
}

// Row 1 is the page's first record: on page 2 with 50 to a page it gives 50 + 1 - 1 = 50, the 51st
// record. Row 0 must not be passed, since on page 1 it would give -1 and wrap to a huge size_t.
size_t TFrmCfcbdjQr::RecordIndex(int row) const {
  return static_cast<size_t>(FirstRowIndex(FCurPage) + row - 1);
}

void TFrmCfcbdjQr::Tick(int row, bool checked) {
  grid_->SetCheckBoxState(kDuplicatesCheckColumn, row, checked);
  grid_->OnCheckBoxClick(grid_, kDuplicatesCheckColumn, row, checked);
}

void TFrmCfcbdjQr::UpdateAnswerButtons() {
  bool any = false;
  for (int row = 0; row < grid_->RowCount() && !any; ++row) {
    bool state = false;
    any = grid_->GetCheckBoxState(kDuplicatesCheckColumn, row, state) && state;
  }
  btnQrjf->SetEnabled(any);
  btnWxjf->SetEnabled(any);
}

void TFrmCfcbdjQr::OpenDetail(int row) {
  if (row < 1 || row >= grid_->RowCount()) return;
  const size_t index = RecordIndex(row);
  if (index >= records_.size()) return;
  const nlohmann::json& record = records_[index];
  // A record without "mxlist" still opens the dialog, with no rows.
  auto list = record.find("mxlist");
  ShowCfcbdjMx(list != record.end() ? *list : nlohmann::json::array());
}

void TFrmCfcbdjQr::btnQrjfClick(vcl::TObject*) { Answer("01", "选中职工将从交叉月份开始在新单位参保缴费。"); }

void TFrmCfcbdjQr::btnWxjfClick(vcl::TObject*) { Answer("21", "请前往社保部门修改选中职工在本单位的登记时间。"); }

// Nothing is sent on a No. Otherwise the ticked rows of the current page are collected as whole
// records and submitted with the code; success starts a new search, while failure leaves the grid
// as it was.
void TFrmCfcbdjQr::Answer(const char* code, const char* question) {
  auto ui = common::GetIUIService();
  if (!ui->AskYesNo(question, 0)) return;
  nlohmann::json chosen = nlohmann::json::array();
  for (int row = 1; row < grid_->RowCount(); ++row) {
    bool ticked = false;
    if (grid_->GetCheckBoxState(kDuplicatesCheckColumn, row, ticked) && ticked && RecordIndex(row) < records_.size()) {
      chosen.push_back(records_[RecordIndex(row)]);
    }
  }
  std::string message;
  bool ok = false;
  // The answer buttons stay off while the service works, so that no answer goes twice.
  btnQrjf->SetEnabled(false);
  btnWxjf->SetEnabled(false);
  {
    common::TWaitHint hint("处理中，请稍候");
    ok = GetICfcbdjService()->SubmitCfcbdjQr(PayerDjxh(), chosen, code, message, 0, 0);
  }
  if (!ok) {
    // The rows and their ticks are untouched, so this turns the buttons back on for another try.
    UpdateAnswerButtons();
    common::LogError(rtl::Format("[TFrmCfcbdjQr.Answer]答复%s失败，职工%d人", {code, static_cast<int>(chosen.size())}));
    WarnFailure("数据处理失败：", LastCfcbdjError());
    return;
  }
  if (message.empty()) ui->ShowInfo("数据处理成功！", 0);
  else ui->ShowWarning(message, 0);
  Search();
}

void TFrmCfcbdjQr::btnResetClick(vcl::TObject*) {
  edtRybh->SetText("");
  edtXm->SetText("");
  edtZjhm->SetText("");
  cbbZjlx->SetItemIndex(0);
  if (groupTree_ != nullptr) groupTree_->ClearSelection();
}

void TFrmCfcbdjQr::lblExpandClick(vcl::TObject*) {
  // The tag is the folding state, 1 when expanded. pnlTopPaint reads it, so it is set before the
  // repaint is requested. The caption names the action the next click will take.
  const bool expand = lblExpand->Tag() != 1;
  lblExpand->SetTag(expand ? 1 : 0);
  lblExpand->SetCaption(expand ? "收起查询条件" : "展开查询条件");
  pnlTop->SetHeight(expand ? kDuplicatesConditionsExpandedHeight : kFoldedConditionPanelHeight);
  pnlTop->Invalidate();
}

void TFrmCfcbdjQr::pnlTopPaint(vcl::TObject*) {
  vcl::TCanvas* canvas = pnlTop->Canvas();
  if (canvas == nullptr) return;
  DrawHeaderFrame(*canvas, lblExpand->Tag() == 1, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

void ShowCfcbdjMx(const nlohmann::json& registrations) {
  // Without an owner no other component frees the dialog, so the smart pointer does it once
  // ShowModal has returned.
  std::unique_ptr<TFrmCfcbdjMx, vcl::Freer> dialog(vcl::Create<TFrmCfcbdjMx>(nullptr));
  dialog->Fill(registrations);
  dialog->ShowModal();
}

}  // namespace velquor
