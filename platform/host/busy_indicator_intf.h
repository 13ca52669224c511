#pragma once
// The host's busy indicator, from IUIService.GetBusyIndicator: shown without a text or with one (such as
// "正在初始化") while a view works, and hidden again. Operations in the order of their positions.

#include <string>

#include "rtl/interface.h"

namespace host {

struct IBusyIndicator : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{0B8E4B52-6C1D-4D0A-9F3E-2A61C7D5E914}");

  virtual void Show() = 0;                              // 1
  virtual void ShowText(const std::string& text) = 0;   // 2
  virtual void Hide() = 0;                              // 3
};

}  // namespace host
