#pragma once
// Named texts kept in a shared-memory block (the navigation data that the company-account service
// shares with the host), saved at once or after a delay.

#include <string>

#include "rtl/interface.h"

namespace carravel {

struct IShareDataInf : rtl::IInterface {
  // Callers never ask an object for this interface; the identifier only lets implementations answer
  // QueryInterface like every other interface of the system.
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D6337C68-05E2-4045-95C3-405A7E86D36B}");

  // Replaces the text of the named entry, creating it when missing; nothing reaches shared memory yet.
  virtual void SetValue(const std::string& name, const std::string& text) = 0;  // 3
  // now: writes every entry to the block under its lock (waiting up to 20000 ms) and answers whether
  // that worked; otherwise restarts the delayed save and answers true. False while the data is loading.
  virtual bool Save(bool now) = 0;  // 6
  // A flag of the object; the company-account service turns it off right after creating the object.
  virtual void SetFlag(bool value) = 0;  // 20
};

}  // namespace carravel
