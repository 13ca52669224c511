#pragma once
// A progress object that records what it is shown, where it stands and how often it was closed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "carravel/core/default_progress_view.h"

namespace carravel::testing {

class RecordingProgress : public TDefaultProgressView {
public:
  void ShowProgress(const std::string& text, int32_t max, const std::string& caption) override {
    shown.push_back(text + "|" + std::to_string(max) + "|" + caption);
  }
  int32_t GetPosition() override { return position; }
  void SetPosition(int32_t value) override { position = value; }
  void CloseProgress() override {
    ++closed;
    if (onClose) onClose();
  }

  std::vector<std::string> shown;
  int32_t position = 0;
  int closed = 0;
  std::function<void()> onClose;  // runs at each close
};

}  // namespace carravel::testing
