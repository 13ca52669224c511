#pragma once
// Named texts kept in a shared-memory block (the navigation data that the company-account service
// shares with the host), saved at once or after a delay.

#include <string>

#include "common/intf/unused_position.h"
#include "rtl/interface.h"

namespace carravel {

struct IShareDataInf : rtl::IInterface {
  // Callers never ask an object for this interface; the identifier only lets implementations answer
  // QueryInterface like every other interface of the system.
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D6337C68-05E2-4045-95C3-405A7E86D36B}");

  // Only positions 3, 6 and 20 are called by this system; the others hold their places.
  virtual void UnusedPosition1() { common::RaiseUnusedPosition("IShareDataInf", 1); }  // 1
  virtual void UnusedPosition2() { common::RaiseUnusedPosition("IShareDataInf", 2); }  // 2
  // Replaces the text of the named entry, creating it when missing; nothing reaches shared memory yet.
  virtual void SetValue(const std::string& name, const std::string& text) = 0;  // 3
  virtual void UnusedPosition4() { common::RaiseUnusedPosition("IShareDataInf", 4); }  // 4
  virtual void UnusedPosition5() { common::RaiseUnusedPosition("IShareDataInf", 5); }  // 5
  // now: writes every entry to the block under its lock (waiting up to 20000 ms) and answers whether
  // that worked; otherwise restarts the delayed save and answers true. False while the data is loading.
  virtual bool Save(bool now) = 0;  // 6
  virtual void UnusedPosition7() { common::RaiseUnusedPosition("IShareDataInf", 7); }  // 7
  virtual void UnusedPosition8() { common::RaiseUnusedPosition("IShareDataInf", 8); }  // 8
  virtual void UnusedPosition9() { common::RaiseUnusedPosition("IShareDataInf", 9); }  // 9
  virtual void UnusedPosition10() { common::RaiseUnusedPosition("IShareDataInf", 10); }  // 10
  virtual void UnusedPosition11() { common::RaiseUnusedPosition("IShareDataInf", 11); }  // 11
  virtual void UnusedPosition12() { common::RaiseUnusedPosition("IShareDataInf", 12); }  // 12
  virtual void UnusedPosition13() { common::RaiseUnusedPosition("IShareDataInf", 13); }  // 13
  virtual void UnusedPosition14() { common::RaiseUnusedPosition("IShareDataInf", 14); }  // 14
  virtual void UnusedPosition15() { common::RaiseUnusedPosition("IShareDataInf", 15); }  // 15
  virtual void UnusedPosition16() { common::RaiseUnusedPosition("IShareDataInf", 16); }  // 16
  virtual void UnusedPosition17() { common::RaiseUnusedPosition("IShareDataInf", 17); }  // 17
  virtual void UnusedPosition18() { common::RaiseUnusedPosition("IShareDataInf", 18); }  // 18
  virtual void UnusedPosition19() { common::RaiseUnusedPosition("IShareDataInf", 19); }  // 19
  // A flag of the object; the company-account service turns it off right after creating the object.
  virtual void SetFlag(bool value) = 0;  // 20
};

}  // namespace carravel
