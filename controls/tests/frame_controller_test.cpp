#include "controls/frame_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls/brel_panel.h"
#include "vcl/form.h"

namespace controls {
namespace {

class FrameControllerFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    controller = vcl::Create<TBrelFrameController>(form.get());
    panel = vcl::Create<TBrelPanel>(form.get());
    panel->SetParent(form.get());
  }
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TBrelFrameController* controller = nullptr;
  TBrelPanel* panel = nullptr;
};

TEST_F(FrameControllerFixture, PanelTakesOnlyTheColourSettings) {
  controller->SetFrameStyle(fsFlatBold);
  controller->SetFrameSides(sdTop);
  controller->SetFrameVisible(true);
  panel->SetFrameController(controller);
  EXPECT_EQ(panel->Color(), vcl::clWindow);  // the controller's default colour
  EXPECT_FALSE(panel->ParentColor());
  EXPECT_EQ(panel->BorderOuter(), fsNone);  // the panel publishes no FrameStyle/FrameSides
  EXPECT_EQ(panel->BorderSides(), AllSides);
  controller->SetColor(vcl::clRed);
  EXPECT_EQ(panel->Color(), vcl::clRed);
}

TEST_F(FrameControllerFixture, LockedUpdatesArriveOnUnlock) {
  panel->SetFrameController(controller);
  controller->LockUpdates();
  controller->SetColor(vcl::clYellow);
  EXPECT_EQ(panel->Color(), vcl::clWindow);
  controller->UnlockUpdates();
  EXPECT_EQ(panel->Color(), vcl::clYellow);
}

TEST_F(FrameControllerFixture, ApplyingTakesTheFraming) {
  panel->SetFrameController(controller);
  controller->SetFrameStyle(fsFlatBold);
  controller->SetFrameSides(sdTop | sdBottom);
  controller->SetColor(vcl::clWhite);
  controller->SetFrameVisible(true);
  panel->ApplyFrameController();
  EXPECT_EQ(panel->BorderOuter(), fsFlatBold);
  EXPECT_EQ(panel->BorderSides(), sdTop | sdBottom);
  EXPECT_EQ(panel->FlatColorAdjustment(), 0);
  EXPECT_EQ(panel->BorderHighlight(), vcl::clWhite);  // white lightened stays white
  // White darkened by 50: L 240 -> 190, grey 190/240*255 = 201.875 -> 202.
  EXPECT_EQ(panel->BorderShadow(), 202 | 202 << 8 | 202 << 16);
}

TEST_F(FrameControllerFixture, FreeingTheControllerClearsThePanelsReference) {
  panel->SetFrameController(controller);
  controller->Free();
  EXPECT_EQ(panel->FrameController(), nullptr);
}

}  // namespace
}  // namespace controls
