#pragma once
// A request of the stand-in browser: the event's arguments, the page's title and address when it was
// raised, and the two identifiers.

#include <vector>

#include "host/zolvane/mutiproc_cef_intf.h"
#include "rtl/interfaced_object.h"

namespace zolvane {

class CefRequest : public rtl::InterfacedObject<ICefRequest> {
public:
  CefRequest(std::vector<std::string> arguments, std::string title, std::string url, int64_t browserId,
             int64_t requestId);

  int32_t ArgumentCount() override;
  std::string Argument(int32_t index) override;
  std::string Property(const std::string& name) override;
  int64_t BrowserId() override { return browserId_; }
  int64_t RequestId() override { return requestId_; }
  void SetReturnText(const std::string& text) override { returnText_ = text; }
  std::string ReturnText() override { return returnText_; }

private:
  std::vector<std::string> arguments_;
  std::string title_;
  std::string url_;
  int64_t browserId_;
  int64_t requestId_;
  std::string returnText_;
};

}  // namespace zolvane
