#pragma once
// Test support: what the communication object meets around it. The regional library Kelvane (bound for
// the program from a temporary install folder, its "base.host" set by the test), the host's platform
// manager (counting closed connections, proxy settings set by the test), UI service, message and
// count-down services, a main frame window receiving the host's copy-data texts, and the virtual clock.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "carravel/core/tests/service_host.h"
#include "common/differ_service.h"
#include "common/intf/message_convert_service_intf.h"
#include "common/intf/sys_differ_service_intf.h"
#include "common/intf/ui_ex_service_intf.h"
#include "host/kelvane/differ_service_intf.h"
#include "host/ui_service.h"
#include "rtl/interfaced_object.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "win/copy_data.h"
#include "win/messages.h"
#include "win/window.h"

namespace carravel::testing {

class CountingPlatform : public TestPlatformManager {
public:
  int32_t CloseConnections() override {
    ++closed;
    return 0;
  }
  int32_t closed = 0;
};

class FakeSysDiffer : public rtl::InterfacedObject<common::ISysDifferService> {
public:
  void GetDifferValue(const std::string& name, const std::string& area, std::string& value) override {
    value = name == "SSLMethod" && area == "4403" ? sslMethod : "";
  }
  std::string sslMethod;
};

// Texts of the code table: "译" in front of the gateway's message.
class FakeMessageConvert : public rtl::InterfacedObject<common::IMessageConvertService> {
public:
  void GetMessage(const std::string&, const std::string& message, std::string& text) override {
    text = "译" + message;
  }
  void GetJsMessage(const std::string&, const std::string&, const std::string& message, std::string& text) override {
    text = message;
  }
};

// Answers the count-down question from the queue (none left: Cancel).
class FakeUIEx : public rtl::InterfacedObject<common::IUIExService> {
public:
  bool ShowCountDown(const std::string& format, int32_t seconds, const std::string& title) override {
    asked.push_back(format + "|" + std::to_string(seconds) + "|" + title);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<bool> answers;
  std::vector<std::string> asked;
};

struct FrameText {
  uintptr_t id;
  std::string bytes;
};

inline std::vector<FrameText>& FrameTexts() {
  static std::vector<FrameText> texts;
  return texts;
}

inline win::LRESULT FrameProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == win::WM_COPYDATA) {
    const auto* data = reinterpret_cast<const win::COPYDATASTRUCT*>(lParam);
    FrameTexts().push_back({data->dwData, std::string(static_cast<const char*>(data->lpData), data->cbData)});
    return 1;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

class NetCommEnv {
public:
  static NetCommEnv& Instance() {
    static NetCommEnv* env = new NetCommEnv();  // never freed: the accessors hold its objects
    return *env;
  }

  // The regional file's "base.host" for the area, read again.
  void SetBaseHost(const std::string& url) {
    std::ofstream(product_ + "AppComs/Difference/Differ.json")
        << R"({"differs": [{"code": "base.host", "default": ")" << url << R"("}]})";
    ASSERT_TRUE(differ_->InitArea("4403"));
  }

  // Before each test: nothing recorded, no proxy, the plain TLS method name.
  void Reset() {
    ui->ClearJournal();
    uiEx->answers.clear();
    uiEx->asked.clear();
    platform->closed = 0;
    platform->SetProxySettings(std::nullopt);
    sysDiffer->sslMethod.clear();
    FrameTexts().clear();
    host.library->debugger->lines.clear();
  }

  ServiceHost& host = ServiceHost::Instance();
  rtl::ComPtr<CountingPlatform> platform = rtl::MakeCom<CountingPlatform>();
  rtl::ComPtr<host::UIService> ui = rtl::MakeCom<host::UIService>();
  rtl::ComPtr<FakeSysDiffer> sysDiffer = rtl::MakeCom<FakeSysDiffer>();
  rtl::ComPtr<FakeMessageConvert> messages = rtl::MakeCom<FakeMessageConvert>();
  rtl::ComPtr<FakeUIEx> uiEx = rtl::MakeCom<FakeUIEx>();

private:
  NetCommEnv() {
    auto& instances = host.library->instances;
    instances[{host::IPlatformManager::IID, "Default"}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<host::IPlatformManager*>(platform.Get()));
    instances[{host::IUIService::IID, "Default"}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<host::IUIService*>(ui.Get()));
    instances[{common::ISysDifferService::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::ISysDifferService*>(sysDiffer.Get()));
    instances[{common::IMessageConvertService::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::IMessageConvertService*>(messages.Get()));
    instances[{common::IUIExService::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::IUIExService*>(uiEx.Get()));

    namespace fs = std::filesystem;
    product_ = install_.Path() + "/AppModules/MIREX/";
    fs::create_directories(product_ + "Common/Base");
    fs::copy_file(fs::path(M7_BIN_DIR) / "libkelvane.so", product_ + "Common/Base/libkelvane.so");
    fs::create_directories(product_ + "AppComs/Difference");
    std::ofstream(product_ + "AppComs/Difference/Differ.json") << "{}";
    common::GetDifferService(install_.Path() + "/", differ_);

    win::WNDCLASS wc;
    wc.lpfnWndProc = &FrameProc;
    wc.lpszClassName = "Tfrm_MainFrame";
    win::RegisterClass(wc);
    win::CreateWindowEx(0, "Tfrm_MainFrame", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
  }

  rtl::testing::TempFolder install_;
  std::string product_;
  rtl::ComPtr<kelvane::IDifferService> differ_;
};

}  // namespace carravel::testing
