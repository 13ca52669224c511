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

std::string CheckedHost(const std::string& url) {
  // libcurl would read "https:///x" as the host x.
  size_t separator = url.find("://");
  if (separator == std::string::npos) Invalid("No scheme.");
  if (separator + 3 >= url.size() || url[separator + 3] == '/') Invalid("No host name.");
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
  if (code != CURLUE_OK) Invalid(curl_url_strerror(code));
  std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
  if (strcasecmp(scheme.c_str(), "http") != 0 && strcasecmp(scheme.c_str(), "https") != 0) {
    Invalid("Unsupported protocol.");
  }
  std::string host = Part(parsed.get(), CURLUPART_HOST);
  if (host.empty()) Invalid("No host name.");
  std::string port = Part(parsed.get(), CURLUPART_PORT);
  return port.empty() ? host : host + ":" + port;
}

}  // namespace brannoch
