/*
 * Checks how the view centre turns a function code into a window by asking the business views.
 * Most tests install a fake export through HostState that records the request and returns a preset
 * handle; the last one runs a HostRuntime with real plug-in files instead. The record and the
 * preset answer are globals, because the export is a plain function without an object, so the
 * fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/host_runtime.h"
#include "host/host_state.h"
#include "host/plugin_library.h"
#include "host/view_center.h"
#include "rtl/tests/test_files.h"
#include "vcl/controls/find_control.h"
#include "vcl/controls/win_control.h"
#include "win/window.h"
#include "win/window_class.h"

namespace {

// What the view centre asked the business views for.
struct Asked {
  bool reservedNull = false;
  std::string menuCode;
  std::string params;
  int calls = 0;
} asked;
win::HWND answer = host::kNoView;

intptr_t FakeInternalViewCenter(void* reserved, const char* menuCode, const char* params) {
  // The whole record is replaced, with the count carried over from the old one, so it always
  // describes the latest request.
  asked = {reserved == nullptr, menuCode, params, asked.calls + 1};
  return static_cast<intptr_t>(answer);
}

class PravikTest : public ::testing::Test {
protected:
  PravikTest() {
    asked = Asked();
    answer = host::kNoView;
    std::string error;
    center_ = host::ViewCenter::Open(M7_BIN_DIR, error);
    // EXPECT is used because ASSERT macros return from the function, which a constructor does not
    // permit; the tests that use center_ therefore assert it themselves.
    EXPECT_NE(center_, nullptr) << error;
  }
  ~PravikTest() override {
    if (window_ != 0) win::DestroyWindow(window_);
    // Drops the installed lookup, which would otherwise still answer in the next test.
    host::HostState::Instance().Reset();
  }

  void InstallViews() {
    host::HostState::Instance().SetPluginExportLookup([](const std::string& name) -> void* {
      return name == host::kInternalViewCenterExport ? reinterpret_cast<void*>(&FakeInternalViewCenter) : nullptr;
    });
  }
  // A real window is needed because ViewFor turns a handle that is no window into kNoView. The
  // destructor destroys it.
  win::HWND Window() {
    win::WNDCLASS wc;
    wc.lpfnWndProc = &win::DefWindowProc;
    wc.lpszClassName = "PravikTestView";
    win::RegisterClass(wc);
    window_ = win::CreateWindow("PravikTestView", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    return window_;
  }

  std::unique_ptr<host::ViewCenter> center_;
  win::HWND window_ = 0;
};

// The "M7300-" prefix is cut off, so "M7300-01-04-01-00" is asked for as "01-04-01-00". Codes
// without it pass unchanged, as do the parameters.
TEST_F(PravikTest, AsksTheBusinessViewsForTheMenuCodeOfAFunction) {
  ASSERT_NE(center_, nullptr);
  InstallViews();
  answer = Window();
  const std::pair<const char*, const char*> codes[] = {{"M7300-01-04-01-00", "01-04-01-00"},
                                                       {"01-04-01-00", "01-04-01-00"},
                                                       {"NONFUNCTION001", "NONFUNCTION001"}};
  for (const auto& [code, menuCode] : codes) {
    EXPECT_EQ(center_->ViewFor(5, code, "funccode=x;VIEW_ID=MIREX"), answer) << code;
    EXPECT_EQ(asked.menuCode, menuCode);
    EXPECT_EQ(asked.params, "funccode=x;VIEW_ID=MIREX");
    EXPECT_TRUE(asked.reservedNull);
  }
}

TEST_F(PravikTest, AnswersNoViewWhenThereIsNone) {
  ASSERT_NE(center_, nullptr);
  EXPECT_EQ(center_->ViewFor(0, "01-04-01-00", ""), host::kNoView);  // no business views loaded
  InstallViews();
  answer = host::kNoView;
  EXPECT_EQ(center_->ViewFor(0, "01-04-01-00", ""), host::kNoView);
  answer = 0x7FFF0000;  // no window
  EXPECT_EQ(center_->ViewFor(0, "01-04-01-00", ""), host::kNoView);
  // Three requests but two calls: the first came before InstallViews and found no export to ask.
  EXPECT_EQ(asked.calls, 2);

  std::string error;
  auto pravik = host::PluginLibrary::Open(std::string(M7_BIN_DIR) + "/libpravik.so", error);
  ASSERT_NE(pravik, nullptr) << error;
  auto viewCenter = reinterpret_cast<host::ViewCenterProc>(pravik->Symbol(host::kViewCenterExport));
  ASSERT_NE(viewCenter, nullptr);
  // Calls the library's export directly, past ViewCenter. A null or empty menu code gives no view
  // without asking the business views, so the call count stays at 2.
  EXPECT_EQ(viewCenter(0, nullptr, nullptr), host::kNoView);
  EXPECT_EQ(viewCenter(0, "", ""), host::kNoView);
  EXPECT_EQ(asked.calls, 2);
}

TEST_F(PravikTest, OpensOnlyAFolderThatHoldsTheViewCentre) {
  rtl::testing::TempFolder empty;
  std::string error;
  EXPECT_EQ(host::ViewCenter::Open(empty.Path(), error), nullptr);
  EXPECT_NE(error.find("libpravik.so"), std::string::npos) << error;

  // A loadable library under the expected name but without the view centre export, so the error
  // must name the export this time, not the file.
  std::filesystem::copy_file(std::string(M7_BIN_DIR) + "/libtestplugin.so", empty.File("libpravik.so"));
  EXPECT_EQ(host::ViewCenter::Open(empty.Path(), error), nullptr);
  EXPECT_NE(error.find("DKDJViewCenter"), std::string::npos) << error;
}

TEST_F(PravikTest, FindsTheViewsOfTheLoadedBusinessViewsPlugin) {
  ASSERT_NE(center_, nullptr);
  rtl::testing::TempFolder folder;
  std::filesystem::copy_file(std::string(M7_BIN_DIR) + "/libtestplugin.so", folder.File("libcarravel.so"));
  std::filesystem::copy_file(std::string(M7_BIN_DIR) + "/libtestviews.so", folder.File("libvelquor.so"));
  {
    host::HostRuntimeOptions options;
    options.appDir = folder.Path();
    options.programName = "m7host";
    options.plugins = {"libcarravel.so", "libvelquor.so"};
    // InstallViews is not called here; the lookup has to reach the views through the plug-ins this
    // runtime loads.
    host::HostRuntime runtime(options);

    win::HWND view = center_->ViewFor(0, "M7300-01-04-01-00", "funccode=M7300-01-04-01-00");
    ASSERT_TRUE(win::IsWindow(view));
    EXPECT_EQ(win::GetWindowText(view), "01-04-01-00");  // the test views take the menu code as caption
    EXPECT_EQ(center_->ViewFor(0, "M7300-09-09-09-09", ""), host::kNoView);
    vcl::FindControl(view)->Free();  // before its plug-in goes
  }
  // The runtime ended with the block while center_ lives on, so the same code that gave a window
  // before must now give no view.
  EXPECT_EQ(center_->ViewFor(0, "M7300-01-04-01-00", ""), host::kNoView);
}

}  // namespace
