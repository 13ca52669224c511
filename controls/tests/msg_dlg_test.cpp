// The message box: the answer for every kind and way of closing, the message layout, the tick box, the
// caller's title, the variant class; PNGs of some kinds are saved in the build folder for a person to see.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "controls/msg_dlg.h"
#include "controls/msg_dlg_box.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/register_control_kit_classes.h"
#include "controls/skin_frame_color.h"
#include "controls/ui_service_ex.h"
#include "vcl/kernel/application.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"
#include "vcl/controls/panel.h"
#include "vcl/layout/standard_classes.h"
#include "vcl/testing/test_driver.h"
#include "win/messages.h"

namespace controls {
namespace {

// The three buttons, the Esc key and the close button in the title, as Answer uses them to end a
// box.
enum class Way { Left, Centre, Right, Esc, Close };
constexpr int kHidden = -1;  // the way's button is not shown

// Installs the kit's classes and the layout folder before a test, since the boxes take their
// layout from there. Most tests go through Answer, which opens a box, lets the test inspect it and
// closes it the given way.
class MsgDlgTest : public ::testing::Test {
protected:
  void SetUp() override {
    vcl::RegisterStandardClasses(registry_);
    RegisterControlKitClasses(registry_);
    vcl::InstallLayoutBinding(registry_, library_);
  }
  void TearDown() override {
    // The class is global, so a test that sets its own must not leave it to the next one.
    MsgDlgClass = nullptr;
    vcl::RemoveLayoutBinding();
    vcl::Application->ProcessMessages();
  }

  // Shows the box; inspect sees it open, then `way` closes it (kHidden when that button is not shown).
  int Answer(uint8_t kind, Way way, bool& ticked, const std::string& checkCaption = "",
             const std::function<void(Tfrm_MsgDlg&)>& inspect = {}, const std::string& message = "消息") {
    bool hidden = false;
    // Has to be set before MsgDlgBox, which returns after the box is closed; the handler runs
    // while it is open. The captured locals therefore still exist.
    driver_.OnNextModal([&](vcl::TCustomForm& form) {
      auto& box = dynamic_cast<Tfrm_MsgDlg&>(form);
      if (inspect) inspect(box);
      // Esc and Close also arrive at btnRight here, but their branches below do not use it.
      TNuvSpeedButton* button = way == Way::Left ? box.btnLeft : way == Way::Centre ? box.btnCenter : box.btnRight;
      if (way == Way::Esc) {
        driver_.PressKey(box, win::VK_ESCAPE);
      } else if (way == Way::Close) {
        driver_.Click(*box.btnSysClose);
      } else if (!button->Visible()) {
        hidden = true;
        // Closes the box all the same, as the modal call would otherwise not return. The flag then
        // replaces its result with kHidden.
        box.SetModalResult(vcl::mrCancel);
      } else {
        driver_.Click(*button);
      }
    });
    const int result = MsgDlgBox(kind, message, ticked, checkCaption);
    return hidden ? kHidden : result;
  }

  rtl::ClassRegistry registry_;
  vcl::LayoutLibrary library_{std::filesystem::path(M7_SOURCE_DIR) / "resources/forms"};
  vcl::driver::TestDriver driver_;
};

TEST_F(MsgDlgTest, EveryKindAnswersEachWayOfClosing) {
  // The expected answer for each way. With two or three buttons, Esc and Close answer like the
  // rightmost one: 2 for kind 3, and 3 for kind 4. With one button they give 2 while the button
  // gives 1, and a kind without buttons can still be closed with 2.
  struct Row {
    uint8_t kind;
    int left, centre, right, esc, close;
  };
  const Row rows[] = {
      {0, 1, kHidden, kHidden, 2, 2},  {1, 1, kHidden, kHidden, 2, 2},  {2, 1, kHidden, kHidden, 2, 2},
      {3, 1, kHidden, 2, 2, 2},        {4, 1, 2, 3, 3, 3},              {5, 1, kHidden, 2, 2, 2},
      {6, 1, 2, 3, 3, 3},              {7, 1, kHidden, 2, 2, 2},        {8, 1, kHidden, kHidden, 2, 2},
      {9, 1, 2, 3, 3, 3},              {10, kHidden, kHidden, kHidden, 2, 2},
      {255, kHidden, kHidden, kHidden, 2, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("kind " + std::to_string(row.kind));
    bool ticked = false;
    EXPECT_EQ(Answer(row.kind, Way::Left, ticked), row.left);
    EXPECT_EQ(Answer(row.kind, Way::Centre, ticked), row.centre);
    EXPECT_EQ(Answer(row.kind, Way::Right, ticked), row.right);
    EXPECT_EQ(Answer(row.kind, Way::Esc, ticked), row.esc);
    EXPECT_EQ(Answer(row.kind, Way::Close, ticked), row.close);
  }
}

TEST_F(MsgDlgTest, KindsSetTitleCaptionsAndButtonPlaces) {
  bool ticked = false;
  Answer(4, Way::Esc, ticked, "", [](Tfrm_MsgDlg& box) {
    EXPECT_EQ(box.lblSysTitle->Caption(), "确认信息");
    EXPECT_EQ(box.Caption(), "确认信息");
    EXPECT_TRUE(box.imgConfirm->Visible());
    EXPECT_FALSE(box.imgInfo->Visible());
    EXPECT_EQ(box.btnLeft->Caption(), "是");
    EXPECT_EQ(box.btnCenter->Caption(), "否");
    EXPECT_EQ(box.btnRight->Caption(), "取消");
    // Buttons are 60 wide with gaps of 10. In a box 300 wide the centre one starts at 120, the
    // left one at 50 and the right one at 190.
    EXPECT_EQ(box.btnCenter->Left(), (box.Width() - 60) / 2);
    EXPECT_EQ(box.btnLeft->Left() + 60 + 10, box.btnCenter->Left());
    EXPECT_EQ(box.btnCenter->Left() + 60 + 10, box.btnRight->Left());
  });
  Answer(3, Way::Esc, ticked, "", [](Tfrm_MsgDlg& box) {
    // In a box 300 wide the left button runs from 85 to 145 and the right one starts at 160.
    EXPECT_EQ(box.btnLeft->Left(), box.Width() / 2 - 60 - 5);
    EXPECT_EQ(box.btnRight->Left(), box.btnLeft->Left() + 60 + 15);
  });
  Answer(9, Way::Esc, ticked, "", [](Tfrm_MsgDlg& box) {
    EXPECT_EQ(box.lblSysTitle->Caption(), "提示信息");
    EXPECT_EQ(box.btnCenter->Caption(), "打开文件夹");
    EXPECT_EQ(box.btnCenter->Width(), 88);
    EXPECT_EQ(box.btnCenter->ButtonKind(), mbkNormal);
    // Placed by the left button's width, as for the other three-button kinds.
    EXPECT_EQ(box.btnCenter->Left(), (box.Width() - 60) / 2);
    EXPECT_EQ(box.btnRight->Left(), box.btnCenter->Left() + 88 + 10);
  });
  // A kind beyond the known ones gets a general title and no icon.
  Answer(12, Way::Esc, ticked, "", [](Tfrm_MsgDlg& box) {
    EXPECT_EQ(box.lblSysTitle->Caption(), "标题");
    EXPECT_FALSE(box.imgInfo->Visible() || box.imgError->Visible() || box.imgWarn->Visible() ||
                 box.imgConfirm->Visible());
  });
}

TEST_F(MsgDlgTest, OneLineMessageIsCentredOnTheIcon) {
  bool ticked = false;
  Answer(0, Way::Left, ticked, "", [](Tfrm_MsgDlg& box) {
    EXPECT_LE(box.lblMsg->Height(), 20);
    // The icon starts at 29 and is 24 high, so a label 16 high would start at 33.
    EXPECT_EQ(box.lblMsg->Top(), 29 + (24 - box.lblMsg->Height()) / 2);
    EXPECT_EQ(box.Width(), 300);
    EXPECT_EQ(box.pnlMsg->Height(), 80);
    // Title 44, message 80 and buttons 54 make a box 178 high.
    EXPECT_EQ(box.Height(), 44 + 80 + 54);
  });
}

TEST_F(MsgDlgTest, LongMessageWrapsAt408AndWidensTheFormToNear500) {
  const std::string longMessage = std::string(
      "申报数据已经保存到本地，但是尚未上传到服务器，请检查网络连接是否正常，然后重新点击上传按钮完成本次申报。"
      "如果问题仍然存在，请联系当地社保经办机构。");
  bool ticked = false;
  Answer(
      0, Way::Left, ticked, "",
      [](Tfrm_MsgDlg& box) {
        EXPECT_GT(box.lblMsg->Height(), 20);
        EXPECT_LE(box.lblMsg->Width(), 408);
        EXPECT_GT(box.lblMsg->Width(), 380);
        // The label shrinks to its widest line, so the form is that line's right edge + 20: up to 500.
        EXPECT_EQ(box.Width(), box.lblMsg->Left() + box.lblMsg->Width() + 20);
        EXPECT_GT(box.Width(), 480);
        // The message panel grows with the label and keeps 10 pixels below it; the form's height
        // follows.
        EXPECT_EQ(box.pnlMsg->Height(), box.lblMsg->Top() + box.lblMsg->Height() + 10);
        EXPECT_EQ(box.Height(), 44 + box.pnlMsg->Height() + 54);
      },
      longMessage);
}

TEST_F(MsgDlgTest, BadMessagesStillGiveAWorkingBox) {
  // A text without a blank offers no place to wrap, in contrast to the empty message beside it in
  // the loop.
  const std::string noBlanks(300, 'W');
  for (const std::string& message : {std::string(), noBlanks}) {
    bool ticked = true;
    // The sizes are copied out while the box is open, because it cannot be measured after Answer
    // returns.
    int width = 0, labelRight = 0;
    auto measure = [&](Tfrm_MsgDlg& box) {
      width = box.Width();
      labelRight = box.lblMsg->Left() + box.lblMsg->Width();
    };
    EXPECT_EQ(Answer(3, Way::Right, ticked, "", measure, message), 2);
    // A word longer than the wrap width is not broken: the form grows with it, as the rule says.
    EXPECT_EQ(width, std::max(labelRight + 20, 300));
    EXPECT_EQ(Answer(3, Way::Esc, ticked, "", {}, message), 2);
    // There was no tick box in these calls, so the caller's value comes back as it went in.
    EXPECT_TRUE(ticked);
  }
}

TEST_F(MsgDlgTest, TickBoxRowOnlyForANonBlankCaptionAndItsValueComesBack) {
  for (const std::string caption : {"", "   "}) {
    for (bool start : {false, true}) {
      bool ticked = start;
      Answer(0, Way::Left, ticked, caption, [](Tfrm_MsgDlg& box) {
        EXPECT_FALSE(box.pnlCheck->Visible());
        EXPECT_EQ(box.Height(), 44 + 80 + 54);
      });
      // Without a tick box the variable must keep either starting value, not be reset to false.
      EXPECT_EQ(ticked, start);
    }
  }
  // The tick is handed back however the box is closed, with Esc and Close as well as with a
  // button.
  for (Way way : {Way::Left, Way::Right, Way::Esc, Way::Close}) {
    bool ticked = false;
    Answer(7, way, ticked, " 沿用原缴费工资", [&](Tfrm_MsgDlg& box) {
      EXPECT_TRUE(box.pnlCheck->Visible());
      // The caption keeps its leading blank; blanks matter just for deciding whether the row is
      // shown.
      EXPECT_EQ(box.chk->Caption(), " 沿用原缴费工资");
      EXPECT_EQ(box.pnlCheck->Top(), box.pnlButton->Top() + box.pnlButton->Height());
      // The tick box is 200 wide and ends 10 pixels from the right edge: in a box 300 wide it
      // starts at 90.
      EXPECT_EQ(box.chk->Left(), box.Width() - 200 - 10);
      EXPECT_EQ(box.Height(), 44 + 80 + 54 + 36);
      driver_.Click(*box.chk);
    });
    EXPECT_TRUE(ticked);
  }
}

TEST_F(MsgDlgTest, CallersTitleChangesTheLabelNotTheWindowCaption) {
  std::string label, caption;
  // Copies both texts while the box is open and compares them after the call has returned.
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& box = dynamic_cast<Tfrm_MsgDlg&>(form);
    label = box.lblSysTitle->Caption();
    caption = box.Caption();
    box.SetModalResult(vcl::mrCancel);
  });
  bool ticked = false;
  EXPECT_EQ(MsgDlgBoxTitled("确认提示", 2, "消息", "", ticked), 2);
  EXPECT_EQ(label, "确认提示");
  // The window caption still comes from kind 2, whatever title the caller gave.
  EXPECT_EQ(caption, "警告信息");
}

TEST_F(MsgDlgTest, YesNoServiceAnswersAndKeepsTheTick) {
  struct Case {
    std::string button;
    int result;
  };
  for (const Case& c : {Case{"btnLeft", 1}, Case{"btnRight", 2}}) {
    driver_.OnNextModal([&](vcl::TCustomForm& form) {
      // The service shows its question as a box of kind 7.
      EXPECT_EQ(dynamic_cast<Tfrm_MsgDlg&>(form).Kind(), 7);
      driver_.Click(form, "chk");
      driver_.Click(form, c.button);
    });
    // Starts ticked, so the one click on the tick box clears it and false must come back.
    bool ticked = true;
    EXPECT_EQ(TUIServiceEx::ShowMsgWithCheck("是否沿用？", ticked, "沿用原缴费工资"), c.result);
    EXPECT_FALSE(ticked);
  }
}

TEST_F(MsgDlgTest, DetailButtonTogglesThePaneForVariantsThatAskForIt) {
  // Made directly and not shown modally, so the test owns the box and frees it through the
  // unique_ptr.
  std::unique_ptr<Tfrm_MsgDlg, vcl::Freer> box(Tfrm_MsgDlg::CreateMsgDlg(nullptr));
  box->SetKind(3);
  box->SetShowDetail(true);
  // Lays the box out from the kind and the detail setting, so both are set before this call.
  box->ApplyKind();
  const int height = box->Height();
  ASSERT_TRUE(box->btnDetail->Visible());
  EXPECT_EQ(box->btnDetail->Left(), box->btnRight->Left() + 60 + 15);
  EXPECT_EQ(box->btnDetail->Caption(), "显示详细信息");
  box->btnDetail->Click();
  EXPECT_TRUE(box->pnlDetail->Visible());
  EXPECT_EQ(box->btnDetail->Caption(), "隐藏详细信息");
  // The pane adds 150 to the height, and the second click must take exactly that away again.
  EXPECT_EQ(box->Height(), height + 150);
  box->btnDetail->Click();
  EXPECT_FALSE(box->pnlDetail->Visible());
  EXPECT_EQ(box->btnDetail->Caption(), "显示详细信息");
  EXPECT_EQ(box->Height(), height);
}

// A variant with a larger width limit, to show that the box is made through MsgDlgClass and that
// the overridden limit is used.
class TWideMsgDlg : public Tfrm_MsgDlg {
public:
  using Tfrm_MsgDlg::Tfrm_MsgDlg;
  // Names Tfrm_MsgDlg's class as the parent, which places the variant below it in the class
  // registry's terms.
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls =
        vcl::MakeComponentClass<TWideMsgDlg>("TWideMsgDlg", &Tfrm_MsgDlg::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  int GetMaxWidth() const override { return 600; }
  // Has the signature MsgDlgClass expects: it takes the owner and returns the base type, with the
  // title already placed.
  static Tfrm_MsgDlg* Make(vcl::TComponent* owner) {
    auto* box = vcl::Create<TWideMsgDlg>(owner);
    box->PlaceTitle();
    return box;
  }
};

TEST_F(MsgDlgTest, BoxesAreMadeByTheRegisteredClass) {
  // Stays set for the rest of the test; TearDown puts it back to null.
  MsgDlgClass = &TWideMsgDlg::Make;
  bool ticked = false;
  int width = 0;
  Answer(0, Way::Left, ticked, "", [&](Tfrm_MsgDlg& box) {
    EXPECT_NE(dynamic_cast<TWideMsgDlg*>(&box), nullptr);
    width = box.Width();
  }, "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十");
  // The normal box stays near 500 for a long message, so a width above 580 shows that the limit of
  // 600 took effect.
  EXPECT_GT(width, 580);
  EXPECT_LE(width, 600);
}

TEST_F(MsgDlgTest, KindsRenderForAPerson) {
  for (uint8_t kind : {0, 3, 4, 9}) {
    bool ticked = false;
    // Kind 4 also gets a tick box row, so that one of the saved pictures shows it.
    Answer(kind, Way::Esc, ticked, kind == 4 ? "沿用原缴费工资" : "", [&](Tfrm_MsgDlg& box) {
      vcl::Surface picture = vcl::RenderToSurface(box);
      picture.SavePng(M7_BIN_DIR "/msg_dlg_kind_" + std::to_string(kind) + ".png");
      EXPECT_EQ(picture.Width(), box.Width());
      // The frame colour shows as the one-pixel edge; the icon's disc at its centre is not white.
      EXPECT_EQ(picture.Pixel(0, 60), SkinFrameColor);
      // Across: edge 1, icon at 32, half its width of 24. Down: edge 1, title 44, icon at 29, then
      // 3 pixels into it.
      EXPECT_NE(picture.Pixel(1 + 32 + 12, 1 + 44 + 29 + 3), vcl::clWhite);
    });
  }
}

}  // namespace
}  // namespace controls
