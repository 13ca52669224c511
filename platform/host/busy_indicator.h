#pragma once
// The host's busy indicator, headless: it keeps what a person would see (shown or not, the text) and the
// texts it was shown with, in order ("" for a show without text), which tests and the demo read.

#include <mutex>
#include <string>
#include <vector>

#include "host/busy_indicator_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

struct BusyState {
  bool visible = false;
  std::string text;
  std::vector<std::string> shown;
};

class BusyIndicator : public rtl::InterfacedObject<IBusyIndicator> {
public:
  BusyState State() const;

  void Show() override;
  void ShowText(const std::string& text) override;
  void Hide() override;

private:
  mutable std::mutex mutex_;
  BusyState state_;
};

}  // namespace host
