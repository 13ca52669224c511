#pragma once
// The hall edition: the client as a shared terminal in a tax-service hall, where the logged-in
// company's local data is wiped at logout. IHallService answers whether this is the hall edition and
// asks IHallDAO to empty every table of the company database.

#include <string>

#include "rtl/interface.h"

namespace common {

struct IHallDAO : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6AEB1383-8E52-4B78-AE0B-4D20F0EF0080}");

  // Deletes every row of every table in one transaction; on false nothing was deleted and error says
  // why. Table definitions and autoincrement counters stay.
  virtual bool ClearData(std::string& error) = 0;  // 1
};

struct IHallService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A9588AF2-6E22-4E78-9AF2-974689A2EA59}");

  // The host's static parameter "IsHallVer" is "1".
  virtual bool IsHallVer() = 0;                    // 1
  virtual bool ClearData(std::string& error) = 0;  // 2
};

}  // namespace common
