#pragma once
// The refund status of the stored applications of a payer kind and kind, asked from the gateway and
// stored: at most 60 fetches 2000 ms apart, then, with UI, the question whether to keep waiting. With
// UI the splash covers the wait and a failure is told; silently nothing is shown or asked.

#include <cstdint>
#include <string>

namespace vcl {
class TControl;
}

namespace velquor {

inline constexpr int kRefundStatusPolls = 60;
inline constexpr int kRefundStatusPollPauseMs = 2000;

struct RefundStatusScope {
  std::string djxh;
  std::string jfrlxDm;
  int32_t tflx = 0;
};

// True when an answer was stored. view is disabled meanwhile (may be null).
bool RefreshRefundStatus(const RefundStatusScope& scope, bool withUi, vcl::TControl* view);

}  // namespace velquor
