// The host's menu entries: the parameter text chooses the view, the view centre Pravik (loaded from the
// sub-application's common folder) answers its window, and the host frame gets it inside a wrapper form.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/host_state.h"
#include "host/view_protocol.h"
#include "pellidor/menu/dkdj_warped_custom_dialog.h"
#include "pellidor/menu/tests/recording_view.h"
#include "pellidor/menu/view_manager.h"
#include "pellidor/shell/tests/portal_test_host.h"
#include "rtl/tests/test_files.h"
#include "vcl/layout/layout_library.h"
#include "win/path.h"

// Declared by hand, because menu_exports.h holds only the buffer constants; the definitions come
// from the macro and ShowFrmView in menu_entry_exports.cpp.
extern "C" bool showMainframe(intptr_t handle, intptr_t mode, char** argv);
extern "C" bool ShowZjxxlrForm(intptr_t handle, intptr_t mode, char** argv);
extern "C" bool showHdsb0203(intptr_t handle, intptr_t mode, char** argv);
extern "C" bool ShowFrmView(intptr_t handle, intptr_t mode, char** argv);

namespace pellidor {
namespace {

namespace fs = std::filesystem;
using MenuEntry = bool (*)(intptr_t, intptr_t, char**);

// What the business views were asked for, and what they answer.
struct ViewCentreCalls {
  std::vector<std::string> menuCodes;
  std::vector<std::string> params;
  win::HWND answer = host::kNoView;
};
// A global, because the fake is handed over as a plain function pointer and can capture nothing;
// the fixture's constructor resets it for each test.
ViewCentreCalls viewCentreCalls;

intptr_t FakeBusinessViews(void*, const char* menuCode, const char* params) {
  // Kept as strings, not pointers, since the tests compare the texts after the call has returned.
  viewCentreCalls.menuCodes.push_back(menuCode);
  viewCentreCalls.params.push_back(params);
  return static_cast<intptr_t>(viewCentreCalls.answer);
}

struct ShownModuleForm {
  int32_t mode;
  // Null when the presented form is not this wrapper type. The fixture's destructor frees it.
  Tfrm_DKDJWarpedCustom* form;
  std::string params;
};

// A host buffer of the contract's size.
struct MenuParamBuffer {
  // copy() adds no NUL; the zero fill supplies it together with the room. For "a=1" that makes 3 +
  // 1 + 256 = 260 bytes.
  explicit MenuParamBuffer(const std::string& text) : bytes(text.size() + 1 + 256, '\0') {
    text.copy(bytes.data(), text.size());
    data = bytes.data();
  }
  std::string Text() const { return data; }
  std::vector<char> bytes;
  // The exports take a char**, so the tests pass &data as argv.
  char* data = nullptr;
};

// Plays the host around the real exports and view manager: the export lookup hands out
// FakeBusinessViews, and the presenter collects the wrapper forms instead of framing them. The
// state it changes is process-wide, so the destructor has to undo it for later tests. The view
// centre library is absent until a test calls InstallViewCentre.
class MenuEntryTest : public ::testing::Test {
protected:
  MenuEntryTest() {
    testing::ThePortalTestHost();
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
    win::SetApplicationFolder(app.Path() + "/");
    TViewManager::Instance().ResetForTesting();  // an earlier test's view centre came from its own folder
    viewCentreCalls = ViewCentreCalls();
    viewCentreCalls.answer = view.handle;
    host::HostState& state = host::HostState::Instance();
    state.SetPluginExportLookup([](const std::string& name) -> void* {
      return name == host::kInternalViewCenterExport ? reinterpret_cast<void*>(&FakeBusinessViews) : nullptr;
    });
    state.SetModuleFormPresenter([this](int32_t mode, void* form, const std::string& params) {
      // A void* cannot be the source of a dynamic_cast, so it first goes back to TCustomForm*, and
      // only then is the wrapper type checked.
      auto* wrapper = dynamic_cast<Tfrm_DKDJWarpedCustom*>(static_cast<vcl::TCustomForm*>(form));
      shown.push_back({mode, wrapper, params});
      return true;
    });
  }
  ~MenuEntryTest() override {
    // The forms go first, while the member view still has its window: each wrapper's destructor
    // sends it a release message. Members are destroyed only after this body.
    for (const ShownModuleForm& s : shown) {
      if (s.form != nullptr) s.form->Free();
    }
    TViewManager::Instance().ResetForTesting();
    // The presenter captures this, so it must not outlive the fixture.
    host::HostState::Instance().SetModuleFormPresenter(nullptr);
    host::HostState::Instance().SetPluginExportLookup(nullptr);
    win::SetApplicationFolder("");
    vcl::LayoutLibrary::Global().SetFolder(previousForms);
  }

  // The view centre where the plug-in looks for it: "AppModules\MIREX\Common\Pravik.dll".
  void InstallViewCentre() {
    fs::create_directories(app.File("AppModules/MIREX/Common"));
    fs::create_symlink(fs::path(M7_BIN_DIR) / "libpravik.so", app.File("AppModules/MIREX/Common/libpravik.so"));
  }

  // Read before the constructor body changes the folder, since member initialisers run first.
  std::string previousForms = vcl::LayoutLibrary::Global().Folder().string();
  rtl::testing::TempFolder app;
  testing::RecordingView view;
  std::vector<ShownModuleForm> shown;
};

// Three different exports show that the text decides. The "M7300-" prefix is dropped from the
// code, while a code without it, NONFUNCTION001, arrives whole. The third text has both spellings
// of the key, and the code expected is that of "funcode", not of the earlier "funccode".
TEST_F(MenuEntryTest, TheParameterTextChoosesTheViewAndTheBufferGetsTheViewId) {
  InstallViewCentre();
  struct MenuEntryCase {
    MenuEntry entry;
    const char* params;
    const char* menuCode;
  };
  const MenuEntryCase cases[] = {
      {&showMainframe, "funccode=M7300-01-21-01-00", "01-21-01-00"},
      {&ShowZjxxlrForm, "a=1;funccode=NONFUNCTION001;b=2", "NONFUNCTION001"},
      {&showHdsb0203, "funccode=01-01-01-00;funcode=M7300-01-04-01-00", "01-04-01-00"},
  };
  int32_t mode = 0;
  for (const MenuEntryCase& c : cases) {
    MenuParamBuffer buffer(c.params);
    ASSERT_TRUE(c.entry(7, ++mode, &buffer.data)) << c.params;
    const std::string expected = std::string(c.params) + ";VIEW_ID=MIREX";
    EXPECT_EQ(buffer.Text(), expected);
    EXPECT_EQ(viewCentreCalls.menuCodes.back(), c.menuCode);
    EXPECT_EQ(viewCentreCalls.params.back(), expected);
    // mode doubles as a counter: one form is shown per case, so after the second case mode is 2
    // and shown holds 2.
    ASSERT_EQ(shown.size(), static_cast<size_t>(mode));
    EXPECT_EQ(shown.back().mode, mode);
    EXPECT_EQ(shown.back().params, expected);
    ASSERT_NE(shown.back().form, nullptr);
    EXPECT_EQ(shown.back().form->View(), view.handle);
  }
}

// The texts are empty, lack the key, have it in capitals or give it no value. Each must fail
// before VIEW_ID is appended, so the buffer is compared with its original text.
TEST_F(MenuEntryTest, BadParameterTextsOpenNothing) {
  InstallViewCentre();
  for (const char* params : {"", "a=1;b=2", "FUNCCODE=M7300-01-21-01-00", "funccode=;x=1"}) {
    MenuParamBuffer buffer(params);
    EXPECT_FALSE(showMainframe(0, 1, &buffer.data)) << params;
    EXPECT_EQ(buffer.Text(), params) << "written without a function";
  }
  char* nullBuffer = nullptr;
  EXPECT_FALSE(showMainframe(0, 1, &nullBuffer));
  EXPECT_FALSE(showMainframe(0, 1, nullptr));
  EXPECT_TRUE(viewCentreCalls.menuCodes.empty());
  EXPECT_TRUE(shown.empty());
}

// Here the code is valid and the view centre is asked once, but its answer kNoView must leave the
// host without a form.
TEST_F(MenuEntryTest, NoViewForTheCodeShowsNothing) {
  InstallViewCentre();
  viewCentreCalls.answer = host::kNoView;
  MenuParamBuffer buffer("funccode=M7300-09-09-09-09");
  EXPECT_FALSE(showMainframe(0, 1, &buffer.data));
  EXPECT_EQ(viewCentreCalls.menuCodes, std::vector<std::string>{"09-09-09-09"});
  EXPECT_TRUE(shown.empty());
}

// A failed load must not be remembered: the same process succeeds once the library is in place.
// The second attempt gets its own buffer, so it starts from the plain text.
TEST_F(MenuEntryTest, AMissingViewCentreIsLookedForAgainOnTheNextEntry) {
  MenuParamBuffer first("funccode=M7300-01-21-01-00");
  EXPECT_FALSE(showMainframe(0, 1, &first.data));
  EXPECT_TRUE(shown.empty());
  InstallViewCentre();
  MenuParamBuffer second("funccode=M7300-01-21-01-00");
  EXPECT_TRUE(showMainframe(0, 1, &second.data));
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(MenuEntryTest, ShowFrmViewOpensTheFirstFunctionOfTheTextOrTheDefaultOne) {
  InstallViewCentre();
  MenuParamBuffer named("funccode=M7300-01-04-01-00");
  EXPECT_TRUE(ShowFrmView(0, 1, &named.data));
  // The double semicolon is right: the default function's text ends with one and ";VIEW_ID=MIREX"
  // begins with one.
  EXPECT_EQ(named.Text(), "funccode=M7300-01-04-01-00;funccode=M7300-01-01-01-00;;VIEW_ID=MIREX");
  MenuParamBuffer plain("a=1");
  EXPECT_TRUE(ShowFrmView(0, 1, &plain.data));
  // "a=1" names no function, so the appended default gives 01-01-01-00; the first text keeps its
  // own 01-04-01-00.
  EXPECT_EQ(viewCentreCalls.menuCodes, (std::vector<std::string>{"01-04-01-00", "01-01-01-00"}));
  // no view is still an answered entry; no buffer is not
  viewCentreCalls.answer = host::kNoView;
  MenuParamBuffer again("a=1");
  EXPECT_TRUE(ShowFrmView(0, 1, &again.data));
  // Still the two forms from before: the third call answered true without showing one.
  EXPECT_EQ(shown.size(), 2u);
  char* nullBuffer = nullptr;
  EXPECT_FALSE(ShowFrmView(0, 1, &nullBuffer));
}

}  // namespace
}  // namespace pellidor
