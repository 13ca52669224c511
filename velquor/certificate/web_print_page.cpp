/*
 * Holds the text rules between the program and the certificate printing page. Each function works
 * from its arguments alone, so calls need no order. Echoed texts are cut at character borders, and
 * the JSON texts are dumped with a handler that replaces malformed UTF-8, where the library's
 * default would throw.
 */
#include "velquor/certificate/web_print_page.h"

#include <nlohmann/json.hpp>

#include "rtl/strings.h"
#include "rtl/utf8.h"

namespace velquor {

namespace {

constexpr size_t kEchoLimit = 1024;  // bytes
constexpr size_t kTitleLimit = 200;  // characters

// The first bytes of text up to limit, never splitting a character.
std::string CutBytes(const std::string& text, size_t limit) {
  size_t end = 0;
  // A character is taken whole or not at all: with a limit of 1024, a text of three-byte
  // characters keeps 341 of them, 1023 bytes.
  while (end < text.size()) {
    const size_t next = end + rtl::Utf8CharLength(text, end);
    if (next > limit) break;
    end = next;
  }
  return text.substr(0, end);
}

// C0 and C1 control characters and DEL.
bool IsControlCharacter(long code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

bool IsPortText(const std::string& text) {
  if (text.empty() || text.size() > 5) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  // At most five digits get here, so the conversion cannot overflow; "70000" passes the digit test
  // and fails the range.
  const int port = std::stoi(text);
  return port > 0 && port <= 65535;
}

}  // namespace

std::string WebPrintBrowserConfig(const std::string& productKey) {
  // The ordered type keeps members as they are added; the plain one would sort them by key.
  nlohmann::ordered_json config;
  config["IndexPage"] = "about:blank;";
  config["TaskBarIcoMode"] = "2";
  config["AppICON"] = "$(AppDir)\\image\\jwApp.ico";
  config["AppTitle"] = "Cressida";
  config["ProductKey"] = productKey;
  config["Core"] = "CEF";
  config["form"] = {{"form_width", 1010}, {"form_height", 720}, {"OpenMode", "3"}};
  config["browser"] = {{"locale", "zh-CN"}, {"switchhttps", false}, {"autoClearBuffer", 0}};
  return config.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string HttpsOrigin(const std::string& url) {
  const std::string scheme = "https://";
  if (url.size() <= scheme.size() || !rtl::SameText(url.substr(0, scheme.size()), scheme)) return "";
  // The authority ends at the first "/", "?" or "#", or at the end of the text.
  const size_t end = url.find_first_of("/?#", scheme.size());
  const std::string authority = url.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
  if (authority.empty() || authority.find_first_of("@\\ ") != std::string::npos) return "";
  std::string host = authority;
  std::string port = "443";
  if (const size_t colon = authority.rfind(':'); colon != std::string::npos && authority.find(']') == std::string::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (!IsPortText(port)) return "";
    port = std::to_string(std::stoi(port));
  }
  // An authority such as ":443" has a port but no host.
  if (host.empty()) return "";
  return scheme + rtl::LowerCase(host) + ":" + port;
}

std::string AsyncCallAnswer(const std::string& now, const std::vector<std::string>& arguments) {
  std::string joined;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) joined += ",";
    joined += arguments[i];
    // Once past the limit further arguments could not show, so joining stops; CutBytes makes the
    // exact cut.
    if (joined.size() > kEchoLimit) break;
  }
  return "收到异步请求" + now + "参数：[" + CutBytes(joined, kEchoLimit) + "]";
}

std::string PageTitle(const std::string& text) {
  std::string title;
  size_t characters = 0;
  for (size_t at = 0; at < text.size() && characters < kTitleLimit;) {
    const size_t start = at;
    // A successful decode moves the position past the character, and start marks where its
    // original bytes begin.
    const long code = rtl::DecodeUtf8(text, at);
    if (code < 0) {  // a malformed byte is dropped
      ++at;
      continue;
    }
    // Dropped characters do not count towards the 200.
    if (IsControlCharacter(code)) continue;
    title.append(text, start, at - start);
    ++characters;
  }
  return title;
}

std::string UserInfoJson(const std::string& djxh, const std::string& nsrsbh, const std::string& dwMc,
                         const std::string& token) {
  // This JSON type sorts its keys, so the order written here does not decide the order in the
  // text.
  const nlohmann::json info = {{"djxh", djxh}, {"nsrsbh", nsrsbh}, {"dwMc", dwMc}, {"token", token}};
  return info.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string UnknownFunctionText(const std::string& name) {
  return "Function Name [" + CutBytes(name, kEchoLimit) + "] Not Exists! ";
}

}  // namespace velquor
