#pragma once
// What the client sends: the standard header fields, the custom headers in their order, the credentials
// of basic authentication and the range asked for. Method, URL and Host are set by each request.

#include <cstdint>
#include <string>

#include "brannoch/http/header_list.h"

namespace brannoch {

class TIdHTTPRequest {
public:
  std::string Method = "GET";
  std::string URL;
  std::string Host;  // host[:port] of the URL of the last request
  std::string Accept = "text/html, */*";
  std::string AcceptCharSet;
  std::string AcceptEncoding;
  std::string AcceptLanguage;
  std::string CacheControl;
  std::string Connection = "keep-alive";
  std::string ContentType;
  std::string Referer;
  std::string UserAgent = "Mozilla/3.0 (compatible; Indy Library)";  // the original client's own
  // Bytes asked for: "bytes=Start-End"; End below Start (the default -1) asks for the rest; Start below 0
  // asks for the whole entity.
  int64_t ContentRangeStart = -1;
  int64_t ContentRangeEnd = -1;
  // Basic authentication is sent with the first request when on and Username is not empty.
  bool BasicAuthentication = false;
  std::string Username;
  std::string Password;
  // Sent after the standard fields, in this order.
  TIdHeaderList CustomHeaders;

  // The Range header's value, empty when no range is asked for.
  std::string RangeText() const;
};

}  // namespace brannoch
