// The main job's employee roads worked by hand in m7host --window, bare and under openbox: a new employee
// registered by 增员 through the wizard's three pages and submitted, and the wages of new employees declared
// in the wage grid, with the records that open after the declaration and its results.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/main_frame.h"
#include "window_roads.h"

namespace {

using m7test::kRoadStepSeconds;
using m7test::ViewArea;

class WindowEmployeeRoadsTest : public m7test::WindowRoadsFixture {
protected:
  // The wizard's first page: the person looked up by name, document and tax office. Each step waits for
  // what it shows, as the person does before the next.
  void FillLookUp(Window wizard) {
    person_->Click(wizard, 390, 109);  // 姓名, focused as the page opens
    person_->TypeUnicode(U"陈晨");
    ASSERT_TRUE(AwaitPlain(wizard, {212, 100, 60, 18}, false)) << "the name typed";
    // The document types' list drops over 证件号码: the box shows as before once the list has gone. Its
    // picture is taken once it shows its edge: until then the page may still be drawing there, or a window
    // lie over it.
    const ViewArea numberBox = {206, 187, 376, 24};
    ASSERT_TRUE(AwaitPlain(wizard, numberBox, false)) << "证件号码's box drawn";
    const std::vector<unsigned long> numberBefore = Picture(wizard, numberBox);
    ASSERT_TRUE(Pick(wizard, 390, 154, 300, 182)) << "证件类型";  // 居民身份证
    ASSERT_TRUE(AwaitPlain(wizard, {212, 145, 60, 18}, false)) << "the document type picked";
    ASSERT_TRUE(AwaitShowing(wizard, numberBox, numberBefore)) << "the list gone";
    ASSERT_TRUE(ClickAndAwaitChange(wizard, 390, 199, numberBox)) << "证件号码 focused";
    person_->Type("440301199003070035");
    ASSERT_TRUE(AwaitPlain(wizard, {300, 190, 60, 18}, false)) << "the document number typed";
    // 世界各国和地区 drops its search list, a window of its own, with 中国 first.
    ASSERT_TRUE(ClickAndAwaitChange(wizard, 390, 243, {210, 260, 30, 12})) << "the countries listed";
    person_->Click(wizard, 222, 266);
    ASSERT_TRUE(AwaitPlain(wizard, {212, 235, 30, 18}, false)) << "中国 chosen";
    ASSERT_TRUE(Pick(wizard, 390, 289, 300, 316)) << "主管税务机关";  // 南山区
    ASSERT_TRUE(AwaitPlain(wizard, {212, 280, 60, 18}, false)) << "the tax office picked";
    person_->Click(wizard, 269, 380);  // 下一步
  }

  // The second page: what the look-up did not give.
  void FillBasics(Window wizard) {
    ASSERT_TRUE(Pick(wizard, 347, 284, 226, 311)) << "户籍类型";  // 本地城镇
    ASSERT_TRUE(AwaitPlain(wizard, {199, 276, 40, 16}, false)) << "the household type picked";
    // 户籍所在地行政区划 from its tree: 广东省 opened, then 深圳市, and 福田区 chosen. The tree drops in a window
    // of its own: the wizard's picture holds nothing where that window lies over it, so the tree is looked
    // at in its own window.
    person_->Click(wizard, 868, 328);
    const Window tree = person_->AwaitPopupAt(wizard, 739, 353, kRoadStepSeconds);
    ASSERT_NE(tree, None) << "户籍所在地行政区划's tree";
    ASSERT_TRUE(AwaitPlain(tree, {30, 6, 30, 8}, false)) << "广东省";
    person_->Click(wizard, 721, 355);
    ASSERT_TRUE(AwaitPlain(tree, {45, 34, 30, 12}, false)) << "深圳市 under 广东省";
    person_->Click(wizard, 739, 381);
    ASSERT_TRUE(AwaitPlain(tree, {62, 86, 30, 12}, false)) << "福田区 under 深圳市";
    person_->Click(wizard, 788, 434);
    ASSERT_TRUE(AwaitPlain(wizard, {718, 322, 40, 14}, false)) << "福田区 chosen";
    ASSERT_TRUE(ClickAndAwaitChange(wizard, 347, 418, {192, 409, 100, 20})) << "移动电话 focused";
    person_->Type("13800138000");
    ASSERT_TRUE(AwaitPlain(wizard, {240, 411, 40, 16}, false)) << "the mobile number typed";
    ASSERT_TRUE(Pick(wizard, 868, 463, 760, 491)) << "人员身份";  // 在职人员
    ASSERT_TRUE(AwaitPlain(wizard, {718, 455, 40, 16}, false)) << "the person's standing picked";
    ASSERT_TRUE(Pick(wizard, 347, 508, 240, 536)) << "个人状态";  // 正常参保
    ASSERT_TRUE(AwaitPlain(wizard, {199, 500, 40, 16}, false)) << "the personal state picked";
    ASSERT_TRUE(Pick(wizard, 868, 508, 760, 536)) << "用工形式";  // 非农民工
    ASSERT_TRUE(AwaitPlain(wizard, {718, 500, 40, 16}, false)) << "the form of employment picked";
    person_->Click(wizard, 536, 604);  // 下一步
  }

  // The third page: the agency ticked and its insurance types brought up, both ticked with their wage.
  void FillInsurances(Window wizard) {
    ASSERT_TRUE(Pick(wizard, 277, 99, 167, 132)) << "社保经办机构";  // 南山分局 ticked
    person_->Click(wizard, 277, 99);  // the list closed
    person_->Click(wizard, 462, 99);  // 筛选
    ASSERT_TRUE(AwaitPlain(wizard, {275, 170, 120, 14}, false)) << "the first insurance type";
    person_->Click(wizard, 24, 141);  // the head's tick
    for (const int row : {176, 213}) {
      person_->Click(wizard, 1088, row);  // 缴费工资
      person_->Type("8000");
      person_->Key(XK_Return);
    }
    person_->Click(wizard, 648, 604);  // 保存
  }
};

TEST_P(WindowEmployeeRoadsTest, AnEmployeeAddedByTheWizardIsSubmittedAndProcessed) {
  const Window frame = LogIn();
  ASSERT_NE(frame, None) << (host_ ? host_->Output() : "");
  // 职工参保 (row 2) › 职工缴费登记, the fourth of its functions: 是 to fetch the registrations first.
  ClickNavigation(frame, 2, 6);
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();
  ASSERT_TRUE(host_->AwaitOutput("m7host: opened M7300-01-14-01-00", kRoadStepSeconds)) << host_->Output();
  ASSERT_TRUE(AwaitPlain(frame, InView({315, 224, 80, 14}), false)) << "the first registration's name";
  const ViewArea fifthRow = InView({315, 382, 80, 14});
  ASSERT_TRUE(Plain(frame, fifthRow)) << "four registrations";

  ClickView(frame, 147, 27);  // 增员
  const Window wizard = AwaitNext("增员");
  ASSERT_NE(wizard, None) << host_->Output();
  ASSERT_NO_FATAL_FAILURE(FillLookUp(wizard));
  ASSERT_TRUE(person_->AwaitSize(wizard, {1075, 630}, kRoadStepSeconds)) << "the basic information's page";
  ASSERT_NO_FATAL_FAILURE(FillBasics(wizard));
  ASSERT_TRUE(person_->AwaitSize(wizard, {1300, 630}, kRoadStepSeconds)) << "the insurances' page";
  ASSERT_NO_FATAL_FAILURE(FillInsurances(wizard));
  const Window more = AwaitNext("提示");  // 保存成功，是否继续增员？
  ASSERT_NE(more, None) << host_->Output();
  person_->Click(more, 260, 102);  // 否
  ASSERT_TRUE(AwaitPlain(frame, fifthRow, false)) << "the staged addition";

  ClickView(frame, 18, 389);  // its tick
  ClickView(frame, 57, 27);  // 提交
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();  // 是: submit the one row
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();  // 确定: submitted
  EXPECT_TRUE(AwaitPlain(frame, fifthRow, true)) << "the submitted row leaves the list";
  // 缴费登记记录, the next function: the submission after the scenario's three, its state read as it opens.
  person_->Click(frame, 40, NavigationRowMiddle(7));
  ASSERT_TRUE(host_->AwaitOutput("m7host: opened M7300-01-14-02-00", kRoadStepSeconds)) << host_->Output();
  EXPECT_TRUE(AwaitPlain(frame, InView({570, 292, 100, 16}), false)) << "the fourth record's state";

  const std::string output = EndSession(frame);
  EXPECT_TRUE(ShownInOrder(output, {"办理职工缴费登记前", "保存成功，是否继续增员？", "本次共选中1条数据，是否确定提交登记？",
                                    "提交成功，缴费登记处理结果"}))
      << output;
  // The person was looked up at the gateway, and the registration's insurance types.
  EXPECT_THAT(Posts(), ::testing::IsSupersetOf({"/dkdj/ryxx/zrrdjxxcx", "/dkdj/ryxx/jfdjxzfwcx"}));
}

TEST_P(WindowEmployeeRoadsTest, AWageTypedInTheGridIsDeclaredAndItsResultsFetched) {
  const Window frame = LogIn();
  ASSERT_NE(frame, None) << (host_ ? host_->Output() : "");
  // 缴费工资 (row 3) › 新参保职工缴费工资申报（按人员）, the first of its functions.
  ASSERT_TRUE(OpenFromNavigation(frame, 3, 4, "M7300-01-03-01-01")) << host_->Output();
  ASSERT_TRUE(AwaitPlain(frame, InView({45, 250, 80, 18}), false)) << "the second employee's name";
  ClickView(frame, 900, 259);  // the second employee's 新缴费工资
  person_->Type("8000");
  person_->Key(XK_Return);
  ClickView(frame, 19, 219);  // the first employee's tick (9,000.00 already)
  ClickView(frame, 19, 259);  // the second's
  ClickView(frame, 58, 27);  // 提交申报
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();  // 是: submit the two
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();  // 确定: the results come later
  // The view closes and the records open, counting down to their query; 确定 skips the wait.
  const Window countDown = AwaitNext("FrmDjs");
  ASSERT_NE(countDown, None) << host_->Output();
  const ViewArea state = InView({515, 195, 130, 25});
  ASSERT_TRUE(AwaitPlain(frame, state, false)) << "the first record's state, 处理中";
  const std::vector<unsigned long> processing = Picture(frame, state);
  person_->Click(countDown, 350, 182);
  EXPECT_TRUE(AwaitChanged(frame, state, processing)) << "the first record's state after the results";
  // The frame's title names the view in front.
  ClickView(frame, 856, 207);  // its 查看
  EXPECT_NE(person_->AwaitWindow(std::string(host::kClientName) + " - 员工缴费工资申报", kRoadStepSeconds), None)
      << "the title of the declaration's employees";

  const std::string output = EndSession(frame);
  EXPECT_TRUE(ShownInOrder(output, {"共[2]条数据，是否确认提交申报？", "提交成功，请稍后获取申报结果。"})) << output;
  // The records opened by the declaration (answering by themselves), and the declaration's employees by 查看.
  EXPECT_THAT(output, ::testing::HasSubstr("m7host: open function M7300-01-03-02-00 autoresponse=1\n"));
  EXPECT_THAT(output, ::testing::HasSubstr("m7host: open function M7300-01-03-03-00 yblsh=WG"));
}

WINDOW_ROADS_SUITE(WindowEmployeeRoadsTest);

}  // namespace
