/*
 * Turns the head of an answer into fields. BeginAnswer must come first, since it clears
 * everything; AddHeaderLine then stores each line in RawHeaders and copies the known ones into
 * their fields, where unreadable numbers and dates fall back to a default.
 */
#include "brannoch/http/http_response.h"

#include <curl/curl.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "rtl/exception.h"
#include "rtl/unix_time.h"

namespace brannoch {

namespace {

// 0 for a date that does not read, or lies past the dates a TDateTime holds (a server's "Date" of the
// year 202202): an answer's head never ends the request.
rtl::TDateTime HttpDate(const std::string& text) {
  time_t seconds = curl_getdate(text.c_str(), nullptr);
  // curl_getdate gives -1 for text it cannot read; the upper bound keeps the multiplication by
  // 1000 from overflowing.
  if (seconds < 0 || seconds > std::numeric_limits<int64_t>::max() / 1000) return 0;
  try {
    return rtl::UnixMsToDateTime(static_cast<int64_t>(seconds) * 1000);
  } catch (const rtl::EConvertError&) {
    return 0;
  }
}

int64_t Number(const std::string& text, int64_t fallback) {
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  // No digits or a negative number give the fallback; "12abc" gives 12.
  return end == text.c_str() || value < 0 ? fallback : value;
}

void ReadContentRange(const std::string& text, TIdHTTPResponse& response) {
  long long start = 0, end = 0, length = -1;
  if (std::sscanf(text.c_str(), "bytes %lld-%lld/%lld", &start, &end, &length) >= 2) {
    response.ContentRangeStart = start;
    response.ContentRangeEnd = end;
    response.ContentRangeInstanceLength = length;
  }
}

}  // namespace

void TIdHTTPResponse::BeginAnswer(const std::string& statusLine) {
  Clear();
  ResponseText = statusLine;
  size_t space = statusLine.find(' ');
  // Reading stops after the digits, so "HTTP/1.1 404 Not Found" gives 404; a line without a space
  // gives 0.
  ResponseCode = space == std::string::npos ? 0 : std::atoi(statusLine.c_str() + space + 1);
}

void TIdHTTPResponse::AddHeaderLine(const std::string& line) {
  RawHeaders.Add(line);
  const std::string& name = RawHeaders.Name(RawHeaders.Count() - 1);
  const std::string& value = RawHeaders.Value(RawHeaders.Count() - 1);
  auto is = [&](const char* field) { return strcasecmp(name.c_str(), field) == 0; };
  // When a field is repeated the last one sets the member, while RawHeaders keeps them all.
  if (is("Content-Length")) ContentLength = Number(value, -1);
  else if (is("Content-Type")) ContentType = value;
  else if (is("Content-Encoding")) ContentEncoding = value;
  else if (is("Connection")) Connection = value;
  else if (is("Location")) Location = value;
  else if (is("Server")) Server = value;
  else if (is("Last-Modified")) LastModified = HttpDate(value);
  else if (is("Date")) Date = HttpDate(value);
  else if (is("Content-Range")) ReadContentRange(value, *this);
}

}  // namespace brannoch
