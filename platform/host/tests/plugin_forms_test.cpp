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

// The library of the plain form class stands for a plug-in: its forms go (one it owns with its owner, freed
// once; one the program's form owns as well), the program's own form stays.
TEST(PluginFormsTest, TheFormsWhoseClassTheLibraryHoldsAreFreed) {
  std::string error;
  std::unique_ptr<host::PluginLibrary> library = host::PluginLibrary::Open(M7_BIN_DIR "/libvcl.so", error);
  ASSERT_TRUE(library) << error;
  ASSERT_TRUE(library->Holds(&vcl::TForm::StaticClass()));
  auto* leftOver = vcl::Create<vcl::TForm>(nullptr);
  auto* owned = vcl::Create<vcl::TForm>(leftOver);
  auto* programs = vcl::Create<TProgramsOwnForm>(nullptr);
  auto* ownedByProgram = vcl::Create<vcl::TForm>(programs);
  leftOver->Show();
  owned->Show();

  host::FreeFormsOf(*library);
  EXPECT_FALSE(FormStillOnScreen(leftOver));
  EXPECT_FALSE(FormStillOnScreen(owned));
  EXPECT_FALSE(FormStillOnScreen(ownedByProgram));
  EXPECT_TRUE(FormStillOnScreen(programs));
  EXPECT_EQ(programs->ComponentCount(), 0);
  programs->Free();
}

// A plug-in's form class that reports its base's class reference is still the plug-in's code; a form that
// frees another it kept does not have that one freed twice.
TEST(PluginFormsTest, APlugInsFormReportingItsBasesClassIsFreed) {
  std::string error;
  std::unique_ptr<host::PluginLibrary> library = host::PluginLibrary::Open(M7_BIN_DIR "/libtestviews.so", error);
  ASSERT_TRUE(library) << error;
  auto leave = reinterpret_cast<void (*)(intptr_t)>(library->Symbol("leaveTestForm"));
  ASSERT_NE(leave, nullptr);
  auto* programs = vcl::Create<TProgramsOwnForm>(nullptr);
  const int before = vcl::Screen->FormCount();
  leave(0);
  leave(reinterpret_cast<intptr_t>(programs));
  ASSERT_EQ(vcl::Screen->FormCount(), before + 4);
  ASSERT_FALSE(library->Holds(&vcl::Screen->Forms(before)->ClassType()));

  host::FreeFormsOf(*library);
  EXPECT_EQ(vcl::Screen->FormCount(), before);
  EXPECT_TRUE(FormStillOnScreen(programs));
  EXPECT_EQ(programs->ComponentCount(), 0);
  programs->Free();
}

}  // namespace
