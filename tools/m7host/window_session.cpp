#include "window_session.h"

#include "host/main_frame.h"
#include "host/platform_manager.h"
#include "menu_navigation.h"
#include "person_box.h"
#include "rtl/exception.h"
#include "vcl/kernel/application.h"

namespace m7host {

namespace {

constexpr char kLeaveTitle[] = "退出";
constexpr char kLeaveQuestion[] = "确定要退出客户端吗？";

}  // namespace

void WorkInWindow(host::HostApplication& application, std::function<void(const std::string& funcCode)> open,
                  const SayLine& say) {
  host::TMainFrame& frame = application.MainFrame();
  host::NavigationLinks links;
  try {
    links.menu = Navigation(application);
  } catch (const rtl::Exception& none) {
    say(std::string("no navigation: ") + none.what());
  }
  // What the system configuration switched off is gone from the host's menus.
  rtl::ComPtr<host::PlatformManager> platform = application.Services().platform;
  links.hiddenFunctions = [platform] { return platform->DisabledFunctions(); };
  links.open = std::move(open);
  frame.ShowNavigation(std::move(links));
  // Over the work area, as the host opens on its desktop: a window manager keeps its frame within it too.
  frame.SetWindowState(vcl::wsMaximized);
  // Closing the frame ends the session: the person is asked first (no queued answer stands in), then every
  // view is asked and closed, and the host logs out as it ends.
  frame.OnCloseQuery = [](vcl::TObject*, bool& canClose) {
    const host::MessageRecord question{host::MessageKind::YesNo, kLeaveQuestion, kLeaveTitle, "", 0};
    canClose = AskPerson(question, 2) == 1;
  };
  say("working in the window; close the main frame to end");
  frame.Show();
  while (frame.Visible() && !vcl::Application->Terminated()) vcl::Application->HandleMessage();
  frame.OnCloseQuery = nullptr;
  if (!frame.Visible()) say("the main frame was closed: the session ends");
}

}  // namespace m7host
