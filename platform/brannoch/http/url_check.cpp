/*
 * Rewrites and checks URLs before a request uses them. WithPlainHost works on the text alone and
 * takes brackets off a host that holds no colon; CheckedHost lets libcurl parse the URL and
 * returns the host and port. A bracketed name has to pass through WithPlainHost first, since
 * brackets mark an IPv6 literal for the parser.
 */
#include "brannoch/http/url_check.h"

#include <curl/curl.h>
#include <strings.h>

#include <memory>

#include "brannoch/http/id_exceptions.h"

namespace brannoch {

namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
  void operator()(char* text) const { curl_free(text); }
};

std::string Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::unique_ptr<char, TextDeleter> owned(text);
  return text;
}

[[noreturn]] void Invalid(const std::string& reason) { throw EIdException("Invalid URL. " + reason); }

}  // namespace

std::string WithPlainHost(const std::string& url) {
  size_t separator = url.find("://");
  if (separator == std::string::npos) return url;
  size_t authority = separator + 3;
  size_t authorityEnd = url.find_first_of("/?#", authority);
  if (authorityEnd == std::string::npos) authorityEnd = url.size();
  size_t userEnd = url.rfind('@', authorityEnd);
  size_t open = userEnd != std::string::npos && userEnd >= authority ? userEnd + 1 : authority;
  if (open >= authorityEnd || url[open] != '[') return url;
  size_t close = url.find(']', open);
  if (close == std::string::npos || close > authorityEnd) return url;
  std::string inside = url.substr(open + 1, close - open - 1);
  // An IPv6 literal always holds a colon; a name or an IPv4 address never does.
  if (inside.empty() || inside.find(':') != std::string::npos) return url;
  return url.substr(0, open) + inside + url.substr(close + 1);
}

std::string CheckedHost(const std::string& url) {
  // libcurl would read "https:///x" as the host x.
  size_t separator = url.find("://");
  if (separator == std::string::npos) Invalid("No scheme.");
  if (separator + 3 >= url.size() || url[separator + 3] == '/') Invalid("No host name.");
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
  if (code != CURLUE_OK) Invalid(curl_url_strerror(code));
  std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
  // libcurl also parses schemes such as ftp, so a successful parse does not yet mean http or
  // https.
  if (strcasecmp(scheme.c_str(), "http") != 0 && strcasecmp(scheme.c_str(), "https") != 0) {
    Invalid("Unsupported protocol.");
  }
  std::string host = Part(parsed.get(), CURLUPART_HOST);
  if (host.empty()) Invalid("No host name.");
  std::string port = Part(parsed.get(), CURLUPART_PORT);
  // The port is empty unless the URL spells it out, because no flag asks libcurl for the scheme's
  // default.
  return port.empty() ? host : host + ":" + port;
}

}  // namespace brannoch
