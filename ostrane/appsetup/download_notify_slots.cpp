/*
 * Keeps texts in one mutex-guarded table, where a NotifySlot enters its text on construction and
 * removes it on destruction, and NotifySlotText hands out a copy in between.
 */
#include "ostrane/appsetup/download_notify_slots.h"

#include <map>
#include <mutex>

namespace ostrane::appsetup {

namespace {

struct Slots {
  std::mutex lock;
  std::map<uint32_t, std::string> texts;
  uint32_t next = 0;
};

Slots& AllSlots() {
  static Slots* slots = new Slots();
  return *slots;
}

}  // namespace

NotifySlot::NotifySlot(std::string text) {
  Slots& slots = AllSlots();
  std::lock_guard guard(slots.lock);
  // After 4294967295 the counter wraps to 0, which is skipped, as is an id still held by a live
  // slot.
  do {
    id_ = ++slots.next;
  } while (id_ == 0 || slots.texts.count(id_) != 0);
  slots.texts[id_] = std::move(text);
}

NotifySlot::~NotifySlot() {
  Slots& slots = AllSlots();
  std::lock_guard guard(slots.lock);
  slots.texts.erase(id_);
}

std::string NotifySlotText(uint32_t id) {
  Slots& slots = AllSlots();
  std::lock_guard guard(slots.lock);
  const auto found = slots.texts.find(id);
  return found == slots.texts.end() ? std::string() : found->second;
}

}  // namespace ostrane::appsetup
