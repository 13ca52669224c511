// WM_SYSCOMMAND with SC_MOVE makes a form follow the pointer until the left button is released, as a
// borderless form's title does when pressed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/controls/panel.h"
#include "vcl/testing/test_driver.h"
#include "win/messages.h"

namespace vcl {
namespace {

struct Moved {
  std::unique_ptr<TForm, Freer> form{vcl::Create<TForm>(nullptr)};
  TPanel* title = vcl::Create<TPanel>(form.get());
  TPanel* body = vcl::Create<TPanel>(form.get());
  std::vector<int> bodyMoves;  // mouse moves the control under the pointer got
  int titleUps = 0;

  explicit Moved(win::WPARAM command) {
    form->SetBounds(200, 100, 320, 240);
    for (TPanel* panel : {title, body}) panel->SetParent(form.get());
    title->SetName("pnlTitle");
    title->SetBounds(0, 0, 320, 40);
    body->SetBounds(0, 40, 320, 200);
    title->OnMouseDown = [this, command](TObject*, TMouseButton, TShiftState, int, int) {
      InputDispatcher().ReleaseCapture();
      form->Perform(win::WM_SYSCOMMAND, command, 0);
    };
    title->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { ++titleUps; };
    body->OnMouseMove = [this](TObject*, TShiftState, int x, int) { bodyMoves.push_back(x); };
  }
};

TEST(FormMoveTest, TheFormFollowsThePointerUntilTheButtonIsReleased) {
  for (win::WPARAM command : {win::WPARAM{61458}, win::WPARAM{61463}}) {
    SCOPED_TRACE(command);
    Moved moved(command);
    driver::TestDriver driver;
    driver.Drag(*moved.form, "pnlTitle", 50, 130);
    EXPECT_EQ(moved.form->Left(), 250);
    EXPECT_EQ(moved.form->Top(), 230);
    EXPECT_EQ((std::vector<int>{moved.form->Width(), moved.form->Height()}), (std::vector<int>{320, 240}));
    // The pointer crossed the body in form coordinates, but the moves went to the form, not to it, and
    // the release ended the move without reaching the title.
    EXPECT_TRUE(moved.bodyMoves.empty());
    EXPECT_EQ(moved.titleUps, 0);
    EXPECT_EQ(InputDispatcher().MovingForm(), nullptr);

    // Released: the pointer moves on alone.
    InputDispatcher().MouseMove(*moved.form, 10, 100);
    EXPECT_EQ(moved.form->Left(), 250);
    EXPECT_EQ(moved.bodyMoves, std::vector<int>{10});
  }
}

TEST(FormMoveTest, OtherSystemCommandsAndAFreedFormLeaveThePointerAlone) {
  Moved moved(0xF060);  // SC_CLOSE is not a move
  driver::TestDriver driver;
  driver.Drag(*moved.form, "pnlTitle", 50, 10);  // released over the title
  EXPECT_EQ(moved.form->Left(), 200);
  EXPECT_EQ(moved.titleUps, 1);

  auto* other = vcl::Create<TForm>(nullptr);
  other->Perform(win::WM_SYSCOMMAND, 61458, 0);
  EXPECT_EQ(InputDispatcher().MovingForm(), other);
  other->Free();
  EXPECT_EQ(InputDispatcher().MovingForm(), nullptr);
}

}  // namespace
}  // namespace vcl
