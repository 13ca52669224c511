// Assigning an employee to a group: the current group shown, an unchanged choice stored nowhere, a new
// group or none stored with its id path, and a refusal shown without changing the row.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "host/ui_service.h"
#include "rtl/json_parse.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/employee/edit_group_dialog.h"
#include "velquor/widgets/pop_group_tree.h"
#include "velquor/core/tests/memory_group_service.h"

namespace velquor {
namespace {

// Gives each test a fresh group service with two top-level groups and one child, plus a single
// stored employee. The group service has to be registered in the library before a dialog is shown.
// Y001 is the only employee number known here, which the refusal test relies on.
class EditGroupTest : public ::testing::Test {
protected:
  EditGroupTest() {
    services.library->Register(common::IGroupService::IID, groups.Get());
    sales = groups->Seed("销售部");
    south = groups->Seed("华南区", sales);
    rd = groups->Seed("研发部");
    // The record has no "fzid", so finding that key later proves that a group was stored.
    services.host.employees->LoadEmployees(rtl::ParseJson(
        R"([{"zgdjxh": "Y001", "xm": "张伟", "sjgghdqDm": "156", "zjlxDm": "201", "zjhm": "110101199003070011"}])"));
  }
  // The employee's stored record.
  nlohmann::json Stored() { return services.host.employees->EmployeeRecord("Y001"); }

  velquor::testing::ViewServices services;
  vcl::driver::TestDriver driver;
  rtl::ComPtr<velquor::testing::MemoryGroupService> groups = rtl::MakeCom<velquor::testing::MemoryGroupService>();
  int sales = 0, south = 0, rd = 0;
};

// Confirming the group the row already has counts as success, yet the stored record gains no
// "fzid" and the employee service's list of asked records stays empty.
TEST_F(EditGroupTest, TheCurrentGroupIsShownAndKeepingItStoresNothing) {
  nlohmann::json row{{"xm", "张伟"}, {"ygdjxh", "Y001"}, {"fzid", south}, {"fullname", "销售部-华南区"}};
  // Registered ahead of ShowEditGroup, because that call does not return until the modal dialog is
  // closed by the click in this handler.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmEditGroup&>(form);
    EXPECT_EQ(dialog.lblXm->WideText(), "张伟");
    EXPECT_EQ(dialog.GroupTree().Text(), "销售部-华南区");
    // A matching text alone would not prove a selection, so the selected node is checked as well.
    ASSERT_NE(dialog.GroupTree().SelectedGroup(), nullptr);
    EXPECT_EQ(dialog.GroupTree().Left(), dialog.lblXm->Left());
    EXPECT_EQ(dialog.GroupTree().Width(), dialog.lblXm->Width());
    vcl::RenderToPng(dialog, M7_BIN_DIR "/edit_group.png");
    driver.Click(*dialog.NuvSpeedButton1);
  });
  EXPECT_TRUE(ShowEditGroup(row));
  EXPECT_EQ(services.host.employees->RecordsAsked(), std::vector<std::string>{});
  EXPECT_FALSE(Stored().contains("fzid"));
}

// Runs two assignments on the same row: first from no group to a child group, then back to none.
// The second starts from the values that the first wrote into the row.
TEST_F(EditGroupTest, ANewGroupOrNoneIsStoredWithItsIdPath) {
  nlohmann::json row{{"xm", "张伟"}, {"ygdjxh", "Y001"}, {"fzid", -1}, {"fullname", ""}};
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmEditGroup&>(form);
    EXPECT_EQ(dialog.GroupTree().Text(), "请选择");
    dialog.GroupTree().SelectGroupById(south);
    driver.Click(*dialog.NuvSpeedButton1);
  });
  EXPECT_TRUE(ShowEditGroup(row));
  EXPECT_EQ(row["fzid"], south);
  EXPECT_EQ(row["fullname"], "销售部-华南区");
  // The path lists the ids from the top group down with a comma at both ends; ids 1 and 2 would
  // give ",1,2,".
  EXPECT_EQ(Stored()["idPath"], "," + std::to_string(sales) + "," + std::to_string(south) + ",");
  EXPECT_EQ(Stored()["fzid"], south);

  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmEditGroup&>(form);
    dialog.GroupTree().ClearSelection();
    driver.Click(*dialog.NuvSpeedButton1);
  });
  EXPECT_TRUE(ShowEditGroup(row));
  // No group is -1 with an empty name in the row and an empty path in the stored record.
  EXPECT_EQ(row["fzid"], -1);
  EXPECT_EQ(row["fullname"], "");
  EXPECT_EQ(Stored()["idPath"], "");
}

// Y404 is not among the loaded employees, so the service refuses the update. The row must keep -1
// although a group was selected in the dialog.
TEST_F(EditGroupTest, ARefusedAssignmentWarnsAndCancelLeavesTheRow) {
  nlohmann::json row{{"xm", "李娜"}, {"ygdjxh", "Y404"}, {"fzid", -1}, {"fullname", ""}};
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmEditGroup&>(form);
    dialog.GroupTree().SelectGroupById(rd);
    driver.Click(*dialog.NuvSpeedButton1);
    // The refusal leaves the dialog open, so the handler has to press the second button to let
    // ShowEditGroup return.
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    driver.Click(*dialog.NuvSpeedButton2);
  });
  EXPECT_FALSE(ShowEditGroup(row));
  // Stops the test here if nothing was shown, since back() on an empty journal is undefined.
  ASSERT_FALSE(services.host.ui->Journal().empty());
  EXPECT_EQ(services.host.ui->Journal().back().text, "更新分组失败：没有该职工");
  EXPECT_EQ(row["fzid"], -1);
}

}  // namespace
}  // namespace velquor
