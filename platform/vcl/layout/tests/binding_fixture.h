#pragma once
// Test helper: forms read from the layouts of tests/data/forms with the test controls, through the layout
// binding installed for the test's duration.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "vcl/kernel/application.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"
#include "vcl/controls/tests/test_controls.h"

namespace vcl::testing {

inline const std::filesystem::path kFormsFolder =
    std::filesystem::path(M7_SOURCE_DIR) / "platform/vcl/layout/tests/data/forms";

template <class T>
using Owned = std::unique_ptr<T, Freer>;

// The component of that name owner owns, if it is a T.
template <class T>
T* OwnedAs(TComponent& owner, std::string_view name) {
  return dynamic_cast<T*>(owner.FindComponent(name));
}

class BindingTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterTestClasses(registry_);
    InstallLayoutBinding(registry_, library_);
    LoadLog().clear();
  }
  void TearDown() override {
    RemoveLayoutBinding();
    Application->ProcessMessages();
  }

  rtl::ClassRegistry registry_;
  LayoutLibrary library_{kFormsFolder};
};

}  // namespace vcl::testing
