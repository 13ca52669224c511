#pragma once
// The host's log sink, handed out by the service library. Plug-ins ask IsEnabled before enter, leave and
// information lines; error lines are always handed over. Nothing is read back.
//
// Conventions of the host's interfaces (this header and the other *_intf.h of this folder):
//   - an interface derives from rtl::IInterface and carries its identifier as IID;
//   - its operations are declared in the order of their positions (position N is the N-th operation after
//     the three of IInterface, counting only the positions the plug-ins use: an unused position has no
//     placeholder);
//   - texts, "wide" and "8-bit" alike, are UTF-8 std::string;
//   - an interface handed out is an out parameter rtl::ComPtr<T>& that receives a counted reference
//     (null when there is none); an interface passed in is a plain pointer that the callee AddRefs to keep.

#include <cstdint>
#include <string>

#include "rtl/interface.h"

namespace host {

// The level of an information or error line: 0 information, 1 notice, 2 warning, 3 error. Other values
// are written as information.
enum class LogLevel : int32_t { kInformation = 0, kNotice = 1, kWarning = 2, kError = 3 };

struct IDebugger : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{58D16229-D65F-4693-BEA3-29BD8E9ECAD9}");

  virtual bool IsEnabled() = 0;                                                         // 1
  virtual void Enter(const std::string& routine, const std::string& detail) = 0;        // 19
  virtual void Leave(const std::string& routine, const std::string& detail) = 0;        // 20
  virtual void Information(const std::string& text, const std::string& detail, int32_t level) = 0;  // 23
  // The 8-bit and the wide error line (the original's two string kinds) write the same line here.
  virtual void ErrorA(const std::string& text, const std::string& detail, int32_t level) = 0;  // 34
  virtual void ErrorW(const std::string& text, const std::string& detail, int32_t level) = 0;  // 38
};

}  // namespace host
