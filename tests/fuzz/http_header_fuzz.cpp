// Bytes as the head of an HTTP answer, line by line: the status line, then header lines, read into the
// answer's fields (lengths, ranges, dates) as the HTTP engine reads them; each value also as the date the
// download road reads from Last-Modified.

#include <cstdint>
#include <string>
#include <string_view>

#include "brannoch/http/http_response.h"
#include "carravel/core/common_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view head(reinterpret_cast<const char*>(data), size);
  brannoch::TIdHTTPResponse response;
  size_t start = 0;
  for (bool first = true; start <= head.size(); first = false) {
    size_t end = head.find('\n', start);
    if (end == std::string_view::npos) end = head.size();
    std::string line(head.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      response.BeginAnswer(line);
    } else {
      response.AddHeaderLine(line);
      const size_t colon = line.find(':');
      if (colon != std::string::npos) (void)carravel::TCommonUtils::ParseHttpDate(line.substr(colon + 1));
    }
    start = end + 1;
  }
  return 0;
}
