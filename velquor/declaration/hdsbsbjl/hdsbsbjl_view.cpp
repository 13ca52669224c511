/*
 * Drives the page of stored declaration records from its search fields to its grid. The fields are
 * checked and turned into a condition, Query asks the manager for the matching record IDs only,
 * and GotoPage loads the records of one page, sorts them and fills the grid. A timer runs the
 * first query without refresh or download, while a search refreshes the states once and downloads
 * before it queries. The switches must be read before the columns are set up, and CheckCondition
 * must succeed before Query, which works from condition_.
 */
#include "velquor/declaration/hdsbsbjl/hdsbsbjl_view.h"

#include "common/grid_columns.h"
#include "common/log.h"
#include "common/key_order.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmHdsbsbjl_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/view_registry.h"
#include "velquor/declaration/declaration_date_span.h"
#include "velquor/core/disabled_view_scope.h"
#include "velquor/core/hdsbbbtx_switches.h"
#include "velquor/widgets/header_expand.h"
#include "common/wait_hint.h"
#include "velquor/core/progress_display.h"
#include "velquor/declaration/hdsbsbjl/sbjl_state_refresh.h"
#include "velquor/core/view_look.h"
#include "velquor/widgets/date_edit_font.h"
#include "velquor/widgets/header_frame.h"

namespace velquor {

namespace {

[[maybe_unused]] const bool sbjlViewRegistered = [] {
  for (const char* code : kSbjlMenuCodes) RegisterViewClass(&TFrmHdsbsbjl::StaticClass(), ViewId(code));
  return true;
}();

constexpr int kSbjlQueryHeaderHeight = 126;
// The condition fragments of the state choices, by the index of cbbZt (0 is "请选择").
constexpr const char* kStateFragments[] = {"", "sbzt in (0,3)", "sbzt=1", "sbzt=2", "sbzt=4"};
constexpr const char* kOffsetChoices[] = {"", "Y", "N"};

std::string FormattedDay(double date) { return rtl::FormatDateTime("yyyy-mm-dd", date); }

// Lets go of a page's answer record by record in the order the records came: malloc takes back a tree of
// 100,000 records that way in about two thirds of the time the JSON library's own destructor needs, which
// frees them last first.
void ReleaseAnswer(nlohmann::json& answer) {
  for (nlohmann::json& record : answer) record = nullptr;
  answer = nlohmann::json::array();
}

// Index 0 stands for no choice and -1 for no selection; both give an empty text, as does an index
// past the array. For kStateFragments, index 1 gives "sbzt in (0,3)" and index 5 gives an empty
// text.
template <size_t N>
std::string Choice(const char* const (&values)[N], int index) {
  return index > 0 && static_cast<size_t>(index) < N ? values[index] : "";
}

}  // namespace

TFrmHdsbsbjl::TFrmHdsbsbjl(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmHdsbsbjl(*this);
}

const TViewClass& TFrmHdsbsbjl::StaticClass() {
  static const auto cls = MakeViewClass<TFrmHdsbsbjl>("TFrmHdsbsbjl", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmHdsbsbjl::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  ReadSwitches();
  CreateGrid();
  dtSbrqq->EditControl().SetReadOnly(true);
  dtSbrqz->EditControl().SetReadOnly(true);
  refreshed_ = false;
}

void TFrmHdsbsbjl::ReadSwitches() {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  switches_.payment = IsYes(DifferValue("sfktKkjgCx", area));
  switches_.voiding = IsYes(DifferValue("sfktSbzf", area));
  // Arrival states need the platform function, an area other than "61" and the regional value
  // together; the regional value is looked up only when the first two hold.
  switches_.arrival = common::GetISyspzxxIntf()->IsFunctionEnabled("M7300-01-06-10-00") && area != "61" &&
                      IsYes(DifferValue("showDzxx", area));
  switches_.hideType = IsYes(DifferValue("sbftsjfms", area));
  switches_.payFunction = common::GetISyspzxxIntf()->IsFunctionEnabled("NONFUNCTION003");
}

void TFrmHdsbsbjl::FormShow(vcl::TObject*) {
  SetDateEditFont(*dtSbrqq, "微软雅黑", kHouseDateFontSize, kHouseTextColor);
  SetDateEditFont(*dtSbrqz, "微软雅黑", kHouseDateFontSize, kHouseTextColor);
  SetUpColumns();
  btnResetClick(nullptr);
  // The first query waits for the timer, so it runs after this handler has returned, with the
  // dates just set by the reset.
  tmrInit->SetEnabled(true);
}

void TFrmHdsbsbjl::FormDestroy(vcl::TObject*) {
  try {
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kSbjlWidthSection, SbjlColumnTitles());
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmHdsbsbjl.FormDestroy]") + e.what());
  }
}

void TFrmHdsbsbjl::WndProc(vcl::TMessage& message) {
  if (message.Msg == kSbjlReloadMessage) {
    GotoPage(FCurPage);
    return;
  }
  Tfrm_PageViewBase::WndProc(message);
}

void TFrmHdsbsbjl::btnResetClick(vcl::TObject*) {
  cbbZt->SetItemIndex(0);
  cbbDj->SetItemIndex(0);
  const double today = rtl::DateOf(rtl::Now());
  // The range starts one day after the same date last year: on 2026-12-15 it runs from 2025-12-16.
  // Without the extra day, a range across 29 February would span 366 days and CheckCondition would
  // refuse its own default.
  dtSbrqq->SetDate(rtl::IncDay(rtl::IncYear(today, -1), 1));
  dtSbrqz->SetDate(today);
}

bool TFrmHdsbsbjl::CheckCondition() {
  const double from = rtl::DateOf(dtSbrqq->Date());
  const double to = rtl::DateOf(dtSbrqz->Date());
  if (from > to) {
    common::Warn("申报日期起不能大于申报日期止。");
    return false;
  }
  if (to - from > kMaxDeclarationDateSpanDays) {
    common::Warn("申报日期跨度不能超过1年。");
    return false;
  }
  // Assigning a whole new object drops the optional members of the last search; a refused range
  // returns earlier and leaves the old condition in place.
  condition_ = {{"sbzl", "1"}, {"sbrqq", FormattedDay(from)}, {"sbrqz", FormattedDay(to)}};
  const std::string state = Choice(kStateFragments, cbbZt->ItemIndex());
  if (!state.empty()) condition_["sbjkzt"] = state;
  const std::string offset = Choice(kOffsetChoices, cbbDj->ItemIndex());
  if (!offset.empty()) condition_["existDj"] = offset;
  return true;
}

void TFrmHdsbsbjl::tmrInitTimer(vcl::TObject*) {
  // Stopping the timer first makes this a single run, even when the condition is refused.
  tmrInit->SetEnabled(false);
  if (!CheckCondition()) return;
  {
    ProgressDisplay progress("正在查询", 100);
    DisabledViewScope disabled(*this);
    Query();
  }
  if (FRecordCount > 0) {
    common::GetIUIService()->ShowInfo("若要获取已申报数据最新状态，请点击【申报结果查询】按钮及时更新。", 0);
  }
}

void TFrmHdsbsbjl::btnSearchClick(vcl::TObject*) {
  if (!CheckCondition()) return;
  if (!refreshed_) RefreshStates();
  auto manager = common::GetIHdsbMgr();
  std::string error;
  {
    common::TWaitHint hint("正在查询");
    DisabledViewScope disabled(*this);
    // A failed download leaves ids_ and the grid as they were; its error text is read here and
    // shown after the wait hint has closed.
    if (manager->SyncSbjl(condition_.value("sbrqq", ""), condition_.value("sbrqz", ""), nullptr, 0, "", "")) {
      Query();
      return;
    }
    manager->GetErrorText(error);
  }
  common::Warn(error);
}

void TFrmHdsbsbjl::NuvSpeedButton1Click(vcl::TObject*) {
  DisabledViewScope disabled(*this);
  RefreshStates();
  // Only the current page is loaded again, from the IDs already held; no new query runs.
  GotoPage(FCurPage);
}

void TFrmHdsbsbjl::RefreshStates() {
  RefreshSbjlStates({switches_.payment, switches_.arrival});
  refreshed_ = true;
}

void TFrmHdsbsbjl::Query() {
  ids_.clear();
  std::vector<std::string> ids;
  common::GetIHdsbMgr()->QuerySbjlIds(condition_, ids);
  // Only whole numbers pass on as record IDs.
  for (std::string& id : ids) {
    if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos) ids_.push_back(std::move(id));
  }
  FRecordCount = static_cast<int32_t>(ids_.size());
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  GotoPage(1);
}

bool TFrmHdsbsbjl::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  ClearGrid();
  rows_.clear();
  ReleaseAnswer(answer_);
  std::vector<std::string> pageIds;
  // The range ends at the next page's first index or at the last ID: if page 2 began at 50 and
  // page 3 at 100, 73 IDs would give indexes 50 to 72.
  for (int64_t index = FirstRowIndex(FCurPage); index >= 0 && index < static_cast<int64_t>(ids_.size()) &&
                                                index < FirstRowIndex(FCurPage + 1);
       ++index) {
    pageIds.push_back(ids_[static_cast<size_t>(index)]);
  }
  nlohmann::json records;
  // An empty page asks the manager nothing; like a failed load, it leaves the cleared grid and
  // returns false.
  if (pageIds.empty() || !common::GetIHdsbMgr()->LoadSbjlByIds(pageIds, records) || !records.is_array()) return false;
  answer_ = std::move(records);
  ReadPageRows();
  if (rows_.empty()) return false;
  FillRows();
  return true;
}

// The answer's records, newest first in the lists' quicksort order ("null" dates as empty ones).
void TFrmHdsbsbjl::ReadPageRows() {
  std::vector<PageRow> read;
  read.reserve(answer_.size());
  for (size_t index = 0; index < answer_.size(); ++index) {
    // Elements that are not objects are skipped, but index still counts them, so answerIndex stays
    // the record's true position in answer_.
    if (answer_[index].is_object()) read.push_back({ReadSbjlRecordFields(answer_[index]), index});
  }
  std::vector<std::string_view> keys;
  keys.reserve(read.size());
  for (const PageRow& row : read) {
    const std::string_view time = row.fields.sbsj;
    keys.push_back(rtl::SameText(time, "null") ? std::string_view() : time);
  }
  rows_.reserve(read.size());
  // The keys are views of the rows' times; the order is complete before the first row is moved out
  // of read.
  for (size_t index : common::QuickSortOrder(std::move(keys), false)) rows_.push_back(std::move(read[index]));
}

void TFrmHdsbsbjl::lblExpandClick(vcl::TObject*) {
  const bool expand = lblExpand->Tag() == 0;
  // The tag is the expanded state, 1 for open, and pnlHeadPaint reads it to draw the matching
  // frame.
  lblExpand->SetTag(expand ? 1 : 0);
  lblExpand->SetCaption(expand ? "收起查询条件" : "展开查询条件");
  pnlHead->SetHeight(expand ? kSbjlQueryHeaderHeight : kQueryHeaderCollapsedHeight);
  pnlHead->Invalidate();
}

void TFrmHdsbsbjl::pnlHeadPaint(vcl::TObject*) {
  vcl::TCanvas* canvas = pnlHead->Canvas();
  if (canvas == nullptr) return;
  DrawHeaderFrame(*canvas, lblExpand->Tag() == 1, lblExpand->BoundsRect(), pnlHead->ClientRect());
}

}  // namespace velquor
