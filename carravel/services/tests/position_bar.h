#pragma once
// A progress object for service tests that keeps only its position, so a test sees how far an operation
// moved the bar.

#include <cstdint>

#include "carravel/core/default_progress_view.h"

namespace carravel::testing {

class PositionBar : public TDefaultProgressView {
public:
  int32_t GetPosition() override { return position; }
  void SetPosition(int32_t value) override { position = value; }
  int32_t position = 0;
};

}  // namespace carravel::testing
