// Loading the assessed declaration view: the first load, the refresh (download of the undeclared items),
// the query lists and conditions, the query itself and the special-payment fetch.

#include "common/common_utils.h"
#include "common/glqr_items.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "rtl/text_split.h"
#include "vcl/controls/label.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/agency_choices.h"
#include "velquor/declaration/combo_choice.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "common/wait_hint.h"
#include "velquor/declaration/trimmed_lines.h"
#include "velquor/widgets/input_combobox.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

// Downloads the undeclared items, fills the query conditions from them and shows the items that
// match. FirstLoad, the download button and the special-payment fetch lead to Refresh, which
// downloads, reports the outcome, refills the lists, resets the conditions and ends in Query.
// Query can also be started alone by the search button or the display switch; it loads the
// matching items into the model and shows them merged or in the standard form. A month range that
// holds the current month can send Query back into Refresh, and that refresh then runs its own
// Query.
constexpr uint32_t kHdsbFirstLoadPause = 200;

// 请选择 first, then the values; the first entry chosen.
void FillChoiceValues(vcl::TCustomComboBox& box, const std::vector<std::string>& values) {
  // Entry 0 is the placeholder, so value i stands at entry i + 1; a list of related codes needs
  // the same offset.
  box.Items().Clear();
  box.Items().Add(kChooseText);
  for (const std::string& value : values) box.Items().Add(value);
  box.SetItemIndex(0);
}

// Year first and a two-digit month, so comparing such texts as strings follows the calendar: month
// 09 sorts before month 10 of the same year.
std::string CurrentMonthText() { return rtl::FormatDateTime("yyyy-mm", rtl::Now()); }

}  // namespace

// Area 32 must have zqkzTable_ filled before the first refresh; when that fails nothing is
// downloaded and the view closes. Other areas refresh straight away.
void TfrmHdsbbbtx::FirstLoad() {
  common::TCommonUtils::Delay(kHdsbFirstLoadPause);
  if (model_.Area() != "32") {
    Refresh(false);
    return;
  }
  bool initialised = false;
  {
    // The inner block ends this hint before Refresh puts up its own or the failure message
    // appears.
    common::TWaitHint hint("正在初始化，请稍候");
    initialised = common::GetISyspzxxIntf()->cxZqkzpzxx(funcCode_, common::GetIKjywrInfo()->GetDjxh(), zqkzTable_.get());
  }
  if (initialised) {
    Refresh(false);
    return;
  }
  rtl::ComPtr<common::IErrorInfo> error;
  common::GetISyspzxxIntf()->GetErrorInfo(error);
  common::Warn("初始化征期控制信息失败：" + (error ? error->GetMessage() : std::string()));
  // Posted, not sent, so the window closes from the message queue after this method has returned.
  win::PostMessage(Handle(), win::WM_CLOSE, 0, 0);
}

void TfrmHdsbbbtx::btnDownloadClick(vcl::TObject*) { Refresh(false); }

// The view stays disabled from here until the end or an exception. The grid is emptied before the
// download, so after a failure no old items are left to declare.
void TfrmHdsbbbtx::Refresh(bool currentMonth) {
  SetEnabled(false);
  btnAllZgmx->SetEnabled(false);
  // Shown again at the end when the download gave a positive count.
  if (model_.Switches().rowsToColumns) grid_->SetVisible(false);
  ClearGrid();
  btnTjsb->SetEnabled(false);
  btnExportYclxx->SetEnabled(false);
  int count = 0;
  try {
    {
      common::TWaitHint hint("未申报信息下载中");
      model_.Switches().jjdwkz = IsYes(DifferValue("EnableSbfsbJjdwkz"));
      count = Manager()->DownloadUndeclaredItems(Sbms(), nullptr, 0, model_.Switches().jjdwkz, 0, 0, currentMonth);
    }
    if (ReportDownload(count, currentMonth)) {
      // The order matters: the lists must be filled before ResetConditions can choose their first
      // entries, and Query reads those entries.
      QueryBalances();
      btnAllZgmx->SetEnabled(Manager()->HasZgmx());
      FillQueryLists();
      ResetConditions();
      Query();
      // The new data can bring other sources, and the layout asks DataSources() anew to decide
      // which panels show.
      if (model_.Switches().singleChoice && !model_.Switches().jjdwkz) LayoutQueryConditions();
    }
  } catch (...) {
    // Without this an exception would leave the whole view disabled; the caller still gets it.
    SetEnabled(true);
    throw;
  }
  SetEnabled(true);
  if (count > 0) grid_->SetVisible(true);
}

// The outcome of the download told to the user; true when the items are to be shown.
bool TfrmHdsbbbtx::ReportDownload(int count, bool currentMonth) {
  // Negative counts are outcomes, not numbers of items: -1 and -2 stop the refresh, while -3 warns
  // and lets it go on.
  if (count == -1) {
    ShowManagerFailure("获取未申报数据失败：");
    return false;
  }
  if (count == -2) {
    common::Warn("单位信息查询失败，为保证业务正常进行，请尝试关闭菜单后重新打开。");
    return false;
  }
  if (count == -3) {
    common::Warn("控制社保费申报配置信息获取失败，如需进行社保费申报，请核对非本月生成的征集信息是否已在其他系统完成申报缴费，"
             "避免重复缴费。");
  }
  if (currentMonth) {
    // Set only after the -1 and -2 returns, so a failed current-month download leaves the question
    // open for the next query.
    currentMonthAsked_ = true;
    if (count == 0) {
      common::Inform("当月属期应缴信息生成中，稍后可点击【刷新】，获取最新的应缴信息。");
      return false;
    }
  }
  if (count == 0) {
    if (Sbms() != 0 && !IsYes(DifferValue("sbftsjfms"))) {
      common::Inform("未查询到未申报信息，可能原因：\r\n1.您未办理特殊缴费申请，无需进行申报；\r\n2.您已办理特殊缴费申报，"
                 "未申报信息还未生成，请稍后再试！");
    } else {
      common::Inform("未查询到未申报信息，可能原因：\r\n1.未生成未申报信息；\r\n2.未申报信息已申报。");
    }
    return false;
  }
  return true;
}

void TfrmHdsbbbtx::FillQueryLists() {
  auto manager = Manager();
  std::string text;
  manager->GetSsqList(text);
  FillChoiceValues(*cbbSsqq, TrimmedLines(text));
  manager->GetZjtzlshList(text);
  FillChoiceValues(*cbbZjtzlsh_, TrimmedLines(text));
  AdjustComboDropWidth(*cbbZjtzlsh_);
  manager->GetSjlyList(text);
  const std::vector<std::string> codes = TrimmedLines(text);
  std::vector<std::string> names;
  rtl::StringList related;
  // Stands for the placeholder. With codes 01 and 02 the box holds the placeholder and two names,
  // the related list holds "", 01 and 02, and index 2 gives 02 in both.
  related.Add("");
  for (const std::string& code : codes) {
    names.push_back(DataSourceName(code));
    related.Add(code);
  }
  FillChoiceValues(*cbbSjly, names);
  cbbSjly->SetRelateItems(related);
  AdjustComboDropWidth(*cbbSjly);
}

void TfrmHdsbbbtx::cbbSbjbjgChange(vcl::TObject*) {
  isDwbh->ClearItems();
  isDwbh->AddItem(kChooseText, nullptr);
  nlohmann::json units;
  common::GetICompanyService()->GetDwbhList(ChosenRelatedCode(*cbbSbjbjg), units);
  if (units.is_array()) {
    for (const nlohmann::json& unit : units) {
      if (unit.is_string()) isDwbh->AddItem(unit.get<std::string>(), nullptr);
    }
  }
  // Drops a unit number chosen under the previous agency, which would otherwise stay as a
  // condition.
  isDwbh->SetText(kChooseText);
}

void TfrmHdsbbbtx::btnResetClick(vcl::TObject*) { ResetConditions(); }

void TfrmHdsbbbtx::ResetConditions() {
  cbbSbjbjg->SetItemIndex(0);
  // The unit numbers depend on the agency, so they are reloaded here and their text returns to the
  // placeholder.
  cbbSbjbjgChange(cbbSbjbjg);
  for (vcl::TCustomComboBox* box : {static_cast<vcl::TCustomComboBox*>(cbbSsqq),
                                    static_cast<vcl::TCustomComboBox*>(cbbZjtzlsh_),
                                    static_cast<vcl::TCustomComboBox*>(cbbSjly)}) {
    if (box->Items().Count() > 0) box->SetItemIndex(0);
  }
  ResetMonthEdits();
}

void TfrmHdsbbbtx::btnSearchClick(vcl::TObject*) { Query(); }

// Agency, unit number, period start, data source, levy-notice number, period end; false (told) when the
// month range is incomplete or reversed, or the current-month refresh took over.
bool TfrmHdsbbbtx::CollectConditions(std::array<std::string, 6>& c) {
  c = {};
  // Without single choice the query runs with six empty conditions.
  if (!model_.Switches().singleChoice) return true;
  c[0] = ChosenRelatedCode(*cbbSbjbjg);
  c[1] = rtl::Trim(isDwbh->Text());
  // The placeholder is text like any other in this box and must not reach the query as a unit
  // number.
  if (c[1] == kChooseText) c[1].clear();
  c[2] = ChosenTrimmedText(*cbbSsqq);
  c[4] = rtl::Trim(cbbZjtzlsh_->Text());
  if (c[4] == kChooseText) c[4].clear();
  c[3] = ChosenRelatedCode(*cbbSjly);
  if (!model_.Switches().monthRange) return true;
  // The month range replaces the start taken from the combo box; without a range c[5] stays empty.
  c[2] = MonthEditValue(*dtSsqq);
  c[5] = MonthEditValue(*dtSsqz);
  // True when exactly one end is chosen; leaving both empty is allowed.
  if (c[2].empty() != c[5].empty()) {
    common::Warn("费款所属期起、止必须同时选择");
    if (dtSsqq->CanFocus()) dtSsqq->SetFocus();
    return false;
  }
  if (!c[2].empty() && c[2] > c[5]) {
    common::Warn("费款所属期起不能大于费款所属期止。");
    return false;
  }
  // When the current-month refresh ran, it has already queried, so the outer Query must stop.
  return !AskCurrentMonth(c[2], c[5]);
}

// The deregistration question, once per view, when the range holds the current month; true when the
// current-month refresh ran instead of the query.
bool TfrmHdsbbbtx::AskCurrentMonth(const std::string& start, const std::string& end) {
  const std::string month = CurrentMonthText();
  // The current month has to lie within the range, ends included: with months 03 to 05 the
  // question comes in 03, 04 and 05 but not in 06.
  if (currentMonthAsked_ || start.empty() || start > month || month > end) return false;
  if (!common::GetIUIService()->AskYesNo(
          "本月是否注销单位？若需要，可点击【确定】按钮产生月份属期应缴费信息，结清本月欠费。", 0)) {
    return false;
  }
  // The reset inside this refresh clears the month edits, so its own Query has an empty start and
  // does not ask again.
  Refresh(true);
  return true;
}

void TfrmHdsbbbtx::Query() {
  std::array<std::string, 6> c;
  if (!CollectConditions(c)) return;
  common::TWaitHint hint("正在加载列表");
  SetEnabled(false);
  rtl::ComPtr<host::IRcsbMxItems> items;
  // The start month, data source, notice number and end month are passed as c[2], c[3], c[4] and
  // c[5]; two unused texts stand between the source and the notice number.
  Manager()->LoadUndeclaredItems(items, c[0], c[1], c[2], c[3], "", "", c[4], c[5]);
  model_.SetItems(items);
  shownRows_.Forget();
  if (model_.Switches().rowsToColumns && lblChangeDisp->Tag() == 1) {
    if (TryMergedDisplay(hint)) {
      ShowMxDataByHzl();
    } else {
      hint.Hide();
      hint.Show("正在加载列表");
      FreshData();
    }
    btnExpandMx->SetEnabled(mergedDisplay_);
  } else {
    mergedDisplay_ = false;
    FreshData();
  }
  SetEnabled(true);
  hint.Hide();
  // An empty result leaves the grid disabled.
  grid_->SetEnabled(Items() != nullptr && Items()->GetCount() > 0);
}

// The merged display when the manager merges the items into at most 15 rows a group; otherwise the reason
// is told and the switch goes back to the standard display.
bool TfrmHdsbbbtx::TryMergedDisplay(common::TWaitHint& hint) {
  // Both are reset first, so a failed merge leaves the standard display and no row groups of the
  // previous query.
  mergedDisplay_ = false;
  merged_ = nlohmann::json::object();
  std::string reason;
  if (!Manager()->MergeByXzlx(Items(), merged_)) {
    reason = "存在未配置的险种类型，列表数据按照险种类型为行来展示。";
  } else if (MergedGroupCount(merged_) > kMaxMergedGroupCount) {
    reason = "同属期的单位社保费未申报信息超出15条，为避免影响社保费缴费，暂不支持按照险种行转列展示。";
  }
  if (reason.empty()) {
    mergedDisplay_ = true;
    return true;
  }
  // The hint is down while the message waits for the user and comes back for the loading that
  // follows.
  hint.Hide();
  common::Warn(reason);
  hint.Show("正在加载列表");
  // Puts the Tag back to 0, so the next Query goes straight to the standard display without trying
  // the merge again.
  SetStandardDisplaySwitch(false);
  return false;
}

void TfrmHdsbbbtx::SetStandardDisplaySwitch(bool merged) {
  lblChangeDisp->SetTag(merged ? 1 : 0);
  // The caption names the display a click leads to, not the one shown.
  lblChangeDisp->SetCaption(merged ? "按照标准样式展示" : "按险种行转列样式展示");
  btnExpandMx->SetEnabled(merged);
}

void TfrmHdsbbbtx::lblChangeDispClick(vcl::TObject*) {
  // The Tag must change before Query, which reads it to choose the display.
  SetStandardDisplaySwitch(lblChangeDisp->Tag() == 0);
  Query();
}

void TfrmHdsbbbtx::lblHqtsjfxx1Click(vcl::TObject*) { FetchSpecialPayments(); }

// Every unit number of the competent tax office asked for its special payments at once; a refresh
// follows when at least one unit got its answer.
void TfrmHdsbbbtx::FetchSpecialPayments() {
  bool ok = false;
  int32_t succeeded = 0;
  {
    common::TWaitHint hint("正在处理，请稍候");
    nlohmann::json units;
    common::GetICompanyService()->GetAllDwbhList(common::GetIKjywrInfo()->GetZgswjg(), "", "", units);
    rtl::ComPtr<common::IGlqrItems> list = rtl::MakeCom<common::TGlqrItems>();
    if (units.is_array()) {
      for (const nlohmann::json& unit : units) {
        if (!unit.is_string()) continue;
        rtl::ComPtr<common::TGlqrItem> item = rtl::MakeCom<common::TGlqrItem>();
        item->SetDwsbbm(unit.get<std::string>());
        list->Add(item.Get());
      }
    }
    ok = common::GetIKjywrService()->synSzCbdjyTsjfsshqBatch("5", list.Get(), succeeded, nullptr);
  }
  // A failed batch can still have partial success: with 2 of 5 units answered the message shows
  // and the refresh follows; with 0 it stops after the message. A batch that reports success
  // refreshes whatever the count.
  if (!ok) {
    rtl::ComPtr<common::IErrorInfo> error;
    common::GetIKjywrService()->GetErrorInfo(error);
    common::Inform(error ? error->GetMessage() : std::string());
    if (succeeded <= 0) return;
  }
  Refresh(false);
}

}  // namespace velquor
