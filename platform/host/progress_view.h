#pragma once
// The host's one progress window, headless: it keeps the state a person would see (caption, title,
// bar range and position, counter, visibility), which tests and the demo read through State().

#include <cstdint>
#include <mutex>
#include <string>

#include "host/progress_view_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

struct ProgressState {
  std::string caption;
  std::string title;
  std::string hint;
  int32_t min = 0;
  int32_t max = 100;
  int32_t position = 0;
  int32_t step = 1;
  int32_t counter = 0;
  int32_t total = 0;
  bool counterVisible = false;
  bool visible = false;
  bool marquee = false;
  bool canCancel = false;
  bool cancelRequested = false;
  int32_t showCount = 0;
  uint64_t shownAtTick = 0;
  int32_t updateDepth = 0;
  int32_t repaints = 0;  // repaints of the visible window so far
  // The running phase: its part of the 0 to 100 scale and its own count (0 until SetMax).
  bool inPhase = false;
  int32_t phaseFrom = 0;
  int32_t phaseTo = 0;
  int32_t phaseMax = 0;
};

class ProgressWindow : public rtl::InterfacedObject<IProgressView> {
public:
  ProgressState State() const;

  int32_t GetMax() override;
  void GetCaption(std::string& caption) override;
  int32_t GetMin() override;
  int32_t GetStep() override;
  int32_t GetCounter() override;
  int32_t GetVisible() override;
  int32_t GetPercent() override;
  int32_t GetPosition() override;
  int32_t GetTotal() override;
  int32_t GetCancelRequested() override;
  void GetTitle(std::string& title) override;
  void GetCounterText(std::string& text) override;
  void GetHint(std::string& hint) override;
  int32_t GetMarquee() override;
  int32_t GetCanCancel() override;
  int32_t GetShowCount() override;
  void ShowProgress(const std::string& caption, int32_t max, const std::string& title) override;
  void SetMax(int32_t max) override;
  void SetMin(int32_t min) override;
  void SetStep(int32_t step) override;
  void StepIt() override;
  void SetPosition(int32_t position) override;
  void SetCounter(int32_t counter) override;
  void SetTotal(int32_t total) override;
  void SetTitle(const std::string& title) override;
  void SetCounterVisible(bool visible) override;
  void SetHint(const std::string& hint) override;
  void SetMarquee(bool marquee) override;
  void SetCanCancel(bool canCancel) override;
  void RequestCancel() override;
  void Show() override;
  void SetCaption(const std::string& caption) override;
  void CloseProgress() override;
  int32_t GetElapsedMs() override;
  void Hide() override;
  void Reset() override;
  void BeginUpdate() override;
  void EndUpdate() override;
  void BeginPhase(int32_t from, int32_t to) override;
  void EndPhase() override;

private:
  template <class Change>
  void Update(Change change);
  template <class Reader>
  auto Read(Reader read);
  void ShowLocked();

  mutable std::mutex mutex_;
  ProgressState state_;
};

}  // namespace host
