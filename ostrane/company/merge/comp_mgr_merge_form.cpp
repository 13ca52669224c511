/*
 * Runs the company manager in one of two roles: as a guest inside the other edition's window, or
 * as the host that starts the other edition and takes its window into the second tab. The two
 * processes talk through window messages, sent where an answer is needed and posted where the
 * sender must not wait. In the host, embedded_ holds the guest's window and other_ the company
 * text it sent. The host starts the guest, answers its embedding request and then asks for its
 * company. A login in the guest makes the host give way, while closing the host ends the guest.
 */
#include "ostrane/company/merge/comp_mgr_merge_form.h"

#include "common/bsfwzx_util.h"
#include "common/differ_service.h"
#include "common/host_window.h"
#include "common/log.h"
#include "common/network_settings.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmCompMgrMerge_bind.h"
#include "grid/adv_string_grid.h"
#include "ostrane/core/consult_address.h"
#include "ostrane/company/merge/silent_setup.h"
#include "ostrane/core/soft_merge.h"
#include "ostrane/company/merge/taskbar_button.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/platform_codes.h"
#include "ostrane/company/merge/merge_messages.h"
#include "ostrane/company/merge/online_consultation.h"
#include "ostrane/company/merge/other_company_text.h"
#include "rtl/clock.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/controls/shape.h"
#include "ostrane/core/progress_frame.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/screen.h"
#include "win/message_filter.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/path.h"
#include "win/thread_ids.h"
#include "win/window.h"

namespace ostrane {

namespace {

constexpr char kEmbeddedCaption[] = "TfrmCompMerge";
constexpr char kMergedTitle[] = "Halvenor";
constexpr char kEmployerTab[] = "用人单位";
constexpr char kAgentTab[] = "代收单位";
constexpr char kEmployerSoftware[] = "22500100010000";
constexpr char kAgentSoftware[] = "22600100010000";
constexpr vcl::TColor kSelectedTab = 16024898;
constexpr int kTabLineOffset = 13;
constexpr int kGridHeader = 44;
constexpr int kSearchRight = 612;
constexpr uint32_t kEmbeddedPollMs = 40;
constexpr char kEmployerApp[] = "M7";
constexpr char kLoginTitle[] = "用户登录";
// A received company name with this text counts as no name; the consultation then opens with an
// empty name and id.
constexpr char kNullName[] = "null";

bool IsEmployerApp() {
  // Only the exact code M7 counts as the employer edition; an empty or other code takes the agent
  // branch.
  std::string app;
  GetIPlatformManager()->GetAppCode(app);
  return app == kEmployerApp;
}

void NotifyExit() { GetIPlatformManager()->NotifyExit(); }

void LoadPicture(vcl::TImage& image, const char* file) {
  // A relative file name is resolved against the sub-application's folder, not the current
  // directory. If the file is missing, the image keeps what it had.
  const std::string path = win::ResolvePathFrom(file, common::GetSubAppFolder());
  if (win::FileExists(path)) image.Picture().LoadFromFile(path);
}

// The messages the other edition's process sends or posts; whose they are is checked on arrival.
void TakeMergeMessagesFromOtherProcesses() {
  for (win::UINT message : {kMergeEmbedMessage, kMergeTakeOverMessage, kMergeCloseMessage, kMergeCompanyMessage}) {
    // Windows drops such messages when they come from a process of a lower integrity level, unless
    // their numbers are let through. The setting holds for the whole process.
    win::ChangeWindowMessageFilter(message, win::MSGFLT_ADD);
  }
}

}  // namespace

TfrmCompMgrMerge::TfrmCompMgrMerge(vcl::TComponent* owner) : TfrmCompMgr(owner) {
  forms::BindfrmCompMgrMerge(*this);
}

const vcl::TComponentClass& TfrmCompMgrMerge::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCompMgrMerge>("TfrmCompMgrMerge", &TfrmCompMgr::StaticClass());
  return cls;
}

void TfrmCompMgrMerge::LoadLayout() { LoadOstraneLayout(*this); }

void TfrmCompMgrMerge::FormCreate(vcl::TObject* sender) {
  TfrmCompMgr::FormCreate(sender);
  embedded_ = 0;
  other_ = OtherCompany{};
  // The progress frame is Ostrane's own class, which the shared layout check does not know.
  prProgress = vcl::Create<TfrmProgress>(this);
  prProgress->SetName("prProgress");
  // The frame lies inside pnlSetup, so it disappears together with that panel.
  prProgress->SetParent(pnlSetup);
  prProgress->SetBounds(140, 34, 330, 12);
  prProgress->Hide();
  LoadPicture(*imgLoading, "Images\\merge_loading.png");
  LoadPicture(*imgSetupHint, "Images\\merge_setup.png");
  TakeMergeMessagesFromOtherProcesses();
}

// --- Embedded in the other edition's window --------------------------------------------------------

void TfrmCompMgrMerge::PrepareForEmbedding() {
  // UndoEmbedding reverses each step from here on, so a change in one needs its counterpart in the
  // other. The caption is the only value saved; the border width and the position go back to fixed
  // values.
  savedCaption_ = Caption();
  SetCaption(kEmbeddedCaption);
  pnl_Titile->Hide();
  pnlTabSelect->Hide();
  SetPosition(vcl::poDesigned);
  pnlBody->SetBorderWidth(0);
}

void TfrmCompMgrMerge::UndoEmbedding() {
  SetCaption(savedCaption_);
  pnl_Titile->Show();
  pnlTabSelect->Show();
  pnlBody->SetBorderWidth(1);
  SetPosition(vcl::poScreenCenter);
}

bool TfrmCompMgrMerge::RunOpened() {
  // The guest role needs all three: start-up mode, a host handle and a visible host window.
  // Otherwise the manager runs as the base class does.
  const win::HWND host = static_cast<win::HWND>(GetSoftMerge().GetMergeHostHandle());
  if (!IsStartupMode() || host == 0 || !win::IsWindowVisible(host)) return TfrmCompMgr::RunOpened();
  return RunEmbedded(host);
}

bool TfrmCompMgrMerge::RunEmbedded(win::HWND host) {
  PrepareForEmbedding();
  const win::HWND application = vcl::Application->Handle();
  // The call waits for the host's answer. Embed returns its process id on success and 0 on
  // refusal; on 0 the title bar and the tabs come back and the manager opens in its own window.
  if (win::SendMessage(host, kMergeEmbedMessage, Handle(), static_cast<win::LPARAM>(application)) == 0) {
    UndoEmbedding();
    return TfrmCompMgr::RunOpened();
  }
  // The window is shown without a modal loop, so the loop below handles the messages itself. It
  // pauses 40 ms per turn, which makes at most about 25 turns a second.
  Show();
  HideFromTaskbar();
  // The hosting window going away leaves nobody to show this one: the run ends without a login.
  while (ModalResult() != vcl::mrOk && win::IsWindow(host)) {
    vcl::Application->ProcessMessages();
    rtl::Sleep(kEmbeddedPollMs);
  }
  const bool loggedIn = ModalResult() == vcl::mrOk;
  // Sent before Close, while the handle in WParam still names a living window.
  if (loggedIn) win::SendMessage(host, kMergeTakeOverMessage, Handle(), static_cast<win::LPARAM>(application));
  Close();
  ShowInTaskbar();
  return loggedIn;
}

void TfrmCompMgrMerge::SendOwnCompany(win::HWND to) {
  const common::TKjywrEntity* first = FirstCompany();
  std::string channel;
  GetIPlatformManager()->GetChannelValue(common::GetSubAppCodeOfModule(), channel);
  // Without any stored company, the id and the name go out empty and only the channel is filled.
  std::string bytes = OtherCompanyBytes(first ? first->KJYWRBM : "", channel, first ? first->KJYWRMC : "");
  win::COPYDATASTRUCT copy{0, static_cast<win::DWORD>(bytes.size()), bytes.data()};
  // WM_COPYDATA has to be sent, not posted: the block must stay valid until the receiver is done,
  // and bytes lives only as long as this method.
  win::SendMessage(to, win::WM_COPYDATA, Handle(), reinterpret_cast<win::LPARAM>(&copy));
}

void TfrmCompMgrMerge::BeforeActivate() {
  // A manager that holds an embedded window is the host itself and has nobody to replace.
  if (embedded_ != 0) return;
  const win::HWND host = static_cast<win::HWND>(GetSoftMerge().GetMergeHostHandle());
  if (host == 0) return;
  // The host reports its exit on the first message and gives way on the second. Both calls wait,
  // so the host has handled them before the company is made current here.
  win::SendMessage(host, kMergeCloseMessage, 0, 0);
  win::SendMessage(host, kMergeTakeOverMessage, Handle(), static_cast<win::LPARAM>(vcl::Application->Handle()));
}

// --- Showing --------------------------------------------------------------------------------------

void TfrmCompMgrMerge::FormShow(vcl::TObject* sender) {
  TfrmCompMgr::FormShow(sender);
  zxzxHost_ = ReadConsultationAddress();
  btnZxzx->SetVisible(ConsultationOffered(zxzxHost_, AreaCode()));
  SetCaption(kMergedTitle);
  TSoftMerge& merge = GetSoftMerge();
  const bool agent = merge.GetEdition() == kAgentEdition;
  // The first tab stands for the running edition, so the two captions swap places between the
  // editions.
  btnSoft1->SetCaption(agent ? kAgentTab : kEmployerTab);
  btnSoft2->SetCaption(agent ? kEmployerTab : kAgentTab);
  // Not installed yet, the other edition's tab still offers its installation when the installer is there.
  const bool reachable = merge.FindOtherEdition() || win::FileExists(win::ResolvePath(merge.GetOtherSetupFile()));
  btnSoft2->SetVisible(merge.IsMergeMode() && reachable);
  if (merge.IsMergeSwitchOn() && !merge.FindOtherEdition()) merge.MergeShortcuts();
}

void TfrmCompMgrMerge::InitView() {
  TfrmCompMgr::InitView();
  if (!btnDelete->Visible()) return;
  lbl5->SetLeft(btnDelete->BoundsRect().Right + 10);
  const int searchLeft = lbl5->BoundsRect().Right + 5;
  // The right edge stays at 612 however far the left one moves. If the delete button ends at 300
  // and lbl5 is 40 wide, the label covers 310 to 350, the box starts at 355 with a width of 257,
  // and the reset button stands at 617.
  edtSearch->SetBounds(searchLeft, edtSearch->Top(), kSearchRight - searchLeft, edtSearch->Height());
  btnReset->SetLeft(edtSearch->BoundsRect().Right + 5);
}

bool TfrmCompMgrMerge::LoadCompanies(std::string& error) {
  // The base fills the visible rows, so it has to run before they are tested. A failed load that
  // leaves no rows shows the hint too, and its result is still passed on.
  const bool loaded = TfrmCompMgr::LoadCompanies(error);
  pnlEmptyHint->Hide();
  if (VisibleRows().empty()) PlaceEmptyHint();
  return loaded;
}

void TfrmCompMgrMerge::PlaceEmptyHint() {
  const vcl::TRect grid = vtMain->BoundsRect();
  const int left = grid.Left + (grid.Right - grid.Left - pnlEmptyHint->Width()) / 2;
  // Centres the hint in the area below the header. For a grid from 100 to 544 and a hint 100 high,
  // that is 100 + 44 + (444 - 44 - 100) / 2 = 294.
  const int top = grid.Top + kGridHeader + (grid.Bottom - grid.Top - kGridHeader - pnlEmptyHint->Height()) / 2;
  pnlEmptyHint->SetBounds(left, top, pnlEmptyHint->Width(), pnlEmptyHint->Height());
  pnlEmptyHint->Show();
  pnlEmptyHint->BringToFront();
}

void TfrmCompMgrMerge::lblAppendClick(vcl::TObject* sender) { btnAddClick(sender); }

// --- Tabs -----------------------------------------------------------------------------------------

void TfrmCompMgrMerge::SelectTab(vcl::TLabel* tab) {
  vcl::TLabel* other = tab == btnSoft1 ? btnSoft2 : btnSoft1;
  tab->Font().SetColor(kSelectedTab);
  other->Font().SetColor(vcl::clBlack);
  // The line starts 13 pixels left of the caption: a tab at 113 puts it at 100.
  shpBottomLine->SetLeft(tab->Left() - kTabLineOffset);
}

void TfrmCompMgrMerge::btnSoftClick(vcl::TObject* sender) {
  // Any sender other than btnSoft2 counts as the first tab.
  auto* tab = sender == btnSoft2 ? btnSoft2 : btnSoft1;
  SelectTab(tab);
  if (tab == btnSoft1) {
    ShowOwnTab();
  } else {
    ShowOtherTab();
  }
  // The tax-service centre hears which edition's companies the user looks at.
  common::TBsfwzxUtil::SyncChannel(sentChannel_, tab->Caption() == kEmployerTab ? kEmployerSoftware : kAgentSoftware);
}

void TfrmCompMgrMerge::ShowOwnTab() {
  // Both panels fill the same area, so one is hidden before the other is shown. embedded_ is left
  // alone, and the guest keeps running behind the first tab.
  pnlMain2->Hide();
  pnlMain->SetAlign(vcl::alClient);
  pnlMain->Show();
}

void TfrmCompMgrMerge::ShowOtherTab() {
  pnlMain->Hide();
  pnlMain2->SetAlign(vcl::alClient);
  pnlMain2->Show();
  const int middle = pnlMain2->Height() / 2;
  imgLoading->SetLeft((pnlMain2->Width() - imgLoading->Width()) / 2);
  // The picture sits 30 pixels above the centre to leave room for the text. In a panel 400 high, a
  // picture of 60 starts at 140 and the label follows at 205.
  imgLoading->SetTop(middle - imgLoading->Height() / 2 - 30);
  lblLoading->SetBounds(0, imgLoading->BoundsRect().Bottom + 5, pnlMain2->Width(), lblLoading->Height());
  imgLoading->Hide();
  lblLoading->Hide();
  pnlSetup->Hide();
  // Lets the new layout be painted before the start of the other edition keeps this thread busy.
  vcl::Application->ProcessMessages();
  if (GetSoftMerge().FindOtherEdition()) {
    StartOrShowOther();
    return;
  }
  pnlSetup->SetLeft((pnlMain2->Width() - pnlSetup->Width()) / 2);
  pnlSetup->SetTop((pnlMain2->Height() - pnlSetup->Height()) / 2);
  pnlSetup->Show();
  // A path already in the box survives a change of tabs; only an empty box gets the suggested
  // folder.
  if (edtPath->Text().empty()) edtPath->SetText(GetSoftMerge().GetOtherPortalDir());
  SetPathChoiceState();
}

void TfrmCompMgrMerge::StartOrShowOther() {
  // A guest already on view is kept; a second start would put another process beside it.
  if (embedded_ != 0 && win::IsWindowVisible(embedded_)) return;
  imgLoading->Show();
  lblLoading->SetCaption("正在加载中，请稍候...");
  lblLoading->Show();
  pnlMain2->SetCaption("");
  // While the form is disabled, no click can change tabs or begin a second start.
  SetEnabled(false);
  const vcl::TCursor cursor = vcl::Screen->Cursor();
  vcl::Screen->SetCursor(vcl::crHourGlass);
  // Cleared before the start, because the new process's embedding request sets it again; clearing
  // it later could wipe the fresh handle.
  embedded_ = 0;
  pnlSetup->Hide();
  // Called on the normal path and before an exception is passed on, so the form does not stay
  // disabled under an hourglass.
  auto restore = [&] {
    SetEnabled(true);
    vcl::Screen->SetCursor(cursor);
  };
  try {
    TSoftMerge& merge = GetSoftMerge();
    std::string error;
    // A failed start is reported in the label of the tab, not as an exception.
    if (!merge.StartOtherEdition(Handle(), error)) {
      lblLoading->SetCaption("加载失败：" + error);
    } else if (!merge.IsOtherVersionSupported()) {
      lblLoading->SetCaption(merge.GetOwnTitle() + "不是最新版本，若需要体验合并版本请先升级。");
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// --- Messages of the other edition ---------------------------------------------------------------

bool TfrmCompMgrMerge::FromStartedEdition() const {
  const win::DWORD started = GetSoftMerge().OtherProcessId();
  // A posted message has no sending process and yields 0. Without the test for a started process,
  // 0 would equal 0 and such a message would pass.
  return started != 0 && win::InSendMessageFromProcess() == started;
}

void TfrmCompMgrMerge::Embed(vcl::TMessage& message) {
  if (!FromStartedEdition()) {
    common::LogError("[TfrmCompMgrMerge] embedding asked by a process this manager did not start");
    message.Result = 0;
    return;
  }
  embedded_ = static_cast<win::HWND>(message.WParam);
  GetSoftMerge().EmbedWindow(pnlMain2->Width(), pnlMain2->Height(), embedded_, pnlMain2->Handle());
  // The answer must not be 0, which the guest in RunEmbedded takes as a refusal.
  message.Result = static_cast<win::LRESULT>(win::GetCurrentProcessId());
  GetSoftMerge().MergeShortcuts();
  lblLoading->SetCaption("");
  // Posted, so that this method can return its answer without waiting for the company text. The
  // handle in LParam is what the guest compares with the host named on its command line before it
  // replies.
  for (int i = 0; i < 2; ++i) win::PostMessage(embedded_, kMergeCompanyMessage, Handle(), static_cast<win::LPARAM>(Handle()));
}

void TfrmCompMgrMerge::TakeOver(vcl::TMessage& message) {
  // The end posted to itself, or the started edition's word, ends this process; nobody else's does.
  const bool ownEnd = message.WParam == kEndNow && takeOverAnswered_ && win::InSendMessageFromProcess() == 0;
  if (!ownEnd && !FromStartedEdition()) {
    common::LogError("[TfrmCompMgrMerge] a take-over asked by a process this manager did not start");
    message.Result = 0;
    return;
  }
  NotifyExit();
  // The take-over has two steps. A request with a window handle is answered first; kEndNow then
  // ends the process.
  if (message.WParam == kEndNow) TSoftMerge::TerminateSelf();
  // Forgotten here, so that CloseEmbedded no longer ends the process that is taking over.
  embedded_ = 0;
  takeOverAnswered_ = true;
  message.Result = kTakeOverAnswer;
  // Ending the process at once would cost the sender its answer. The posted message is handled
  // only after this one has returned.
  win::PostMessage(Handle(), kMergeTakeOverMessage, kEndNow, static_cast<win::LPARAM>(kEndNow));
}

void TfrmCompMgrMerge::ReceiveCompany(vcl::TMessage& message) {
  const auto* copy = reinterpret_cast<const win::COPYDATASTRUCT*>(message.LParam);
  if (copy == nullptr) return;
  // Reading works on a copy, so a refused text leaves other_ as it was. The name and the id start
  // from this edition's own first company.
  OtherCompany received = other_;
  const common::TKjywrEntity* first = FirstCompany();
  received.name = first ? first->KJYWRMC : "";
  received.nsrsbh = first ? first->KJYWRBM : "";
  if (!ReadOtherCompany(*copy, received)) {
    common::LogError("[TfrmCompMgrMerge] the other edition's company text was refused");
    return;
  }
  other_ = received;
  message.Result = 1;
}

void TfrmCompMgrMerge::WndProc(vcl::TMessage& message) {
  // The messages listed here do not reach the base class, WM_COPYDATA included; the rest goes
  // there unchanged.
  switch (message.Msg) {
    case kMergeEmbedMessage:
      return Embed(message);
    case kMergeTakeOverMessage:
      return TakeOver(message);
    case kMergeCloseMessage:
      // Only the exit is reported here. The process itself is ended by the sender, which takes
      // kCloseAnswer as the sign for it.
      NotifyExit();
      message.Result = kCloseAnswer;
      return;
    case kMergeCompanyMessage:
      // Only the hosting window named on the command line learns the own company.
      if (message.LParam != 0 && message.LParam == GetSoftMerge().GetMergeHostHandle()) {
        SendOwnCompany(static_cast<win::HWND>(message.LParam));
      }
      return;
    case win::WM_COPYDATA:
      return ReceiveCompany(message);
    case kSetupProgressMessage:
      return ShowSetupProgress(message.WParam);
    default:
      TfrmCompMgr::WndProc(message);
  }
}

// --- Closing --------------------------------------------------------------------------------------

void TfrmCompMgrMerge::CloseEmbedded() {
  if (embedded_ == 0) return;
  // Sent and not posted, so the guest has reported its exit before its process is ended below.
  const win::LRESULT answer = win::SendMessage(embedded_, kMergeCloseMessage, 0, 0);
  // A guest that gives another answer but keeps its window is ended as well.
  if (win::IsWindow(embedded_) || answer == kCloseAnswer) TSoftMerge::KillWindowProcess(embedded_);
  // A second call then finds nothing to close.
  embedded_ = 0;
}

void TfrmCompMgrMerge::FormCloseMerge(vcl::TObject* sender, vcl::TCloseAction& action) {
  // The base goes first and settles the close action; the consultation page and the guest follow.
  // After a take-over embedded_ is 0, and the last step does nothing.
  TfrmCompMgr::FormClose(sender, action);
  CloseZxzxWeb();
  CloseEmbedded();
}

// --- Title bar ------------------------------------------------------------------------------------

void TfrmCompMgrMerge::btnZxzxClick(vcl::TObject*) {
  // Keeps a second click from opening another consultation meanwhile; the button is enabled again
  // on both ways out.
  btnZxzx->SetEnabled(false);
  try {
    const bool employer = IsEmployerApp();
    // With the other edition's tab open and its company known, the question concerns that edition,
    // so flag and mode are swapped: the employer app passes false and dsZxzxNoLogin here, but true
    // and dwZxzxNoLogin below.
    if (pnlMain2->Visible() && !other_.name.empty()) {
      const bool named = other_.name != kNullName;
      OpenOnlineConsultation(ConsultationRequest{!employer, employer ? "dsZxzxNoLogin" : "dwZxzxNoLogin",
                                                 named ? other_.name : "", named ? other_.nsrsbh : "", kLoginTitle,
                                                 other_.channel});
    } else {
      // Also taken on the second tab as long as no company name has arrived from the other
      // edition.
      const common::TKjywrEntity* first = FirstCompany();
      ShowZxzxWeb(employer, employer ? "dwZxzxNoLogin" : "dsZxzxNoLogin", first ? first->KJYWRMC : "",
                  first ? first->KJYWRBM : "", kLoginTitle);
    }
  } catch (...) {
    btnZxzx->SetEnabled(true);
    throw;
  }
  btnZxzx->SetEnabled(true);
}

void TfrmCompMgrMerge::btnNetConfigClick(vcl::TObject*) { common::OpenNetworkSettings(); }

}  // namespace ostrane
