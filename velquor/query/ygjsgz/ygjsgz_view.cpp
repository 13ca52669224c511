/*
 * Shows employees' contribution wages in a paged grid, filtered by the controls above it. Creation
 * reads the fee-share switch once into shift_, which fixes the columns; showing fills the choices
 * and posts a message that starts the first search. A search copies the controls into condition_,
 * counts the matches and loads page one. Later pages and the export use condition_ rather than the
 * controls, so edits made after a search do not mix into its result. Titles and record values are
 * matched by position, so their orders must change together.
 */
#include "velquor/query/ygjsgz/ygjsgz_view.h"

#include <array>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/group_service_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "forms/frmYgjsgzcxView_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/format.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/load_on_show.h"
#include "velquor/core/record_text.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_look.h"
#include "velquor/core/view_registry.h"
#include "velquor/query/company_choices.h"
#include "velquor/query/fee_query_accessors.h"
#include "velquor/widgets/condition_header.h"
#include "velquor/widgets/date_edit_font.h"
#include "velquor/widgets/pop_group_tree.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// Runs during static initialisation, so the view can be opened by its menu code without a caller
// naming the class. The constant exists to give the lambda something to initialise.
[[maybe_unused]] const bool ygjsgzViewRegistered = [] {
  RegisterViewClass(&TfrmYgjsgzcxView::StaticClass(), ViewId(kYgjsgzMenuCode));
  return true;
}();

constexpr char kContributionWageLayoutName[] = "view_Ygjsgzcx2";
// Counted in the grid, where column 0 is the serial. In the list from YgjsgzRecordValues the wage
// sits one place lower, at index 5.
constexpr int kContributionWageColumn = 6;
constexpr int kContributionWageExpandedHeight = 195;

// The order must follow YgjsgzRecordValues with the serial put in front, because WriteRow fills
// the cells by position. The fee shares go in after the wage, so the wage column stays at 6 with
// or without them.
std::vector<common::TGridTitle> ContributionWageTitles(bool feeShares) {
  std::vector<common::TGridTitle> titles = {{50, "序号"},     {100, "姓名"},     {150, "证件类型"},
                                            {200, "证件号码"}, {180, "分组"},     {180, "险种类型"},
                                            {180, "缴费工资（元）"}};
  if (feeShares) titles.insert(titles.end(), {{180, "费额（单位缴纳）"}, {180, "费额（个人缴纳）"}});
  titles.insert(titles.end(),
                {{150, "有效期起"}, {150, "有效期止"}, {150, "人员编号"}, {150, "单位编号"}, {180, "社保经办机构"}});
  return titles;
}

// An exact "Y" turns the columns on; other text, a lower-case "y" included, leaves them out.
bool FeeSharesOn() {
  std::string value;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_JFGZ_FEXD", "", value);
  return value == "Y";
}

}  // namespace

std::vector<std::string> YgjsgzCaptions(bool feeShares) {
  std::vector<std::string> captions;
  for (const common::TGridTitle& title : ContributionWageTitles(feeShares)) captions.push_back(title.caption);
  return captions;
}

// The dates are compared as text, which agrees with their order in time as long as both are
// written year first with padded digits: "2026-02-01" sorts after "2026-01-31". Equal dates pass.
std::string YgjsgzValidityWarning(const std::string& start, const std::string& end) {
  return rtl::CompareText(start, end) > 0 ? "有效期起不能大于有效期止。" : "";
}

std::string YgjsgzWageText(const std::string& jfgz) {
  double value = 0;
  return rtl::TryStrToFloat(jfgz, value) ? common::GroupedAmountText(value) : jfgz;
}

std::vector<std::string> YgjsgzRecordValues(const nlohmann::json& record, bool feeShares) {
  const auto text = [&record](const char* key) { return RecordText(record, key); };
  // The group as the employee list shows it: its path from the top group.
  std::string group;
  // An id of 0 or below means no group: the lookup is skipped and the group text stays empty.
  const int32_t groupId = RecordInt(record, "fzid", -1);
  if (groupId > 0) common::GetIGroupService()->GetGroupFullName(groupId, group);
  // The wage must stay sixth, since WriteRow formats the value at index 5. Document type,
  // insurance type and agency are turned from codes into names; the remaining fields keep the
  // record's text.
  std::vector<std::string> values = {text("xm"),
                                     CodeName(common::GetDictZjlx, text("zjlx")),
                                     text("zjhm"),
                                     group,
                                     CodeName(common::GetDictXzlx, text("xzlx_dm")),
                                     text("jfgz")};
  if (feeShares) values.insert(values.end(), {text("dwdcmc"), text("grdcmc")});
  values.insert(values.end(), {text("yxqq"), text("yxqz"), text("ygsbbm"), text("dwsbbm"),
                               CodeName(common::GetDictSbjbjg, text("sbjbjgdm"))});
  return values;
}

int32_t YgjsgzRemindMinutes(const std::string& text) { return rtl::StrToIntDef(rtl::Trim(text), 30); }

TfrmYgjsgzcxView::TfrmYgjsgzcxView(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmYgjsgzcxView(*this);
}

TfrmYgjsgzcxView::~TfrmYgjsgzcxView() = default;

// Built on the first call and kept from then on. The registration above stores its address, so
// this has to return a reference to one lasting object.
const TViewClass& TfrmYgjsgzcxView::StaticClass() {
  static const auto cls = MakeViewClass<TfrmYgjsgzcxView>("TfrmYgjsgzcxView", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmYgjsgzcxView::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  // Must be set before CreateGrid, which picks its titles by it. Rows, saved widths and the export
  // test the same field, so a switch changed while the view is open cannot put values under the
  // wrong titles.
  shift_ = FeeSharesOn() ? 2 : 0;
  CreateGrid();
  btnExport->SetEnabled(false);
  tmrUpdateRemind_ = vcl::Create<vcl::TTimer>(this);
  // Stays stopped until FirstLoad has read the interval.
  tmrUpdateRemind_->SetEnabled(false);
  tmrUpdateRemind_->SetOnTimer([this](vcl::TObject* timer) { tmrUpdateRemindTimer(timer); });
}

void TfrmYgjsgzcxView::CreateGrid() {
  const std::vector<common::TGridTitle> titles = ContributionWageTitles(shift_ != 0);
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdYgjsgz");
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  grid_->SetColCount(static_cast<int>(titles.size()));
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  // Row 1 is a blank placeholder with no height while there is nothing to show; GotoPage gives it
  // a height of 40 once records arrive.
  grid_->SetRowHeights(1, 0);
  common::ApplyGridTitles(*grid_, kContributionWageLayoutName, titles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 ? vcl::taCenter : col == kContributionWageColumn ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
}

void TfrmYgjsgzcxView::FormDestroy(vcl::TObject*) {
  try {
    // The grid is null if creation ended before CreateGrid. A failure to save the widths is logged
    // and goes no further, so it cannot stop the view from closing.
    if (grid_ != nullptr)
      common::SaveGridColumnWidths(*grid_, kContributionWageLayoutName, ContributionWageTitles(shift_ != 0));
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmYgjsgzcxView.FormDestroy]") + e.what());
  }
}

// The unit list is filled first because the agency list is looked up from the chosen unit.
void TfrmYgjsgzcxView::FormShow(vcl::TObject*) {
  FillUnitNumberList(*cbbDwbh);
  AdjustComboDropWidth(*cbbDwbh);
  cbbDwbhChange(nullptr);
  for (controls::TjwQuillonDateEdit* edit : {dtSsqq, dtYxqz}) SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  AdjustComboDropWidth(*cbbZjlx);
  // Made on the first show and kept, so showing the view again does not stack a second tree. The
  // search and reset buttons are then moved to the right of it.
  if (groupTree_ == nullptr) {
    groupTree_ = vcl::Create<TPopGroupTree>(this);
    groupTree_->SetName("GroupTree");
    groupTree_->SetParent(pnlHead);
    groupTree_->SetBounds(lblGroup->Left() + lblGroup->Width(), cbbDwbh->Top(), 180, groupTree_->Height());
    btnSearch->SetLeft(groupTree_->Left() + groupTree_->Width() + 32);
    btnReset->SetLeft(btnSearch->Left() + btnSearch->Width() + 10);
  }
  // Comes after the lists are filled, because resetting selects their first entries.
  btnResetClick(nullptr);
  // Posted rather than called, so the handler returns before the first search begins; WndProc
  // picks the message up.
  win::PostMessage(Handle(), kLoadOnShowMessage, 0, 0);
}

void TfrmYgjsgzcxView::WndProc(vcl::TMessage& message) {
  if (message.Msg == kLoadOnShowMessage) {
    common::TCommonUtils::Delay(kLoadOnShowPause);
    FirstLoad();
    return;
  }
  Tfrm_PageViewBase::WndProc(message);
}

void TfrmYgjsgzcxView::FirstLoad() {
  ShowUpdateYgcbxxIfNeeded(true, true, false);
  std::string minutes;
  common::GetISyspzxxIntf()->GetXtcs("YGCBDJXX_UPDATE_REMIND_MINUTES", "30", minutes);
  // Minutes become milliseconds: the fallback of 30 gives 1,800,000.
  tmrUpdateRemind_->SetInterval(static_cast<uint32_t>(YgjsgzRemindMinutes(minutes)) * 60000u);
  tmrUpdateRemind_->SetEnabled(true);
  btnSearchClick(nullptr);
}

void TfrmYgjsgzcxView::tmrUpdateRemindTimer(vcl::TObject*) { pnlHint->SetVisible(true); }

// Rebuilds the agency choices for the chosen unit. The sender is not used, so FormShow and the
// reset call this directly with null.
void TfrmYgjsgzcxView::cbbDwbhChange(vcl::TObject*) {
  host::CodeList codes;
  common::GetICompanyService()->GetSbjbjgList(common::GetIKjywrInfo()->GetDjxh(), common::GetIKjywrInfo()->GetZgswjg(),
                                               ChosenUnitNumber(*cbbDwbh), codes);
  CodeNames agencies;
  for (const std::string& code : codes) {
    // Codes and names are parallel lists: the name at an index belongs to the code at the same
    // index.
    agencies.codes.push_back(code);
    agencies.names.push_back(CodeName(common::GetDictSbjbjg, code));
  }
  FillChoiceCombo(*cbbSbjbjg, agencies);
  AdjustComboDropWidth(*cbbSbjbjg);
}

void TfrmYgjsgzcxView::btnResetClick(vcl::TObject*) {
  if (cbbDwbh->Items().Count() > 0) cbbDwbh->SetItemIndex(0);
  // The agencies depend on the unit, so they are rebuilt after the unit has gone back to its first
  // entry.
  cbbDwbhChange(nullptr);
  if (groupTree_ != nullptr) groupTree_->ClearSelection();
  edtXm->SetText("");
  if (cbbZjlx->Items().Count() > 0) cbbZjlx->SetItemIndex(0);
  edtZjhm->SetText("");
  for (controls::TjwQuillonDateEdit* edit : {dtSsqq, dtYxqz}) {
    edit->SetDate(rtl::Now());
    // Cleared after the date is set, so the field ends up blank and ReadCondition passes on an
    // empty text instead of today's date.
    edit->SetText("");
  }
}

// Takes a snapshot of the controls, with codes in place of the shown names. Without a group tree
// the group is -1.
host::JfgzCondition TfrmYgjsgzcxView::ReadCondition() const {
  host::JfgzCondition condition;
  condition.dwbh = ChosenUnitNumber(*cbbDwbh);
  condition.sbjbjg = ChoiceCode(*cbbSbjbjg);
  condition.yxqq = dtSsqq->Text();
  condition.yxqz = dtYxqz->Text();
  condition.groupId = groupTree_ != nullptr ? groupTree_->PickedGroupId() : -1;
  condition.zjlx = ChoiceCode(*cbbZjlx);
  condition.xm = rtl::Trim(edtXm->Text());
  condition.zjhm = rtl::Trim(edtZjhm->Text());
  return condition;
}

void TfrmYgjsgzcxView::btnSearchClick(vcl::TObject*) {
  const host::JfgzCondition condition = ReadCondition();
  const std::string warning = YgjsgzValidityWarning(condition.yxqq, condition.yxqz);
  if (!warning.empty()) return common::GetIUIService()->ShowWarning(warning, 0);
  // Stored once the check has passed, so a refused search leaves the former list and the
  // conditions of its pages as they were.
  condition_ = condition;
  {
    common::TWaitHint hint("正在查询...");
    // The former result is wiped and the export disabled before counting, so a search that finds
    // nothing leaves an empty grid.
    grid_->SetRowCount(2);
    grid_->SetRowHeights(1, 0);
    for (int col = 0; col < grid_->ColCount(); ++col) grid_->SetCells(col, 1, "");
    btnExport->SetEnabled(false);
    std::string ignored;
    // A negative count is taken as 0 and ends the search below.
    FRecordCount = std::max(0, GetIEmployeeFeeQueries()->CountJfgzxx(ignored, FCurPage, FPageSize, condition_));
    lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
    CalcPageCount();
  }
  if (FRecordCount <= 0) return;
  vcl::Application->ProcessMessages();
  GotoPage(1);
  btnExport->SetEnabled(true);
}

// The base call comes first because the query reads FCurPage, not the argument.
bool TfrmYgjsgzcxView::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  const uint64_t started = rtl::CurrentClock().TickCount64();
  {
    common::TWaitHint hint("加载数据...");
    nlohmann::json records;
    std::string ignored;
    GetIEmployeeFeeQueries()->QueryJfgzxx(records, ignored, FCurPage, FPageSize, condition_);
    rtl::UpdateScope update(*grid_);
    if (records.is_array() && !records.empty()) {
      // One row more than the records, for the titles: 50 records need 51 rows.
      grid_->SetRowCount(static_cast<int>(records.size()) + 1);
      grid_->SetRowHeights(1, 40);
      int row = 1;
      for (const nlohmann::json& record : records) {
        WriteRow(row++, record);
        vcl::Application->ProcessMessages();
      }
    }
  }
  const uint64_t elapsed = rtl::CurrentClock().TickCount64() - started;
  common::LogError("每页" + std::to_string(FPageSize) + "行加载列表用时：" + std::to_string(elapsed) + "ms");
  return true;
}

void TfrmYgjsgzcxView::WriteRow(int row, const nlohmann::json& record) {
  std::vector<std::string> cells = YgjsgzRecordValues(record, shift_ != 0);
  // Done before the serial is inserted, while the wage is still at index 5. The serial is the grid
  // row, so numbering starts at 1 again on each page.
  cells[kContributionWageColumn - 1] = YgjsgzWageText(cells[kContributionWageColumn - 1]);
  cells.insert(cells.begin(), std::to_string(row));
  for (size_t col = 0; col < cells.size(); ++col) grid_->SetCells(static_cast<int>(col), row, cells[col]);
}

void TfrmYgjsgzcxView::lblExpandClick(vcl::TObject*) {
  ToggleConditionPanel(*lblExpand, *pnlHead, kContributionWageExpandedHeight);
}

void TfrmYgjsgzcxView::pnlHeadPaint(vcl::TObject*) { PaintConditionPanel(*pnlHead, *lblExpand); }

}  // namespace velquor
