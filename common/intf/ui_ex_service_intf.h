#pragma once
// The UI-extension service of Carravel: the one dialog that services (the transport) show, the
// count-down question that answers OK by itself when the count reaches zero.

#include <cstdint>
#include <string>

#include "rtl/interface.h"

namespace common {

struct IUIExService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B1D1DC81-1AC5-4E63-9EDA-10C33C13E721}");

  // The format holds "%d" where the seconds left stand; an empty title keeps "提示". True when the
  // question closed with OK (the count ran out or "确定"). The transport's callers name it
  // ConfirmCountDown.
  virtual bool ShowCountDown(const std::string& format, int32_t seconds, const std::string& title) = 0;  // 1
};

}  // namespace common
