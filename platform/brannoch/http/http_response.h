#pragma once
// What the last answer said: status, raw header lines and the fields read from them. Cleared before each
// request; the body goes to the caller's stream.

#include <cstdint>
#include <string>

#include "brannoch/http/header_list.h"
#include "rtl/date_time.h"

namespace brannoch {

class TIdHTTPResponse {
public:
  int ResponseCode = 0;
  std::string ResponseText;  // the whole status line, "HTTP/1.1 404 Not Found"
  TIdHeaderList RawHeaders;
  int64_t ContentLength = -1;  // -1 when the answer gave none
  std::string ContentType;
  std::string ContentEncoding;
  std::string Connection;
  std::string Location;
  std::string Server;
  rtl::TDateTime LastModified = 0;  // UTC; 0 when absent or unreadable
  rtl::TDateTime Date = 0;
  // From "Content-Range: bytes start-end/length"; -1 when absent.
  int64_t ContentRangeStart = -1;
  int64_t ContentRangeEnd = -1;
  int64_t ContentRangeInstanceLength = -1;

  void Clear() { *this = TIdHTTPResponse(); }
  // Starts a new answer (the first of a redirect chain or a later one): status line, nothing else.
  void BeginAnswer(const std::string& statusLine);
  // Takes one raw header line ("Name: value", line break removed) and the fields it sets.
  void AddHeaderLine(const std::string& line);
};

}  // namespace brannoch
