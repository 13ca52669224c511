// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vcl/controls/button.h"

namespace vcl::display::testing {
namespace {

class ModalTest : public DisplayFixture {
protected:
  void TearDown() override {
    SetModalHook(nullptr);
    DisplayFixture::TearDown();
  }

  TButton* MakeButton(TForm& form, int left, const std::string& text, TModalResult result) {
    auto* button = Place<TButton>(form, left, 40, 80, 28, text);
    button->SetModalResult(result);
    return button;
  }

  std::vector<XId> AtomsOf(Window window, const char* property) const {
    std::string bytes = Property(window, property);
    std::vector<XId> atoms(bytes.size() / sizeof(long));
    std::memcpy(atoms.data(), bytes.data(), atoms.size() * sizeof(long));
    return atoms;
  }
};

TEST_F(ModalTest, DialogOverItsOwnerIsAnsweredByEnterOrEscape) {
  TForm& owner = MakeForm(40, 40, 300, 200, "主窗口");
  std::vector<std::string> ownerClicks;
  TButton* ownerButton = MakeButton(owner, 20, "查询", mrNone);
  ownerButton->OnClick = [&](TObject*) { ownerClicks.push_back("owner"); };
  ShowAndAwait(owner);

  TForm& dialog = MakeForm(500, 300, 260, 120, "确认");
  MakeButton(dialog, 20, "确定", mrOk)->SetDefault(true);
  MakeButton(dialog, 120, "取消", mrCancel)->SetCancel(true);
  struct Case {
    KeySym key;
    TModalResult result;
  };
  for (const Case& c : {Case{XK_Return, mrOk}, Case{XK_Escape, mrCancel}}) {
    SetModalHook([&](TCustomForm&) {
      AwaitShown(dialog);
      std::vector<XId> owners = AtomsOf(WindowOf(dialog), "WM_TRANSIENT_FOR");
      EXPECT_EQ(owners, std::vector<XId>{WindowOf(owner)});
      EXPECT_EQ(AtomsOf(WindowOf(dialog), "_NET_WM_STATE"),
                std::vector<XId>{XInternAtom(person, "_NET_WM_STATE_MODAL", False)});
      // The owner takes no input while the dialog is up; a press there gives the dialog the focus back.
      ClickControl(*ownerButton);
      XSync(person, False);
      EXPECT_TRUE(PumpUntil([&] { return HasFocus(dialog); }));
      Key(c.key);
    });
    EXPECT_EQ(dialog.ShowModal(), c.result);
    EXPECT_TRUE(PumpUntil([&] { return !Viewable(dialog) && HasFocus(owner); }));
  }
  EXPECT_TRUE(ownerClicks.empty());
}

}  // namespace
}  // namespace vcl::display::testing
