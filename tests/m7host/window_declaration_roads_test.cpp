// The main job's declaration and payment worked by hand in m7host --window, bare and under openbox: the
// undeclared items declared through every question the view asks, the declaration records that open after
// it with the declaration's items, and a group of arrears paid by tripartite agreement.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "host/main_frame.h"
#include "window_roads.h"

namespace {

using m7test::kRoadStepSeconds;
using m7test::ViewArea;

class WindowDeclarationRoadsTest : public m7test::WindowRoadsFixture {};

TEST_P(WindowDeclarationRoadsTest, TheDeclaredItemsShowInTheRecordsThatOpenAfterThem) {
  const Window frame = LogIn();
  ASSERT_NE(frame, None) << (host_ ? host_->Output() : "");
  // 申报缴费 (row 1) › 社保费确认申报, the seventh of its functions; its items once listed.
  ASSERT_TRUE(OpenFromNavigation(frame, 1, 8, "M7300-01-04-01-06")) << host_->Output();
  ASSERT_TRUE(AwaitPlain(frame, InView({112, 268, 90, 18}), false)) << "the first item's unit number";
  ClickView(frame, 37, 235);  // the head's tick: every item
  ClickView(frame, 132, 35);  // 提交申报
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();  // 是: some employees' wages are not declared
  const Window duplicates = AwaitNext("重复申报数据");
  ASSERT_NE(duplicates, None) << host_->Output();
  person_->Click(duplicates, 497, 494);  // 确认提交
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();  // 确定 to the deposit that pays a part
  const Window confirm = AwaitNext("提交申报确认");
  ASSERT_NE(confirm, None) << host_->Output();
  person_->Click(confirm, 362, 398);  // 立即提交
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();  // 提交成功
  // The results after the count-down; nothing is left, the view closes and the records open, telling
  // first how to fetch the newest states.
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();
  ASSERT_NE(person_->AwaitWindow(std::string(host::kClientName) + " - 申报记录", kRoadStepSeconds), None)
      << "the frame names the records in front";
  // 查看 of the first row, the newest, in the grid's last column (End in the row brings it in): the items of
  // the declaration just made.
  ASSERT_TRUE(person_->AwaitNoWindow("提示", kRoadStepSeconds));
  ASSERT_TRUE(AwaitPlain(frame, InView({60, 195, 130, 16}), false)) << "the first record's time";
  ClickView(frame, 42, 203);
  person_->Key(XK_End);
  ClickView(frame, 947, 203);
  const Window detail = AwaitNext("申报明细");
  ASSERT_NE(detail, None) << host_->Output();
  EXPECT_TRUE(AwaitPlain(detail, {80, 160, 80, 16}, false)) << "the item's unit number";
  person_->Key(XK_Escape);
  EXPECT_TRUE(person_->AwaitNoWindow("申报明细", kRoadStepSeconds));

  const std::string output = EndSession(frame);
  EXPECT_TRUE(ShownInOrder(output, {"该单位存在应申报未申报缴费工资的职工", "本次申报使用了可抵缴余额", "提交成功\n",
                                    "社保费申报成功", "若要获取已申报数据最新状态"}))
      << output;
  EXPECT_THAT(output, ::testing::HasSubstr("m7host: open function M7300-01-04-02-00\n"));
}

TEST_P(WindowDeclarationRoadsTest, AGroupOfArrearsPaidByAgreementLeavesTheList) {
  const Window frame = LogIn();
  ASSERT_NE(frame, None) << (host_ ? host_->Output() : "");
  // 申报缴费 (row 1) › 在线缴费, the tenth of its functions: April's group of two rows, May's, June's.
  ASSERT_TRUE(OpenFromNavigation(frame, 1, 11, "M7300-01-05-01-00")) << host_->Output();
  const ViewArea firstRows = InView({50, 300, 700, 70});
  const ViewArea lastRows = InView({50, 378, 700, 70});
  ASSERT_TRUE(AwaitPlain(frame, lastRows, false)) << "May's and June's arrears";
  ClickView(frame, 29, 333);  // April's group
  ClickView(frame, 165, 29);  // 立即缴费
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();  // 是: the insurances and amounts are right
  ASSERT_NE(AwaitNext("安全认证"), None) << host_->Output();  // the password box has the focus
  person_->Type("012345");
  person_->Key(XK_Return);
  const Window ways = AwaitNext("选择缴费方式");
  ASSERT_NE(ways, None) << host_->Output();
  person_->Click(ways, 73, 229);  // 三方协议缴费
  ASSERT_TRUE(Pick(ways, 440, 228, 440, 282)) << "the agreement's accounts";  // 中国工商银行深圳南山支行
  person_->Click(ways, 406, 525);  // 确定
  const Window confirm = AwaitNext("确认缴费");
  ASSERT_NE(confirm, None) << host_->Output();
  person_->Click(confirm, 312, 325);  // 确认缴费
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();  // 缴费成功。
  // The list asked again: two rows left, May's and June's.
  EXPECT_TRUE(AwaitPlain(frame, lastRows, true)) << "the rows below the first two";
  EXPECT_TRUE(AwaitPlain(frame, firstRows, false)) << "May's and June's arrears";
  EXPECT_TRUE(Plain(frame, lastRows));

  const std::string output = EndSession(frame);
  EXPECT_TRUE(ShownInOrder(output, {"扣费前请确认扣费险种、金额是否正确。", "缴费成功。"})) << output;
  // The declaration password was checked by the gateway, then the agreement's accounts asked for.
  EXPECT_THAT(Posts(), ::testing::IsSupersetOf({"/dkdj/dl/sbmmjy", "/dkdj/sbfjn/ckzhbgcx"}));
}

WINDOW_ROADS_SUITE(WindowDeclarationRoadsTest);

}  // namespace
