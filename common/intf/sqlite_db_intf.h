#pragma once
// The company database opened by Carravel itself, for the host and its other modules: forward-only
// cursors over query results. Column indexes count from 0; names match ignoring ASCII case. The
// 8-bit texts are in the system code page (characters GBK cannot hold read "?"); the wide texts and
// blob texts are the stored text unchanged.

#include <cstdint>
#include <memory>
#include <string>

#include "common/intf/base_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/memory_stream.h"

namespace common {

struct ISQLiteCursor : rtl::IInterface {
  // Nobody asks an object for this interface; its identifier only marks it as one.
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{F700FC62-C3FA-4A7C-B817-3AC996BC7D39}");

  virtual std::string FieldAsString(int32_t index) = 0;                                    // 1
  virtual std::string FieldName(int32_t index) = 0;                                        // 2 upper case
  virtual std::string FieldAsStringByName(const std::string& name) = 0;                    // 3
  // rtl::Exception for a name that is no column.
  virtual int32_t FieldIndex(const std::string& name) = 0;                                 // 4
  virtual bool Eof() = 0;                                                                  // 5
  virtual int32_t ColCount() = 0;                                                          // 6
  virtual int32_t Row() = 0;                                                               // 7 1 on the first row
  virtual int64_t FieldAsInteger(int32_t index) = 0;                                       // 8
  virtual std::unique_ptr<rtl::MemoryStream> FieldAsBlob(int32_t index) = 0;               // 9 at position 0
  // Valid until the next step.
  virtual const void* FieldAsBlobPtr(int32_t index, int32_t& size) = 0;                    // 10
  virtual std::string FieldAsBlobText(int32_t index) = 0;                                  // 11
  virtual bool FieldIsNull(int32_t index) = 0;                                             // 12
  virtual std::string FieldAsWideString(int32_t index) = 0;                                // 13
  virtual double FieldAsDouble(int32_t index) = 0;                                         // 14
  virtual int64_t FieldAsIntegerByName(const std::string& name) = 0;                       // 15
  virtual std::unique_ptr<rtl::MemoryStream> FieldAsBlobByName(const std::string& name) = 0;  // 16
  virtual const void* FieldAsBlobPtrByName(const std::string& name, int32_t& size) = 0;    // 17
  virtual std::string FieldAsBlobTextByName(const std::string& name) = 0;                  // 18
  virtual bool FieldIsNullByName(const std::string& name) = 0;                             // 19
  virtual std::string FieldAsWideStringByName(const std::string& name) = 0;                // 20
  virtual double FieldAsDoubleByName(const std::string& name) = 0;                         // 21
  // True while a row is current; rtl::Exception when the engine fails.
  virtual bool Next() = 0;                                                                 // 22
};

struct ISQLiteDb : IBaseIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{23AFD404-E135-4A53-8BDE-0A05F8FFA4EF}");

  // The cursor over the statement's result, on its first row; null with the reason in the error
  // message (left as it was when the current company has no database file).
  virtual void Query(const std::string& sql, rtl::ComPtr<ISQLiteCursor>& cursor) = 0;  // 3
};

}  // namespace common
