// The certificate printing page's rules: its browser configuration byte for byte, the origin of an
// address, and the texts answered to the page's calls, cut where they echo the page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velquor/certificate/web_print_page.h"

namespace velquor {
namespace {

TEST(WebPrintPageTest, TheBrowserConfigurationKeepsItsOrderAndOpensNoDebuggingPort) {
  // The comparison is on text, so member order and spacing count, which comparing parsed JSON
  // would not notice. In the raw strings a backslash is literal: the icon path shows its
  // JSON-escaped form, and the quote in the key comes out escaped.
  EXPECT_EQ(WebPrintBrowserConfig("K-1\"x"),
            R"({"IndexPage":"about:blank;","TaskBarIcoMode":"2","AppICON":"$(AppDir)\\image\\jwApp.ico",)"
            R"("AppTitle":"Cressida","ProductKey":"K-1\"x","Core":"CEF",)"
            R"("form":{"form_width":1010,"form_height":720,"OpenMode":"3"},)"
            R"("browser":{"locale":"zh-CN","switchhttps":false,"autoClearBuffer":0}})");
}

TEST(WebPrintPageTest, OnlyAnHttpsAddressWithAHostHasAnOrigin) {
  // An accepted address gives scheme, lower-case host and an explicit port, so the same origin
  // written differently compares equal: no port and ":0443" both become ":443". An empty result
  // means the address has no origin, as with another scheme, a missing host, a user part or a port
  // that is out of range or no number.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://wszm.example.gov.cn/print?x=1", "https://wszm.example.gov.cn:443"},
      {"HTTPS://WSZM.Example.gov.cn:8443", "https://wszm.example.gov.cn:8443"},
      {"https://wszm.example.gov.cn:0443/a", "https://wszm.example.gov.cn:443"},
      {"https://wszm.example.gov.cn#top", "https://wszm.example.gov.cn:443"},
      {"http://wszm.example.gov.cn/print", ""},
      {"", ""},
      {"file:///etc/passwd", ""},
      {"https://", ""},
      {"https:///path", ""},
      {"https://user@wszm.example.gov.cn/", ""},
      {"https://wszm.example.gov.cn:99999/", ""},
      {"https://wszm.example.gov.cn:x/", ""},
      {"https://evil.example\\@wszm.example.gov.cn/", ""},
      {"javascript:alert(1)", ""}};
  for (const auto& [address, origin] : cases) EXPECT_EQ(HttpsOrigin(address), origin) << address;
}

TEST(WebPrintPageTest, TheAsynchronousAnswerEchoesTheArgumentsCutTo1KiB) {
  const std::string now = "2026-12-16 09:30:00";
  EXPECT_EQ(AsyncCallAnswer(now, {"a", "b"}), "收到异步请求2026-12-16 09:30:00参数：[a,b]");
  EXPECT_EQ(AsyncCallAnswer(now, {}), "收到异步请求2026-12-16 09:30:00参数：[]");
  // 1023 bytes of "x" and a three-byte character that would cross the limit: the character goes.
  const std::string answer = AsyncCallAnswer(now, {std::string(1023, 'x') + "税", std::string(5000, 'y')});
  // The limit of 1024 bytes applies to the joined arguments, not to the fixed text around them.
  // The three bytes of 税 would make 1026, so the cut goes back to 1023 and leaves no broken UTF-8;
  // the comma and the second argument lie beyond it.
  EXPECT_EQ(answer, "收到异步请求2026-12-16 09:30:00参数：[" + std::string(1023, 'x') + "]");
  EXPECT_EQ(UnknownFunctionText("foo"), "Function Name [foo] Not Exists! ");
  // Only the echoed name is cut, from 2000 bytes to 1024; the sentence around it stays whole.
  EXPECT_EQ(UnknownFunctionText(std::string(2000, 'n')), "Function Name [" + std::string(1024, 'n') + "] Not Exists! ");
}

TEST(WebPrintPageTest, TheTitleLosesControlCharactersAndStopsAt200Characters) {
  // The bytes C2 85 are the UTF-8 form of the control character U+0085, so controls above ASCII
  // are removed along with line breaks and 7F.
  EXPECT_EQ(PageTitle("完税\r\n证明\x7f打印\xc2\x85页\x01"), "完税证明打印页");
  // The literal is split because a hexadecimal escape takes every hex digit that follows, and the
  // "b" would become part of it.
  EXPECT_EQ(PageTitle("a\xff" "b"), "ab") << "a malformed byte is dropped";
  std::string long_title;
  for (int i = 0; i < 300; ++i) long_title += "证";
  std::string expected;
  // 200 of these characters are 600 bytes, so this limit counts characters, unlike the byte limit
  // on the echoed arguments.
  for (int i = 0; i < 200; ++i) expected += "证";
  EXPECT_EQ(PageTitle(long_title), expected);
}

TEST(WebPrintPageTest, TheUserInfoIsCompactJsonWithItsTextsEscaped) {
  // The members come out in alphabetical order, so the third argument is written second. Quotes
  // are escaped, while angle brackets and Chinese text stay as they are.
  EXPECT_EQ(UserInfoJson("1011", "9144\"X", "深圳<云帆>", "tok"),
            R"({"djxh":"1011","dwMc":"深圳<云帆>","nsrsbh":"9144\"X","token":"tok"})");
}

}  // namespace
}  // namespace velquor
