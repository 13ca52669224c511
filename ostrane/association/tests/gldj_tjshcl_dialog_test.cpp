// The association manager's list after typed-in unit numbers: the grid's rows, its title row, and which
// row the contact labels show (the start position is the grid's row count before the numbers came).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "ostrane/association/append_dwlb_dialog.h"
#include "ostrane/association/gldj_tjshcl_dialog.h"
#include "ostrane/association/tests/unit_query_world.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/application.h"
#include "vcl/testing/test_driver.h"

namespace ostrane {
namespace {

using nlohmann::json;

constexpr char kDjxh[] = "10114403000012345678";

json Unit(const std::string& dwbh, const std::string& contact) {
  return {{"dwbh", dwbh}, {"sbjbjgDm", "44030000"}, {"sbjbjgMc", "南山社保"}, {"lxrxm", contact}, {"pplx", "2"}};
}

TEST(GldjTjshclTest, TypedUnitsAreListedAndTheContactShownIsTheRowAtThePreviousRowCount) {
  struct StartCase {
    std::vector<json> queried;          // the unlinked units the company's query finds
    std::vector<std::string> typed;     // numbers typed in, each found with the contact below
    std::vector<std::string> contacts;  // of the typed numbers
    int rowsBefore;
    int rowsAfter;
    std::string contactShown;
  };
  const StartCase cases[] = {
      // One unit listed (two rows): list row 2 does not exist, the labels are cleared.
      {{Unit("11111111", "张三丰")}, {"22222222"}, {"李四"}, 2, 3, ""},
      // An empty list has its title row only: list row 1 is the second number typed.
      {{}, {"22222222", "33333333"}, {"李四", "王五"}, 1, 3, "王*"},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.queried.size()) + " listed, " + std::to_string(c.typed.size()) + " typed");
    testing::UnitQueryWorld world;
    vcl::driver::TestDriver driver;
    json company = json::object();
    company[kDjxh] = {{"Data", c.queried}};
    world.kjywr.answers.push_back({true, company, ""});
    json typed = json::object();
    for (size_t i = 0; i < c.typed.size(); ++i) {
      typed[c.typed[i]] = {{"isOK", true}, {"Data", json::array({Unit(c.typed[i], c.contacts[i])})}};
    }
    world.kjywr.answers.push_back({true, typed, ""});

    std::unique_ptr<TfrmGldjTjshcl, vcl::Freer> form(vcl::Create<TfrmGldjTjshcl>(nullptr));
    common::TKjywrEntity entity;
    entity.DJXH = kDjxh;
    form->SetCompany(entity);
    form->SetMode(TGldjMode::Add);
    form->Show();
    vcl::Application->ProcessMessages();
    grid::TAdvStringGrid& grid = *form->Grid();
    ASSERT_EQ(grid.RowCount(), c.rowsBefore);
    EXPECT_EQ(grid.FixedRows(), c.rowsBefore > 1 ? 1 : 0);
    // The title row keeps the header colour also while it is not fixed.
    const vcl::Surface before = vcl::RenderToSurface(*form);
    const vcl::TRect title = grid.CellRect(1, 0);
    const vcl::TPoint at = form->ScreenToClient(grid.ClientToScreen({title.Left + 3, title.Top + 3}));
    EXPECT_EQ(before.Pixel(at.X, at.Y), vcl::TColor(15789033));

    driver.OnNextModal([&](vcl::TCustomForm& dialog) {
      auto& entry = dynamic_cast<TfrmAppendDwlb&>(dialog);
      for (const std::string& number : c.typed) {
        driver.Type(*entry.edtDwbh, number);
        driver.Click(*entry.NuvSpeedButton1);
      }
      driver.Click(*entry.btnOK);
    });
    form->btnAddUnitClick(nullptr);
    EXPECT_EQ(world.kjywr.deletedUnits, c.typed);
    ASSERT_EQ(grid.RowCount(), c.rowsAfter);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Cells(0, c.rowsAfter - 1), c.typed.back());
    EXPECT_EQ(form->lblLxrxm->Caption(), c.contactShown);
    form->Close();
  }
}

}  // namespace
}  // namespace ostrane
