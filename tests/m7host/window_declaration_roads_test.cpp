// The main job's declaration and payment worked by hand in m7host --window, bare and under openbox: the
// undeclared items declared through every question the view asks, the declaration records that open after
// it with the declaration's items, and a group of arrears paid by tripartite agreement.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/main_frame.h"
#include "window_roads.h"

namespace {

using m7test::kRoadStepSeconds;
using m7test::kViewLeft;
using m7test::kViewTop;
using m7test::ViewArea;

class WindowDeclarationRoadsTest : public m7test::WindowRoadsFixture {
protected:
  // The declaration records' grid in the view: its rows and the columns the road reads, before it scrolls.
  static constexpr int kRecordRowTop = 183;
  static constexpr int kRecordRowHeight = 40;
  static constexpr int kScrollTrackAboveBottom = 95;
  struct Column {
    int left;
    int width;
  };
  static constexpr Column kTimeColumn{60, 130};
  static constexpr Column kTypeColumn{222, 108};

  static int RowMiddle(int row) { return kRecordRowTop + (row - 1) * kRecordRowHeight + kRecordRowHeight / 2; }
  // A cell's text band in the frame: the row's middle, give or take a line of text.
  static ViewArea RecordCell(const Column& column, int row) {
    return InView({column.left, RowMiddle(row) - 8, column.width, 16});
  }
};

TEST_P(WindowDeclarationRoadsTest, TheDeclaredItemsShowInTheRecordsThatOpenAfterThem) {
  const Window frame = LogIn();
  ASSERT_NE(frame, None) << (host_ ? host_->Output() : "");
  // 申报缴费 (row 1) › 社保费确认申报, the seventh of its functions; its items once listed.
  ASSERT_TRUE(OpenFromNavigation(frame, 1, 8, "M7300-01-04-01-06")) << host_->Output();
  ASSERT_TRUE(AwaitPlain(frame, InView({112, 268, 90, 18}), false)) << "the first item's unit number";
  // Each click waits for what it shows: under a window manager the next one would come before the manager
  // has let the first through, the pointer already elsewhere when the button goes up.
  const ViewArea headTick = InView({29, 227, 16, 16});
  ASSERT_TRUE(ClickAndAwaitChange(frame, headTick.left + 8, headTick.top + 8, headTick)) << "the head's tick: every item";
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
  ASSERT_TRUE(person_->AwaitNoWindow("提示", kRoadStepSeconds));
  ASSERT_TRUE(AwaitPlain(frame, RecordCell(kTimeColumn, 4), false)) << "the fourth record's time";
  // The four declarations just made lead the list: their rows read alike in 申报类型 (社保费确认申报). The
  // company's older record (日常申报) below them is left out of the check: its fixed date falls in the
  // records' date range only while the run's today is within a year of it.
  const std::vector<unsigned long> declared = Picture(frame, RecordCell(kTypeColumn, 1));
  for (int row = 2; row <= 4; ++row) EXPECT_TRUE(Picture(frame, RecordCell(kTypeColumn, row)) == declared) << row;
  EXPECT_FALSE(Plain(declared));
  // The grid's last column, 操作, brought in by a click on the scroll bar's track right of its thumb (one
  // page is the rest of the grid); 查看 of the first row then opens the items of the declaration.
  const int viewHeight = person_->Size(frame).second - m7test::kViewTop;
  const ViewArea header = InView({10, 150, 990, 24});
  const std::vector<unsigned long> leftmost = Picture(frame, header);
  ClickView(frame, 942, viewHeight - kScrollTrackAboveBottom);
  ASSERT_TRUE(AwaitChanged(frame, header, leftmost)) << "the columns moved";
  ClickView(frame, 947, RowMiddle(1));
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
  // Two rows of the grid each, right of the groups' radio column.
  const ViewArea firstRows = InView({50, 295, 700, 76});
  const ViewArea lastRows = InView({50, 375, 700, 76});
  // The list is in once the last group, June's, shows its radio.
  ASSERT_TRUE(AwaitPlain(frame, InView({21, 425, 16, 16}), false)) << "June's radio";
  const std::vector<unsigned long> april = Picture(frame, firstRows);
  ASSERT_TRUE(ClickAndAwaitChange(frame, kViewLeft + 29, kViewTop + 333, InView({125, 15, 80, 28})))
      << "April's group chosen: 立即缴费 offered";
  ClickView(frame, 165, 29);  // 立即缴费
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();  // 是: the insurances and amounts are right
  ASSERT_NE(AwaitNext("安全认证"), None) << host_->Output();  // the password box has the focus
  person_->Type("012345");
  person_->Key(XK_Return);
  const Window ways = AwaitNext("选择缴费方式");
  ASSERT_NE(ways, None) << host_->Output();
  ASSERT_TRUE(ClickAndAwaitChange(ways, 73, 229, {366, 512, 80, 26})) << "三方协议缴费 chosen: 确定 offered";
  const ViewArea account{270, 218, 280, 20};
  const std::vector<unsigned long> prompt = Picture(ways, account);
  ASSERT_TRUE(Pick(ways, 440, 228, 440, 282)) << "the agreement's accounts";  // 中国工商银行深圳南山支行
  ASSERT_TRUE(AwaitChanged(ways, account, prompt)) << "the account chosen";
  person_->Click(ways, 406, 525);  // 确定
  const Window confirm = AwaitNext("确认缴费");
  ASSERT_NE(confirm, None) << host_->Output();
  person_->Click(confirm, 312, 325);  // 确认缴费
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();  // 缴费成功。
  // The ways to pay close and the list is asked again: April's rows give way to May's and June's, and
  // nothing shows below them. (Not compared with their earlier picture: the grid's current row and focus
  // are drawn over them once the frame has the focus again, which a window manager gives when it will.)
  ASSERT_TRUE(person_->AwaitNoWindow("选择缴费方式", kRoadStepSeconds));
  EXPECT_TRUE(AwaitSight(
      [&] { return Plain(frame, lastRows) && !Plain(frame, firstRows) && Picture(frame, firstRows) != april; }))
      << "two rows left, not April's";

  const std::string output = EndSession(frame);
  EXPECT_TRUE(ShownInOrder(output, {"扣费前请确认扣费险种、金额是否正确。", "缴费成功。"})) << output;
  // The declaration password was checked by the gateway, then the agreement's accounts asked for.
  EXPECT_THAT(Posts(), ::testing::IsSupersetOf({"/dkdj/dl/sbmmjy", "/dkdj/sbfjn/ckzhbgcx"}));
}

WINDOW_ROADS_SUITE(WindowDeclarationRoadsTest);

}  // namespace
