/*
 * Runs the home page from creation to logout, with WndProc as the hub. FormShow posts kFirstLoad;
 * FirstLoad arranges the panels, applies the rights, checks the registration and calls LoadUnit,
 * which resets the page and runs the services' hooks when the unit has changed. List items arrive
 * as zero-terminated GBK text in messages, also those the page sends itself, and ApplyItem puts
 * them into the list under that list's lock. RefreshFunctionRights has to run before tiles can
 * appear, since it sets loaded_. Steps that must wait for the current one to return are posted.
 */
#include "velquor/home/homepage/homepage_view.h"

#include <algorithm>
#include <cstring>

#include "common/bsfwzx_util.h"
#include "common/common_utils.h"
#include "common/host_window.h"
#include "common/idle_logout_watch.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/sys_differ_service_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/label_w.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmHomepage_bind.h"
#include "host/platform_manager_intf.h"
#include "host/sys_param_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/encoding.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "vcl/controls/find_control.h"
#include "vcl/controls/label.h"
#include "vcl/controls/scroll_bar.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/area_values.h"
#include "velquor/core/bussiness_utils.h"
#include "velquor/core/cfcbdj_service_accessor.h"
#include "velquor/core/fee_info_query_accessor.h"
#include "velquor/core/home_services.h"
#include "velquor/core/shared_dialogs.h"
#include "velquor/core/view_registry.h"
#include "velquor/home/homepage/function_rights.h"
#include "velquor/home/homepage/home_items.h"
#include "velquor/home/homepage/idle_logout_limit.h"
#include "velquor/home/shortcut/set_shortcut_dialog.h"
#include "velquor/home/swjg_switch/swjg_switch_dialog.h"
#include "win/copy_data.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

constexpr char kEmployeeDownload[] = "M7300-01-02-01-00";
constexpr char kEmployeeDataMissing[] = "您还未下载职工参保数据，请及时下载。";
constexpr char kWageCheckCode[] = "jfgzyc4403";
constexpr char kWageCheckMessage[] = "存在缴费工资异常的职工，请及时确认异常的职工缴费工资！";
constexpr char kLogoutText[] = "NeedHint=0;CloseALLDB＝1";
constexpr size_t kMaxWageReport = 64 * 1024;
constexpr size_t kMaxLoggedMessage = 200;

// Set in FormCreate and cleared in both FormDestroy and the destructor, there only if it still
// points to the object going away, so a newer page is not lost.
TfrmHomepage* gInstance = nullptr;

// Exists for its side effect: initialising it registers the view class before the page is asked
// for by its id.
[[maybe_unused]] const bool homePageViewRegistered = [] {
  RegisterViewClass(&TfrmHomepage::StaticClass(), ViewId(kHomePageMenuCode));
  return true;
}();

void PublishHandle(win::HWND handle) {
  rtl::ComPtr<host::ISharedValues> shared;
  common::GetISysParamIntf()->GetSharedValues(shared);
  if (shared != nullptr) shared->SetInt("homepage_handle", static_cast<int32_t>(handle));
}

// Reads the setting anew on each call, so the watch and the message of IdleLogout go by the value
// of that moment.
int32_t LogoutMinutes() {
  std::string option;
  common::GetISysDifferService()->GetDifferValue("LogoutMinutes", "", option);
  return LogoutLimitMinutes(option);
}

// A zero-terminated 8-bit text of this process, at most limit bytes, as UTF-8.
std::string ReadGbkText(const char* text, size_t limit) {
  // A null address becomes an empty text, which ShowItems takes as a plain redraw and
  // WageCheckReport drops as no object.
  if (text == nullptr) return "";
  return rtl::GbkToUtf8(std::string(text, strnlen(text, limit)));
}

// Control characters escaped, cut to the given number of characters, for the log.
std::string LoggedText(const std::string& text, size_t characters) {
  std::string cut = text;
  // A UTF-8 character has at most four bytes, so 200 characters are surely within the first 800
  // bytes; the rest need not be looked at.
  if (cut.size() > characters * 4) cut.resize(characters * 4);
  std::string out;
  size_t count = 0;
  for (size_t i = 0; i < cut.size() && count < characters; ++count) {
    const unsigned char c = static_cast<unsigned char>(cut[i]);
    // A line break comes out as \x0a, so a foreign text cannot start a line of its own in the log.
    // The escape counts as one character of the limit.
    if (c < 0x20 || c == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
      ++i;
      continue;
    }
    // The lead byte tells the length; a stray continuation byte counts as one, so the loop moves
    // on even in broken text.
    size_t length = 1;
    if (c >= 0xF0) length = 4;
    else if (c >= 0xE0) length = 3;
    else if (c >= 0xC0) length = 2;
    out += cut.substr(i, length);
    i += length;
  }
  return out;
}

}  // namespace

TfrmHomepage::TfrmHomepage(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindfrmHomepage(*this);
}

TfrmHomepage::~TfrmHomepage() {
  if (gInstance == this) gInstance = nullptr;
}

const TViewClass& TfrmHomepage::StaticClass() {
  // A static inside the function is built at the first call, so the registration above can use it
  // during program start whatever the order of initialisation.
  static const auto cls = MakeViewClass<TfrmHomepage>("TfrmHomepage", &Tfrm_ViewBase::StaticClass());
  return cls;
}

TfrmHomepage* TfrmHomepage::Instance() { return gInstance; }

// Prepares what later events rely on: the array of page labels, the created_ flag that opens
// FormResize, and the current panel width, without which the first paint would count as a change
// of width.
void TfrmHomepage::FormCreate(vcl::TObject*) {
  lbMore = {lbMore1, lbMore2, lbMore3, lbMore4, lbMore5, lbMore6};
  loaded_ = false;
  created_ = true;
  gInstance = this;
  lastFuncWidth_ = pnlFunc->Width();
  ScrDbMsg->OnScroll = [this](vcl::TObject*, vcl::TScrollCode, int& position) { ListScrolled(false, position); };
  ScrYcMsg->OnScroll = [this](vcl::TObject*, vcl::TScrollCode, int& position) { ListScrolled(true, position); };
  PublishHandle(Handle());
}

void TfrmHomepage::FormShow(vcl::TObject*) {
  ChangeStatusBarCaption();
  // Posted rather than called, so that showing the form is finished before the long loading
  // starts.
  win::PostMessage(Handle(), homepage::kFirstLoad, 0, 0);
}

void TfrmHomepage::FormActivate(vcl::TObject*) {
  tmrOneHour->SetEnabled(true);
  // Starts the hour of tmrOneHourTimer again, so activating the page puts off the next reload of
  // the notices.
  lastNoticeRefresh_ = rtl::Now();
}

void TfrmHomepage::FormResize(vcl::TObject*) {
  if (!created_) return;  // sized while its layout loads
  // The order counts: the lines are wrapped to the list widths that ArrangePanels sets. The notice
  // rows depend on the panel width as well and are made again through the timer.
  ArrangePanels();
  RebuildLists();
  tmrTzgg->SetEnabled(true);
}

void TfrmHomepage::FormDestroy(vcl::TObject*) {
  if (gInstance == this) gInstance = nullptr;
  ClearTileControls();
}

// Exceptions end here in the log instead of travelling on into the window procedure. The page's
// own messages are answered with 0; the default branch returns at once, so that the result of the
// base class is kept.
void TfrmHomepage::WndProc(vcl::TMessage& message) {
  try {
    switch (message.Msg) {
      case homepage::kIdleLogout: IdleLogout(); break;
      case homepage::kUnitSwitched:
        RefreshFunctionRights(true);
        LoadUnit();
        break;
      case homepage::kFirstLoad: FirstLoad(); break;
      case homepage::kIgnored: break;
      case homepage::kWelcome: Welcome(); break;
      case homepage::kTodoItem:
      case homepage::kReminderItem: ApplyItem(message.Msg, message.LParam); break;
      case homepage::kRightsChanged: RefreshFunctionRights(true); break;
      case homepage::kStatusBar:
        // Without a label found earlier there is nothing to refresh; the first search is made by
        // FormShow.
        if (statusLabel_ != nullptr) ChangeStatusBarCaption();
        break;
      case homepage::kAfterLoad: AfterLoad(); break;
      case homepage::kRebuildLists: RebuildLists(); break;
      case win::WM_COPYDATA: WageCheckReport(message); break;
      default: Tfrm_ViewBase::WndProc(message); return;
    }
  } catch (const std::exception& e) {
    common::LogError("[TfrmHomepage.WndProc]" + std::string(e.what()));
  }
  message.Result = 0;
}

// The rights are applied once without the tax office filter, and with it only after
// CheckRegistration has settled the registration. The board starts on page 1 with five rows.
void TfrmHomepage::FirstLoad() {
  common::TCommonUtils::Delay(50);
  ArrangePanels();
  RefreshFunctionRights(false);
  CheckRegistration();
  RefreshFunctionRights(true);
  LoadUnit();
  noticePage_ = 1;
  noticePageSize_ = 5;
  tmrTzgg->SetEnabled(true);
}

// 0 means a registration is in place. 2 stands for no valid one and gets a message of its own;
// other values are a failed selection, and both ways lead to the logout.
void TfrmHomepage::CheckRegistration() {
  const int32_t result = SelectRegistration(1);
  if (result == 0) return;
  common::GetIUIService()->ShowInfo(result == 2 ? "不存在有效参保信息，请前往税务大厅咨询。" : "单位选择操作失败。", 0);
  Logout();
}

// Does the full reload only if one of the two keys differs from the last one loaded; a switch to
// the same unit merely starts the idle watch again.
void TfrmHomepage::LoadUnit() {
  auto unit = common::GetIKjywrInfo();
  const std::string djxh = unit->GetDjxh();
  const std::string zgswjg = unit->GetZgswjg();
  if (djxh != lastDjxh_ || zgswjg != lastZgswjg_) {
    auto company = GetICompanyUnitFacts();
    auto employees = GetIEmployeeUnitHooks();
    auto config = common::GetISyspzxxIntf();
    company->UnitSwitched();
    // The old unit's items must go before the hooks run, because RaiseEmployeeDataReminder already
    // sends an item for the new unit.
    ClearItems(false);
    ClearItems(true);
    if (CurrentAreaCode() == "4403" && unit->GetJfrlx().find('3') != std::string::npos) employees->Refresh4403();
    // Holds the pager at no pages until tmrTzggTimer has read the real count.
    pager_.SetTotal(0, noticePageSize_);
    common::GetISysParamIntf()->SetCompany(djxh);  // SetCurrentUnit of the parameter object
    PublishHandle(Handle());
    // These and noEmployeeList_ have to be set before RunLoadHooks, as the employee-data reminder
    // reads lastDjxh_ and the flag.
    lastDjxh_ = djxh;
    lastZgswjg_ = zgswjg;
    noEmployeeList_ = company->EmployeeListOff(djxh, "");
    RunLoadHooks();
    if (config->IsFunctionEnabled("M7300-01-19-03-00")) GetITaxDocService()->RemindNewDocs(Handle());  // StartDeliveryWatch
    // Called directly for its effects, not because a size changed: it draws the lists with what
    // the hooks have sent and requests the notices.
    FormResize(this);
    Dialogs().quickDeclareAndPay();
    if (CurrentAreaCode() != "4403") {
      std::string pending;
      GetIDeclarationUnitHooks()->CheckPendingDeclarations(1, pending, 0, 0, 0);
    }
    // Posted, so the pop-ups of AfterLoad wait until this method, the idle watch included, is
    // through.
    win::PostMessage(Handle(), homepage::kAfterLoad, 0, 0);
  }
  StartIdleWatch();
}

// The services' hooks of a loaded company, in the order they expect, with the employee-data reminder
// between the company's and the employees' own.
void TfrmHomepage::RunLoadHooks() {
  auto config = common::GetISyspzxxIntf();
  auto declarations = GetIDeclarationUnitHooks();
  GetIFeeInfoQueryService()->UnitLoaded();
  declarations->UnitLoadedA();
  if (config->IsFunctionEnabled("NONFUNCTION003")) GetIPaymentUnitHooks()->UnitLoaded();
  if (config->IsFunctionEnabled("M7300-01-12-01-00")) GetICfcbdjService()->UnitLoaded();
  Get_DwtfglServiceIntf()->UnitLoaded();
  GetICompanyUnitFacts()->UnitLoaded();
  RaiseEmployeeDataReminder();
  auto employees = GetIEmployeeUnitHooks();
  employees->UnitLoadedA();
  employees->UnitLoadedB();
  declarations->UnitLoadedB();
  auto wages = GetIWageUnitHooks();
  wages->UnitLoaded();
  rtl::ComPtr<host::IUnitLoadTask> task;
  wages->GetUnitLoadTask(task);
  // The wage service may have no task for the unit, in which case the pointer stays null.
  if (task != nullptr) task->Run();
}

void TfrmHomepage::StartIdleWatch() {
  const int32_t minutes = LogoutMinutes();
  // A value of 0 or below starts no watch. The watch takes milliseconds: 30 minutes become
  // 1800000.
  if (minutes > 0) common::StartIdleLogoutWatch(Handle(), static_cast<uint32_t>(minutes) * 60000u);
}

// Sends a delete when nothing is missing, so a reminder from an earlier load disappears once the
// data is there. With noEmployeeList_ set, the data is not even asked for.
void TfrmHomepage::RaiseEmployeeDataReminder() {
  const bool missing = !noEmployeeList_ && common::GetISyspzxxIntf()->IsFunctionEnabled(kEmployeeDownload) &&
                       !GetIEmployeeUnitHooks()->HasEmployeeData(lastDjxh_);
  if (missing) SendItem(homepage::kTodoItem, kEmployeeDownload, kEmployeeDataMissing, "add");
  else SendItem(homepage::kTodoItem, kEmployeeDownload, "", "delete");
}

void TfrmHomepage::SendItem(win::UINT message, const std::string& funcCode, const std::string& text,
                            const std::string& action) {
  const std::string gbk = rtl::Utf8ToGbkLossy(ItemMessageText(funcCode, "", text, action));
  // Must be a send and not a post: the call returns after ApplyItem is done, so the local buffer
  // lives as long as its address is in use.
  win::SendMessage(Handle(), message, 0, reinterpret_cast<win::LPARAM>(gbk.c_str()));
}

void TfrmHomepage::ApplyItem(win::UINT message, win::LPARAM lParam) {
  // LParam is an address: messages of this platform never leave the process, and the text is read up to
  // its zero or the limit.
  const std::string text = ReadGbkText(reinterpret_cast<const char*>(lParam), homepage::kMaxItemText);
  const bool reminders = message == homepage::kReminderItem;
  // Held to the end of the method, so changing the array and drawing from it form one step. Each
  // list has its own lock.
  std::lock_guard lock(reminders ? reminderLock_ : todoLock_);
  ResetListScroll(reminders);
  ShowItems(reminders, text);
  ShowFuncHint();
  if (!reminders) UpdateNavIcon();
}

// The rights come first, since the tiles are chosen by the hidden-function list, and loaded_
// before the build, which would otherwise return at once.
void TfrmHomepage::RefreshFunctionRights(bool withTaxOfficeFilter) {
  pnlFunc->Invalidate();
  ApplyFunctionRights(withTaxOfficeFilter);
  loaded_ = true;
  BuildFunctionArea();
}

void TfrmHomepage::IdleLogout() {
  common::GetIUIService()->ShowInfo(IdleLogoutMessage(LogoutMinutes()), 0);
  Logout();
}

void TfrmHomepage::Logout() {
  // The platform is prepared before the main frame gets the command that starts the logout.
  GetIPlatformManagerHome()->PrepareLogout();
  common::SendCopyDataToMainFrame(common::kMainFrameCommandId, kLogoutText);
}

void TfrmHomepage::Welcome() {
  if (common::GetIUIService()->AskYesNo("欢迎使用单位Halvenor，首次登录请选择申报缴费方式。", 0)) {
    common::GetIPlatformManager()->OpenFunction(nullptr, "M7300-01-10-01-00", "");
  } else {
    // Declining ends the message loop of the program, not just this page.
    win::PostMessage(Handle(), win::WM_QUIT, 0, 0);
  }
}

// Takes the result of the wage check. An error report is only logged, with its foreign texts cut
// and escaped; a good one becomes a reminder item.
void TfrmHomepage::WageCheckReport(const vcl::TMessage& message) {
  const auto* data = reinterpret_cast<const win::COPYDATASTRUCT*>(message.LParam);
  if (data == nullptr || data->lpData == nullptr || data->cbData == 0) return;
  // Exactly cbData bytes, up to a zero within them.
  const size_t size = std::min<size_t>(data->cbData, kMaxWageReport);
  const std::string text = ReadGbkText(static_cast<const char*>(data->lpData), size);
  nlohmann::json report = rtl::ParseJsonOrDiscarded(text);
  // Text that is no JSON object is dropped without a trace.
  if (report.is_discarded() || !report.is_object()) return;
  if (rtl::SameText(rtl::JsonMemberText(report, "type"), "error")) {
    common::LogError(rtl::Format("缴费工资检测异常，djxh=%s，message=%s",
                                 {LoggedText(rtl::JsonMemberText(report, "djxh"), 30),
                                  LoggedText(rtl::JsonMemberText(report, "message"), kMaxLoggedMessage)}));
    return;
  }
  // The check may end after the user has moved to another unit; its report must not put a reminder
  // into that unit's list.
  if (rtl::JsonMemberText(report, "djxh") != common::GetIKjywrInfo()->GetDjxh()) return;
  common::LogError("结束缴费工资检测进程");
  SendItem(homepage::kReminderItem, kWageCheckCode, kWageCheckMessage, "add");
}

void TfrmHomepage::AfterLoad() {
  // The notice comes before the reminder center, which opens only if at least one list has an
  // item.
  ShowLatestNotice();
  OpenReminderCenter();
}

void TfrmHomepage::OpenReminderCenter() {
  if (todoItems_.size() + reminderItems_.size() > 0) {
    common::GetIPlatformManager()->OpenFunction(nullptr, "M7302-01-01", "");
  }
}

// Shares out the space: with pnlMain 1000 high the function area gets 280, and with pnlBodyMsg 810
// wide the two lists get 400 each and a gap of 10. Scroll bars and empty images follow last, since
// they are placed by the new sizes.
void TfrmHomepage::ArrangePanels() {
  pnlRight->SetWidth(0);
  pnlFunc->SetHeight(static_cast<int>(pnlMain->Height() * 0.28));
  pnlBodyTZ->SetHeight(pnlBody->Height() / 2);
  const int half = (pnlBodyMsg->Width() - 10) / 2;
  pnlDB->SetWidth(half);
  pnlYC->SetWidth(half);
  PlaceListScrollBars();
  PlaceEmptyImage(pnlDbMsg, "img_NoDb");
  PlaceEmptyImage(pnlYCMsg, "img_NoYc");
  PlaceNoticeEmptyImage();
}

// Writes unit and time into the main frame's status bar, which is not part of this page. The bar
// is searched by name through the tree of window controls, with a stack instead of recursion; if
// frame or bar is missing, nothing happens.
void TfrmHomepage::ChangeStatusBarCaption() {
  try {
    vcl::TWinControl* frame = vcl::FindControl(common::MainFrameWindow());
    if (frame == nullptr) return;
    std::vector<vcl::TWinControl*> stack{frame};
    vcl::TWinControl* barControl = nullptr;
    while (!stack.empty() && barControl == nullptr) {
      vcl::TWinControl* control = stack.back();
      stack.pop_back();
      if (control->Name() == "pnlAppStatusBar") {
        barControl = control;
        break;
      }
      for (int i = 0; i < control->ControlCount(); ++i) {
        if (auto* child = dynamic_cast<vcl::TWinControl*>(control->Controls(i))) stack.push_back(child);
      }
    }
    if (barControl == nullptr) return;
    auto unit = common::GetIKjywrInfo();
    const std::string caption = "当前操作单位：" + unit->GetKjywrmc() + "[" + unit->GetKjywrbm() + "]" +
                                rtl::FormatDateTime("hh:nn:ss", rtl::Now());
    // Looks for the label once and keeps it. On the first run the visible original is hidden and a
    // wide label takes its place, font and alignment. The new one belongs to the original's owner,
    // not to this page, so a later page finds the original hidden and picks up the wide label in
    // the second branch.
    if (statusLabel_ == nullptr) {
      for (int i = 0; i < barControl->ControlCount(); ++i) {
        vcl::TControl* child = barControl->Controls(i);
        auto* label = dynamic_cast<vcl::TLabel*>(child);
        if (label == nullptr) continue;
        if (label->Name() == "lbl_qymc_bottom" && label->Visible()) {
          auto* wide = vcl::Create<controls::TLabelW>(label->Owner());
          wide->SetName("lbl_qymc_bottom_w");
          wide->SetParent(barControl);
          wide->SetFont(label->Font());
          wide->SetLeft(label->Left());
          wide->SetTop(label->Top());
          wide->SetAlignment(label->Alignment());
          label->SetVisible(false);
          statusLabel_ = wide;
          break;
        }
        if (dynamic_cast<controls::TLabelW*>(label) != nullptr) {
          statusLabel_ = label;
          break;
        }
      }
    }
    if (statusLabel_ != nullptr) statusLabel_->SetCaption(caption);
  } catch (const std::exception& e) {
    common::LogError("[TfrmHomepage.ChangeStatusBarCaption]异常：" + std::string(e.what()));
  }
}

void TfrmHomepage::tmrNavCheckTimer(vcl::TObject*) {
  // Off during the call, so a slow synchronisation is not entered a second time, and on again even
  // after a failure.
  tmrNavCheck->SetEnabled(false);
  try {
    common::TBsfwzxUtil::SyncChannel(lastChannel_, "");
  } catch (const std::exception& e) {
    common::LogError("[TfrmHomepage.tmrNavCheckTimer]" + std::string(e.what()));
  }
  tmrNavCheck->SetEnabled(true);
}

void TfrmHomepage::btnSetShortcutClick(vcl::TObject*) {
  if (!ShowSetShortcut()) return;
  // Reads the layout file again, as the dialog reported a change.
  BuildFunctionArea();
  pnlFunc->Invalidate();
}

std::string TfrmHomepage::Picture(const std::string& relative) const {
  std::string folder, appCode;
  auto platform = common::GetIPlatformManager();
  platform->GetAppCode(appCode);
  platform->GetSubAppFolder(appCode, folder);
  // Nothing is put between the two parts, so the folder has to end with its own separator.
  return folder + relative;
}

}  // namespace velquor
