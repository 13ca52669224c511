#include "host/main_frame.h"

#include <algorithm>
#include <exception>

#include "host/title_strip.h"
#include "host/view_protocol.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "vcl/kernel/application.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/find_control.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/window_title.h"
#include "vcl/kernel/screen.h"
#include "win/copy_data.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/window.h"

namespace host {

namespace {

// Lets go of a closed view (WParam: its TViewHost) once the messages queued before have run.
constexpr win::UINT kDropViewMessage = win::WM_USER + 0x301;
constexpr int kTitleHeight = kTitleStripHeight;
constexpr int kStatusBarHeight = 24;
constexpr vcl::TColor kStatusBarColor = 0xF0ECE8;
constexpr int kCloseBoxWidth = 72;
constexpr char kCloseText[] = "关闭 ×";

// The hint a command asks for when it closes the databases.
constexpr char kLoginExpiredHint[] = "数据库连接已关闭，请重新登录。";

// The form of this process at that address, or null.
vcl::TCustomForm* LiveForm(void* address) {
  for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
    vcl::TCustomForm* form = vcl::Screen->Forms(i);
    if (static_cast<void*>(form) == address) return form;
  }
  return nullptr;
}

// The status bar below the views, whose label the home page takes over for the current unit.
vcl::TPanel* AddStatusBar(vcl::TForm& frame) {
  auto* bar = vcl::Create<vcl::TPanel>(&frame);
  bar->SetName("pnlAppStatusBar");
  bar->SetParent(&frame);
  bar->SetAlign(vcl::alBottom);
  bar->SetHeight(kStatusBarHeight);
  bar->SetBevelOuter(vcl::bvNone);
  bar->SetColor(kStatusBarColor);
  bar->SetCaption("");
  auto* label = vcl::Create<vcl::TLabel>(&frame);
  label->SetName("lbl_qymc_bottom");
  label->SetParent(bar);
  label->SetLeft(12);
  label->SetTop(4);
  label->SetCaption("");
  return bar;
}

}  // namespace

TMainFrame::TMainFrame(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption(kClientName);
  SetBounds(0, 0, 1024, 700);
  SetColor(vcl::clWhite);
  Padding().SetTop(kTitleHeight);
}

const vcl::TComponentClass& TMainFrame::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TMainFrame>(kMainFrameClassName,
                                                                              &vcl::TForm::StaticClass());
  return cls;
}

void TMainFrame::AfterConstruction() {
  vcl::TForm::AfterConstruction();
  HostState& state = HostState::Instance();
  state.SetMainFrameHandle(Handle());
  state.SetMainFrameParentForm(this);
  state.SetModuleFormPresenter(
      [this](int32_t, void* form, const std::string& params) { return ShowModuleForm(form, params); });
  state.SetFunctionOpener([this](const std::string& funcCode, const std::string& params) {
    OpenFunction(funcCode, params);
  });
  statusBar_ = AddStatusBar(*this);
}


void TMainFrame::BeforeDestruction() {
  HostState& state = HostState::Instance();
  if (state.MainFrameParentForm() == this) {
    state.SetModuleFormPresenter(nullptr);
    state.SetFunctionOpener(nullptr);
    state.SetMainFrameParentForm(nullptr);
    state.SetMainFrameHandle(0);
  }
  DiscardViews();
  vcl::TForm::BeforeDestruction();
}

OpenResult TMainFrame::OpenFunction(const std::string& funcCode, const std::string& params) {
  OpenResult result;
  if (!rtl::StartsText(kMenuFunctionPrefix, funcCode) || funcCode.size() == sizeof(kMenuFunctionPrefix) - 1) {
    result.status = OpenStatus::NotAMenuFunction;
    result.message = funcCode + " is no menu function (" + kMenuFunctionPrefix + "<menu code>)";
    return result;
  }
  if (!links_.viewSource) {
    result.status = OpenStatus::NoViewCentre;
    result.message = "the host has no view centre";
    return result;
  }
  std::string menuCode = funcCode.substr(sizeof(kMenuFunctionPrefix) - 1);
  HostState::Instance().SetCurFuncCode(funcCode);
  win::HWND view = links_.viewSource(menuCode, "funccode=" + funcCode + (params.empty() ? "" : ";" + params));
  if (view == kNoView || !win::IsWindow(view)) {
    result.status = OpenStatus::NoView;
    result.message = "no view is registered for " + menuCode;
    return result;
  }
  result.status = OpenStatus::Opened;
  result.host = &EmbedView(view, funcCode);
  return result;
}

TViewHost& TMainFrame::NewHost(const std::string& funcCode) {
  auto* host = vcl::Create<TViewHost>(this);
  host->SetFuncCode(funcCode);
  host->SetAlign(vcl::alClient);
  host->SetParent(this);
  host->OnViewClosed = [this](TViewHost& closed, int action) { ViewClosed(closed, action); };
  hosts_.push_back(host);
  BringToFront(host);
  return *host;
}

TViewHost& TMainFrame::NewClientPanel(const std::string& funcCode) { return NewHost(funcCode); }

TViewHost& TMainFrame::EmbedView(win::HWND view, const std::string& funcCode) {
  TViewHost& host = NewHost(funcCode);
  host.EmbedView(view);
  return host;
}

bool TMainFrame::ShowModuleForm(void* form, const std::string& params) {
  vcl::TCustomForm* live = LiveForm(form);
  if (live == nullptr || live == this) return false;
  TViewHost& host = NewHost(HostState::Instance().CurFuncCode());
  (void)params;  // the form has read its parameters already
  host.EmbedForm(*live);
  auto& record = ownerRecords_[&host];
  record = std::make_unique<ModuleOwnerRecord>();
  record->SetForm(live);
  win::SendMessage(live->Handle(), kModuleOwnerMessage, 0, reinterpret_cast<win::LPARAM>(record.get()));
  return true;
}

namespace {

// The module form the window shows: the one handed to the frame, else one an export placed in it.
vcl::TCustomForm* ModuleFormIn(TViewHost& host) {
  if (host.Form() != nullptr) return host.Form();
  for (int i = 0; i < host.ControlCount(); ++i) {
    if (auto* form = dynamic_cast<vcl::TCustomForm*>(host.Controls(i))) return form;
  }
  return nullptr;
}

}  // namespace

bool TMainFrame::SendToModuleForm(TViewHost& host, win::UINT message) {
  vcl::TCustomForm* form = ModuleFormIn(host);
  if (form == nullptr || !form->HandleAllocated()) return false;
  win::SendMessage(form->Handle(), message, 0, 0);
  return true;
}

const ModuleOwnerRecord* TMainFrame::OwnerRecordOf(const TViewHost& host) const {
  auto found = ownerRecords_.find(&host);
  return found != ownerRecords_.end() ? found->second.get() : nullptr;
}

void TMainFrame::DropOwnerRecord(const TViewHost* host) {
  auto found = ownerRecords_.find(host);
  if (found == ownerRecords_.end()) return;
  // A form that outlives its window must not clear a record that is gone.
  if (vcl::TCustomForm* form = LiveForm(found->second->Form()); form != nullptr && form->HandleAllocated()) {
    win::SendMessage(form->Handle(), kModuleOwnerMessage, 0, 0);
  }
  ownerRecords_.erase(found);
}

vcl::TCustomForm* TMainFrame::ModuleFormOf(uint64_t id) const {
  auto found = moduleForms_.find(id);
  return found != moduleForms_.end() ? LiveForm(const_cast<void*>(found->second)) : nullptr;
}

uint64_t TMainFrame::IssueModuleFormId(win::HWND window) {
  // A form's window changes when it is embedded; the form stays.
  auto* form = dynamic_cast<vcl::TCustomForm*>(vcl::FindControl(window));
  if (form == nullptr) return 0;
  moduleForms_[++lastModuleFormId_] = form;
  return lastModuleFormId_;
}

void TMainFrame::ModuleFormDestroyed(const std::string& text) {
  // The id is the frame's own; the text never carries an address the frame would follow.
  size_t bar = text.rfind('|');
  if (bar == std::string::npos) return;
  int64_t id = 0;
  if (!rtl::TryStrToInt64(std::string_view(text).substr(bar + 1), id) || id <= 0) return;
  auto found = moduleForms_.find(static_cast<uint64_t>(id));
  if (found == moduleForms_.end()) return;
  destroyedForms_.push_back({text.substr(0, bar), found->first});
  moduleForms_.erase(found);
}

void TMainFrame::SetModuleAreaMaximised(bool maximised) {
  moduleAreaMaximised_ = maximised;
  // The module area takes the title strip's and the navigation's place while maximised.
  Padding().SetTop(maximised ? 0 : kTitleHeight);
  if (navigation_ != nullptr) navigation_->SetVisible(!maximised);
  Invalidate();
}

bool TMainFrame::CloseView(TViewHost& host) {
  if (host.Closed()) return true;
  if (!host.ViewMayClose()) return false;
  if (vcl::TCustomForm* form = host.Form()) {
    form->Close();
    if (host.Form() == form && !form->Visible()) ViewClosed(host, vcl::caHide);
  } else if (win::IsWindow(host.View())) {
    win::SendMessage(host.View(), win::WM_CLOSE, 0, 0);
  }
  // A window that is simply gone has closed too.
  if (host.Form() == nullptr && !win::IsWindow(host.View())) ViewClosed(host, vcl::caFree);
  return host.Closed();
}

bool TMainFrame::CloseQuery() {
  // The frame's own question (leave the session?) comes before any view is asked or closed.
  if (!vcl::TForm::CloseQuery()) return false;
  auto open = Views();
  for (auto host = open.rbegin(); host != open.rend(); ++host) {
    if (CloseView(**host)) continue;
    // A module form that agreed frees itself once the messages queued now have run; one still open
    // refused.
    vcl::Application->ProcessMessages();
    const std::vector<TViewHost*> left = Views();
    if (std::find(left.begin(), left.end(), *host) != left.end()) return false;
  }
  return true;
}

void TMainFrame::CloseViewsBut(const std::string& keptFuncCode) {
  auto open = Views();
  for (auto host = open.rbegin(); host != open.rend(); ++host) {
    if ((*host)->FuncCode() != keptFuncCode) CloseView(**host);
  }
}

void TMainFrame::ViewClosed(TViewHost& host, int action) {
  if (host.Closed()) return;
  closedViews_.push_back({host.FuncCode(), action});
  if (action == vcl::caNone) return;
  host.MarkClosed();
  host.SetVisible(false);
  win::PostMessage(Handle(), kDropViewMessage, reinterpret_cast<win::WPARAM>(&host), 0);
}

void TMainFrame::DropView(TViewHost* host) {
  auto found = std::find(hosts_.begin(), hosts_.end(), host);
  if (found == hosts_.end()) return;
  hosts_.erase(found);
  host->ReleaseView();
  host->Free();
  DropOwnerRecord(host);
  BringToFront(FrontView());
}

void TMainFrame::BringToFront(TViewHost* front) {
  for (TViewHost* host : hosts_) host->SetVisible(host == front);
  if (navigation_ != nullptr) navigation_->SetCurrent(front != nullptr ? front->FuncCode() : std::string());
  Invalidate();
}

void TMainFrame::ShowNavigation(NavigationLinks links) {
  if (navigation_ == nullptr) {
    navigation_ = vcl::Create<TNavigationPane>(this);
    navigation_->SetAlign(vcl::alLeft);
    navigation_->SetParent(this);
    navigation_->OnOpen = [this](const std::string& funcCode) { Navigate(funcCode); };
  }
  navigation_->HiddenFunctions = std::move(links.hiddenFunctions);
  navigation_->SetMenu(std::move(links.menu));
  navigationOpen_ = std::move(links.open);
  BringToFront(FrontView());
}

void TMainFrame::Navigate(const std::string& funcCode) {
  for (TViewHost* host : Views()) {
    if (host->FuncCode() != funcCode) continue;
    // In front again, the view is the newest of the frame's.
    hosts_.erase(std::find(hosts_.begin(), hosts_.end(), host));
    hosts_.push_back(host);
    BringToFront(host);
    return;
  }
  HostState::Instance().SetCurFuncCode(funcCode);
  if (navigationOpen_) {
    navigationOpen_(funcCode);
  } else {
    OpenFunction(funcCode);
  }
}

std::vector<TViewHost*> TMainFrame::Views() const {
  std::vector<TViewHost*> open;
  for (TViewHost* host : hosts_) {
    if (!host->Closed()) open.push_back(host);
  }
  return open;
}

TViewHost* TMainFrame::FrontView() const {
  auto open = Views();
  return open.empty() ? nullptr : open.back();
}

void TMainFrame::ApplySkin(const SkinValues& skin) {
  HostState::Instance().SetSkin(skin);
  for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
    vcl::TCustomForm* form = vcl::Screen->Forms(i);
    if (form != this && form->HandleAllocated()) win::SendMessage(form->Handle(), kApplySkinMessage, 0, 0);
  }
}

void TMainFrame::WndProc(vcl::TMessage& message) {
  switch (message.Msg) {
    case win::WM_COPYDATA: HandleCopyData(message); return;
    case kRunOnMainThreadMessage: RunOnMainThread(message); return;
    case kModuleFormIdMessage:
      message.Result = static_cast<win::LRESULT>(IssueModuleFormId(static_cast<win::HWND>(message.LParam)));
      return;
    case kHelpRequestMessage:
      ++helpRequests_;
      if (OnHelpRequest) OnHelpRequest();
      return;
    case kDropViewMessage: DropView(reinterpret_cast<TViewHost*>(message.WParam)); return;
    case vcl::CM_GETWINDOWTITLE:
      *reinterpret_cast<std::string*>(message.LParam) = TitleText();
      message.Result = 1;
      return;
  }
  vcl::TForm::WndProc(message);
}

void TMainFrame::HandleCopyData(vcl::TMessage& message) {
  const auto* data = reinterpret_cast<const win::COPYDATASTRUCT*>(message.LParam);
  if (data == nullptr) return;
  std::string text;
  if (data->lpData != nullptr) {
    const char* bytes = static_cast<const char*>(data->lpData);
    text.assign(bytes, std::find(bytes, bytes + data->cbData, '\0'));
  }
  commands_.emplace_back(data->dwData, std::move(text));
  RunCommand(commands_.back());
  message.Result = 1;
}

void TMainFrame::RunCommand(const FrameCommand& command) {
  if (command.Id() == kModuleFormDestroyedCommand) return ModuleFormDestroyed(command.Text());
  if (command.Id() == kModuleAreaCommand) {
    if (command.Text() == "max") SetModuleAreaMaximised(true);
    if (command.Text() == "reset") SetModuleAreaMaximised(false);
    return;
  }
  if (command.Value("CloseALLDB") != "1") return;
  if (links_.platform) links_.platform->CloseConnections();
  ForgetCompany();
  loginRequested_ = true;
  if (command.Value("NeedHint") != "0" && links_.ui) links_.ui->ShowInfo(kLoginExpiredHint, 0);
  if (OnLoginRequest) OnLoginRequest();
}

void TMainFrame::ForgetCompany() {
  if (statusBar_ == nullptr) return;
  // The labels a view put in the bar stay for the next company's view to find.
  for (int i = 0; i < statusBar_->ControlCount(); ++i) {
    if (auto* label = dynamic_cast<vcl::TLabel*>(statusBar_->Controls(i))) label->SetCaption("");
  }
}

void TMainFrame::RunOnMainThread(vcl::TMessage& message) {
  auto procedure = reinterpret_cast<MainThreadProc>(message.WParam);
  if (procedure == nullptr) return;
  try {
    message.Result = procedure(reinterpret_cast<void*>(message.LParam));
  } catch (const std::exception&) {
    message.Result = -1;  // the caller's thread cannot receive it
  }
}

void TMainFrame::DiscardViews() {
  for (TViewHost* host : hosts_) {
    vcl::TWinControl* view = host->Form() != nullptr ? host->Form() : vcl::FindControl(host->View());
    host->ReleaseView();
    // The views' code belongs to plug-ins that are unloaded after the frame.
    if (view != nullptr) view->Free();
  }
  hosts_.clear();
}

std::string TMainFrame::FrontViewName() const {
  TViewHost* front = FrontView();
  if (front == nullptr) return "";
  // The view's own caption names it for the user; a view without one is named by its function code.
  std::string view = front->Form() != nullptr ? front->Form()->Caption() : win::GetWindowText(front->View());
  return view.empty() ? front->FuncCode() : view;
}

std::string TMainFrame::TitleText() const {
  const std::string view = FrontViewName();
  return view.empty() ? Caption() : Caption() + " - " + view;
}

vcl::TRect TMainFrame::CloseBox() const {
  if (navigation_ == nullptr || moduleAreaMaximised_ || FrontView() == nullptr) return {};
  return {ClientWidth() - kCloseBoxWidth, 0, ClientWidth(), kTitleHeight};
}

void TMainFrame::Paint() {
  vcl::TCanvas& canvas = *Canvas();
  PaintTitleStrip(canvas, ClientWidth(), TitleText());
  if (const vcl::TRect box = CloseBox(); !box.IsEmpty()) PaintTitleStripBox(canvas, box, kCloseText);
  vcl::TForm::Paint();
}

void TMainFrame::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  vcl::TForm::MouseDown(button, shift, x, y);
  if (button != vcl::mbLeft || y >= kTitleHeight) return;
  if (CloseBox().Contains({x, y})) {
    CloseView(*FrontView());
  } else {
    DragByTitleStrip(*this);
  }
}

}  // namespace host
