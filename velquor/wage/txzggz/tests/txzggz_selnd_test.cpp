// The retirees' effective-year dialog on a virtual clock in 2025: the current year is offered, an earlier
// year is refused in the calendar and on "确定", a later one is taken, and text that is no year is refused.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/host_protocol.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/wage/txzggz/txzggz_selnd_dialog.h"

namespace velquor {
namespace {

constexpr char kEarlierYear[] = "不能调整默认生效年度以前的年度";

class TxzggzSelndTest : public ::testing::Test, public testing::EmployeeViewWorld {
protected:
  ~TxzggzSelndTest() override { common::FinalizeHostProtocol(); }
  // Runs the steps on the dialog; what ExecTxzggzSelnd answered and handed back.
  std::pair<bool, std::string> Run(const std::function<void(TfrmTxzggz_selnd&)>& steps) {
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmTxzggz_selnd&>(form);
      steps(dialog);
      if (dialog.ModalResult() == vcl::mrNone) driver.Click(*dialog.btnCancel);
    });
    std::string year;
    const bool ok = ExecTxzggzSelnd(year);
    return {ok, year};
  }
  static bool Pick(TfrmTxzggz_selnd& dialog, int year) {
    bool canSelect = true;
    dialog.dtSxnd->OnSelectDate(dialog.dtSxnd, rtl::EncodeDate(year, 1, 1), canSelect);
    return canSelect;
  }

  rtl::VirtualClock clock{rtl::EncodeDateTime(2025, 6, 15, 9, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
};

TEST_F(TxzggzSelndTest, TheCurrentYearIsOfferedAndEarlierYearsAreRefusedInTheCalendar) {
  const auto [ok, year] = Run([&](TfrmTxzggz_selnd& dialog) {
    EXPECT_EQ(dialog.Caption(), "选择年度");
    EXPECT_EQ(dialog.dtSxnd->Text(), "2025");
    EXPECT_FALSE(Pick(dialog, 2024));
    EXPECT_EQ(LastBox(), kEarlierYear);
    services.TakeMessages();
    EXPECT_TRUE(Pick(dialog, 2026));
    EXPECT_TRUE(services.TakeMessages().empty());
    dialog.dtSxnd->SetText("2026");
    driver.Click(*dialog.btnOK);
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(year, "2026");
}

TEST_F(TxzggzSelndTest, OkRefusesEarlierYearsAndTextsThatAreNoYear) {
  for (const char* typed : {"2024", "abcd", "20250", ""}) {
    const auto [ok, year] = Run([&](TfrmTxzggz_selnd& dialog) {
      dialog.dtSxnd->SetText(typed);
      driver.Click(*dialog.btnOK);
      EXPECT_EQ(LastBox(), kEarlierYear) << typed;
      EXPECT_EQ(dialog.ModalResult(), vcl::mrNone) << typed;
    });
    EXPECT_FALSE(ok) << typed;
    EXPECT_EQ(year, typed);  // handed back even when cancelled
  }
  const auto [ok, year] = Run([&](TfrmTxzggz_selnd& dialog) { driver.Click(*dialog.btnOK); });
  EXPECT_TRUE(ok);
  EXPECT_EQ(year, "2025");
}

}  // namespace
}  // namespace velquor
