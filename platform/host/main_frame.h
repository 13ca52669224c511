#pragma once
// The host's main frame, the window of class "Tfrm_MainFrame" that plug-ins find (Tarvex's
// GetMainFrameHandle, or FindWindow by class). It holds the open views, one window (TViewHost) each, the
// newest in front:
//   - OpenFunction asks the view centre for the view of a menu function ("M7300-" + menu code) and embeds
//     the window it answers (view_protocol.h);
//   - module forms that plug-ins hand over through Tarvex's ModuleFormShowProc are shown the same way;
//   - CloseView asks the view first and closes it only when it agrees; a view that closes itself
//     (its close action) leaves the frame.
// Module forms ask it for the id that names them (kModuleFormIdMessage) and report their destruction
// under it (1302); they ask for the module area maximised or restored (1329).
// It answers the plug-ins' messages: WM_COPYDATA command texts (each recorded; "CloseALLDB" = 1 closes
// the company's database connections through the platform manager and asks for a new login), the
// help request and running a procedure on the main thread. While it lives it is the session's main
// frame (host_state.h). Built and used on the main thread.
// With its navigation shown (a window session) a person opens views from the menu's entries down its left
// side (navigation_pane.h): an open view comes to the front again, others open as the host's menu opens
// them; the title strip's "关闭" closes the front view.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/frame_command.h"
#include "host/host_state.h"
#include "host/module_owner_record.h"
#include "host/navigation_pane.h"
#include "host/platform_manager_intf.h"
#include "host/ui_service_intf.h"
#include "host/view_host.h"
#include "rtl/com_ptr.h"
#include "vcl/controls/form.h"
#include "vcl/controls/panel.h"

namespace host {

// The client's name, the frame's caption: the window's title names it and the view in front.
inline constexpr char kClientName[] = "社保费管理客户端";

// The window of a new view for a menu code ("01-04-01-00") and the parameter text; kNoView when none.
using ViewSource = std::function<win::HWND(const std::string& menuCode, const std::string& params)>;

struct MainFrameLinks {
  rtl::ComPtr<IPlatformManager> platform;  // closes the databases on request
  rtl::ComPtr<IUIService> ui;              // tells the user when a command asks for a hint
  ViewSource viewSource;                   // the view centre
};

// What the navigation shows and does.
struct NavigationLinks {
  std::vector<NavigationEntry> menu;
  // The functions the host's menus hide now; none without it.
  std::function<std::set<std::string>()> hiddenFunctions;
  // Opens a function's view as the host's menu does (the session's current function set first);
  // OpenFunction without it.
  std::function<void(const std::string& funcCode)> open;
};

enum class OpenStatus { Opened, NotAMenuFunction, NoViewCentre, NoView };

struct OpenResult {
  OpenStatus status = OpenStatus::NoView;
  TViewHost* host = nullptr;  // the view's window in the frame when opened
  std::string message;        // why it was not opened
};

// A module form's destruction report (1302) that named a form the frame had issued the id for.
struct ModuleFormReport {
  std::string funcCode;
  uint64_t id = 0;
};

struct ViewCloseRecord {
  std::string funcCode;
  int action = 0;  // the view's close action (vcl::TCloseAction)
};

inline constexpr char kMenuFunctionPrefix[] = "M7300-";

class TMainFrame : public vcl::TForm {
public:
  explicit TMainFrame(vcl::TComponent* owner);

  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void AfterConstruction() override;
  void BeforeDestruction() override;

  void SetLinks(MainFrameLinks links) { links_ = std::move(links); }

  // Opens the menu function: its view, with "funccode=<code>" ahead of params, becomes the front view,
  // and the function becomes the session's current one.
  OpenResult OpenFunction(const std::string& funcCode, const std::string& params = "");
  // Embeds a view window in a new window of the frame, in front.
  TViewHost& EmbedView(win::HWND view, const std::string& funcCode);
  // A new empty window of the frame, in front: the parent control that a plug-in's export fills with a
  // view of its own.
  TViewHost& NewClientPanel(const std::string& funcCode);
  // Shows a module form in a new window of the frame, in front. False when form is no form of this
  // process.
  bool ShowModuleForm(void* form, const std::string& params);

  // Sends a message without arguments (close 1280, skin 1303, notification 1334) to the module form the
  // window shows (handed to the frame, or placed in the window by an export); false when it shows none.
  bool SendToModuleForm(TViewHost& host, win::UINT message);
  // The owner record the frame handed the window's module form (1335); null when it shows none.
  const ModuleOwnerRecord* OwnerRecordOf(const TViewHost& host) const;
  // The module form the id names; null for an id the frame did not issue or whose form is gone.
  vcl::TCustomForm* ModuleFormOf(uint64_t id) const;
  const std::vector<ModuleFormReport>& DestroyedModuleForms() const { return destroyedForms_; }
  // Whether a module form asked for the module area maximised (1329 "max", until "reset").
  bool ModuleAreaMaximised() const { return moduleAreaMaximised_; }

  // Asks the view whether it may close and closes it when it agrees; true when it closed. The frame
  // lets go of a closed view once the messages queued now have been handled.
  bool CloseView(TViewHost& host);
  // The frame closes only when its OnCloseQuery agrees, then every open view has agreed and closed, the
  // newest first.
  bool CloseQuery() override;
  // Closes the open views but those of the function (the home page stays for its reload), newest first;
  // a view that does not agree stays open.
  void CloseViewsBut(const std::string& keptFuncCode);

  // Shows the navigation down the frame's left side, the views beside it.
  void ShowNavigation(NavigationLinks links);
  TNavigationPane* Navigation() const { return navigation_; }
  // The function as the navigation opens it: its open view comes to the front, else it becomes the
  // session's current function and its view is opened.
  void Navigate(const std::string& funcCode);
  // The title strip's close box for the front view; empty without the navigation or a front view.
  vcl::TRect CloseBox() const;

  // The open views, the one longest behind first; the last is in front.
  std::vector<TViewHost*> Views() const;
  TViewHost* FrontView() const;
  // The front view's caption (its function code when it has none); "" without a front view.
  std::string FrontViewName() const;
  // The title strip's text and the window's title: the frame's caption and the front view's name,
  // "社保费管理客户端 - 社保费确认申报".
  std::string TitleText() const;

  const std::vector<FrameCommand>& Commands() const { return commands_; }
  const std::vector<ViewCloseRecord>& ClosedViews() const { return closedViews_; }
  int HelpRequests() const { return helpRequests_; }
  bool LoginRequested() const { return loginRequested_; }

  // No company is current any more (the login is asked for again): the status bar names none.
  void ForgetCompany();

  // Makes the skin the session's and tells every other form to apply it again.
  void ApplySkin(const SkinValues& skin);

  std::function<void()> OnLoginRequest;
  std::function<void()> OnHelpRequest;

  void WndProc(vcl::TMessage& message) override;

protected:
  void LoadLayout() override {}  // built in code
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

private:
  TViewHost& NewHost(const std::string& funcCode);
  void ViewClosed(TViewHost& host, int action);
  void DropView(TViewHost* host);
  void BringToFront(TViewHost* host);
  void HandleCopyData(vcl::TMessage& message);
  void RunCommand(const FrameCommand& command);
  void RunOnMainThread(vcl::TMessage& message);
  void DropOwnerRecord(const TViewHost* host);
  uint64_t IssueModuleFormId(win::HWND window);
  void ModuleFormDestroyed(const std::string& text);
  void SetModuleAreaMaximised(bool maximised);
  void DiscardViews();

  MainFrameLinks links_;
  vcl::TPanel* statusBar_ = nullptr;  // owned by the frame
  TNavigationPane* navigation_ = nullptr;
  std::function<void(const std::string& funcCode)> navigationOpen_;
  std::vector<TViewHost*> hosts_;
  std::vector<FrameCommand> commands_;
  std::vector<ViewCloseRecord> closedViews_;
  std::map<const TViewHost*, std::unique_ptr<ModuleOwnerRecord>> ownerRecords_;
  std::map<uint64_t, const void*> moduleForms_;  // compared with the live forms, never followed
  uint64_t lastModuleFormId_ = 0;
  std::vector<ModuleFormReport> destroyedForms_;
  bool moduleAreaMaximised_ = false;
  int helpRequests_ = 0;
  bool loginRequested_ = false;
};

}  // namespace host
