// The leaver dialog: its refusals in order and the values it writes back, the end month's last day.

#include "velquor/refund/tjdjyzg_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "rtl/date_time.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/refund/tests/refund_test_world.h"

namespace velquor {
namespace {

using Texts = std::vector<std::string>;

class FrmTjdjyzgTest : public ::testing::Test {
protected:
  // Runs before the members are destroyed, so the dialog goes while the fakes in world still
  // exist. A test that never called Open leaves the pointer null.
  ~FrmTjdjyzgTest() override {
    if (dialog != nullptr) dialog->Free();
  }
  void Open(const DjyzgInput& input) {
    dialog = vcl::Create<TFrmTjdjyzg>(nullptr);
    dialog->Prefill(input);
    dialog->Show();
  }

  testing::RefundTestWorld world;
  TFrmTjdjyzg* dialog = nullptr;
};

TEST_F(FrmTjdjyzgTest, RefusesIncompleteInputInOrder) {
  Open({});
  struct TjdjyzgStep {
    void (*fill)(TFrmTjdjyzg&);
    const char* refusal;
  };
  // The steps build on one another in the same dialog: each fill cures the previous refusal and so
  // uncovers the next. The last one supplies a number but a start of May 2024 after an end of
  // April 2024.
  const TjdjyzgStep steps[] = {
      {[](TFrmTjdjyzg&) {}, "请输入姓名"},
      {[](TFrmTjdjyzg& d) { d.edtXm->SetText(" 王五 "); }, "请选择证件类型"},
      {[](TFrmTjdjyzg& d) { d.cbbZjlx->SetItemIndex(1); }, "请输入证件号码"},
      {[](TFrmTjdjyzg& d) {
         d.edtZjhm->SetText("C3");
         d.dtFkssqq->SetDate(rtl::EncodeDate(2024, 5, 1));
         d.dtFkssqz->SetDate(rtl::EncodeDate(2024, 4, 1));
       },
       "费款所属期起不能大于费款所属期止"},
  };
  for (const TjdjyzgStep& step : steps) {
    step.fill(*dialog);
    dialog->btnOKClick(nullptr);
    // Comparing the whole list also proves that a click reports one problem at a time.
    EXPECT_EQ(world.Messages(), Texts{step.refusal});
    EXPECT_EQ(dialog->ModalResult(), vcl::mrNone) << step.refusal;
  }
}

TEST_F(FrmTjdjyzgTest, WritesBackTheLastDayOfALeapFebruary) {
  // Mid-month dates and a padded ID number go in, so the values read back show what the dialog
  // normalises.
  Open({.name = "王五", .sfzjhm = " C3 ", .sfzjlxDm = "201", .start = "2023-11-15", .end = "2024-02-10",
        .xzlxDm = "110"});
  // The box is preselected by code: the entry of RelateItems at the chosen index holds the code
  // that belongs to the visible text.
  EXPECT_EQ(dialog->cbbZjlx->RelateItems()[dialog->cbbZjlx->ItemIndex()], "201");
  EXPECT_FALSE(dialog->dtFkssqq->EditControl().Enabled());
  dialog->btnOKClick(nullptr);
  EXPECT_EQ(dialog->ModalResult(), vcl::mrOk);
  const DjyzgInput chosen = dialog->Chosen();
  EXPECT_EQ(chosen.name, "王五");
  EXPECT_EQ(chosen.sfzjhm, "C3");
  EXPECT_EQ(chosen.sfzjlxDm, "201");
  // Both ends are widened to whole months: 15 November becomes the 1st, and 10 February 2024
  // becomes the 29th.
  EXPECT_EQ(chosen.start, "2023-11-01");
  EXPECT_EQ(chosen.end, "2024-02-29");
  EXPECT_EQ(chosen.xzlxDm, "");  // the hidden box offers no insurance type
  vcl::RenderToPng(*dialog, std::string(M7_BIN_DIR) + "/refund_tjdjyzg.png");
}

}  // namespace
}  // namespace velquor
