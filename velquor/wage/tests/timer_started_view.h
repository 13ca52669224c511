#pragma once
// Test support for the regional wage views, which start their work from a timer once shown: opening one
// through the view centre, and answering the next file dialog.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "vcl/controls/find_control.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/internal_view_center.h"
#include "velquor/core/tests/employee_view_world.h"

namespace velquor::testing {

// The view of the menu code, 1400×700, shown and with its start-up run; null when none was made.
template <class View>
View* OpenTimerStartedView(EmployeeViewWorld& world, const char* menuCode) {
  const intptr_t handle = InternalViewCenter(nullptr, menuCode, "");
  if (handle == -1) return nullptr;
  auto* view = dynamic_cast<View*>(vcl::FindControl(static_cast<win::HWND>(handle)));
  if (view == nullptr) return nullptr;
  view->SetBounds(0, 0, 1400, 700);
  world.driver.OnNextModal([](vcl::TCustomForm&) {});  // the refresh of the employees' data runs by itself
  view->Show();
  EXPECT_TRUE(world.driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
  vcl::Application->ProcessMessages();
  return view;
}

// The next save or open dialog answers with that file in the folder; its path.
inline std::string AnswerFileDialogWith(const std::string& folder, const std::string& name) {
  const std::string file = folder + "/" + name;
  vcl::SetFileDialogHook([file](vcl::TOpenDialog& dialog) {
    dialog.SetFileName(file);
    return true;
  });
  return file;
}

}  // namespace velquor::testing
