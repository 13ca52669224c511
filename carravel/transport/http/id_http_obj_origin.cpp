/*
 * Reduces a URL to the server it names and strips the gateway's headers from a header list.
 * PrepareGatewayRequest records the origin of its URL, and DropForeignGatewayHeaders compares it
 * with the origin of a plain post. When the two differ, or none was recorded, the headers are
 * removed before the post goes out.
 */
#include "carravel/transport/http/id_http_obj_origin.h"

#include "brannoch/http/header_list.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr const char* kGatewayHeaderNames[] = {"Cookie",  "sequenceid", "Authorization", "Date",
                                               "djxh",    "nsrsbh",     "version",       "reqsource",
                                               "REQ-ENCRYPTION", "REQ-ZIP", "swjgdm",   "mac",
                                               "ip",      "bsryxx",     "token"};

}  // namespace

std::string UrlOrigin(std::string_view url) {
  const std::string text = rtl::LowerCase(rtl::Trim(url));
  const size_t schemeEnd = text.find("://");
  const std::string scheme = schemeEnd == std::string::npos ? "http" : text.substr(0, schemeEnd);
  std::string rest = schemeEnd == std::string::npos ? text : text.substr(schemeEnd + 3);
  // The path and query are cut off before the search for '@', so an '@' inside them is not taken
  // for the end of a user name.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  rest = rest.substr(rest.find('@') == std::string::npos ? 0 : rest.find('@') + 1);
  std::string host = rest;
  std::string port;
  if (!rest.empty() && rest.front() == '[') {
    const size_t close = rest.find(']');
    // "[::1]:8080" gives the host "::1" and the port "8080"; the colons inside the brackets are
    // not read as a port mark.
    host = rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (close != std::string::npos && close + 1 < rest.size() && rest[close + 1] == ':') port = rest.substr(close + 2);
  } else if (const size_t colon = rest.rfind(':'); colon != std::string::npos) {
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
  }
  if (port.empty()) port = scheme == "https" ? "443" : "80";
  return host + ":" + port;
}

void DropGatewayHeaders(brannoch::TIdHeaderList& headers) {
  for (const char* name : kGatewayHeaderNames) {
    // The name is looked up again after each delete because the indexes shift, and because a
    // header may stand in the list more than once.
    for (int index = headers.IndexOfName(name); index >= 0; index = headers.IndexOfName(name)) headers.Delete(index);
  }
}

}  // namespace carravel
