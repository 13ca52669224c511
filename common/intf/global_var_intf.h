#pragma once
// The values that belong to the running client rather than to a company: the gateway's login token, the
// machine's MAC address and an IP text, and a few utilities several plug-ins share. The service
// library keeps one instance, so every plug-in sees the same values.

#include <cstdint>
#include <string>
#include <vector>

#include "common/intf/base_data_pack_intf.h"
#include "rtl/com_ptr.h"

namespace common {

// A data pack of wide texts; a record's key is its text, and two records compare without letter case.
struct IWideStringlist : IBaseDataPackIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2D86A941-7E44-4AB7-9395-87AF684C83A1}");
  using IBaseDataPackIntf::Add;

  // Appends a record holding the text and makes it current.
  virtual void Add(const std::string& text) = 0;  // 15
  // The text of the current record; rtl::Exception without one.
  virtual void GetText(std::string& text) = 0;    // 16
};

struct IGlobalVar : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{7E6CAE6F-0566-4E6C-B1F9-2C5F8D7B274F}");

  virtual std::string GetToken() = 0;                    // 1 "" until a login set it
  virtual void SetToken(const std::string& token) = 0;   // 2
  virtual std::string GetIp() = 0;                       // 3 always ""
  virtual std::string GetMac() = 0;                      // 4 the first MAC address, taken at creation
  virtual int32_t GetIntValue() = 0;                     // 5
  virtual void SetIntValue(int32_t value) = 0;           // 6
  virtual void AfterStartup() = 0;                       // 7 does nothing
  virtual rtl::ComPtr<IWideStringlist> NewWideStringList() = 0;  // 8
  // The encrypted, encoded parameter of the online-consultation page: letters, digits and "%" only.
  virtual std::string BuildConsultParam(bool employerEdition, const std::string& buttonCode,
                                        const std::string& userName, const std::string& userCode,
                                        const std::string& moduleName, const std::string& position,
                                        const std::string& systemVersion) = 0;  // 9
  // Opens address?p1&p2... in the default browser; only http and https addresses are opened.
  virtual void OpenUrl(const std::string& address, const std::vector<std::string>& parameters) = 0;  // 10
  virtual std::string NewGuidText() = 0;  // 11 32 upper-case hexadecimal digits
};

}  // namespace common
