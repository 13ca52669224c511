/*
 * Gives access to named values by type: most getters take a name and a fallback, and setters take
 * a name and the new value. GetCount and GetName serve a caller that does not know the names. Each
 * setter's number is its getter's plus nine, for example GetString 6 and SetString 15, so a new
 * operation belongs after 24 to leave the existing numbers in place.
 */
#pragma once
// IDataVO: a reference-counted name/value data object over one TDataVO. Names and texts pass as wide
// texts and are kept as 8-bit text of the system code page (GBK), so a character GBK cannot hold reads
// back as "?". Operations in their fixed order.

#include <cstdint>
#include <string>

#include "common/data_vo.h"
#include "rtl/interface.h"

namespace common {

struct IDataVO : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{29803C7B-1C43-48A5-BF21-B578050A713F}");

  virtual void* GetSelf() = 0;                                                    // 1
  // A plain pointer that holds no reference count, so keep a reference to the IDataVO for as long
  // as the pointer is in use.
  virtual TDataVO* GetInnerDataVO() = 0;                                          // 2
  virtual std::string GetName(int32_t index) = 0;                                 // 3
  virtual int32_t GetCount() = 0;                                                 // 4
  virtual void* GetRef(const std::string& name, void* defaultValue) = 0;          // 5
  virtual std::string GetString(const std::string& name, const std::string& defaultValue) = 0;  // 6
  virtual int32_t GetInteger(const std::string& name, int32_t defaultValue) = 0;  // 7
  virtual double GetFloat(const std::string& name, double defaultValue) = 0;      // 8
  virtual bool GetBoolean(const std::string& name, bool defaultValue) = 0;        // 9
  // Has the same parameters as GetFloat, so it cannot be an overload and needs its own name. Mind
  // the order: integer precedes float at 7 and 8, but follows it at 10 and 11.
  virtual double GetFloat2(const std::string& name, double defaultValue) = 0;     // 10
  virtual int32_t GetInteger2(const std::string& name, int32_t defaultValue) = 0; // 11
  // Unlike the other typed getters it takes no fallback value.
  virtual DataVariant GetVariant(const std::string& name) = 0;                    // 12
  virtual void* GetRef2(const std::string& name, void* defaultValue) = 0;         // 13
  virtual void SetRef(const std::string& name, void* value) = 0;                  // 14
  // Names pass through GBK as well, so two names that differ only in one character GBK lacks
  // become the same text.
  virtual void SetString(const std::string& name, const std::string& value) = 0;  // 15
  virtual void SetInteger(const std::string& name, int32_t value) = 0;            // 16
  virtual void SetFloat(const std::string& name, double value) = 0;               // 17
  virtual void SetBoolean(const std::string& name, bool value) = 0;               // 18
  virtual void SetFloat2(const std::string& name, double value) = 0;              // 19
  virtual void SetInteger2(const std::string& name, int32_t value) = 0;           // 20
  virtual void SetVariant(const std::string& name, const DataVariant& value) = 0; // 21
  virtual void SetRef2(const std::string& name, void* value) = 0;                 // 22
  virtual void Delete(const std::string& name) = 0;                               // 23
  virtual void Remove(const std::string& name) = 0;                               // 24
};

}  // namespace common
