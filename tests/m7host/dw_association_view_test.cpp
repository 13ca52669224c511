// The unit insurance association view end to end: the base services loaded by the host's loader, the
// view and its dialogs compiled into this program as the business plug-in has them, the company service
// and the contribution service scripted from the demo scenario, and the gateway simulator in this process
// on the virtual clock. Opening asks "0254"; adding asks "0242" and posts "0243"; releasing posts "0244";
// each change reloads and hands the unit's insurance information on.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/base_view_accessors.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "expect_not_logged.h"
#include "gateway/gateway_scenario.h"
#include "grid/adv_string_grid.h"
#include "grid/virtual_string_tree.h"
#include "grid/tests/grid_test_support.h"
#include "association_view_suite.h"
#include "in_process_host.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/label.h"
#include "vcl/testing/test_driver.h"
#include "velquor/employee/association_grid.h"
#include "velquor/employee/dw_association_dialogs.h"
#include "velquor/employee/dwcbjfxxgl/dwcbjfxxgl_view.h"
#include "velquor/employee/dwcbjfxxgl/dwcbjfxxgl_ck_dialog.h"
#include "velquor/employee/dwcbjfxxgl/dwcbjfxxgl_jcglqr_dialog.h"
#include "velquor/employee/dwcbjfxxgl/dwcbjfxxgl_jcgljg_dialog.h"
#include "velquor/employee/dwcbjfxxgl/dwcbjfxxgl_xz_dialog.h"
#include "velquor/employee/select_dwdjxx_dialog.h"
#include "velquor/employee/tax_office_pickers.h"

namespace {

using nlohmann::json;

class DwAssociationViewTest : public m7test::AssociationViewSuite<velquor::TfrmDwcbjfxxgl> {
protected:
  grid::TAdvStringGrid& Grid() { return view_->Grid()->Grid(); }
};

// The demo's registration: one unit number, its contact, the company's facts above.
TEST_F(DwAssociationViewTest, OpeningShowsTheCompanyAndTheValidUnitRegistrations) {
  Open();
  EXPECT_EQ(Posts("0254"), 1u);
  EXPECT_EQ(view_->edtTyshxydm->Text(), "91440300MA5FXK7Q2B");
  EXPECT_EQ(view_->edtDwmc->Text(), "深圳市南山区云帆科技有限公司");
  EXPECT_EQ(view_->edtJfrzt->Text(), "正常");
  EXPECT_EQ(view_->edtJfrzt->Hint(), "正常");
  ASSERT_EQ(Grid().RowCount(), 2);
  EXPECT_EQ(Grid().Cells(1, 1), "1");
  EXPECT_EQ(Grid().Cells(2, 1), "44030012345");
  EXPECT_EQ(Grid().Cells(3, 1), "南山区社会保险经办机构");
  EXPECT_EQ(Grid().Cells(5, 1), "陈晓明");
  EXPECT_EQ(Grid().Cells(8, 1), "查看详情");
  EXPECT_FALSE(view_->btnJcgl->Enabled());

  // A filter matches by substring after trimming; one that matches nothing leaves the header alone.
  view_->edtDwbh->SetText(" 12345 ");
  view_->btnSearchClick(nullptr);
  EXPECT_EQ(Grid().RowCount(), 2);
  view_->edtDwbh->SetText("9999");
  view_->btnSearchClick(nullptr);
  EXPECT_EQ(Grid().RowCount(), 1);
  EXPECT_EQ(Grid().FixedRows(), 0);
  view_->btnResetClick(nullptr);
  EXPECT_EQ(view_->edtDwbh->Text(), "");
  EXPECT_EQ(Grid().RowCount(), 1);  // a reset does not search
}

TEST_F(DwAssociationViewTest, TickingEnablesTheReleaseAndTheLinkOpensThatRowsDetails) {
  Open();
  grid::testing::ClickCellCentre(Grid(), 0, 1);
  EXPECT_TRUE(view_->btnJcgl->Enabled());
  bool header = false;
  Grid().GetCheckBoxState(0, 0, header);
  EXPECT_TRUE(header);  // every row is ticked
  grid::testing::ClickCellCentre(Grid(), 0, 0);  // the header box unticks every row
  EXPECT_FALSE(view_->btnJcgl->Enabled());
  EXPECT_TRUE(view_->Grid()->TickedEntries().empty());

  std::string agency, types;
  std::vector<std::string> typeNames;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& details = dynamic_cast<velquor::TfrmDwcbjfxxgl_ck&>(form);
    agency = details.InfoGrid()->Cells(1, 0);
    types = std::to_string(details.TypesGrid()->RowCount());
    for (int row = 1; row < details.TypesGrid()->RowCount(); ++row) {
      typeNames.push_back(details.TypesGrid()->Cells(1, row));
    }
    details.btnCloseClick(nullptr);
  });
  grid::testing::ClickCellCentre(Grid(), 8, 1);
  EXPECT_EQ(agency, "南山区社会保险经办机构");
  EXPECT_EQ(types, "3");  // the header and the two insurance types
  // Each levy code named by its own insurance type.
  EXPECT_EQ(typeNames, (std::vector<std::string>{"企业职工基本养老保险", "工伤保险"}));
}

// An entry not valid ("N") has no row; the valid entry after it is row 1, and its link and its box act on
// it, whatever the letter case of its flag.
TEST_F(DwAssociationViewTest, InvalidEntriesHaveNoRowAndLeaveNoGap) {
  Open();
  auto service = common::GetICbjfxxglIntf();
  rtl::ComPtr<common::IDwcbxxItems> list = view_->Current()->GetDwCbxxList();
  for (const char* flag : {"N", "y"}) {
    auto entry = service->NewDwcbxxItem();
    entry->SetYxbz(flag);
    entry->SetDwsbbm(std::string("DW-") + flag);
    list->Add(entry.Get());
  }
  list->Exchange(0, 1);  // "N" first, then the demo's entry, then "y"
  view_->btnSearchClick(nullptr);
  ASSERT_EQ(Grid().RowCount(), 3);
  EXPECT_EQ(Grid().Cells(1, 1) + Grid().Cells(2, 1), "144030012345");
  EXPECT_EQ(Grid().Cells(1, 2) + Grid().Cells(2, 2), "2DW-y");
  std::string shown;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& details = dynamic_cast<velquor::TfrmDwcbjfxxgl_ck&>(form);
    shown = details.InfoGrid()->Cells(3, 0);
    details.btnCloseClick(nullptr);
  });
  grid::testing::ClickCellCentre(Grid(), 8, 2);
  EXPECT_EQ(shown, "DW-y");
  grid::testing::ClickCellCentre(Grid(), 0, 2);
  EXPECT_EQ(view_->Grid()->TickedEntries(), std::vector<int>{2});
}

// The information handed on: a registration without a unit kind says "invalid", a unit without insurance
// types gives no object.
TEST_F(DwAssociationViewTest, TheHandedOnArrayMarksAMissingUnitKindAndSkipsUnitsWithoutTypes) {
  Open();
  auto service = common::GetICbjfxxglIntf();
  auto registration = view_->Current()->Clone();
  registration->SetDwlxDm("");
  auto bare = service->NewDwcbxxItem();
  bare->SetDwsbbm("BARE");
  registration->GetDwCbxxList()->Add(bare.Get());
  auto registrations = service->NewDwdjxxItems();
  registrations->Add(registration.Get());
  const nlohmann::ordered_json array = velquor::UnitInsuranceArray(*registrations);
  ASSERT_EQ(array.size(), 2u);  // the demo unit's two insurance types, nothing of the bare unit
  for (const auto& object : array) {
    EXPECT_EQ(object["dwlx_dm"], "invalid");
    EXPECT_EQ(object["dwsbbm"], "44030012345");
  }
}

// Adding: the one unassociated record offered and loaded at once, the pickers at the registration's own
// authority and office and locked; the record is associated there, then the view reloads and hands on.
TEST_F(DwAssociationViewTest, AddingAssociatesTheChosenRecordAtTheRegistrationsOfficeAndHandsOn) {
  Open();
  host_->Application().Services().components.companyService->Script().SetSteps("UpdateInsuranceRegistration",
                                                                                {host::ScriptStep{}});
  bool pickersLocked = true;
  std::string authorityText, offered;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmDwcbjfxxgl_xz&>(form);
    offered = dialog.cbbDwbh->Items().Text();
    EXPECT_EQ(dialog.cbbDwbh->ItemIndex(), 1);
    EXPECT_TRUE(dialog.btnOK->Enabled());
    authorityText = dialog.Pickers().Authority().Text();
    pickersLocked = !dialog.Pickers().Authority().Enabled() && !dialog.Pickers().Office().Enabled();
    EXPECT_EQ(dialog.InfoGrid()->Cells(3, 1), "0755-26001234");
    EXPECT_EQ(dialog.TypesGrid()->Cells(1, 1), "企业职工基本养老保险");
    dialog.btnOKClick(nullptr);
  });
  view_->btnXzglClick(nullptr);
  EXPECT_EQ(offered, "请选择\r\n44030012345\r\n");
  EXPECT_EQ(authorityText, "国家税务总局深圳市南山区税务局");
  EXPECT_TRUE(pickersLocked);
  EXPECT_EQ(Posts("0242"), 1u);
  const std::string message = Message("0243");
  EXPECT_NE(message.find("<zgswjgDm>14403050000</zgswjgDm>\r\n<zgswksDm>14403050100</zgswksDm>\r\n"
                         "<cbuuid>CB0001</cbuuid>"),
            std::string::npos)
      << message;
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"参保关联登记成功"}));
  EXPECT_EQ(Posts("0254"), 2u);

  // One object per insurance type, the registration's, unit's and type's members in their order.
  const auto saved = Calls("IContributionInfoService.SaveUnitInsuranceInfo");
  ASSERT_EQ(saved.size(), 1u);
  const std::string fixed =
      R"({"zgswjg_dm":"14403050000","zgswjgMc":"国家税务总局深圳市南山区税务局","jfrzt_dm":"03","zgswks_dm":"14403050100",)"
      R"("zgswksmc":"国家税务总局深圳市南山区税务局第一税务所","dwlx_dm":"1","yxbz":"Y","sbjbjg_dm":"44030500","sbjbjgMc":"南山区社会保险经办机构",)"
      R"("dwsbbm":"44030012345","xzqh_dm":"","xzqhmc":"","lxrxm":"陈晓明","lxdh":"","lxdz":"","yzbm":"","dwcbzt":"",)"
      R"("dwcbztmc":"","dwtslb":"","dwtslbmc":"","djzclx":"","sshy":"","sbdjxh":"SB0001",)";
  const std::string text = saved[0].arguments[0].get<std::string>();
  EXPECT_EQ(text.rfind("[" + fixed + R"("zsxm_dm":"10210",)", 0), 0u) << text;
  EXPECT_NE(text.find(R"("xzlx_dm":"410","cbxz_id":"X2"})"), std::string::npos) << text;
  EXPECT_EQ(rtl::ParseJson(text).size(), 2u);
  const auto updates = Calls("ICompanyService.UpdateInsuranceRegistration");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].arguments, rtl::ParseJson(R"(["10114403000046211548", "", true, 0, 0, 33])"));
  // Without the regional option the second update is not asked.
  EXPECT_TRUE(Calls("ICompanyService.UpdateInsuranceRegistrationEx").empty());

  // The contact of the records reaches no log, neither as UTF-8 nor as GBK.
  const std::string log = host_->LogText();
  ASSERT_FALSE(log.empty()) << "the day's log";
  m7test::ExpectNotIn(log, {"陈晓明", "0755-26001234"}, "day's log");
}

TEST_F(DwAssociationViewTest, ReleasingTheTickedRowPostsItsMappedCodesAfterTheConfirmation) {
  Open();
  grid::testing::ClickCellCentre(Grid(), 0, 1);
  std::string confirmed;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmDwcbjfxxgl_jcglqr&>(form);
    confirmed = dialog.Grid()->Cells(1, 1) + " " + dialog.Grid()->Cells(2, 1);
    dialog.btnOKClick(nullptr);
  });
  view_->btnJcglClick(nullptr);
  EXPECT_EQ(confirmed, "44030012345 南山区社会保险经办机构");
  const std::string message = Message("0244");
  EXPECT_NE(message.find("S01"), std::string::npos) << message;
  EXPECT_NE(message.find("44030012345"), std::string::npos) << message;
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"单位参保关联登记信息解除成功"}));
  EXPECT_EQ(Posts("0254"), 2u);
  EXPECT_FALSE(view_->btnJcgl->Enabled());  // the reload left nothing ticked
}

TEST_F(DwAssociationViewTest, ACancelledConfirmationSendsNothing) {
  Open();
  grid::testing::ClickCellCentre(Grid(), 0, 1);
  driver_.OnNextModal([](vcl::TCustomForm& form) {
    dynamic_cast<velquor::TfrmDwcbjfxxgl_jcglqr&>(form).btnCancelClick(nullptr);
  });
  view_->btnJcglClick(nullptr);
  EXPECT_EQ(Posts("0244"), 0u);
  EXPECT_TRUE(view_->btnJcgl->Enabled());
}

// Two ticked rows released, the gateway refusing one: one post with both, then the result dialog.
TEST_F(DwAssociationViewTest, ReleasingTwoRowsWithOneRefusedShowsTheResult) {
  Open();
  auto second = common::GetICbjfxxglIntf()->NewDwcbxxItem();
  second->SetYxbz("Y");
  second->SetSbjbjgDm("44030500");
  second->SetDwsbbm("3010045679");
  view_->Current()->GetDwCbxxList()->Add(second.Get());
  view_->btnSearchClick(nullptr);
  ASSERT_EQ(Grid().RowCount(), 3);
  const std::string answer =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><code>00000</code><message>成功</message><cbxxRespList>"
      "<r><sbywxtbm>S01</sbywxtbm><dwbh>44030012345</dwbh><sbjbjgDm>44030500</sbjbjgDm><code>00000</code>"
      "<message>解除成功</message></r><r><sbywxtbm>S01</sbywxtbm><dwbh>3010045679</dwbh>"
      "<sbjbjgDm>44030500</sbjbjgDm><code>10001</code><message>存在未缴费记录</message></r>"
      "</cbxxRespList></taxML>";
  gateway::LoadGatewayScenario(
      json{{"tasks",
            {{TaskUrl("0244"),
              json::array({{{"feedback", TaskUrl("0244") + "fk"},
                            {"polls", 1},
                            {"answer",
                             {{"type", "SUCCESS"}, {"data", rtl::Base64Encode(answer)}, {"errorCode", ""},
                              {"errorMessage", ""}, {"reason", ""}}}}})}}}}
          .dump(),
      host_->Gateway());
  grid::testing::ClickCellCentre(Grid(), 0, 0);  // the header box ticks both rows
  driver_.OnNextModal([](vcl::TCustomForm& form) {
    dynamic_cast<velquor::TfrmDwcbjfxxgl_jcglqr&>(form).btnOKClick(nullptr);
  });
  std::string line, refused;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmDwcbjfxxgl_jcgljg&>(form);
    line = dialog.lblHint->Caption();
    for (int row = 1; row < dialog.Grid()->RowCount(); ++row) {
      if (dialog.Grid()->Cells(3, row) != "失败") continue;
      refused = dialog.Grid()->Cells(1, row) + " " + dialog.Grid()->Cells(4, row);
    }
    dialog.btnCancelClick(nullptr);
  });
  view_->btnJcglClick(nullptr);
  EXPECT_EQ(Posts("0244"), 1u);
  const std::string message = Message("0244");
  EXPECT_NE(message.find("44030012345"), std::string::npos) << message;
  EXPECT_NE(message.find("3010045679"), std::string::npos) << message;
  EXPECT_EQ(line, "本次共提交2条参保信息，其中1条处理成功，1条处理失败。");
  EXPECT_EQ(refused, "3010045679 存在未缴费记录");
}

// The result line counts the accepted code only; the rows keep the list's order.
TEST_F(DwAssociationViewTest, TheReleaseResultCountsTwoItemsOneAccepted) {
  auto service = common::GetICbjfxxglIntf();
  auto releases = service->NewDwjcgltjItems();
  for (const char* code : {"10001", "00000"}) {
    auto item = service->NewDwjcgltjItem();
    item->SetCode(code);
    item->SetDwbh(std::string("DW") + code);
    item->SetMessage(std::string(code) == "00000" ? "" : "单位编号不存在");
    releases->Add(item.Get());
  }
  std::string line, first;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmDwcbjfxxgl_jcgljg&>(form);
    line = dialog.lblHint->Caption();
    first = dialog.Grid()->Cells(1, 1) + " " + dialog.Grid()->Cells(3, 1) + " " + dialog.Grid()->Cells(4, 1);
    dialog.btnCancelClick(nullptr);
  });
  velquor::ShowDwReleaseResult(*releases);
  EXPECT_EQ(line, "本次共提交2条参保信息，其中1条处理成功，1条处理失败。");
  EXPECT_EQ(first, "DW10001 失败 单位编号不存在");
}

// Without a click "确定" gives the first registration; a click moves the radio; "取消" gives none.
TEST_F(DwAssociationViewTest, TheRegistrationChoiceStartsAtTheFirstRow) {
  auto service = common::GetICbjfxxglIntf();
  auto registrations = service->NewDwdjxxItems();
  for (const char* status : {"03", "07"}) {
    auto registration = service->NewDwdjxxItem();
    registration->SetJfrztDm(status);
    registrations->Add(registration.Get());
  }
  struct ChoiceCase {
    int click;  // -1: none
    bool confirm;
    bool chosen;
    int index;
  };
  for (const ChoiceCase& entry : {ChoiceCase{-1, true, true, 0}, ChoiceCase{1, true, true, 1},
                                  ChoiceCase{1, false, false, -1}}) {
    std::string status;
    driver_.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<velquor::TfrmSelectDwdjxx&>(form);
      if (entry.click >= 0) dialog.ClickRow(entry.click);
      std::string text;
      dialog.vtMain().OnGetText(nullptr, dialog.vtMain().GetFirst(), 5, grid::ttNormal, text);
      status = text;
      if (entry.confirm) dialog.btnOKClick(nullptr);
      else dialog.btnCancelClick(nullptr);
    });
    int index = -1;
    EXPECT_EQ(velquor::SelectDwdjxx(*registrations, index), entry.chosen);
    EXPECT_EQ(index, entry.index);
    EXPECT_EQ(status, "正常");
  }
}

// A registration without an authority leaves both pickers open and empty: the offices wait for an
// authority, another authority clears the office, and "确认关联" needs both.
TEST_F(DwAssociationViewTest, WithoutAnAuthorityThePickersStayOpenAndAreRequired) {
  auto service = common::GetICbjfxxglIntf();
  rtl::ComPtr<common::IDwwgljcxxItems> records = service->NewDwwgljcxxItems();
  ASSERT_TRUE(service->synYrdwwglcbxxCx("10114403000046211548", records, nullptr));
  auto registration = service->NewDwdjxxItem();
  unsigned officesBefore = 1, officesAfter = 0;
  std::string officeAfterSwitch = "x";
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmDwcbjfxxgl_xz&>(form);
    velquor::TTaxOfficePickers& pickers = dialog.Pickers();
    EXPECT_TRUE(pickers.Authority().Enabled());
    EXPECT_EQ(pickers.Authority().Text(), "");
    EXPECT_EQ(pickers.Authority().SelectedItem(), nullptr);
    officesBefore = pickers.Office().PopForm().vtList().TotalCount();
    auto& authorities = pickers.Authority().PopForm();
    authorities.SelectByValue({{"dm", "14403050000"}});
    officesAfter = pickers.Office().PopForm().vtList().TotalCount();
    pickers.Office().PopForm().SelectByValue({{"dm", "14403050100"}});
    authorities.SelectByValue({{"dm", "14403060000"}});
    officeAfterSwitch = pickers.Office().Text() + (pickers.Office().SelectedItem() ? "chosen" : "");
    dialog.cbbDwbh->SetItemIndex(1);
    dialog.btnQueryClick(nullptr);
    dialog.btnOKClick(nullptr);  // no office: refused, the dialog stays
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    dialog.btnCloseClick(nullptr);
  });
  EXPECT_FALSE(velquor::AddDwAssociation(registration.Get(), *records));
  EXPECT_EQ(officesBefore, 0u);
  EXPECT_EQ(officesAfter, 2u);
  EXPECT_EQ(officeAfterSwitch, "");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"请录入参保缴费的税务机关信息"}));
  EXPECT_EQ(Posts("0243"), 0u);
}

// Where the regional option "support_xj_V1.0.012" is "y", an accepted update is followed by the second
// one, with no text.
class DwAssociationXjTest : public m7test::AssociationViewSuite<velquor::TfrmDwcbjfxxgl> {
protected:
  static void SetUpTestSuite() { StartWith({{"support_xj_V1.0.012", "y"}}); }
};

TEST_F(DwAssociationXjTest, TheRegionalOptionAddsTheSecondUpdate) {
  Open();
  host_->Application().Services().components.companyService->Script().SetSteps("UpdateInsuranceRegistration",
                                                                                {host::ScriptStep{}});
  view_->RefreshContributionInfo();
  const auto second = Calls("ICompanyService.UpdateInsuranceRegistrationEx");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].arguments, rtl::ParseJson(R"(["10114403000046211548", false, true, 33, 0, 0])"));
}

}  // namespace
