/*
 * Shows downloaded levy notice lines in a grid and asks the service to void the ticked notices. A
 * message posted when the form is shown, or the refresh button, runs Refresh, which downloads into
 * lines_, fills the two filter boxes from it and calls ShowDisplay. ShowDisplay turns the chosen
 * filters into display_, a list of indexes into lines_, so grid row r stands for lines_[display_[r
 * - 1]]. The check box handler and Void count on that mapping, so lines_, display_ and the rows
 * have to change together.
 */
#include "velquor/levy_notice/zjxxzf_view.h"

#include <array>

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmZjxxzf_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/update_scope.h"
#include "velquor/core/choice_placeholder.h"
#include "velquor/core/first_load_message.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/agency_choices.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/widgets/item_view_parts.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"
#include "velquor/levy_notice/voidable_notices.h"
#include "velquor/levy_notice/zjxxlr_service_accessor.h"
#include "velquor/core/payment_json.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// The initialiser runs with the other static objects and does the registration as its side effect;
// nothing reads the bool itself, hence maybe_unused.
[[maybe_unused]] const bool zjxxzfViewRegistered = [] {
  RegisterViewClass(&TFrmZjxxzf::StaticClass(), ViewId(kZjxxzfMenuCode));
  return true;
}();

// Names the saved widths both when CreateGrid applies the titles and when FormDestroy saves them,
// so both must use the same text.
constexpr char kVoidableNoticeWidthsSection[] = "view_FrmZjxxzf_111";

// Column 0 holds the check box; columns 1 to 20 must stay in the order of the 20 cells WriteRow
// builds. 应缴滞纳金 has width 0 here, yet WriteRow still fills it, so removing the entry would shift
// the columns after it.
const std::array<common::TGridTitle, 21> kVoidableNoticeTitles{{
    {40, ""},          {180, "征集通知流水号"}, {180, "社保业务系统编码"}, {180, "社保经办机构"}, {120, "单位编号"},
    {120, "险种类型"}, {120, "费款所属期起"},   {120, "费款所属期止"},     {120, "缴费类型"},     {120, "缴费人数"},
    {120, "职工工资总额"}, {180, "单位缴费基数总额"}, {180, "单位缴费比例或定额标准"}, {120, "单位应缴金额"},
    {120, "个人缴费基数总额"}, {180, "个人缴费比例或定额标准"}, {120, "个人应缴金额"}, {0, "应缴滞纳金"},
    {120, "应缴利息"}, {160, "缴费信息生成日期"}, {160, "征集有效日期"},
}};

// "请选择" first (also as the related item) when the box has entries; the first chosen.
void OfferChoice(controls::TNuvComboBox& box, rtl::StringList& related) {
  // The placeholder goes into both lists so that a box index still finds its code: the first real
  // entry moves from 0 to 1 in each. An empty box is left without a selection.
  if (box.Items().Count() > 0) {
    box.Items().Insert(0, kChoosePlaceholder);
    related.Insert(0, kChoosePlaceholder);
    box.SetRelateItems(related);
    box.SetItemIndex(0);
  }
}

}  // namespace

TFrmZjxxzf::TFrmZjxxzf(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindFrmZjxxzf(*this);
}

// A function-local static is built on first use, so the registration above can call this during
// static initialisation whatever the order of the source files, and the address it takes stays
// valid.
const TViewClass& TFrmZjxxzf::StaticClass() {
  static const auto cls = MakeViewClass<TFrmZjxxzf>("TFrmZjxxzf", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TFrmZjxxzf::FormCreate(vcl::TObject*) { CreateGrid(); }

void TFrmZjxxzf::CreateGrid() {
  grid_ = CreateItemGrid(this, pnlGrid, "grdZjxx", static_cast<int>(kVoidableNoticeTitles.size()));
  common::ApplyGridTitles(*grid_, kVoidableNoticeWidthsSection, kVoidableNoticeTitles);
  // Columns 9 to 18, from 缴费人数 to 应缴利息, hold figures and are right-aligned; the header row and the
  // check box column are centred.
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 ? vcl::taCenter : col >= 9 && col <= 18 ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& canEdit) { canEdit = col == 0 && !display_.empty(); };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int, int row, bool state) {
    if (display_.empty()) return;
    // The boxes are brought in line first, because the loop below reads their states to decide
    // whether btnZf may be pressed.
    common::SyncGridCheckBoxes(*grid_, 0, row, state);
    bool any = false;
    // GetCheckBoxState writes straight into any, and the loop ends at the first ticked row.
    for (int r = 1; r <= static_cast<int>(display_.size()) && !any; ++r) grid_->GetCheckBoxState(0, r, any);
    btnZf->SetEnabled(any);
  };
}

// Rebuilt rows start unticked, so the button goes off here and comes back on with the next tick.
void TFrmZjxxzf::ClearGrid() {
  ClearItemGrid(*grid_);
  btnZf->SetEnabled(false);
}

void TFrmZjxxzf::FormShow(vcl::TObject*) {
  common::TCommonUtils::Delay(100);
  // Posting returns at once: FormShow can finish, and the download starts when WndProc receives
  // the message from the queue.
  win::PostMessage(Handle(), kViewFirstLoadMessage, 0, 0);
}

void TFrmZjxxzf::WndProc(vcl::TMessage& message) {
  if (message.Msg == kViewFirstLoadMessage) {
    RunGuarded("TFrmZjxxzf.WndProc", [this] { Refresh(); });
    return;
  }
  Tfrm_ViewBase::WndProc(message);
}

void TFrmZjxxzf::FormDestroy(vcl::TObject*) {
  RunLogged("[TFrmZjxxzf.FormDestroy]", [this] {
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kVoidableNoticeWidthsSection, kVoidableNoticeTitles);
  });
}

void TFrmZjxxzf::btnRefreshClick(vcl::TObject*) {
  RunGuarded("TFrmZjxxzf.btnRefreshClick", [this] { Refresh(); });
}

// Emptying display_ first makes the grid's handlers refuse edits and ticks while there are no
// rows. The filter boxes are emptied as well, since their entries come from the lines about to be
// replaced.
void TFrmZjxxzf::Refresh() {
  display_.clear();
  ClearGrid();
  for (controls::TNuvComboBox* box : {cbbSbjbjg, cbbDwbh}) {
    box->Items().Clear();
    box->SetRelateItems(rtl::StringList());
    box->SetText("");
  }
  nlohmann::json lines;
  bool loaded = false;
  {
    // The inner block destroys the progress display before a warning is shown or the grid is
    // filled.
    ProgressDisplay progress("正在刷新，请稍候", kZjxxlrCallProgressSteps);
    loaded = GetIZjxxlrServiceIntf()->DownloadVoidable(lines, progress.View(), kZjxxlrCallProgressSteps);
  }
  if (!loaded) return common::GetIUIService()->ShowWarning("刷新失败：" + ZjxxlrLastError(), 0);
  // Anything but a JSON array becomes an empty one, so FillFilters and ShowDisplay can iterate and
  // index lines_ without further checks.
  lines_ = lines.is_array() ? std::move(lines) : nlohmann::json::array();
  FillFilters();
  ShowDisplay();
}

// Collects each agency and unit once, in order of first appearance. The agency box shows names
// while its related list keeps the codes, so lines with agencies A, B, A give two entries whose
// positions match the codes A and B.
void TFrmZjxxzf::FillFilters() {
  rtl::StringList agencies, units;
  HdsbRowNames names;
  for (const auto& line : lines_) {
    const std::string agency = rtl::JsonMemberText(line, "sbjbjgDm"), unit = rtl::JsonMemberText(line, "dwbh");
    if (agencies.IndexOf(agency) < 0) {
      agencies.Add(agency);
      cbbSbjbjg->Items().Add(names.AgencyName(agency));
    }
    if (units.IndexOf(unit) < 0) {
      units.Add(unit);
      cbbDwbh->Items().Add(unit);
    }
  }
  OfferChoice(*cbbSbjbjg, agencies);
  OfferChoice(*cbbDwbh, units);
  AdjustComboDropWidth(*cbbSbjbjg);
}

void TFrmZjxxzf::cbbFilterChange(vcl::TObject*) {
  RunGuarded("TFrmZjxxzf.cbbFilterChange", [this] { ShowDisplay(); });
}

void TFrmZjxxzf::ShowDisplay() {
  const auto chosen = [](controls::TNuvComboBox& box) -> std::string {
    // Index 0 is the placeholder and a box without a selection is below 0; both give an empty text
    // in place of a code. The upper bound covers a related list shorter than the box.
    const int index = box.ItemIndex();
    return index > 0 && index < box.RelateItems().Count() ? box.RelateItems()[index] : "";
  };
  display_ = ArrangeNotices(lines_, chosen(*cbbSbjbjg), chosen(*cbbDwbh));
  // Keeps the clearing and refilling below within one grid update.
  rtl::UpdateScope update(*grid_);
  ClearGrid();
  const int count = static_cast<int>(display_.size());
  if (count > 0) {
    grid_->SetRowCount(count + 1);
    grid_->ClearRows(1, count);
    for (int row = 1; row <= count; ++row) {
      grid_->SetRowHeights(row, kHouseGridRowHeight);
      SetRowCheckBox(*grid_, 0, row, false);
      WriteRow(row, lines_[display_[row - 1]]);
    }
    // Joins the check box cells of neighbouring lines of one notice; lines of a notice that are
    // not adjacent would stay apart. If positions 0 and 1 match and 2 differs, column 0 is merged
    // from row 1 over two rows, and the scan goes on at position 2.
    for (int first = 0; first < count;) {
      int next = first + 1;
      while (next < count && SameNotice(lines_[display_[next]], lines_[display_[first]])) ++next;
      if (next - first > 1) grid_->MergeCells(0, first + 1, 1, next - first);
      first = next;
    }
  }
}

void TFrmZjxxzf::WriteRow(int row, const nlohmann::json& line) {
  HdsbRowNames names;
  const std::array<std::string, 20> cells{rtl::JsonMemberText(line, "zjtzlsh"),
                                          rtl::JsonMemberText(line, "sbywxtbm"),
                                          names.AgencyName(rtl::JsonMemberText(line, "sbjbjgDm")),
                                          rtl::JsonMemberText(line, "dwbh"),
                                          names.TypeName(rtl::JsonMemberText(line, "xzlx_dm")),
                                          PeriodText(rtl::JsonMemberText(line, "fkssqq")),
                                          PeriodText(rtl::JsonMemberText(line, "fkssqz")),
                                          names.PaymentTypeName(rtl::JsonMemberText(line, "jflx_dm")),
                                          rtl::JsonMemberText(line, "jfrs"),
                                          NoticeAmount(line, "zggzze"),
                                          NoticeAmount(line, "dwjfjsze"),
                                          rtl::JsonMemberText(line, "swjffl"),
                                          NoticeAmount(line, "dwjfje"),
                                          NoticeAmount(line, "grjfjsze"),
                                          rtl::JsonMemberText(line, "grjffl"),
                                          NoticeAmount(line, "grjfje"),
                                          NoticeAmount(line, "znj"),
                                          NoticeAmount(line, "lx"),
                                          DateText(rtl::JsonMemberText(line, "jfxxscrq")),
                                          ValidUntilText(rtl::JsonMemberText(line, "zjyxrq"))};
  // Column 0 belongs to the check box, so cell 0 goes to column 1 and cell 19 to column 20.
  for (size_t col = 0; col < cells.size(); ++col) grid_->SetCells(static_cast<int>(col) + 1, row, cells[col]);
}

void TFrmZjxxzf::btnZfClick(vcl::TObject*) {
  RunGuarded("TFrmZjxxzf.btnZfClick", [this] { Void(); });
}

void TFrmZjxxzf::Void() {
  auto ui = common::GetIUIService();
  if (!ui->AskYesNo("确定要作废以下征集信息吗？", 0)) return;
  // These pointers refer to elements of lines_, so lines_ must not change until the loop that
  // sends the requests is done; Refresh therefore comes last.
  std::vector<const nlohmann::json*> notices;
  for (int row = 1; row <= static_cast<int>(display_.size()); ++row) {
    bool ticked = false;
    if (!grid_->GetCheckBoxState(0, row, ticked) || !ticked) continue;
    const nlohmann::json& line = lines_[display_[row - 1]];
    bool seen = false;
    // A notice may cover several ticked rows but is sent once: with rows 1 to 3 of one notice and
    // row 5 of another ticked, two requests go out and the progress range is twice the steps of
    // one call.
    for (const nlohmann::json* notice : notices) seen = seen || SameNotice(*notice, line);
    if (!seen) notices.push_back(&line);
  }
  std::string succeeded, failed;
  {
    ProgressDisplay progress("正在请求作废，请稍候", static_cast<int>(notices.size()) * kZjxxlrCallProgressSteps);
    auto service = GetIZjxxlrServiceIntf();
    for (const nlohmann::json* notice : notices) {
      const std::string zjtzlsh = rtl::JsonMemberText(*notice, "zjtzlsh"), sbywxtbm = rtl::JsonMemberText(*notice, "sbywxtbm");
      const std::string named = "征集通知流水号：" + zjtzlsh + "，社保业务系统编码：" + sbywxtbm;
      // A failure does not stop the loop. Its error text is fetched right away, before the next
      // call can replace it.
      if (service->VoidNotice(sbywxtbm, zjtzlsh, progress.View(), kZjxxlrCallProgressSteps)) {
        succeeded += named + "作废成功\r\n";
      } else {
        failed += named + "作废失败：" + ZjxxlrLastError() + "\r\n";
      }
    }
  }
  // One failure is enough for the warning, which lists the successes first and then the failures
  // with their reasons.
  if (!failed.empty()) ui->ShowWarning(succeeded + "\r\n" + failed, 0);
  else ui->ShowInfo("作废成功。", 0);
  // Runs after failures too, since some of the notices may have been voided.
  Refresh();
}

}  // namespace velquor
