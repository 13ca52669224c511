// The levy-notice record dialog: which agencies and types it offers, the individual part by the mapping,
// the checks in order, the duplicate refusal (a record is no duplicate of itself), the values saved
// (empty edits and a disabled individual part give zeros) and edits written into the caller's record.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "velquor/levy_notice/zjxx_detail_dialog.h"
#include "velquor/levy_notice/tests/levy_notice_test_world.h"

namespace velquor {
namespace {

using nlohmann::json;

// Dialogs run modally, so a test hands its step to the driver before opening one, and the bool it
// gets back is true only when the dialog ended with mrOk.
class ZjxxDetailTest : public ::testing::Test, public testing::LevyNoticeWorld {
protected:
  // Opens the new-record dialog (or the edit dialog on the record) and runs the step while it shows.
  bool RunNew(const std::function<void(TFrmZjxxDetail&)>& step) {
    // The step must be queued before ShowZjxxDetailNew, which returns only after the dialog has
    // closed. The cast to a reference throws if another form shows.
    driver.OnNextModal([&](vcl::TCustomForm& form) { RunStep(dynamic_cast<TFrmZjxxDetail&>(form), step); });
    return ShowZjxxDetailNew(Mapping());
  }
  // The record goes in by reference, so after the call a test can read from its own json what the
  // dialog wrote.
  bool RunEdit(json& record, const std::function<void(TFrmZjxxDetail&)>& step) {
    driver.OnNextModal([&](vcl::TCustomForm& form) { RunStep(dynamic_cast<TFrmZjxxDetail&>(form), step); });
    return ShowZjxxDetailEdit(Mapping(), record);
  }
  static void RunStep(TFrmZjxxDetail& dialog, const std::function<void(TFrmZjxxDetail&)>& step) {
    step(dialog);
    // A step that leaves no modal result gets a cancel, which lets ShowModal return. Tests that
    // only look at the dialog, or end on a refusal, therefore expect false.
    if (dialog.ModalResult() == vcl::mrNone) dialog.btnCancelClick(nullptr);
  }
  // Agency comes first because choosing it rebuilds the unit and type lists, which would drop
  // earlier choices there. The number edits stay untouched, so a test sees what empty ones save.
  void FillGood(TFrmZjxxDetail& dialog) {
    driver.Pick(dialog, "cbbSbjbjg", "深圳市社会保险基金管理局南山分局");
    driver.Pick(dialog, "cbbDwbh", "DW001");
    driver.Pick(dialog, "cbbXzlx", "企业职工基本养老保险");
    driver.Pick(dialog, "cbbJflx", "正常缴费");
    dialog.dtFkssq->SetDate(rtl::EncodeDate(2026, 11, 1));
    dialog.dtJfxxscrq->SetDate(rtl::EncodeDate(2026, 12, 15));
  }
};

// With "请选择" on top no agency is chosen yet, so the type list comes from TypesOf("") and holds
// both mapped types. Picking an agency narrows it to that agency's own.
TEST_F(ZjxxDetailTest, OffersTheMappedAgenciesOfTheCompanyAndTheirTypes) {
  EXPECT_FALSE(RunNew([&](TFrmZjxxDetail& dialog) {
    EXPECT_EQ(dialog.Caption(), "录入征集信息");
    // 440306000 is the company's but not mapped; "请选择" above the two others.
    ASSERT_EQ(dialog.cbbSbjbjg->Items().Count(), 3);
    EXPECT_EQ(dialog.cbbSbjbjg->Items()[0], "请选择");
    // The related codes run parallel to the shown names, with "" at index 0 for "请选择", so the
    // first agency is at index 1.
    EXPECT_EQ(dialog.cbbSbjbjg->RelateItems()[1], "440305000");
    EXPECT_EQ(dialog.cbbSbjbjg->RelateItems()[2], "440304000");
    EXPECT_EQ(dialog.cbbSbjbjg->ItemIndex(), 0);
    EXPECT_EQ(dialog.cbbXzlx->Items().Count(), 3);  // every mapped type once, with "请选择"
    EXPECT_EQ(dialog.cbbDwbh->Items().Count(), 3);  // "请选择" above the two unit numbers
    EXPECT_EQ(dialog.cbbJflx->Items()[0], "请选择");
    EXPECT_EQ(dialog.dtJfxxscrq->Text(), "2026-12-15");
    // The hint is the real text of the edit, which is why the dialog has to filter it out when it
    // reads the number.
    EXPECT_EQ(dialog.edtJfrs->Text(), "请输入，若不填默认为0");
    driver.Pick(dialog, "cbbSbjbjg", "深圳市社会保险基金管理局福田分局");
    // Picking the agency runs its change handler, which asks for the units of that agency by code.
    EXPECT_EQ(journal->CallsOf("ICompanyService.GetDwbhList").back().arguments[0], "440304000");
    ASSERT_EQ(dialog.cbbXzlx->Items().Count(), 1);  // one type: no "请选择", chosen
    EXPECT_EQ(dialog.cbbXzlx->ItemIndex(), 0);
    EXPECT_TRUE(dialog.IndividualPartEnabled());
  }));
}

// The company's one agency is not in the mapping, so Prepare finds nothing to offer and returns
// false before ShowModal. The new and the edit path differ only in the wording of the message.
TEST_F(ZjxxDetailTest, ACompanyWithoutMappedAgenciesCannotOpenIt) {
  companyService->Script().Load({{"GetSbjbjgCodes", {{"out", {{"codes", {"440306000"}}}}}}}, "companyService", {});
  EXPECT_FALSE(ShowZjxxDetailNew(Mapping()));
  json record = Record(1, "440305000", "DW001", "110", "2026-11", 0);
  EXPECT_FALSE(ShowZjxxDetailEdit(Mapping(), record));
  EXPECT_TRUE(driver.ModalsShown().empty());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"当前单位未配置需要录入核定信息的社保经办机构，请核实后再录入",
                                               "当前单位未配置需要录入核定信息的社保经办机构，请核实后再编辑"}));
}

TEST_F(ZjxxDetailTest, ChecksInOrderAndSavesZerosForEmptyEdits) {
  struct Case {
    std::function<void(TFrmZjxxDetail&)> spoil;
    const char* refusal;
  };
  // Each case breaks one field of a good form. Index 0 is "请选择" with an empty code, while -1
  // chooses nothing at all; both must be refused alike.
  const Case cases[] = {
      {[](TFrmZjxxDetail& d) { d.cbbSbjbjg->SetItemIndex(0); }, "请选择社保经办机构。"},
      {[](TFrmZjxxDetail& d) { d.cbbDwbh->SetItemIndex(0); }, "请选择单位编号。"},
      {[](TFrmZjxxDetail& d) { d.cbbXzlx->SetItemIndex(-1); }, "请选择险种类型。"},
      {[](TFrmZjxxDetail& d) { d.cbbJflx->SetItemIndex(0); }, "请选择缴费类型。"},
      {[](TFrmZjxxDetail& d) { d.dtFkssq->SetText(""); }, "请选择费款所属期。"},
      {[](TFrmZjxxDetail& d) { d.dtJfxxscrq->SetText(""); }, "请选择缴费信息生成日期。"},
  };
  EXPECT_TRUE(RunNew([&](TFrmZjxxDetail& dialog) {
    for (const Case& c : cases) {
      // Refilling repairs what the previous case broke, so a single dialog serves the whole table.
      FillGood(dialog);
      c.spoil(dialog);
      driver.Click(*dialog.btnOk);
      // Exactly one message per round: the first failing check returns, and reading Boxes() also
      // empties it for the next round.
      EXPECT_EQ(Boxes(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    }
    // None of the refused attempts got as far as saving.
    EXPECT_TRUE(ServiceCalls("SaveRecord").empty());
    FillGood(dialog);
    dialog.edtZggzze->SetText("120000.5");
    dialog.edtSwjffl->SetText("0.160000");
    driver.Click(*dialog.btnOk);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrOk);
  }));
  ASSERT_EQ(service->Records().size(), 1u);
  const json& saved = service->Records()[0];
  // The dialog sends -1 for a new record; the service gives it its number.
  EXPECT_EQ(saved["id"], 1);
  EXPECT_EQ(saved["lrrq"], "2026-12-15 12:00:00");
  EXPECT_EQ(saved["selected"], false);
  EXPECT_EQ(saved["zt"], 0);
  EXPECT_EQ(saved["sbjbjgDm"], "440305000");
  EXPECT_EQ(saved["dwbh"], "DW001");
  EXPECT_EQ(saved["xzlx_dm"], "110");
  EXPECT_EQ(saved["jflx_dm"], "00");
  // The month edit was set to 2026-11-01, and its first seven characters become both the start and
  // the end of the period.
  EXPECT_EQ(saved["fkssqq"], "2026-11");
  EXPECT_EQ(saved["fkssqz"], "2026-11");
  EXPECT_EQ(saved["jfrs"], 0);  // the placeholder counts as empty
  EXPECT_DOUBLE_EQ(saved["zggzze"].get<double>(), 120000.5);
  EXPECT_DOUBLE_EQ(saved["swjffl"].get<double>(), 0.16);
  // These keys belong to edits left empty, except "znj", which has no edit and is written as 0.
  for (const char* key : {"dwjfjsze", "dwjfje", "grjfjsze", "grjffl", "grjfje", "lx", "znj"}) {
    EXPECT_DOUBLE_EQ(saved[key].get<double>(), 0) << key;
  }
  EXPECT_EQ(saved["jfxxscrq"], "2026-12-15");
  EXPECT_EQ(saved["zjyxrq"], "");
}

// For 440305000 the mapping says "N" for type 410, so switching from 110 to it must drop an amount
// that was already typed.
TEST_F(ZjxxDetailTest, ATypeWithoutIndividualPartEmptiesItsEditsAndSavesZeros) {
  EXPECT_TRUE(RunNew([&](TFrmZjxxDetail& dialog) {
    FillGood(dialog);
    dialog.edtGrjfje->SetText("8000");
    driver.Pick(dialog, "cbbXzlx", "工伤保险");
    EXPECT_FALSE(dialog.IndividualPartEnabled());
    EXPECT_FALSE(dialog.edtGrjffl->Enabled());
    // The edit may show the hint by now, so the test asks only that the typed amount is gone.
    EXPECT_NE(dialog.edtGrjfje->Text(), "8000");
    EXPECT_NE(dialog.lblGrjfjeMark->Font().Color(), vcl::clRed);
    driver.Click(*dialog.btnOk);
  }));
  const json& saved = service->Records()[0];
  EXPECT_EQ(saved["xzlx_dm"], "410");
  EXPECT_DOUBLE_EQ(saved["grjfje"].get<double>(), 0);
}

// The stored record matches agency, unit, type and month of FillGood. The refusal leaves the
// dialog open, so the same form can be saved once the month is changed to 2026-10.
TEST_F(ZjxxDetailTest, ASecondRecordOfTheSameMonthIsRefusedAnotherMonthIsNot) {
  service->Load({{"records", json::array({Record(4, "440305000", "DW001", "110", "2026-11", 0)})}}, "zjxxlr");
  EXPECT_TRUE(RunNew([&](TFrmZjxxDetail& dialog) {
    FillGood(dialog);
    driver.Click(*dialog.btnOk);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"社保经办机构：深圳市社会保险基金管理局南山分局\r\n单位编号：DW001\r\n"
                                                "险种类型：企业职工基本养老保险\r\n费款所属期起：2026-11\r\n"
                                                "费款所属期止：2026-11\r\n已经存在，请核对信息后再录入。"});
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    dialog.dtFkssq->SetDate(rtl::EncodeDate(2026, 10, 1));
    driver.Click(*dialog.btnOk);
  }));
  ASSERT_EQ(service->Records().size(), 2u);
  // The stored record had id 4, so the new one gets 5.
  EXPECT_EQ(service->Records()[1]["id"], 5);
  EXPECT_EQ(service->Records()[1]["fkssqq"], "2026-10");
}

TEST_F(ZjxxDetailTest, EditingLoadsTheRecordIsNoDuplicateOfItselfAndWritesIntoIt) {
  // State 2 is a failed record; saving the edit must bring it back to 0.
  json record = Record(4, "440305000", "DW002", "410", "2026-11", 2);
  // An amount for a type without an individual part: it is loaded, then emptied when that part is
  // disabled, and ends up as 0 in the saved record.
  record["grjfje"] = 8000.0;
  record["zjyxrq"] = "2026-12-31";
  service->Load({{"records", json::array({record})}}, "zjxxlr");
  EXPECT_TRUE(RunEdit(record, [&](TFrmZjxxDetail& dialog) {
    EXPECT_EQ(dialog.Caption(), "编辑征集信息");
    EXPECT_EQ(dialog.cbbSbjbjg->Items()[dialog.cbbSbjbjg->ItemIndex()], "深圳市社会保险基金管理局南山分局");
    EXPECT_EQ(dialog.cbbDwbh->Items()[dialog.cbbDwbh->ItemIndex()], "DW002");
    EXPECT_EQ(dialog.cbbXzlx->RelateItems()[dialog.cbbXzlx->ItemIndex()], "410");
    EXPECT_EQ(dialog.dtFkssq->Text(), "2026-11");
    EXPECT_EQ(dialog.edtJfrs->Text(), "12");
    EXPECT_EQ(dialog.edtZggzze->Text(), "120000");
    // A rate is shown without trailing zeros, not as the grid's "0.160000".
    EXPECT_EQ(dialog.edtSwjffl->Text(), "0.16");
    EXPECT_EQ(dialog.edtLx->Text(), "12.5");
    EXPECT_EQ(dialog.dtZjyxrq->Text(), "2026-12-31");
    EXPECT_EQ(dialog.dtJfxxscrq->Text(), "2026-12-01");
    EXPECT_FALSE(dialog.IndividualPartEnabled());  // "N" for 440305000 + 410
    // Clearing the valid-until date must store "" and not keep the old date.
    dialog.dtZjyxrq->SetText("");
    dialog.edtJfrs->SetText("15");
    driver.Click(*dialog.btnOk);
    EXPECT_TRUE(Boxes().empty());
  }));
  // The duplicate query carries the record's own id, which keeps the stored record 4 from counting
  // against itself.
  EXPECT_EQ(ServiceCalls("CountRecords")[0].arguments[0]["id"], "4");
  // The caller's record holds the new values.
  EXPECT_EQ(record["zt"], 0);
  EXPECT_EQ(record["jfrs"], 15);
  EXPECT_EQ(record["xgrq"], "2026-12-15 12:00:00");
  EXPECT_EQ(record["zjyxrq"], "");
  EXPECT_DOUBLE_EQ(record["grjfje"].get<double>(), 0);
  // The service's stored record has the new count too, not just the caller's json.
  EXPECT_EQ(service->Records()[0]["jfrs"], 15);
}

// SaveRecord answers false, so no modal result is set and the service's error text is shown.
// RunStep then cancels, hence the false.
TEST_F(ZjxxDetailTest, AFailedSaveKeepsTheDialogOpenWithTheReason) {
  service->Script().Load({{"SaveRecord", {{"result", false}, {"error", "数据库忙"}}}}, "zjxxlr", {});
  EXPECT_FALSE(RunNew([&](TFrmZjxxDetail& dialog) {
    FillGood(dialog);
    driver.Click(*dialog.btnOk);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"数据库忙"});
  }));
}

}  // namespace
}  // namespace velquor
