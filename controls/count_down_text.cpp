#include "controls/count_down_text.h"

#include <exception>

#include "rtl/format.h"
#include "rtl/strings.h"

namespace controls {

CountDownText::CountDownText(std::string format, int seconds)
    : format_(std::move(format)), seconds_(seconds), numberStart_(rtl::Pos("%d", format_) - 1) {}

bool CountDownText::Tick() {
  // Seconds at or below 0 close at once rather than counting down forever.
  if (seconds_ <= 0) return false;
  try {
    text_ = rtl::Format(format_, {seconds_});
  } catch (const std::exception&) {
    // A format that does not take one number is shown as written.
    text_ = format_;
  }
  numberLength_ = static_cast<int>(std::to_string(seconds_).size());
  --seconds_;
  return true;
}

}  // namespace controls
