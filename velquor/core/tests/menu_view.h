#pragma once
// Test support: the view the plug-in's view centre makes for a menu code, as the host asks for one.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "vcl/controls/find_control.h"
#include "velquor/core/internal_view_center.h"
#include "win/types.h"

namespace velquor::testing {

// nullptr when the centre makes no view (a failure is recorded) or one of another class.
template <class View>
View* MenuView(const std::string& menuCode, const std::string& params = "") {
  const intptr_t handle = InternalViewCenter(nullptr, menuCode.c_str(), params.c_str());
  EXPECT_NE(handle, -1) << menuCode;
  if (handle == -1) return nullptr;
  return dynamic_cast<View*>(vcl::FindControl(static_cast<win::HWND>(handle)));
}

}  // namespace velquor::testing
