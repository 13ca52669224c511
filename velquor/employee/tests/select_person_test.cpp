// The person choice: no person, one person without asking, and the dialog for several, where 确定 waits
// for a radio button and the chosen row's person comes back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "grid/tests/grid_test_support.h"
#include "rtl/json_parse.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/employee/select_ry_dialog.h"

namespace velquor {
namespace {

// Two persons of one name, told apart by number and "djxh".
constexpr const char* kTwoNamesakes = R"([
  {"djxh": "P1", "xm": "王芳", "sfzjlxDm": "201", "sfzjhm": "110101199003070021", "lxdh": "13800138000",
   "jzdz": "北京市东城区"},
  {"djxh": "P2", "xm": "王芳", "sfzjlxDm": "201", "sfzjhm": "440301198805060042", "lxdh": "075588886666",
   "jzdz": "深圳市南山区"}
])";

TEST(SelectPersonTelephoneTest, ElevenCharactersAreMaskedInTheMiddle) {
  struct TelephoneCase {
    const char* telephone;
    const char* shown;
  };
  // Exactly eleven characters keep the first three and the last four: 13800138000 becomes
  // 138****8000. The landline has twelve and stays whole, as do shorter and empty values.
  const TelephoneCase cases[] = {
      {"13800138000", "138****8000"}, {"075588886666", "075588886666"}, {"8888666", "8888666"}, {"", ""}};
  for (const auto& phone : cases) EXPECT_EQ(MaskedTelephone(phone.telephone), phone.shown) << phone.telephone;
}

class SelectPersonTest : public ::testing::Test {
protected:
  testing::ViewServices services_;
  vcl::driver::TestDriver driver_;
};

TEST_F(SelectPersonTest, NoPersonIsRefusedAndOnePersonIsTakenWithoutTheDialog) {
  nlohmann::json chosen;
  std::string message;
  // An empty array, null and an object all count as no person. The message is cleared each round
  // so that the text of the round before cannot satisfy the check.
  for (const char* none : {"[]", "null", "{}"}) {
    message.clear();
    EXPECT_FALSE(SelectPerson(rtl::ParseJson(none), chosen, message)) << none;
    EXPECT_EQ(message, "未查询到该居民信息。");
  }
  bool shown = false;
  // Would run only if the dialog came up, so shown staying false proves that a single person is
  // taken without asking.
  driver_.OnNextModal([&](vcl::TCustomForm&) { shown = true; });
  const nlohmann::json persons = rtl::ParseJson(kTwoNamesakes);
  ASSERT_TRUE(SelectPerson(nlohmann::json::array({persons[1]}), chosen, message));
  EXPECT_EQ(chosen["djxh"], "P2");
  EXPECT_FALSE(shown);
}

TEST_F(SelectPersonTest, TheSecondOfTwoNamesakesIsChosenOnceItsRadioButtonIsClicked) {
  nlohmann::json chosen;
  std::string message;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmSelectRy&>(form);
    grid::TAdvStringGrid& grid = *dialog.Grid();
    // The header and two persons; row 1 is P1 and row 2 is P2. A failing ASSERT_EQ leaves only
    // this lambda, not the test.
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Cells(0, 0), "请选择");
    EXPECT_EQ(grid.Cells(1, 1), "王芳");
    EXPECT_EQ(grid.Cells(1, 2), "王芳");
    EXPECT_EQ(grid.Cells(2, 1), "居民身份证");
    // The mobile number is masked for display, while the twelve-character landline in the next row
    // is not.
    EXPECT_EQ(grid.Cells(4, 1), "138****8000");
    EXPECT_EQ(grid.Cells(4, 2), "075588886666");
    EXPECT_EQ(grid.Cells(5, 2), "深圳市南山区");
    EXPECT_FALSE(dialog.btnOK->Enabled());
    // Called directly, past the disabled button: the handler itself also refuses without a choice,
    // and the dialog stays open.
    dialog.btnOKClick(nullptr);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    grid::testing::ClickCellCentre(grid, 0, 2);
    EXPECT_TRUE(grid.GetRadioButtonState(0, 2));
    EXPECT_TRUE(dialog.btnOK->Enabled());
    vcl::RenderToPng(dialog, M7_BIN_DIR "/zgjfdj_select_person.png");
    dialog.btnOKClick(nullptr);
  });
  ASSERT_TRUE(SelectPerson(rtl::ParseJson(kTwoNamesakes), chosen, message));
  // The names are equal, so only djxh and sfzjhm can show that the second record came back.
  EXPECT_EQ(chosen["djxh"], "P2");
  EXPECT_EQ(chosen["sfzjhm"], "440301198805060042");
}

TEST_F(SelectPersonTest, CancellingTheDialogChoosesNobody) {
  nlohmann::json chosen;
  std::string message;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmSelectRy&>(form);
    // A row is chosen first, so the test shows that cancelling discards a choice already made and
    // leaves chosen null.
    grid::testing::ClickCellCentre(*dialog.Grid(), 0, 1);
    dialog.btnCancelClick(nullptr);
  });
  EXPECT_FALSE(SelectPerson(rtl::ParseJson(kTwoNamesakes), chosen, message));
  EXPECT_TRUE(chosen.is_null());
}

}  // namespace
}  // namespace velquor
