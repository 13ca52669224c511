// The notice window: its page from the notice's Base64 content, the title, the temporary file removed
// when the window closes, contents that do not decode, and Esc closing it.

#include "velquor/widgets/msg_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "rtl/base64.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/view_services.h"
#include "win/messages.h"

namespace velquor {
namespace {

class MsgInfoTest : public ::testing::Test {
protected:
  struct Seen {
    std::string title, body, url, border;
    unsigned mode = 0;
    bool fileThere = false;
  };
  // Shows the notice and reads the window while it is open, then closes it.
  Seen Show(const std::string& content) {
    Seen seen;
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& window = dynamic_cast<TfrmMsgInfo&>(form);
      seen.title = window.lblSysTitle->Caption();
      seen.url = window.wb1->LocationURL();
      if (auto* document = window.wb1->Document()) {
        seen.body = document->Body().InnerHTML();
        seen.border = document->Body().Style().Border();
      }
      file = std::string(seen.url).substr(std::string("file://").size());
      struct stat info {};
      seen.fileThere = ::stat(file.c_str(), &info) == 0;
      seen.mode = info.st_mode & 0777;
      window.sbtn_CloseClick(nullptr);
    });
    common::TTzggEntity notice;
    notice.bt = "关于社保费申报的通知";
    notice.nr = content;
    showMsgInfo(notice);
    return seen;
  }

  testing::ViewServices services;
  vcl::driver::TestDriver driver;
  std::string file;
};

TEST_F(MsgInfoTest, ShowsTheTitleAndPageAndRemovesItsUserOnlyFileOnClose) {
  Seen seen = Show(rtl::Base64Encode("<html><body><p>缴费期限延长至月底</p></body></html>"));
  EXPECT_EQ(seen.title, "关于社保费申报的通知");
  EXPECT_EQ(seen.body, "<p>缴费期限延长至月底</p>");
  EXPECT_EQ(seen.border, "none");
  EXPECT_TRUE(seen.fileThere);
  EXPECT_EQ(seen.mode, 0600u);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(MsgInfoTest, ContentThatDoesNotDecodeStillOpensTheWindow) {
  Seen empty = Show("");
  EXPECT_EQ(empty.title, "关于社保费申报的通知");
  EXPECT_EQ(empty.body, "");
  Seen notBase64 = Show("不是Base64");
  EXPECT_EQ(notBase64.body, "");
  Seen notUtf8 = Show(rtl::Base64Encode("<p>\xB9\xAB\xB8\xE6</p>"));  // GBK bytes
  EXPECT_NE(notUtf8.body.find("\xEF\xBF\xBD"), std::string::npos) << notUtf8.body;
  EXPECT_EQ(driver.PendingModalAnswers(), 0u);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Esc closes the notice as its × does, wherever the focus is (the page takes no keys).
TEST_F(MsgInfoTest, EscClosesTheNotice) {
  bool closed = false;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    vcl::InputDispatcher().Key(form, win::VK_ESCAPE);
    closed = form.ModalResult() != vcl::mrNone;
    if (!closed) form.SetModalResult(vcl::mrAbort);
  });
  common::TTzggEntity notice;
  notice.bt = "关于社保费申报的通知";
  showMsgInfo(notice);
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace velquor
