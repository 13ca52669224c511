#pragma once
// The UI service's wait form, from IUIService.GetWaitForm: a small form with a text (such as "正在初始化")
// shown while a dialog loads, and closed again. Operations in the order of their positions.

#include <string>

#include "rtl/interface.h"

namespace host {

struct IWaitForm : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{DE8096C1-BDD9-402E-BB03-982E10497222}");

  virtual void Show(const std::string& text) = 0;  // 1
  virtual void Close() = 0;                        // 2
};

}  // namespace host
