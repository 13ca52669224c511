/*
 * Holds a snapshot of one page event, copied in at construction so that later navigation does not
 * change it, plus the return text a handler may set.
 */
#include "host/zolvane/cef_request.h"

#include "rtl/strings.h"

namespace zolvane {

CefRequest::CefRequest(std::vector<std::string> arguments, std::string title, std::string url, int64_t browserId,
                       int64_t requestId)
    : arguments_(std::move(arguments)),
      title_(std::move(title)),
      url_(std::move(url)),
      browserId_(browserId),
      requestId_(requestId) {}

int32_t CefRequest::ArgumentCount() { return static_cast<int32_t>(arguments_.size()); }

std::string CefRequest::Argument(int32_t index) {
  if (index < 0 || index >= ArgumentCount()) return "";
  return arguments_[static_cast<size_t>(index)];
}

std::string CefRequest::Property(const std::string& name) {
  // Names match without regard to case, so "url" and "Url" give the same address; unknown names
  // give an empty text.
  if (rtl::SameText(name, "Text")) return title_;
  return rtl::SameText(name, "Url") ? url_ : "";
}

}  // namespace zolvane
