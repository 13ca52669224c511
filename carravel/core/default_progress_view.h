#pragma once
// Progress for long service operations. A view may hand an operation the host's progress window or
// nothing; the operation then works against TDefaultProgressView, which accepts every call and shows
// nothing, so that it never has to test for a missing window.

#include <cstdint>
#include <string>

#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interfaced_object.h"

namespace carravel {

// Getters answer 0 (GetElapsedMs -1: never shown) and empty texts; everything else does nothing.
class TDefaultProgressView : public rtl::InterfacedObject<host::IProgressView> {
public:
  int32_t GetMax() override { return 0; }
  void GetCaption(std::string& caption) override { caption.clear(); }
  int32_t GetMin() override { return 0; }
  int32_t GetStep() override { return 0; }
  int32_t GetCounter() override { return 0; }
  int32_t GetVisible() override { return 0; }
  int32_t GetPercent() override { return 0; }
  int32_t GetPosition() override { return 0; }
  int32_t GetTotal() override { return 0; }
  int32_t GetCancelRequested() override { return 0; }
  void GetTitle(std::string& title) override { title.clear(); }
  void GetCounterText(std::string& text) override { text.clear(); }
  void GetHint(std::string& hint) override { hint.clear(); }
  int32_t GetMarquee() override { return 0; }
  int32_t GetCanCancel() override { return 0; }
  int32_t GetShowCount() override { return 0; }
  void ShowProgress(const std::string&, int32_t, const std::string&) override {}
  void SetMax(int32_t) override {}
  void SetMin(int32_t) override {}
  void SetStep(int32_t) override {}
  void StepIt() override {}
  void SetPosition(int32_t) override {}
  void SetCounter(int32_t) override {}
  void SetTotal(int32_t) override {}
  void SetTitle(const std::string&) override {}
  void SetCounterVisible(bool) override {}
  void SetHint(const std::string&) override {}
  void SetMarquee(bool) override {}
  void SetCanCancel(bool) override {}
  void RequestCancel() override {}
  void Show() override {}
  void SetCaption(const std::string&) override {}
  void CloseProgress() override {}
  int32_t GetElapsedMs() override { return -1; }
  void Hide() override {}
  void Reset() override {}
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void BeginPhase(int32_t, int32_t) override {}
  void EndPhase() override {}
};

// The caller's progress object, or a new TDefaultProgressView when it passed none.
rtl::ComPtr<host::IProgressView> ProgressOrDefault(host::IProgressView* progress);

// Moves the bar by step from where it stands and lets the window repaint; nothing for no progress.
void StepProgress(host::IProgressView* progress, int32_t step);

}  // namespace carravel
