#pragma once
// Texts handed to a progress handler through a 32-bit tag: the tag is the id of a slot that holds the
// text for the length of the call, never an address.

#include <cstdint>
#include <string>

namespace ostrane::appsetup {

class NotifySlot {
public:
  explicit NotifySlot(std::string text);
  ~NotifySlot();
  NotifySlot(const NotifySlot&) = delete;
  NotifySlot& operator=(const NotifySlot&) = delete;

  uint32_t Id() const { return id_; }

private:
  uint32_t id_;
};

// The text of a live slot; "" for any other id.
std::string NotifySlotText(uint32_t id);

}  // namespace ostrane::appsetup
