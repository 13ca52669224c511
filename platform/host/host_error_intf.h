#pragma once
// The error object some outside managers hand out for their last failure: a code and a text. The
// platform's own form of the error details, since platform code cannot reach the plug-ins' IErrorInfo.

#include <cstdint>
#include <string>

#include "rtl/interface.h"

namespace host {

struct IHostError : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2C2594DA-CA26-4976-8838-580E43F263A3}");

  virtual int32_t GetCode() = 0;                 // 1  0 when no failure is kept
  virtual void GetText(std::string& text) = 0;   // 2
};

}  // namespace host
