#pragma once
// IBaseDataPackIntf: a set of records handed out whole and walked like a small in-memory table, with a
// current record, navigation at both ends and an optional key index. Pack interfaces of the services
// derive from it and add getters of the current record's fields; callers test Eof before reading them.
// Nobody asks an object for this interface; its identifier only marks it as one.

#include <cstdint>
#include <string>

#include "rtl/interface.h"

namespace common {

struct IBaseDataPackIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{89C6CC4D-2C38-4800-8FF3-9A062FEB5CEF}");

  virtual int32_t Count() = 0;             // 1
  virtual bool Eof() = 0;                  // 2
  virtual bool Bof() = 0;                  // 3
  virtual bool Next() = 0;                 // 4
  virtual bool Prior() = 0;                // 5
  virtual bool First() = 0;                // 6
  virtual bool Last() = 0;                 // 7
  virtual bool GoTo(int32_t index) = 0;    // 8
  virtual void Clear() = 0;                // 9
  // Takes ownership of a record of the pack's own record type (allocated with new); the new record
  // becomes current.
  virtual bool Add(void* data) = 0;        // 10
  virtual int32_t CurrentIndex() = 0;      // 11 -1 without a current record
  virtual bool Delete(int32_t index) = 0;  // 12
  // Makes the first record of the key current; false for a key no record has.
  virtual bool Locate(const std::string& key) = 0;  // 13
  virtual bool Sort() = 0;                 // 14
};

}  // namespace common
