// A menu entry of the portal end to end: the host's parameter text reaches the view centre, which asks the
// business-views plug-in for the user-accounts view; the portal shows it in the host frame inside its
// wrapper form, and the host's buffer ends with the view id.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/main_frame.h"
#include "in_process_host.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/surface.h"
#include "vcl/testing/test_driver.h"

namespace {

using MenuEntryProc = bool (*)(intptr_t handle, intptr_t mode, char** argv);

class MenuEntryHostTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .plugins = {"libcarravel.so", "libvelquor.so", "libpellidor.so"}});
  }

  static MenuEntryProc Entry(const char* name) {
    return reinterpret_cast<MenuEntryProc>(host_->Application().Runtime().Plugins().FindExport(name));
  }
};

TEST_F(MenuEntryHostTest, TheUserAccountsViewOpensInsideTheWrapperFormAndTheBufferEndsWithTheViewId) {
  MenuEntryProc showMainframe = Entry("showMainframe");
  ASSERT_NE(showMainframe, nullptr) << host_->PluginStatuses();
  // The host's buffer: its text and 256 bytes of room.
  const std::string params = "funccode=M7300-01-21-01-00";
  std::vector<char> buffer(params.size() + 1 + 256, '\0');
  params.copy(buffer.data(), params.size());
  char* argv = buffer.data();
  ASSERT_TRUE(showMainframe(0, 1, &argv));
  EXPECT_EQ(std::string(buffer.data()), "funccode=M7300-01-21-01-00;VIEW_ID=MIREX");
  vcl::driver::TestDriver driver;
  driver.WaitUntil([] { return false; }, 3000);  // the view loads its list after it is shown

  host::TMainFrame& frame = host_->Application().MainFrame();
  host::TViewHost* front = frame.FrontView();
  ASSERT_NE(front, nullptr);
  ASSERT_NE(front->Form(), nullptr);
  EXPECT_EQ(front->Form()->ClassName(), "Tfrm_DKDJWarpedCustom");
  EXPECT_EQ(front->Form()->Caption(), "用户管理");  // the frame's title names the view
  const vcl::Surface picture = vcl::RenderToSurface(frame);
  picture.SavePng(std::string(M7_BIN_DIR) + "/menu_entry_users.png");
  // The view fills the wrapper: the demo's three users stand in the name column below its title.
  int ink = 0;
  for (int y = 150; y < 260; ++y) {
    for (int x = 105; x < 245; ++x) ink += picture.Pixel(x, y) != vcl::clWhite ? 1 : 0;
  }
  EXPECT_GT(ink, 0);
}

TEST_F(MenuEntryHostTest, ACodeNoViewServesOpensNothing) {
  MenuEntryProc showYgcbxx = Entry("showYgcbxx");
  ASSERT_NE(showYgcbxx, nullptr);
  const size_t views = host_->Application().MainFrame().Views().size();
  std::string params = "funccode=M7300-99-99-99-99";
  params.resize(params.size() + 1 + 256, '\0');
  char* argv = params.data();
  EXPECT_FALSE(showYgcbxx(0, 1, &argv));
  EXPECT_EQ(host_->Application().MainFrame().Views().size(), views);
}

}  // namespace
