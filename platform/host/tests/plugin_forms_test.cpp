#include "host/plugin_forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/controls/form.h"
#include "vcl/kernel/screen.h"

namespace {

// A form whose class this test program holds, not the library under test.
class TProgramsOwnForm : public vcl::TForm {
public:
  using vcl::TForm::TForm;
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls =
        vcl::MakeComponentClass<TProgramsOwnForm>("TProgramsOwnForm", &vcl::TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

bool FormStillOnScreen(const vcl::TCustomForm* form) {
  for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
    if (vcl::Screen->Forms(i) == form) return true;
  }
  return false;
}

// The library of the plain form class stands for a plug-in: its forms without owner go (an owned one with
// its owner, freed once), the program's own form stays.
TEST(PluginFormsTest, TheFormsWithoutOwnerWhoseClassTheLibraryHoldsAreFreed) {
  std::string error;
  std::unique_ptr<host::PluginLibrary> library = host::PluginLibrary::Open(M7_BIN_DIR "/libvcl.so", error);
  ASSERT_TRUE(library) << error;
  ASSERT_TRUE(library->Holds(&vcl::TForm::StaticClass()));
  auto* leftOver = vcl::Create<vcl::TForm>(nullptr);
  auto* owned = vcl::Create<vcl::TForm>(leftOver);
  auto* programs = vcl::Create<TProgramsOwnForm>(nullptr);
  leftOver->Show();
  owned->Show();

  host::FreeFormsOf(*library);
  EXPECT_FALSE(FormStillOnScreen(leftOver));
  EXPECT_FALSE(FormStillOnScreen(owned));
  EXPECT_TRUE(FormStillOnScreen(programs));
  programs->Free();
}

}  // namespace
