// The home page test world (homepage_world.h); built with the tests, which link it.
#include "velquor/home/homepage/tests/homepage_world.h"

#include <gtest/gtest.h>

#include "common/host_protocol.h"
#include "common/idle_logout_watch.h"
#include "common/service_accessors.h"
#include "host/scripted/scripted_home_host.h"
#include "rtl/encoding.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/home/swjg_switch/swjg_switch_dialog.h"
#include "win/copy_data.h"
#include "win/input_info.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/window.h"

namespace velquor::testing {

// Static because FrameProc is a plain window procedure with no world instance to reach. It
// outlives each world, so the constructor empties it.
std::vector<std::string> HomePageWorld::frameTexts;

namespace {

constexpr char kFrameClass[] = "Tfrm_MainFrame";

win::LRESULT FrameProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == win::WM_COPYDATA) {
    const auto* data = reinterpret_cast<const win::COPYDATASTRUCT*>(lParam);
    // The text is read up to its zero byte, and cbData is not consulted. A sender has to terminate
    // the text; a message with id 1 and text "abc" is kept as "1 abc".
    HomePageWorld::frameTexts.push_back(std::to_string(data->dwData) + " " +
                                        std::string(static_cast<const char*>(data->lpData)));
    return 1;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

// Order matters here: the clock is installed before the user input is noted, the services are
// registered before a view can ask for them, and the view class is registered last, under the same
// menu code that Open uses.
HomePageWorld::HomePageWorld() {
  rtl::SetClock(&clock);
  // The user's last input is now on this clock, not on an earlier test's.
  win::NoteUserInput();
  // Texts left by an earlier test's world would otherwise be counted in this one.
  frameTexts.clear();
  host::HostConfig hostConfig = services.Config();
  // For area "51" CallOstranePage passes the taxpayer code instead of the registration number. The
  // unit below has different values for the two, so a mix-up shows.
  hostConfig.areaCode = "51";
  hostConfig.subAppFolders["M7"] = std::string(M7_SOURCE_DIR) + "/resources/mirex/";
  platform = rtl::MakeCom<host::PlatformManager>(hostConfig);
  services.library->NamedRegister(host::IPlatformManager::IID, "Default", platform.Get());
  services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(unit.Get()));
  services.library->Register(common::ISyspzxxIntf::IID, static_cast<common::ISyspzxxIntf*>(config.Get()));
  services.library->Register(common::IUserRightsService::IID, static_cast<common::IUserRightsService*>(rights.Get()));
  services.library->Register(common::ISysDifferService::IID, differ.Get());
  services.library->Register(common::ITzggService::IID, notices.Get());
  common::ReleaseServiceAccessors();
  unit->SetDjxh(kUnitDjxh);
  unit->SetKjywrmc("深圳测试有限公司");
  unit->SetKjywrbm("91440300MA5TEST01X");
  config->layoutFile = std::string(M7_SOURCE_DIR) + "/resources/mirex/AppComs/Difference/homepage.xml";
  config->enabledFunctions = {"M7300-01-02-01-00"};
  // The default script answers with a single registration, whose office code is kUnitOffice.
  ScriptRegistrations({{"out", {{"list", {{{"zgswjgDm", kUnitOffice}, {"zgswjgMc", "国家税务总局深圳市南山区税务局"},
                                            {"zgswksMc", "第一税务所"}}}}}}});
  win::WNDCLASS wc;
  wc.lpfnWndProc = &FrameProc;
  wc.lpszClassName = kFrameClass;
  win::RegisterClass(wc);
  mainFrame = win::CreateWindowEx(0, kFrameClass, "", 0, 0, 0, 1, 1, 0, 0, 0, nullptr);
  RegisterViewClass(&TfrmHomepage::StaticClass(), ViewId(kHomePageMenuCode));
}

// The view goes first, while the services, the frame and the clock it may use still exist. The
// window is destroyed before its class is unregistered, because a class with a living window
// cannot be removed.
HomePageWorld::~HomePageWorld() {
  if (view != nullptr) view->Free();
  common::StopIdleLogoutWatch();
  win::DestroyWindow(mainFrame);
  win::UnregisterClass(kFrameClass, 0);
  common::FinalizeHostProtocol();
  // Comes last, since the clock is a member and is destroyed right after this body; the global
  // pointer must not outlive it.
  rtl::SetClock(nullptr);
}

void HomePageWorld::ScriptRegistrations(const nlohmann::json& step) {
  host::HomeHostOf(*services.host.components.journal)->registrations->Script().Load({{"GetRegistrations", step}},
                                                                                   "dwcbxxService", {});
}

void HomePageWorld::Open(bool answerRegistration) {
  if (answerRegistration) {
    // Queued before the view exists, because the dialog runs modally inside the load and nothing
    // here could answer it later. The cast to a reference throws std::bad_cast if another form
    // comes up first.
    driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TfrmSwjgSwitch&>(form).btnOKClick(nullptr); });
  }
  view = testing::MenuView<TfrmHomepage>(kHomePageMenuCode);
  // A failed ASSERT leaves only Open, not the calling test, which then goes on with a null view.
  ASSERT_NE(view, nullptr);
  view->SetBounds(0, 0, 936, 554);  // the function panel as wide as the view
  view->Show();
  Settle();
}

void HomePageWorld::Settle() {
  win::MSG msg;
  // At most 100 messages are handled, so handlers that keep posting cannot hang a test. The count
  // is checked before PeekMessage, so message 101 stays in the queue instead of being removed and
  // lost.
  for (int round = 0; round < 100 && win::PeekMessage(&msg, 0, 0, 0, win::PM_REMOVE); ++round) {
    if (msg.message == win::WM_QUIT) {
      // The quit message was already removed, so it is posted again with its exit code for an
      // outer loop. Without the break this loop would fetch it again.
      win::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    win::TranslateMessage(&msg);
    win::DispatchMessage(&msg);
  }
}

void HomePageWorld::SendItem(win::UINT message, const std::string& json) {
  const std::string text = rtl::Utf8ToGbk(json);
  // SendMessage returns only after the view has handled the message, so the pointer to the local
  // text stays valid. Settle then runs what the handler posted.
  win::SendMessage(view->Handle(), message, 0, reinterpret_cast<win::LPARAM>(text.c_str()));
  Settle();
}

void HomePageWorld::SendCopyData(const std::string& text) {
  win::COPYDATASTRUCT data;
  data.dwData = 1;
  // The length leaves out the terminating zero, and the text goes out in the encoding the caller
  // gave it, unlike in SendItem.
  data.cbData = static_cast<win::DWORD>(text.size());
  data.lpData = const_cast<char*>(text.data());
  win::SendMessage(view->Handle(), win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&data));
  Settle();
}

std::vector<std::string> HomePageWorld::Messages() { return services.TakeMessages(); }

std::vector<std::string> HomePageWorld::OpenedFunctions() const {
  std::vector<std::string> opened;
  // Parameters follow the code after a space; without parameters the code stands alone, with no
  // trailing space.
  for (const auto& [code, params] : platform->Requests().openedFunctions) opened.push_back(code + (params.empty() ? "" : " " + params));
  return opened;
}

int HomePageWorld::Count(const std::vector<std::string>& texts, const std::string& text) const {
  return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

size_t HomePageWorld::CallCount(const std::string& qualified) const {
  return services.host.components.journal->CallsOf(qualified).size();
}

std::vector<std::string> HomePageWorld::Calls(const std::string& qualified) const {
  std::vector<std::string> texts;
  // dump() without an indent gives compact JSON such as {"a":1}, so expected texts must have no
  // spaces between tokens.
  for (const auto& call : services.host.components.journal->CallsOf(qualified)) texts.push_back(call.arguments.dump());
  return texts;
}

}  // namespace velquor::testing
