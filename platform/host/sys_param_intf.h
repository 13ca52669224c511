#pragma once
// The host's system-parameter service: fixed system parameters, the host-wide store of named values
// that views, the home page and the report preview share during a run, and named values kept from one
// run to the next. Conventions of the host's interfaces: operations in the order of their positions
// (unused positions have no placeholder), texts UTF-8, out interfaces rtl::ComPtr<T>&, out texts
// std::string&.

#include <cstdint>
#include <string>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// Named values of one run. A value read as another kind than it was set is converted as an ini file
// would ("1"/"0" for Booleans, decimal integers); a name never set, or a text that does not convert,
// gives the default.
struct ISharedValues : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{539C9C40-0193-4956-B735-43AA7DAFC173}");

  virtual int32_t GetInt(const std::string& name, int32_t defaultValue) = 0;
  virtual bool GetBool(const std::string& name, bool defaultValue) = 0;
  virtual void GetString(const std::string& name, std::string& value) = 0;
  virtual void SetInt(const std::string& name, int32_t value) = 0;
  virtual void SetBool(const std::string& name, bool value) = 0;
  virtual void SetString(const std::string& name, const std::string& value) = 0;
};

struct ISysParamIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D45F0C1E-3B90-42C5-B3B4-5FC3809D3484}");

  // A system parameter from the host's settings; "" when it has none of that name.
  virtual void GetParam(const std::string& name, std::string& value) = 0;        // 1
  virtual void GetSharedValues(rtl::ComPtr<ISharedValues>& values) = 0;         // 2
  // A value kept across runs; "" when none.
  virtual void GetValue(const std::string& key, std::string& value) = 0;         // 8
  // Keeps the value; an empty value forgets the key.
  virtual void SetValue(const std::string& key, const std::string& value) = 0;   // 9
  // The company whose kept values GetValue and SetValue read and write from now on ("" for the host's own).
  virtual void SetCompany(const std::string& djxh) = 0;
};

}  // namespace host
