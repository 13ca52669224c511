/*
 * Builds the Range value: 100 and 199 give "bytes=100-199", while 100 and -1 give "bytes=100-".
 */
#include "brannoch/http/http_request.h"

namespace brannoch {

std::string TIdHTTPRequest::RangeText() const {
  if (ContentRangeStart < 0) return {};
  std::string text = "bytes=" + std::to_string(ContentRangeStart) + "-";
  if (ContentRangeEnd >= ContentRangeStart) text += std::to_string(ContentRangeEnd);
  return text;
}

}  // namespace brannoch
