// The declaration date-range dialog: its defaults, the order of its refusals
// and the twelve-month limit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/date_edit.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "velquor/widgets/select_sbrqqz_dialog.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

// Picks the day of a "yyyy-mm-dd" text, or clears the edit for an empty one.
void PickDate(controls::TjwQuillonDateEdit& edit, const std::string& text) {
  // Empty text is handled first because std::stoi throws on it. Otherwise the fixed positions 0, 5
  // and 8 give the parts: "2025-01-31" becomes 2025, 1 and 31.
  if (text.empty()) {
    edit.SetText("");
    return;
  }
  edit.SetDate(
      rtl::EncodeDate(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))));
}

class SelectSbrqqzTest : public ::testing::Test {
protected:
  testing::PaymentWorld world;
  // The 0.6 is a time of day, 14:24, so a default that carried the time along would be noticed.
  // The clock is declared before the scope that uses it and so outlives it.
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 3, 15) + 0.6};
  rtl::ScopedClock scoped{clock};
};

TEST_F(SelectSbrqqzTest, ConfirmingAtOnceGivesTheFirstOfLastMonthAndToday) {
  // The answer is queued before the call, because the call returns once the modal dialog has
  // closed.
  world.driver.OnNextModal([](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmSelectSbrqqz&>(form);
    EXPECT_EQ(dialog.lbl1->Caption(), "申报日期：");
    dialog.btnOkClick(nullptr);
  });
  // Non-empty starting values prove that both strings are really overwritten.
  std::string start = "x";
  std::string end = "y";
  ASSERT_TRUE(SelectDeclarationDateRange(start, end));
  EXPECT_EQ(start, "2026-02-01");
  EXPECT_EQ(end, "2026-03-15");
  EXPECT_TRUE(world.Messages().empty());
}

TEST_F(SelectSbrqqzTest, RangesAreRefusedInOrderAndTheDialogStaysOpen) {
  // The limit is counted in days: 2024 is a leap year, so 2024-01-01 to 2025-01-30 is 366 + 29 =
  // 395 days and passes, and one day more is refused. With both dates empty the start is
  // complained about first.
  struct RangeCase {
    const char* start;
    const char* end;
    const char* warning;  // empty: accepted
  } const rangeCases[] = {
      {"2024-01-01", "2025-01-30", ""},                                // 395 days
      {"2024-01-01", "2025-01-31", "申报日期起到止不能超过12个月。"},  // 396 days
      {"2025-02-01", "2025-01-31", "申报日期起不能大于申报日期止。"},
      {"2025-01-31", "2025-01-31", ""},
      {"", "2025-01-31", "请选择申报日期起。"},
      {"", "", "请选择申报日期起。"},
      {"2025-01-01", "", "请选择申报日期止。"},
  };
  for (const auto& c : rangeCases) {
    SCOPED_TRACE(std::string(c.start) + " .. " + c.end);
    bool refusedAndOpen = false;
    world.driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TFrmSelectSbrqqz&>(form);
      PickDate(*dialog.dtSbrqq, c.start);
      PickDate(*dialog.dtSbrqz, c.end);
      dialog.btnOkClick(nullptr);
      // An accepted range has already closed the dialog, so there is nothing to cancel.
      if (*c.warning == '\0') return;
      EXPECT_EQ(world.Messages(), std::vector<std::string>{c.warning});
      // Read before Cancel is clicked, since that sets a modal result of its own.
      refusedAndOpen = dialog.ModalResult() == vcl::mrNone;
      dialog.btnCancelClick(nullptr);
    });
    std::string start = "untouched";
    std::string end = "untouched";
    const bool accepted = SelectDeclarationDateRange(start, end);
    EXPECT_EQ(accepted, *c.warning == '\0');
    if (accepted) {
      EXPECT_EQ(start, c.start);
      EXPECT_EQ(end, c.end);
    } else {
      EXPECT_TRUE(refusedAndOpen);
      EXPECT_EQ(start, "untouched");
      EXPECT_EQ(end, "untouched");
    }
  }
}

}  // namespace
}  // namespace velquor
