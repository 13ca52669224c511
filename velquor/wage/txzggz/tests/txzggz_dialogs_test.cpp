// The retirees' single-employee dialog (its checks in order, a staged person refused before the ticks,
// a wage of 0.00 saved) and the batch dialog's check of a fixed amount.

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "controls/intelligent_search_ex.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/wage/txzggz/txzggz_dglr_dialog.h"
#include "velquor/wage/txzggz/txzggz_plxg_form.h"
#include "velquor/wage/txzggz/tests/retiree_wage_view_world.h"
#include "velquor/wage/wage_person_grid.h"

namespace velquor {
namespace {

class TxzggzDialogsTest : public ::testing::Test, public testing::RetireeWageWorld {
protected:
  // The dialogs run here without their view, so the declaration for 2026 is prepared on the
  // scripted service first. The tests later read what was saved from the same service through
  // Staged().
  TxzggzDialogsTest() {
    rtl::ComPtr<host::IDeclareContext> context;
    Retirees().GetDeclareContext(context);
    context->SetEffectiveYear("2026");
    Retirees().PrepareDeclaration(context.Get(), nullptr);
  }
  ~TxzggzDialogsTest() override { common::FinalizeHostProtocol(); }
  // Runs the single-employee dialog with the steps; cancelled after them when still open.
  bool RunDglr(const std::function<void(TfrmTxzggz_dglr&)>& steps) {
    // Registered before the dialog is run, since ExecTxzggzDglr returns only once the dialog has
    // closed. The captured references hold because the callback runs within this call.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmTxzggz_dglr&>(form);
      steps(dialog);
      // A dialog the steps left open would keep the modal call from returning.
      if (dialog.ModalResult() == vcl::mrNone) driver.Click(*dialog.btnCancel);
    });
    return ExecTxzggzDglr();
  }
  void PickWangWu(TfrmTxzggz_dglr& dialog) {
    driver.Pick(dialog, "edtXm", "王五");
    // Cells takes the column first: this is the person number of the second line, so it also shows
    // that both of 王五's lines are listed. A failed ASSERT leaves this helper only, not the test
    // that called it.
    ASSERT_EQ(dialog.Grid().Grid().Cells(3, 2), "R001");
  }
};

// Each step removes one obstacle and meets the next: without a person the buttons are disabled,
// then the tick is missing, then the wage. The last save passes and closes the dialog.
TEST_F(TxzggzDialogsTest, SavingChecksThePersonTheTicksAndTheWagesInOrder) {
  const bool saved = RunDglr([&](TfrmTxzggz_dglr& dialog) {
    EXPECT_FALSE(dialog.btnSave->Enabled());
    EXPECT_FALSE(dialog.btnSaveContinue->Enabled());
    PickWangWu(dialog);
    EXPECT_EQ(dialog.edtZjhm->Text(), "110101195501011234");
    EXPECT_TRUE(dialog.btnSave->Enabled());
    driver.Click(*dialog.btnSave);
    EXPECT_EQ(LastBox(), "请选择工资信息");
    // Column 0 holds the ticks; row 1 is the line of type 110.
    driver.ClickCell(dialog, "gridWage", 0, 1);
    driver.Click(*dialog.btnSave);
    EXPECT_EQ(LastBox(), "请填写缴费工资");
    // A typed 0 is an amount and not a missing wage, so it passes the check that has just refused
    // the empty cell.
    driver.EditCell(dialog, "gridWage", 5, 1, "0");
    EXPECT_EQ(dialog.Grid().Grid().Cells(5, 1), "0.00");
    vcl::RenderToPng(dialog, M7_BIN_DIR "/wage_txzggz_dglr.png");
    driver.Click(*dialog.btnSave);
  });
  EXPECT_TRUE(saved);
  ASSERT_EQ(Retirees().Staged().size(), 1u);  // the ticked line only, with 0.00
  EXPECT_EQ(Retirees().Staged()[0].wage, 0);
  EXPECT_EQ(Retirees().Staged()[0].typeCode, "110");
}

// The first save stages 王五 with 3000 and keeps the dialog open. The second try picks him again
// with his other line, type 310, ticked and its wage filled in, so neither the tick nor the wage
// can be the reason for the refusal.
TEST_F(TxzggzDialogsTest, AStagedPersonIsRefusedBeforeTheTicksAreLookedAt) {
  RunDglr([&](TfrmTxzggz_dglr& dialog) {
    PickWangWu(dialog);
    driver.ClickCell(dialog, "gridWage", 0, 1);
    driver.EditCell(dialog, "gridWage", 5, 1, "3000");
    driver.Click(*dialog.btnSaveContinue);
    // Cleared for the next person, the buttons still enabled.
    EXPECT_EQ(dialog.edtXm->Text(), "");
    EXPECT_TRUE(dialog.btnSave->Enabled());
    // An enabled button does not mean a person is chosen; the click itself has to check that.
    driver.Click(*dialog.btnSave);
    EXPECT_EQ(LastBox(), "请填写基本信息");
    PickWangWu(dialog);
    driver.ClickCell(dialog, "gridWage", 0, 2);
    driver.EditCell(dialog, "gridWage", 5, 2, "3100");
    driver.Click(*dialog.btnSave);
    EXPECT_EQ(LastBox(), "您已添加该职工，请勿重复添加");
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
  });
  // The refused 3100 was not added: the one staged line is still that of the first save.
  ASSERT_EQ(Retirees().Staged().size(), 1u);
  EXPECT_EQ(Retirees().Staged()[0].wage, 3000);
}

// Checks the wage column in three ways: the alignments the grid's handler answers, the pixels of
// the drawn dialog and the text the editor opens with.
TEST_F(TxzggzDialogsTest, TheWageColumnIsRightAlignedFramedTwoPixelsInAndEditedWithoutSeparators) {
  RunDglr([&](TfrmTxzggz_dglr& dialog) {
    PickWangWu(dialog);
    grid::TAdvStringGrid& grid = dialog.Grid().Grid();
    const auto alignment = [&grid](int row, int col) {
      grid::TAlignment horizontal = vcl::taLeftJustify;
      // Starts at a value that is not the expected one, so a handler that leaves it untouched
      // fails.
      grid::TVAlignment vertical = grid::vtaTop;
      // The handler takes row before column, the reverse of Cells and CellRect.
      grid.OnGetAlignment(&grid, row, col, horizontal, vertical);
      EXPECT_EQ(vertical, grid::vtaCenter) << col << "," << row;
      return horizontal;
    };
    // In column order: the tick centred, four texts at the left, the wage at the right.
    const grid::TAlignment dataRow[] = {vcl::taCenter,      vcl::taLeftJustify, vcl::taLeftJustify,
                                        vcl::taLeftJustify, vcl::taLeftJustify, vcl::taRightJustify};
    ASSERT_EQ(grid.ColCount(), 6);
    for (int col = 0; col < 6; ++col) {
      EXPECT_EQ(alignment(0, col), vcl::taCenter) << col;
      EXPECT_EQ(alignment(1, col), dataRow[col]) << col;
    }
    // The wage cell's frame: its left line 2 pixels in, white inside it.
    const vcl::Surface picture = vcl::RenderToSurface(dialog);
    const vcl::TRect wage = grid.CellRect(5, 1);
    // The cell's rectangle is in the grid's coordinates and the picture in the dialog's, so the
    // point goes through the screen's. Half the cell's height keeps it off the top and bottom
    // lines.
    const vcl::TPoint edge = dialog.ScreenToClient(grid.ClientToScreen({wage.Left, (wage.Top + wage.Bottom) / 2}));
    // Pixel 2 must be the line and pixel 3 already the inside, so a frame shifted by one pixel or
    // drawn thicker fails.
    EXPECT_EQ(picture.Pixel(edge.X + 2, edge.Y), 13420228);
    EXPECT_EQ(picture.Pixel(edge.X + 3, edge.Y), vcl::clWhite);
    // A shown wage goes into the editor as a plain number.
    driver.EditCell(dialog, "gridWage", 5, 1, " 12345.6 ");
    ASSERT_EQ(grid.Cells(5, 1), "12,345.60");
    ASSERT_TRUE(grid.EditCell(5, 1));
    ASSERT_EQ(grid.ShownCellEditorControl(), nullptr);
    // The separator is gone while the two decimals stay.
    EXPECT_EQ(grid.InplaceEditor().Text(), "12345.60");
    grid.CancelInplaceEdit();
  });
}

// Kind 0 accepts any text and hands back -1 where no amount can be read; kind 1 refuses the same
// texts and keeps the dialog open.
TEST_F(TxzggzDialogsTest, TheBatchDialogWantsAnAmountOnlyForAFixedAmount) {
  struct Case {
    int kind;
    const char* typed;
    bool ok;
    double value;
  };
  // The value of a refused case is not compared; "5,000" shows that a typed separator is accepted.
  const Case cases[] = {{0, "", true, -1}, {0, "abc", true, -1}, {0, "110", true, 110},
                        {1, "", false, 0}, {1, "abc", false, 0}, {1, "5,000", true, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmTxzggz_plxg&>(form);
      EXPECT_FALSE(dialog.dtSxny->Visible());  // no effective months here
      dialog.cbbUpdateType->SetItemIndex(c.kind);
      // Setting the index in code does not raise the VCL's change event, so the handler is called
      // directly.
      dialog.cbbUpdateTypeChange(dialog.cbbUpdateType);
      dialog.edtJfgz->SetText(c.typed);
      driver.Click(*dialog.btnOk);
      if (!c.ok) {
        EXPECT_EQ(LastBox(), "请填写新缴费工资");
      }
      // A refused dialog is still open and has to be cancelled for the call below to return.
      if (dialog.ModalResult() == vcl::mrNone) driver.Click(*dialog.btnCancel);
    });
    // Null again for each case, so a refused dialog that handed back parameters would be noticed.
    rtl::ComPtr<host::IWageBatchParams> params;
    EXPECT_EQ(ExecTxzggzPlxg(params), c.ok);
    EXPECT_EQ(static_cast<bool>(params), c.ok);  // made only when the dialog closed with "确定"
    if (!c.ok) continue;
    EXPECT_EQ(params->GetChangeKind(), c.kind);
    EXPECT_EQ(params->GetChangeValue(), c.value);
  }
}

}  // namespace
}  // namespace velquor
