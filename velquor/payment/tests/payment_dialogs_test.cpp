// The small dialogs of paying: the result counts, the confirmation's texts, the per-group agreement
// choice, the default agreement, the manual account and the e-tax-slip choice with its close question.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "grid/adv_string_grid.h"
#include "vcl/graphics/brush.h"
#include "vcl/graphics/font.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/picture.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/cursor.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/scroll_box.h"
#include "velquor/payment/input_yhzhzh_dialog.h"
#include "velquor/payment/jkqr_dialog.h"
#include "velquor/payment/jksb_detail_dialog.h"
#include "velquor/payment/multi_dzsphm_dialog.h"
#include "velquor/payment/select_sfxy_dialog.h"
#include "velquor/payment/set_default_sfxy_dialog.h"
#include "velquor/payment/manual_account.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

// Runs the small payment dialogs without a user. A test first queues a handler with
// world.driver.OnNextModal and then calls the dialog's Show function; the handler receives the
// modal form, checks its controls and ends it by calling a click handler directly. The order
// matters, since a handler queued after the Show call would come too late for that dialog. What
// the user decided is then checked outside the handler, through the return value, the changed
// arguments, the stored settings or the calls the world has recorded. Switches, messages, settings
// and scripted answers are held in the one PaymentWorld of the fixture.
class PaymentDialogsTest : public ::testing::Test {
protected:
  PaymentDialogsTest() { icon.LoadFromFile(M7_SOURCE_DIR "/resources/mirex/Images/channel_sfxy.png"); }

  testing::PaymentWorld world;
  vcl::TPicture icon;
};

// The succeeded count is what remains of the total after the processing and the failed rows, and
// it stops at zero. 10 - 3 - 4 gives "3", while 2 - 1 - 2 would be -1 and has to show as "0".
TEST_F(PaymentDialogsTest, SucceededRowsAreNeverCountedBelowZero) {
  struct {
    int total;
    int processing;
    int failures;
    const char* succeeded;
  } const countCases[] = {{10, 3, 4, "3"}, {2, 1, 2, "0"}, {3, 0, 0, "3"}};
  for (const auto& c : countCases) {
    // Starts as an explicit empty array, so the case without failures passes an empty list and not
    // a JSON null.
    nlohmann::json failures = nlohmann::json::array();
    for (int i = 0; i < c.failures; ++i) failures.push_back(testing::ArrearsRow("14403050000", "1234.5", "0"));
    world.driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& detail = dynamic_cast<TFrmJksbDetail&>(form);
      EXPECT_EQ(detail.lblSuccess->Caption(), c.succeeded);
      EXPECT_EQ(detail.lblFail->Caption(), std::to_string(c.failures));
      // Row 0 holds the headings, so four failures make five rows, and the first failure is read
      // from row 1.
      EXPECT_EQ(detail.Grid()->RowCount(), c.failures + 1);
      if (c.failures > 0) { EXPECT_EQ(detail.Grid()->Cells(1, 1), "1,234.50"); }
      detail.btnOkClick(nullptr);
    });
    ShowJksbDetail(c.total, c.processing, failures);
  }
  // Set only after the loop, so the cases above run without this switch. With it, column 6 is 180
  // wide and columns 7 and 8 are hidden by a width of 0.
  world.differ->values["4403/showXzlx"] = "Y";
  world.driver.OnNextModal([](vcl::TCustomForm& form) {
    auto& detail = dynamic_cast<TFrmJksbDetail&>(form);
    EXPECT_EQ(detail.Grid()->ColWidths(6), 180);
    EXPECT_EQ(detail.Grid()->ColWidths(7), 0);
    EXPECT_EQ(detail.Grid()->ColWidths(8), 0);
    detail.btnOkClick(nullptr);
  });
  ShowJksbDetail(1, 0, nlohmann::json::array());
}

// RunsInRow compares pixels with this value for equality, so a blended or slightly different shade
// doesn't count as outline.
constexpr vcl::TColor kJkqrOutlineColour = 15262947;

// The columns of one pixel row that carry the colour, as runs from the left: each run's first column.
std::vector<int> RunsInRow(const vcl::Surface& surface, int y, vcl::TColor colour) {
  std::vector<int> runs;
  // Tells whether the pixel to the left already had the colour. For a row with the colour at
  // columns 1, 2 and 4 the result is {1, 4}: column 2 continues the run begun at 1, and column 3
  // ends it.
  bool inside = false;
  for (int x = 0; x < surface.Width(); ++x) {
    const bool hit = surface.Pixel(x, y) == colour;
    if (hit && !inside) runs.push_back(x);
    inside = hit;
  }
  return runs;
}

// Checks the painted outline by its pixels, with positions derived from the controls' own places
// and widths. Kind 1 has the bank label inside the outline and kind 3 doesn't, so both width
// formulas are covered.
TEST_F(PaymentDialogsTest, TheChannelIconAndTextsSitInARoundedOutline) {
  const auto agreement = testing::Agreement("14403050000", "02", "N", "6217000012");
  for (int kind : {1, 3}) {
    world.driver.OnNextModal([kind](vcl::TCustomForm& form) {
      auto& confirm = dynamic_cast<TFrmJkqr&>(form);
      // The sums below use 32 for the icon's width and height, so a picture of another size would
      // shift the expected edges.
      EXPECT_EQ(confirm.imgIcon->Picture().Width(), 32);
      // Handles the messages still waiting after the form was shown before positions are read and
      // the panel is rendered.
      vcl::Application->ProcessMessages();
      const vcl::Surface surface = vcl::RenderToSurface(*confirm.pnlBackground);
      // Left 10 px before the icon; icon, name and 30 px wide, and the bank with 16 px more for debit.
      const int left = confirm.imgIcon->Left() - 10;
      // With a name label 100 px wide the outline is 32 + 100 + 30 = 162 px wide; a bank label of
      // 80 px adds 96 and makes it 258.
      int width = 32 + confirm.lblJkfs->Width() + 30;
      if (kind == 1) width += confirm.lblSfxyyhxx->Width() + 16;
      // A row through the middle of the icon crosses just the two upright sides. The expected runs
      // therefore start at the first and the last column of the outline; any other pixel of that
      // colour in the row would add a run and fail the comparison.
      const int middle = confirm.imgIcon->Top() + 16;
      EXPECT_EQ(RunsInRow(surface, middle, kJkqrOutlineColour), (std::vector<int>{left, left + width - 1})) << kind;
      // 6 px above the icon, as high as the icon and 12 px.
      EXPECT_EQ(surface.Pixel(left + width / 2, confirm.imgIcon->Top() - 6), kJkqrOutlineColour) << kind;
      // The height is 32 + 12 = 44 px, counted from 6 px above the icon, so the last row lies 37
      // px below the icon's top, which is 32 + 5.
      EXPECT_EQ(surface.Pixel(left + width / 2, confirm.imgIcon->Top() + 32 + 5), kJkqrOutlineColour) << kind;
      vcl::RenderToPng(confirm, std::string(M7_BIN_DIR "/payment_confirm_") + std::to_string(kind) + ".png");
      confirm.btnOkClick(nullptr);
    });
    EXPECT_TRUE(ShowJkqr(kind, "1,234.50", "10.00", agreement, icon));
  }
}

// The total is the same for the three kinds, 1,234.50 + 10.00 = 1,244.50; only the labels around
// it depend on the kind.
TEST_F(PaymentDialogsTest, ConfirmationShowsTheAgreementOnlyForDebitAndTheVoidHintOnlyForVouchers) {
  const auto agreement = testing::Agreement("14403050000", "02", "N", "6217000012");
  for (int kind : {1, 2, 3}) {
    world.driver.OnNextModal([kind](vcl::TCustomForm& form) {
      auto& confirm = dynamic_cast<TFrmJkqr&>(form);
      EXPECT_EQ(confirm.lblHj->Caption(), "1,244.50");
      EXPECT_EQ(confirm.lblSfxyyhxx->Visible(), kind == 1);
      EXPECT_EQ(confirm.lblJkpzHint->Visible(), kind == 3);
      // The account keeps its last four characters and has a star for each one before them: the
      // ten characters of 6217000012 become six stars and 0012.
      if (kind == 1) { EXPECT_EQ(confirm.lblSfxyyhxx->Caption(), "建设银行南山支行\r\n******0012"); }
      if (kind == 3) { EXPECT_EQ(confirm.lblJkfs->Caption(), "银行端缴费凭证缴费"); }
      confirm.btnOkClick(nullptr);
    });
    EXPECT_TRUE(ShowJkqr(kind, "1,234.50", "10.00", agreement, icon));
  }
}

// Covers the way from the groups to the combos and back: the dialog lists the basic group first,
// yet the chosen agreement must end up in the group it was chosen for, at that group's old place
// in items.
TEST_F(PaymentDialogsTest, GroupChoiceGrowsForSeveralAnnuityGroupsAndNamesItsCombos) {
  const auto agreements = nlohmann::json::array({testing::Agreement("14403050000", "02", "N", "6217000011"),
                                                 testing::Agreement("14403050000", "01", "Y", "6217000022"),
                                                 testing::Agreement("14403060000", "03", "Y", "6217000033")});
  // The fee varies by group, while the last value of the row is 1 throughout. That 1 goes into the
  // grand total only, so three groups add 3 to it.
  auto group = [](const char* office, bool annuity, const char* fee) {
    return nlohmann::json{{"hsjg", office}, {"isZynj", annuity},
                          {"list", nlohmann::json::array({testing::ArrearsRow(office, fee, "1")})}};
  };
  world.differ->values["4403/EnableZynjJk"] = "Y";
  // An annuity group stands first on purpose for the checks below: the combo order is then items
  // 1, 0, 2, and the combo's Tag carries the index into items.
  nlohmann::json items = nlohmann::json::array(
      {group("14403050000", true, "10"), group("14403050000", false, "100"), group("14403060000", true, "20")});
  int heightWithout = 0;
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& choice = dynamic_cast<TFrmSelectSfxy&>(form);
    ASSERT_EQ(choice.Combos().size(), 3u);
    EXPECT_EQ(choice.Combos()[0]->Name(), "ComboBox_0");
    EXPECT_EQ(choice.Combos()[0]->Tag(), 1);  // the basic group first
    EXPECT_EQ(choice.Combos()[1]->Tag(), 0);
    // The second office has a single agreement, so two entries mean that one entry precedes it.
    // For this reason ClickItem(1), not ClickItem(0), picks the first agreement further down.
    EXPECT_EQ(choice.Combos()[2]->Items().Count(), 2);
    EXPECT_NE(choice.FindComponent("label_2"), nullptr);
    // The look of what the dialog creates: white combos in 10-point text, grey 9-point captions.
    auto* caption = dynamic_cast<vcl::TLabel*>(choice.FindComponent("label_0"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(choice.Combos()[0]->Color(), vcl::clWhite);
    EXPECT_TRUE(caption->Transparent());
    struct FontLookCase {
      const char* control;
      const vcl::TFont& font;
      int size;
      vcl::TColor color;
    } const looks[] = {{"ComboBox_0", choice.Combos()[0]->Font(), 10, 3355443},
                       {"label_0", caption->Font(), 9, 6710886}};
    for (const FontLookCase& c : looks) {
      SCOPED_TRACE(c.control);
      EXPECT_EQ(c.font.Name(), "微软雅黑");
      EXPECT_EQ(c.font.Size(), c.size);
      EXPECT_EQ(c.font.Color(), c.color);
    }
    vcl::RenderToPng(choice, M7_BIN_DIR "/payment_select_sfxy.png");
    // Basic fees are 100 and annuity fees 10 + 20 = 30. The grand total also takes in the three
    // amounts of 1, hence 133.00 and not 130.00.
    EXPECT_EQ(choice.lblWxJe->Caption(), "100.00");
    EXPECT_EQ(choice.lblZynjJe->Caption(), "30.00");
    EXPECT_EQ(choice.lblHj->Caption(), "133.00");
    EXPECT_EQ(choice.pnlZynj->Height(), 168);
    EXPECT_EQ(choice.scrlZynj->Height(), 140);  // room for both annuity lines
    // Copied out here because the form is only reached inside the handler, while the check follows
    // after the dialog has closed.
    heightWithout = choice.ClientHeight();
    // OK without a choice gives a message and leaves the dialog open; the same form is used on and
    // closed by the second OK click.
    choice.btnOkClick(nullptr);  // nothing chosen yet
    EXPECT_EQ(world.Messages(), (std::vector<std::string>{"请选择付款银行信息。"}));
    for (auto* combo : choice.Combos()) combo->ClickItem(1);
    EXPECT_EQ(choice.Combos()[0]->Hint(), "三方协议号：XY6217000011");
    choice.btnOkClick(nullptr);
  });
  ASSERT_TRUE(ShowSelectSfxy(agreements, items));
  // The agreement is written into the group itself under "sfxy". Items 0 and 1 belong to the same
  // office but get different accounts, the annuity group the one whose agreement was built with
  // "Y".
  EXPECT_EQ(items[0]["sfxy"]["jkzh"], "6217000022");
  EXPECT_EQ(items[1]["sfxy"]["jkzh"], "6217000011");
  EXPECT_EQ(items[2]["sfxy"]["jkzh"], "6217000033");
  // The second annuity line adds 50 px to the form and to the panel: 118 + 50 = 168 is the panel
  // height checked above, and 118 is what the form loses below when the panel is hidden.
  EXPECT_EQ(heightWithout, 402 + 50);

  nlohmann::json basicOnly = nlohmann::json::array({group("14403050000", false, "100")});
  world.driver.OnNextModal([](vcl::TCustomForm& form) {
    auto& choice = dynamic_cast<TFrmSelectSfxy&>(form);
    EXPECT_FALSE(choice.pnlZynj->Visible());
    EXPECT_EQ(choice.ClientHeight(), 402 - 118);
    EXPECT_EQ(choice.lblZynjJe->Caption(), "0.00");
    EXPECT_EQ(choice.FindComponent("label_0"), nullptr);
    choice.btnCancelClick(nullptr);
  });
  EXPECT_FALSE(ShowSelectSfxy(agreements, basicOnly));
  // Cancelling must leave the caller's groups as they were, without an agreement written into
  // them.
  EXPECT_FALSE(basicOnly[0].contains("sfxy"));
}

// Shows the dialog twice with the same agreements: first with a stored default that matches none
// of them, then with one that matches in another case.
TEST_F(PaymentDialogsTest, DefaultAgreementIsStoredAndAMissingOneLeavesOkDisabled) {
  const auto agreements = nlohmann::json::array({testing::Agreement("14403050000", "02", "N", "6217000011", "U1"),
                                                 testing::Agreement("14403050000", "02", "N", "6217000022", "U2")});
  // A marker value, so the check after Cancel can tell an argument left alone from one that was
  // emptied.
  std::string chosen = "untouched";
  world.driver.OnNextModal([](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmSetDefaultSfxy&>(form);
    EXPECT_FALSE(dialog.btnOk->Enabled());
    for (auto* radio : dialog.Radios()) EXPECT_FALSE(radio->Checked());
    dialog.btnCancelClick(nullptr);
  });
  ShowSetDefaultSfxy(agreements, "GONE", chosen);
  EXPECT_EQ(chosen, "untouched");
  world.driver.OnNextModal([](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmSetDefaultSfxy&>(form);
    EXPECT_TRUE(dialog.Radios()[0]->Checked());
    EXPECT_TRUE(dialog.btnOk->Enabled());
    dialog.Radios()[1]->SetChecked(true);
    dialog.btnOkClick(nullptr);
  });
  // The lower-case "u1" still has to preselect the agreement "U1", so the comparison ignores case.
  // Choosing the second radio button and pressing OK then returns "U2" and stores it.
  ShowSetDefaultSfxy(agreements, "u1", chosen);
  EXPECT_EQ(chosen, "U2");
  EXPECT_EQ(world.Setting("default_sfxy", "10114403000046211548"), "U2");
}

// The filter works on typed keys alone, while the OK button depends on the contents of the three
// fields.
TEST_F(PaymentDialogsTest, ManualAccountFiltersTypedCharactersOnlyAndNeedsAllThreeValues) {
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmInputYhzhzh&>(form);
    for (char32_t key : {U'-', U' ', U'中'}) {
      // The handler changes its key argument, and zero means that the key is dropped; the copy
      // keeps the original for the comparison.
      char32_t typed = key;
      dialog.edtFkrzhKeyPress(nullptr, typed);
      EXPECT_EQ(typed, 0u);
    }
    // 8 is backspace and 22 is Ctrl+V. The key filter must let both through, or the field could be
    // neither corrected nor pasted into.
    for (char32_t key : {U'7', U'a', U'Z', char32_t(8), char32_t(22)}) {
      char32_t typed = key;
      dialog.edtFkrzhKeyPress(nullptr, typed);
      EXPECT_EQ(typed, key);
    }
    dialog.edtFkrMc->SetText("张三");
    dialog.edtFkrzh->SetText("6222-0000 111");  // pasted text keeps what typing would drop
    dialog.edtFkrMcChange(nullptr);
    EXPECT_FALSE(dialog.btnOk->Enabled());
    // Blanks alone count as no value, so OK stays disabled just as with the empty field before.
    dialog.edtKhyhmc->SetText("  ");
    dialog.edtFkrMcChange(nullptr);
    EXPECT_FALSE(dialog.btnOk->Enabled());
    dialog.edtKhyhmc->SetText("农业银行");
    dialog.edtFkrMcChange(nullptr);
    EXPECT_TRUE(dialog.btnOk->Enabled());
    dialog.btnOkClick(nullptr);
  });
  ASSERT_TRUE(ShowInputYhzhzh());
  const auto account = LoadManualAccount();
  ASSERT_FALSE(account.is_null());
  EXPECT_EQ(account["yhzh"], "6222-0000 111");
  EXPECT_EQ(account["yhhbMc"], "农业银行");
  // One blank value in the stored account is enough for the load to give null instead of an
  // incomplete account.
  world.WriteSetting("10114403000046211548", "zhmc", " ");
  EXPECT_TRUE(LoadManualAccount().is_null());
}

// Three slips of two rows each are offered. The test previews S2 and pays it, previews S1 without
// paying, and then tries to leave while S1 and S3 are open.
TEST_F(PaymentDialogsTest, SlipChoicePaysOneSlipAtATimeAndAsksBeforeClosingWithUnpaidSlips) {
  world.Script({{"SaveYlzfResult", {{"result", true}}}});
  nlohmann::json vouchers = nlohmann::json::array();
  for (const char* slip : {"S1", "S2", "S3"}) {
    auto row = testing::ArrearsRow("14403050000", "0", "0");
    row["dzsphm"] = slip;
    row["zsjgDm"] = "14403050000";
    // Both rows of a slip carry 1000, and the grid has one line per slip, so the amount shown is
    // 2,000.00.
    row["sjje"] = "1000";
    vouchers.push_back(nlohmann::json::array({row, row}));
  }
  std::vector<std::string> previewed;
  // Stands in for the print preview. The dialog names the slip through the shared value "dzsphm"
  // before it calls this, and the flag set here tells it afterwards whether the user went on to
  // pay.
  const VoucherPrinter print = [&](const nlohmann::json& some, const std::string&, std::string&) {
    std::string slip;
    world.SharedValues()->GetString("dzsphm", slip);
    previewed.push_back(slip);
    world.SharedValues()->SetBool("prewviewclickedyljk", slip == "S2");  // the pay button used for S2 only
    return true;
  };
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmMultiDzsphm&>(form);
    ASSERT_EQ(dialog.Grid()->RowCount(), 4);
    // Cells takes the column first and then the row, whereas GridClickCell and OnGetCellColor take
    // the row first. This reads column 2 of the first slip.
    EXPECT_EQ(dialog.Grid()->Cells(2, 1), "2,000.00");
    // Queued inside the outer handler because the question comes up during the next click. The
    // click on S1 needs no such answer, as its preview leaves the flag false.
    world.driver.OnNextModal([](vcl::TCustomForm& confirm) { confirm.SetModalResult(vcl::mrOk); });  // 缴费成功
    dialog.GridClickCell(2, 4);
    dialog.GridClickCell(1, 4);
    EXPECT_EQ(dialog.Grid()->Cells(3, 2), "已缴费");
    EXPECT_EQ(dialog.Grid()->Cells(4, 2), "");
    EXPECT_EQ(dialog.Grid()->Cells(3, 1), "未缴费");
    // The unpaid slips' links are underlined with the hand over them; the paid slip's emptied cell has none.
    struct LinkCellCase {
      int row, col;
      bool link;
    } const cells[] = {{1, 4, true}, {3, 4, true}, {2, 4, false}, {1, 3, false}, {0, 4, false}};
    for (const LinkCellCase& c : cells) {
      SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
      EXPECT_EQ(dialog.Grid()->CellCursor(c.col, c.row) == vcl::crHandPoint, c.link);
      vcl::TBrush brush;
      vcl::TFont font;
      dialog.Grid()->OnGetCellColor(nullptr, c.row, c.col, {}, brush, font);
      // The underline follows the column alone, so the paid slip's empty cell in row 2 still has
      // the underlined font; the hand cursor also depends on the cell and is missing there.
      const bool linkColumn = c.row > 0 && c.col == 4;
      EXPECT_EQ(font.Style().Contains(vcl::TFontStyle::fsUnderline), linkColumn);
      if (linkColumn) { EXPECT_EQ(font.Color(), 16024898); }
    }
    vcl::RenderToPng(dialog, M7_BIN_DIR "/payment_multi_dzsphm.png");
    // Reading the messages also empties the list, so the check below sees the close question
    // alone.
    world.Messages();
    world.services.host.ui->QueueAnswer(2);  // no: the dialog stays
    bool canClose = true;
    dialog.FormCloseQuery(nullptr, canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(world.Messages(), (std::vector<std::string>{"存在未缴费的电子税票号码，是否确定关闭当前页面？"}));
    dialog.btnOkClick(nullptr);
  });
  // The queued answer 2 is used up by the first close question. This default covers what is asked
  // when btnOkClick closes the dialog with two slips still unpaid.
  world.services.host.ui->SetDefaultAnswer(1);
  ShowMultiDzsphm(vouchers, print);
  EXPECT_EQ(previewed, (std::vector<std::string>{"S2", "S1"}));
  const auto saved = world.Calls("SaveYlzfResult");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].arguments[2], "S2");
  // The fallback is true, so a false result shows that the flag is really there and was reset, not
  // merely missing.
  EXPECT_FALSE(world.SharedValues()->GetBool("prewviewclickedyljk", true));
}

}  // namespace
}  // namespace velquor
