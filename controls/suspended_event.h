#pragma once
// Clears an event handler for the life of the guard and puts it back afterwards, also when an exception
// leaves the scope, so that changes made from code do not reach the handler as the user's.

#include <utility>

namespace controls {

template <class Event>
class SuspendedEvent {
public:
  explicit SuspendedEvent(Event& slot) : slot_(slot), saved_(std::exchange(slot, Event{})) {}
  ~SuspendedEvent() { slot_ = std::move(saved_); }
  SuspendedEvent(const SuspendedEvent&) = delete;
  SuspendedEvent& operator=(const SuspendedEvent&) = delete;

private:
  Event& slot_;
  Event saved_;
};

}  // namespace controls
