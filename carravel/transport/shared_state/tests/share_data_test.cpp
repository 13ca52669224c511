/*
 * Tests TShareData through the streams it reads and writes, through real shared blocks, and
 * through the views and controls it describes. What one object saves is read back by a second
 * object or by a helper process, so the byte layout itself is checked. The fixture gives each test
 * its own block name and a virtual clock, and RunUntil drives the message loop that the delayed
 * saves depend on. Text is UTF-8 in the calls and GBK in the payload.
 */
#include "carravel/transport/shared_state/share_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "rtl/memory_stream.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "carravel/transport/shared_state/tests/share_block_test_support.h"
#include "vcl/controls/form.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "win/message_queue.h"
#include "win/timer.h"

namespace carravel {
namespace {

using testing::RunBlockHelper;
using testing::UniqueBlockName;

// Copies the number in the machine's own byte order, which is also how the helper process reads
// it.
std::string Int32Bytes(int32_t value) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

// One pair as the payload holds it.
std::string Pair(const std::string& key, const std::string& value) {
  // The lengths count bytes, not characters: Pair("a", "1") is 10 bytes, two lengths of 4 and two
  // texts of 1.
  return Int32Bytes(static_cast<int32_t>(key.size())) + key + Int32Bytes(static_cast<int32_t>(value.size())) + value;
}

// With the rule left on, Save would answer false and OpenedPopup would be ignored, so most tests
// start from here.
rtl::ComPtr<TShareData> NewShareData(const std::string& name) {
  auto data = rtl::MakeCom<TShareData>(name);
  data->SetTestDebugRule(false);  // as the company-account service does
  return data;
}

class ShareDataTest : public ::testing::Test {
protected:
  // Runs the thread's messages until virtual time reaches `until`.
  void RunUntil(uint64_t until) {
    // GetMessage waits until a message comes, so this timer makes sure that one is due at the end
    // time. The time is absolute: RunUntil(250) after RunUntil(100) sets 150 ms. It must not lie
    // in the past, as the unsigned subtraction would wrap.
    win::UINT_PTR stop = win::SetTimer(0, 0, static_cast<win::UINT>(until - clock_.Elapsed()), nullptr);
    win::MSG msg;
    while (clock_.Elapsed() < until && win::GetMessage(&msg, 0, 0, 0) > 0) win::DispatchMessage(&msg);
    win::KillTimer(0, stop);
  }

  // Declared before scopedClock_, which holds on to it: members are built in this order and
  // destroyed in reverse.
  rtl::VirtualClock clock_;
  rtl::ScopedClock scopedClock_{clock_};
  std::string name_ = UniqueBlockName("ShareData");
};

TEST_F(ShareDataTest, ASecondProcessReadsTheNavigationPairsAndTheEndMarker) {
  auto data = NewShareData(name_);
  data->SetValue("Nav", R"({"menu":"缴费"})");
  ASSERT_TRUE(data->Save(true));

  auto peer = RunBlockHelper("dump", name_);
  ASSERT_EQ(peer.exitCode, 0) << peer.output;
  // The four escaped bytes are "缴费" in GBK. The pairs stand in the order they are written: the
  // caller's own key first, then the sequence number, the views and the states, and the end marker
  // last.
  const std::string expectedPairs = std::string("Nav={\"menu\":\"") + "\xBD\xC9\xB7\xD1" + "\"}\n" +
                                    "seqNo=1\nview.main=None\nview.current.module=None\nview.current.popup=None\n"
                                    "view.current.state=starting\napp.state=starting\nNUV_DATA_END=NUV_DATA_END\n";
  // Each of the 8 pairs holds two 4-byte lengths where the dump shows "=" and a line break.
  const size_t payloadLength = expectedPairs.size() + 8 * (8 - 2);
  // The comparison starts at "tag=" and so skips the line with the created flag. The length adds 6
  // for each of the 8 pairs, 48 in all, because 8 length bytes stand where the dump prints 2
  // characters.
  EXPECT_EQ(peer.output.substr(peer.output.find("tag=")),
            "tag=NUV_OPERATION_AREA_DATA\nlength=" + std::to_string(payloadLength) + "\n" + expectedPairs);
  EXPECT_EQ(data->Count(), 7);  // the end marker is not kept
}

// The saves at 0 and 100 ms move the write to 300 ms, so the read at 250 finds nothing and the one
// at 400 finds the data. A sequence number that is still 1 at 1000 ms shows that no second write
// followed.
TEST_F(ShareDataTest, TwoDelayedSavesWithin200MsWriteTheBlockOnce) {
  auto data = NewShareData(name_);
  auto reader = NewShareData(name_);
  data->SetValue("Nav", "x");
  EXPECT_TRUE(data->Save(false));
  RunUntil(100);
  EXPECT_TRUE(data->Save(false));  // starts the 200 ms again
  RunUntil(250);
  EXPECT_FALSE(reader->LoadFromShareMem());  // nothing written yet: the block has no tag
  RunUntil(400);
  ASSERT_TRUE(reader->LoadFromShareMem());
  EXPECT_EQ(reader->GetValue("seqNo"), "1");
  EXPECT_EQ(reader->GetValue("Nav"), "x");
  RunUntil(1000);
  ASSERT_TRUE(reader->LoadFromShareMem());
  EXPECT_EQ(reader->GetValue("seqNo"), "1");
}

TEST_F(ShareDataTest, AnUnknownKeyReadIsCreatedEmptyAndWrittenByTheNextSave) {
  auto data = NewShareData(name_);
  EXPECT_EQ(data->GetValue("company.djxh"), "");
  EXPECT_EQ(data->Count(), 1);
  rtl::MemoryStream stream;
  data->SaveToStream(stream);
  // Finding the text at position 0 means that the stream starts with it: the key created by the
  // read comes before the sequence number that saving adds.
  EXPECT_EQ(std::string(stream.Bytes()).rfind(Pair("company.djxh", "") + Pair("seqNo", "1"), 0), 0u);
}

TEST_F(ShareDataTest, MalformedPayloadsAnswerFalseWithoutReadingPastThem) {
  const std::string end = Pair("NUV_DATA_END", "NUV_DATA_END");
  // pairsKept is the count after the load, also after a failed one: pairs read before the fault
  // stay in the object.
  struct Case {
    const char* what;
    std::string payload;
    bool loaded;
    int32_t pairsKept;
  };
  // The end marker is matched without regard to case and its value does not matter, so in the
  // second case "b" is never read. The lengths are wrong in three ways: 1000 with 3 bytes left,
  // -5, and 3 bytes where 4 are needed. The byte 0x81 opens a two-byte GBK character that has no
  // second byte.
  const Case cases[] = {
      {"well formed", Pair("a", "1") + Pair("b", "2") + end, true, 2},
      {"end marker in another case", Pair("a", "1") + Pair("nuv_data_end", "") + Pair("b", "2"), true, 1},
      {"no end marker", Pair("a", "1") + Pair("b", "2"), false, 2},
      {"empty key", Pair("a", "1") + Pair("", "2") + end, false, 1},
      {"key longer than the rest", Pair("a", "1") + Int32Bytes(1000) + "abc", false, 1},
      {"negative value length", Pair("a", "1") + Int32Bytes(1) + "b" + Int32Bytes(-5) + end, false, 1},
      {"length cut short", Pair("a", "1") + "\x01\x00\x00", false, 1},
      {"bytes that are no GBK", Pair("a", "1") + Pair("b", "\x81") + end, false, 1},
  };
  for (const Case& c : cases) {
    auto data = NewShareData(name_);
    rtl::MemoryStream stream(c.payload);
    EXPECT_EQ(data->LoadFromStream(stream), c.loaded) << c.what;
    EXPECT_EQ(data->Count(), c.pairsKept) << c.what;
  }
}

TEST_F(ShareDataTest, ABlockWithABadTagOrLengthIsNotLoaded) {
  TShareMem block(name_, false);
  ASSERT_TRUE(block.Open());
  const std::string payload = Pair("a", "1") + Pair("NUV_DATA_END", "NUV_DATA_END");
  // The block is filled by hand: the tag at 0, the length at 24 and the payload at 100. The
  // payload stays the same for all cases, so only the tag and the length decide the answer.
  std::memcpy(block.Memory() + 100, payload.data(), payload.size());
  auto reader = NewShareData(name_);
  // The tag may differ in case but not in its letters. The last length is one too many: 5248080
  // bytes less the 100 before the payload leave 5247980.
  const std::pair<const char*, int32_t> cases[] = {
      {"NUV_OPERATION_AREA_DATA", static_cast<int32_t>(payload.size())},
      {"nuv_operation_area_data", static_cast<int32_t>(payload.size())},
      {"NUV_OPERATION_AREA_DATX", static_cast<int32_t>(payload.size())},
      {"NUV_OPERATION_AREA_DATA", -1},
      {"NUV_OPERATION_AREA_DATA", 5247981},
  };
  const bool expected[] = {true, true, false, false, false};
  for (size_t i = 0; i < std::size(cases); ++i) {
    // 24 bytes are the 23 characters of the tag and its closing 0.
    std::memcpy(block.Memory(), cases[i].first, 24);
    std::memcpy(block.Memory() + 24, &cases[i].second, 4);
    EXPECT_EQ(reader->LoadFromShareMem(), expected[i]) << cases[i].first << " " << cases[i].second;
  }
}

TEST_F(ShareDataTest, APayloadLargerThanTheBlockIsRefusedAndTheBlockKeepsTheLastSave) {
  auto data = NewShareData(name_);
  data->SetValue("Nav", "small");
  ASSERT_TRUE(data->Save(true));
  // The value alone is kMaxSharePayload bytes long, so its key, the length fields and the other
  // pairs push the payload over the limit. The refusal must come before the block is touched, or
  // the reader below would not find "small".
  data->SetValue("Nav", std::string(kMaxSharePayload, 'x'));
  EXPECT_FALSE(data->Save(true));
  auto reader = NewShareData(name_);
  ASSERT_TRUE(reader->LoadFromShareMem());
  EXPECT_EQ(reader->GetValue("Nav"), "small");
}

TEST_F(ShareDataTest, ViewsWriteTheirMembersInOrderAndAnInvisibleViewIsNone) {
  auto data = NewShareData(name_);
  // Kind 3 is written as the type "confirm".
  data->OpenedPopup(77, "TFrmConfirm", "确认", 3);
  auto popup = data->PopupView();
  popup->SetRect(10, 20, 300, 200);
  popup->SetContent("是否提交?");
  popup->SetReturn("1");
  // GetControl creates a control that is not there yet. This one gets just a value and is written
  // as type "value" with three members.
  popup->GetControl("amount")->SetValue("12.50");
  auto ok = popup->GetControl("btnOk");
  ok->SetCaption("确定");
  ok->SetEnabled(1);
  ok->SetHandle(5);
  ok->SetRect(1, 2, 3, 4);
  // For the button, "cmd" is the name it was looked up by and "name" is its caption.
  EXPECT_EQ(popup->ToJson(),
            R"({"handle":77,"name":"TFrmConfirm","rect":{"x":10,"y":20,"w":300,"h":200},"title":"确认",)"
            R"("commands":[{"type":"value","name":"amount","value":"12.50"},{"type":"button","handle":5,)"
            R"("cmd":"btnOk","name":"确定","enable":true,"rect":{"x":1,"y":2,"w":3,"h":4}}],)"
            R"("type":"confirm","return":"1","content":"是否提交?"})");
  // A module view (kind 1) has no type, return or content.
  auto module = data->ModuleView();
  // Without this the view would be written as None, since a view starts invisible.
  module->SetVisible(1);
  module->SetName("TfrmHome");
  EXPECT_EQ(module->ToJson(), R"({"handle":0,"name":"TfrmHome","rect":{"x":0,"y":0,"w":0,"h":0},"title":"","commands":[]})");

  data->ClosedPopup();
  EXPECT_EQ(data->PopupView()->ToJson(), "None");
  EXPECT_EQ(data->PopupView()->GetName(), "");
}

// The views are compared by identity: BackupPopupView puts the current one aside and sets a new
// one of the tip kind in its place, and RestorePopupView brings back the same object, dropping
// "Second".
TEST_F(ShareDataTest, PopupViewsAreBackedUpAndRestoredLastFirst) {
  auto data = NewShareData(name_);
  data->RestorePopupView();  // nothing backed up: nothing changes
  data->OpenedPopup(1, "First", "", 2);
  auto first = data->PopupView();
  data->BackupPopupView();
  EXPECT_NE(data->PopupView(), first);
  EXPECT_EQ(data->PopupView()->GetKind(), common::kViewTip);
  data->OpenedPopup(2, "Second", "", 4);
  data->RestorePopupView();
  EXPECT_EQ(data->PopupView(), first);
  EXPECT_EQ(data->PopupView()->GetName(), "First");
  // State 4 is written as "busy".
  data->SetModuleRunState(4);
  rtl::MemoryStream stream;
  data->SaveToStream(stream);
  EXPECT_NE(std::string(stream.Bytes()).find(Pair("view.current.state", "busy")), std::string::npos);
}

TEST_F(ShareDataTest, WhileSuppressedNothingIsSavedAndPopupsAreIgnored) {
  // Made directly, because NewShareData would turn the rule off.
  auto data = rtl::MakeCom<TShareData>(name_);  // the rule is on; no host configuration says "1"
  EXPECT_TRUE(data->IsSuppressed());
  EXPECT_FALSE(data->Save(true));
  data->OpenedPopup(9, "TFrmTip", "提示", 2);
  EXPECT_EQ(data->PopupView()->GetVisible(), 0);
  EXPECT_EQ(data->PopupView()->GetName(), "");
  data->SetTestDebugRule(false);
  EXPECT_FALSE(data->IsSuppressed());
}

// The starting keys depend on the block's name: this name brings 16, while the test's own name
// starts with none.
TEST_F(ShareDataTest, TheDefaultBlockStartsWithItsKeys) {
  auto data = NewShareData("nuvopt_share_data");
  EXPECT_EQ(data->Count(), 16);
  EXPECT_EQ(data->GetValue("app.state"), "starting");
  EXPECT_EQ(data->GetValue("seqNo"), "0");
  EXPECT_EQ(NewShareData(name_)->Count(), 0);
}

TEST_F(ShareDataTest, ControlsAreFoundInsideWindowedChildrenAndPlacedOnTheScreen) {
  std::unique_ptr<vcl::TForm, vcl::Freer> form(vcl::Create<vcl::TForm>(nullptr));
  form->SetBounds(100, 50, 400, 300);
  auto* outer = vcl::Create<vcl::TPanel>(form.get());
  outer->SetName("pnlOuter");
  outer->SetParent(form.get());
  outer->SetBounds(10, 10, 300, 200);
  auto* inner = vcl::Create<vcl::TPanel>(form.get());
  inner->SetName("pnlInner");
  inner->SetParent(outer);
  inner->SetBounds(20, 30, 200, 100);
  auto* label = vcl::Create<vcl::TLabel>(form.get());
  label->SetName("lblAmount");
  label->SetParent(inner);
  label->SetBounds(7, 8, 50, 12);
  form->Show();

  auto data = NewShareData(name_);
  EXPECT_EQ(data->FindControl(form.get(), "lblAmount"), label);
  EXPECT_EQ(data->FindControl(form.get(), "pnlInner"), inner);
  // The search passes through the outer panel to reach the inner one and the label, yet does not
  // report the panel itself.
  EXPECT_EQ(data->FindControl(form.get(), "pnlOuter"), nullptr);  // a direct child is not compared

  // A label is described by its windowed parent, offset by the label's place in it.
  rtl::ComPtr<common::IControlDefInf> definition;
  // Type 1 is a label. The four zeros are the asked place and size.
  data->ModuleView()->AddControl("amount", label, 1, "金额", 0, 0, 0, 0, definition);
  EXPECT_EQ(definition->GetHandle(), 0);  // labels carry no window
  EXPECT_EQ(definition->GetCommand(), "amount");
  // RunUntil takes an absolute time, hence the sum; this lets 150 ms of messages pass before the
  // rectangle is read.
  RunUntil(clock_.Elapsed() + 150);
  vcl::TPoint origin = inner->ClientToScreen({0, 0});
  int32_t x = 0, y = 0, width = 0, height = 0;
  definition->GetRect(x, y, width, height);
  // The label sits at 7, 8 inside the inner panel, so its place is the panel's screen origin plus
  // these; the size is the panel's 200 by 100 and not the label's 50 by 12.
  EXPECT_EQ(x, origin.X + 7);
  EXPECT_EQ(y, origin.Y + 8);
  EXPECT_EQ(width, 200);  // 0 asked: the windowed control's own
  EXPECT_EQ(height, 100);
}

}  // namespace
}  // namespace carravel
