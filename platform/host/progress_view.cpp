/*
 * Keeps the state of a progress window and counts the repaints it would need, without drawing
 * anything. Setters pass a change to Update and getters a reader to Read, and both run it under
 * the one mutex, so calls from several threads do not mix. Between BeginPhase and EndPhase, SetMax
 * and SetPosition count in the phase's own units, which are mapped to a slice of the whole bar.
 * BeginUpdate and EndUpdate hold repaints back and nest.
 */
#include "host/progress_view.h"

#include <algorithm>

#include "rtl/clock.h"

namespace host {

namespace {

// std::clamp needs min <= max; ShowProgress, SetMax and SetMin keep the range that way.
int32_t Clamp(int32_t value, const ProgressState& state) { return std::clamp(value, state.min, state.max); }

// The bar position of a percentage of the whole scale.
int32_t AtPercent(int64_t percent, const ProgressState& state) {
  // Rounds down towards min: on a bar from 0 to 50, 33 percent is position 16.
  return Clamp(static_cast<int32_t>(state.min + percent * (state.max - state.min) / 100), state);
}

}  // namespace

// Applies a change under the lock; a visible window repaints unless an update is pending.
template <class Change>
void ProgressWindow::Update(Change change) {
  // The mutex is not recursive, so a change may touch only the state and ShowLocked, not the
  // public methods. Visibility is tested after the change: showing the window counts a repaint,
  // hiding it does not.
  std::lock_guard lock(mutex_);
  change(state_);
  if (state_.visible && state_.updateDepth == 0) ++state_.repaints;
}

// The plain auto return type makes the result a value, so a string is copied before the lock is
// released.
template <class Reader>
auto ProgressWindow::Read(Reader read) {
  std::lock_guard lock(mutex_);
  return read(state_);
}

ProgressState ProgressWindow::State() const {
  std::lock_guard lock(mutex_);
  return state_;
}

int32_t ProgressWindow::GetMax() { return Read([](const ProgressState& s) { return s.max; }); }
int32_t ProgressWindow::GetMin() { return Read([](const ProgressState& s) { return s.min; }); }
int32_t ProgressWindow::GetStep() { return Read([](const ProgressState& s) { return s.step; }); }
int32_t ProgressWindow::GetCounter() { return Read([](const ProgressState& s) { return s.counter; }); }
int32_t ProgressWindow::GetVisible() { return Read([](const ProgressState& s) { return s.visible ? 1 : 0; }); }
int32_t ProgressWindow::GetPosition() { return Read([](const ProgressState& s) { return s.position; }); }
int32_t ProgressWindow::GetTotal() { return Read([](const ProgressState& s) { return s.total; }); }
int32_t ProgressWindow::GetMarquee() { return Read([](const ProgressState& s) { return s.marquee ? 1 : 0; }); }
int32_t ProgressWindow::GetShowCount() { return Read([](const ProgressState& s) { return s.showCount; }); }
int32_t ProgressWindow::GetCanCancel() {
  return Read([](const ProgressState& s) { return s.canCancel ? 1 : 0; });
}
int32_t ProgressWindow::GetCancelRequested() {
  return Read([](const ProgressState& s) { return s.cancelRequested ? 1 : 0; });
}

int32_t ProgressWindow::GetPercent() {
  return Read([](const ProgressState& s) {
    // An empty range would divide by zero. Otherwise the result is cut to whole percents: position
    // 2 of 0 to 3 gives 66.
    if (s.max <= s.min) return 0;
    return static_cast<int32_t>(int64_t{s.position - s.min} * 100 / (int64_t{s.max} - s.min));
  });
}

void ProgressWindow::GetCaption(std::string& caption) { caption = Read([](const ProgressState& s) { return s.caption; }); }
void ProgressWindow::GetTitle(std::string& title) { title = Read([](const ProgressState& s) { return s.title; }); }
void ProgressWindow::GetHint(std::string& hint) { hint = Read([](const ProgressState& s) { return s.hint; }); }

void ProgressWindow::GetCounterText(std::string& text) {
  text = Read([](const ProgressState& s) {
    return s.counterVisible ? std::to_string(s.counter) + "/" + std::to_string(s.total) : std::string();
  });
}

// The caller must hold mutex_. Only the step from hidden to visible counts a showing and restarts
// the elapsed time; showing a visible window again changes neither.
void ProgressWindow::ShowLocked() {
  if (!state_.visible) {
    state_.visible = true;
    ++state_.showCount;
    state_.shownAtTick = rtl::CurrentClock().TickCount64();
  }
}

// Ends a running phase and drops a cancel request, but leaves step, counter, total, hint, marquee
// and the cancel permission as they were. A negative max becomes 0, an empty range.
void ProgressWindow::ShowProgress(const std::string& caption, int32_t max, const std::string& title) {
  Update([&](ProgressState& s) {
    s.caption = caption;
    s.title = title;
    s.min = 0;
    s.max = std::max(max, 0);
    s.position = 0;
    s.cancelRequested = false;
    s.inPhase = false;
    ShowLocked();
  });
}

void ProgressWindow::SetMax(int32_t max) {
  Update([&](ProgressState& s) {
    // Within a phase this sets only the phase's count; the bar waits for the next SetPosition.
    if (s.inPhase) {
      s.phaseMax = max;
      return;
    }
    s.max = max;
    // A max below min pulls min down with it: 10 to 100 with SetMax(5) becomes 5 to 5. The
    // position is clamped last, once the range is valid again.
    s.min = std::min(s.min, max);
    s.position = Clamp(s.position, s);
  });
}

void ProgressWindow::SetMin(int32_t min) {
  Update([&](ProgressState& s) {
    // Moves the bar's own range even during a phase, and pushes max up when min passes it.
    s.min = min;
    s.max = std::max(s.max, min);
    s.position = Clamp(s.position, s);
  });
}

void ProgressWindow::SetStep(int32_t step) { Update([&](ProgressState& s) { s.step = step; }); }
// Steps in bar units even during a phase; a negative step moves back, and the bar stops at either
// end.
void ProgressWindow::StepIt() { Update([](ProgressState& s) { s.position = Clamp(s.position + s.step, s); }); }
void ProgressWindow::SetPosition(int32_t position) {
  Update([&](ProgressState& s) {
    if (!s.inPhase) {
      s.position = Clamp(position, s);
      return;
    }
    // Until SetMax gives the phase a count, the bar stays at the phase's start and nothing is
    // divided by zero. Example: phase 20 to 60, count 50, position 25 gives 20 + 25 * 40 / 50 = 40
    // percent, which is 80 on a bar from 0 to 200.
    const int64_t within = s.phaseMax > 0 ? std::clamp<int64_t>(position, 0, s.phaseMax) : 0;
    const int64_t span = s.phaseTo - s.phaseFrom;
    s.position = AtPercent(s.phaseFrom + (s.phaseMax > 0 ? within * span / s.phaseMax : 0), s);
  });
}

void ProgressWindow::BeginPhase(int32_t from, int32_t to) {
  Update([&](ProgressState& s) {
    s.inPhase = true;
    s.phaseFrom = std::clamp(from, 0, 100);
    // The end is never below the start: BeginPhase(70, 50) runs from 70 to 70. Phases do not nest;
    // a new one replaces the running one and needs its own SetMax.
    s.phaseTo = std::clamp(to, s.phaseFrom, 100);
    s.phaseMax = 0;
    s.position = AtPercent(s.phaseFrom, s);
  });
}

void ProgressWindow::EndPhase() {
  Update([](ProgressState& s) {
    // The bar goes to the phase's end however far its count came; with no phase running it stays
    // put.
    if (s.inPhase) s.position = AtPercent(s.phaseTo, s);
    s.inPhase = false;
  });
}
void ProgressWindow::SetCounter(int32_t counter) { Update([&](ProgressState& s) { s.counter = counter; }); }
void ProgressWindow::SetTotal(int32_t total) { Update([&](ProgressState& s) { s.total = total; }); }
void ProgressWindow::SetTitle(const std::string& title) { Update([&](ProgressState& s) { s.title = title; }); }
void ProgressWindow::SetCounterVisible(bool visible) {
  Update([&](ProgressState& s) { s.counterVisible = visible; });
}
void ProgressWindow::SetHint(const std::string& hint) { Update([&](ProgressState& s) { s.hint = hint; }); }
void ProgressWindow::SetMarquee(bool marquee) { Update([&](ProgressState& s) { s.marquee = marquee; }); }
void ProgressWindow::SetCanCancel(bool canCancel) { Update([&](ProgressState& s) { s.canCancel = canCancel; }); }
void ProgressWindow::RequestCancel() {
  // This assigns rather than adds: a request made while the window is hidden or cancelling is not
  // allowed also clears an earlier one.
  Update([](ProgressState& s) { s.cancelRequested = s.canCancel && s.visible; });
}
void ProgressWindow::Show() { Update([this](ProgressState&) { ShowLocked(); }); }
void ProgressWindow::SetCaption(const std::string& caption) {
  Update([&](ProgressState& s) { s.caption = caption; });
}

// Unlike Hide, which changes only visibility, this also clears the position, the counter, a cancel
// request and the phase. Texts, range and total stay.
void ProgressWindow::CloseProgress() {
  Update([](ProgressState& s) {
    s.visible = false;
    s.position = s.min;
    s.counter = 0;
    s.cancelRequested = false;
    s.inPhase = false;
  });
}

int32_t ProgressWindow::GetElapsedMs() {
  uint64_t now = rtl::CurrentClock().TickCount64();
  return Read([now](const ProgressState& s) {
    // -1 means hidden; longer times stop at INT32_MAX, the most the result can hold.
    return s.visible ? static_cast<int32_t>(std::min<uint64_t>(now - s.shownAtTick, INT32_MAX)) : -1;
  });
}

void ProgressWindow::Hide() { Update([](ProgressState& s) { s.visible = false; }); }

void ProgressWindow::Reset() {
  Update([](ProgressState& s) {
    int32_t showCount = s.showCount;
    int32_t repaints = s.repaints;
    // The two running counts outlive the reset. The update depth does not, so an EndUpdate still
    // due from before finds 0 and is ignored.
    s = ProgressState{};
    s.showCount = showCount;
    s.repaints = repaints;
  });
}

void ProgressWindow::BeginUpdate() {
  std::lock_guard lock(mutex_);
  ++state_.updateDepth;
}

void ProgressWindow::EndUpdate() {
  std::lock_guard lock(mutex_);
  // A surplus EndUpdate must not take the depth below 0, or Update would stop counting repaints.
  if (state_.updateDepth == 0) return;
  // Only the outermost EndUpdate repaints, and once: two BeginUpdate, three setters and two
  // EndUpdate on a visible window add one repaint.
  if (--state_.updateDepth == 0 && state_.visible) ++state_.repaints;
}

}  // namespace host
