#include "host/home_page_stand_in.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sys_param.h"
#include "host_test_support.h"
#include "rtl/encoding.h"
#include "win/message_queue.h"
#include "win/window.h"

namespace host {
namespace {

class HomePageStandInTest : public ::testing::Test {
protected:
  // The value is read anew at each call, and 0 means that no handle is published. The shared
  // values hold a signed 32-bit integer, hence the casts around window handles in the tests.
  int32_t PublishedHandle() {
    rtl::ComPtr<ISharedValues> shared;
    params_->GetSharedValues(shared);
    return shared->GetInt("homepage_handle", 0);
  }

  testing::HostFolder folder_;
  // Built from the configuration of folder_, so it must stay declared after it.
  rtl::ComPtr<SysParamService> params_ = rtl::MakeCom<SysParamService>(folder_.Config());
};

TEST_F(HomePageStandInTest, PublishesItsHandleWhileItLives) {
  {
    HomePageStandIn homePage(*params_);
    ASSERT_NE(homePage.Handle(), 0u);
    EXPECT_EQ(PublishedHandle(), static_cast<int32_t>(homePage.Handle()));
    EXPECT_TRUE(win::IsWindow(homePage.Handle()));
  }
  EXPECT_EQ(PublishedHandle(), 0);
}

TEST_F(HomePageStandInTest, KeepsTheTextsOfBothListsInOrderAndIgnoresOtherMessages) {
  std::vector<HomePageItem> heard;
  HomePageStandIn homePage(*params_, [&](const HomePageItem& item) { heard.push_back(item); });
  const std::string todo = R"({"funccode": "M7300-01-04-01-00","funcparam": "sbtype=1","message": "","action": "delete"})";
  const std::string reminder = R"({"funccode": "x","funcparam": "","message": "请及时申报","action": "add"})";
  const std::string todoGbk = rtl::Utf8ToGbk(todo);
  const std::string reminderGbk = rtl::Utf8ToGbk(reminder);
  const std::string otherGbk = rtl::Utf8ToGbk("ignored");
  const auto hwnd = static_cast<win::HWND>(PublishedHandle());
  // SendMessage returns only after the window has handled the message, so the GBK buffer needs to
  // live no longer than the call.
  win::SendMessage(hwnd, 0x8512, 0, reinterpret_cast<win::LPARAM>(reminderGbk.c_str()));
  // Sent between the two list messages, 0x8514 must leave no trace: two entries are expected
  // below, not three.
  win::SendMessage(hwnd, 0x8514, 0, reinterpret_cast<win::LPARAM>(otherGbk.c_str()));
  win::SendMessage(hwnd, 0x8511, 0, reinterpret_cast<win::LPARAM>(todoGbk.c_str()));

  ASSERT_EQ(homePage.Received().size(), 2u);
  EXPECT_EQ(homePage.Received()[0].message, 0x8512u);
  EXPECT_EQ(homePage.Received()[0].text, reminder);
  EXPECT_EQ(homePage.Received()[1].message, 0x8511u);
  EXPECT_EQ(homePage.Received()[1].text, todo);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].text, todo);
  homePage.Clear();
  EXPECT_TRUE(homePage.Received().empty());
  // The request to work out the functions again carries no text.
  win::PostMessage(hwnd, 0x8513, 0, 0);
  // PostMessage only queues the message, so nothing is recorded until this loop dispatches it.
  win::MSG msg;
  while (win::PeekMessage(&msg, 0, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&msg);
  ASSERT_EQ(homePage.Received().size(), 1u);
  EXPECT_EQ(homePage.Received()[0].message, 0x8513u);
  EXPECT_EQ(homePage.Received()[0].text, "");
}

TEST_F(HomePageStandInTest, LeavesAHandleThatAnotherHomePagePublished) {
  {
    HomePageStandIn homePage(*params_);
    rtl::ComPtr<ISharedValues> shared;
    params_->GetSharedValues(shared);
    shared->SetInt("homepage_handle", 4242);
  }
  EXPECT_EQ(PublishedHandle(), 4242);
}

}  // namespace
}  // namespace host
