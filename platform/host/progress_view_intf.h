#pragma once
// The host's progress window as the plug-ins drive it. Conventions of the host's interfaces: operations
// are declared in the order of their positions (the N-th declared is position N after the three of
// IInterface); texts are UTF-8; out texts are std::string&. Getters answer 32-bit integers (flags as
// 1 or 0), so that a do-nothing stand-in can answer 0 to all of them.

#include <cstdint>
#include <string>

#include "rtl/interface.h"

namespace host {

struct IProgressView : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{561CB6B8-48AF-45E4-8D55-826A5F8A4BF3}");

  virtual int32_t GetMax() = 0;                          // 1
  virtual void GetCaption(std::string& caption) = 0;     // 2  the line shown above the bar
  virtual int32_t GetMin() = 0;                          // 3
  virtual int32_t GetStep() = 0;                         // 4  what StepIt adds
  virtual int32_t GetCounter() = 0;                      // 5  index of the record being processed
  virtual int32_t GetVisible() = 0;                      // 6
  virtual int32_t GetPercent() = 0;                      // 7
  virtual int32_t GetPosition() = 0;                     // 8
  virtual int32_t GetTotal() = 0;                        // 9  number of records, shown beside the counter
  virtual int32_t GetCancelRequested() = 0;              // 10
  virtual void GetTitle(std::string& title) = 0;         // 11 the window title
  virtual void GetCounterText(std::string& text) = 0;    // 12 "counter/total" as shown
  virtual void GetHint(std::string& hint) = 0;           // 13 the small line under the bar
  virtual int32_t GetMarquee() = 0;                      // 14 the bar runs without positions
  virtual int32_t GetCanCancel() = 0;                    // 15 a cancel button is offered
  virtual int32_t GetShowCount() = 0;                    // 16 how often the window was shown
  // The transport's names: Start (17) and Close (33).
  virtual void ShowProgress(const std::string& caption, int32_t max, const std::string& title) = 0;  // 17
  virtual void SetMax(int32_t max) = 0;                  // 18
  virtual void SetMin(int32_t min) = 0;                  // 19
  virtual void SetStep(int32_t step) = 0;                // 20
  virtual void StepIt() = 0;                             // 21
  virtual void SetPosition(int32_t position) = 0;        // 22
  virtual void SetCounter(int32_t counter) = 0;          // 23
  virtual void SetTotal(int32_t total) = 0;              // 24
  virtual void SetTitle(const std::string& title) = 0;   // 25
  virtual void SetCounterVisible(bool visible) = 0;      // 26
  virtual void SetHint(const std::string& hint) = 0;     // 27
  virtual void SetMarquee(bool marquee) = 0;             // 28
  virtual void SetCanCancel(bool canCancel) = 0;         // 29
  virtual void RequestCancel() = 0;                      // 30 as the cancel button does
  virtual void Show() = 0;                               // 31
  virtual void SetCaption(const std::string& caption) = 0;  // 32
  virtual void CloseProgress() = 0;                      // 33
  virtual int32_t GetElapsedMs() = 0;                    // 34 since shown; -1 when not shown
  virtual void Hide() = 0;                               // 35 hides, keeping the state
  virtual void Reset() = 0;                              // 36 back to a new window's state
  virtual void BeginUpdate() = 0;                        // 37 repaints wait until EndUpdate
  virtual void EndUpdate() = 0;                          // 38
  // The next phase covers from..to of a 0 to 100 scale of the bar: while it runs, SetMax gives the phase's
  // own count and SetPosition a position within it. EndPhase puts the bar at the phase's end.
  virtual void BeginPhase(int32_t from, int32_t to) = 0;  // 39
  virtual void EndPhase() = 0;                            // 40
};

}  // namespace host
