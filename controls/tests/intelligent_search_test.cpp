/*
 * Drives the search box through its pop-up, which holds an edit and a list. Text put into the
 * pop-up's edit filters the list; choosing a row copies its text to the box, closes the pop-up and
 * hands the row's payload pointer to OnCompleteSelect. A fixture template puts the box on a shown
 * form beside a second edit that has the focus at first. One derived fixture fills the box with
 * fixed names, the other answers its searches from a callback. Choices are checked by payload
 * address, so the payloads must stay in place after the names are added.
 */
#include "controls/intelligent_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/clipboard_w.h"
#include "controls/control_msg_hint.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_public.h"
#include "controls/quilon_edit_w.h"
#include "controls/tests/ink.h"
#include "vcl/kernel/application.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/cursor.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/graphics/surface.h"
#include "vcl/testing/test_driver.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/copy_data.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace controls {
namespace {

// Payloads handed back by OnCompleteSelect: the address of the n-th entry.
std::vector<int> Payloads(int count) {
  // Each entry holds its own index, but the tests compare addresses and not these values.
  std::vector<int> payloads(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) payloads[static_cast<size_t>(i)] = i;
  return payloads;
}

// Copies the rows in list order, so that one comparison checks texts, order and count together.
std::vector<std::string> ListedRows(const vcl::TListBox& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.Items().Count(); ++i) rows.push_back(list.Items()[i]);
  return rows;
}

// A shown form with a search edit and an edit that holds the focus until the search edit is used.
template <class Search>
class SearchFixture : public ::testing::Test {
protected:
  // The box covers x 20 to 220 and y 20 to 52 of the form; the pixel tests rely on these numbers.
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(100, 100, 420, 320);
    form->SetColor(vcl::clWhite);
    search = new Search(form.get());
    search->SetParent(form.get());
    search->SetBounds(20, 20, 200, 32);
    search->OnCompleteSelect = [this](vcl::TObject* sender, void* data) {
      chosenBy = sender;
      chosen = static_cast<int*>(data);
    };
    other = new TNuvEdit(form.get());
    other->SetParent(form.get());
    other->SetBounds(20, 260, 120, 32);
    form->Show();
    // The focus starts outside the search box, so that a click on the box is what brings the focus
    // to it.
    other->SetFocus();
  }

  vcl::TForm& Popup() { return search->Popup(); }
  vcl::TListBox& List() { return search->Popup().List(); }
  TQuilonEditW& PopupEdit() { return search->Popup().Edit(); }

  vcl::driver::TestDriver driver;
  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  // Both controls are created with the form as owner, so these pointers end with the form.
  Search* search = nullptr;
  TNuvEdit* other = nullptr;
  vcl::TObject* chosenBy = nullptr;
  // Null as long as no choice was reported; tests that choose repeatedly set it back to null in
  // between.
  int* chosen = nullptr;
};

class IntelligentSearchFixture : public SearchFixture<TIntelligentSearch> {
protected:
  // The payloads are filled before their addresses are handed out. A second call in one test would
  // replace the vector and leave the earlier items pointing at its old storage.
  void AddNames(const std::vector<std::string>& names) {
    payloads = Payloads(static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) search->AddItem(names[i], &payloads[i]);
  }
  // Handles the queued messages after the click, before a test looks at the pop-up.
  void Open() {
    driver.Click(*search);
    vcl::Application->ProcessMessages();
  }
  // The count is separate from the string's size, so that a message can announce fewer bytes than
  // its buffer holds. SendMessage returns after the message is handled, so a local structure is
  // enough.
  win::LRESULT SendCopyData(uintptr_t number, const std::string& bytes, size_t count) {
    win::COPYDATASTRUCT data;
    data.dwData = number;
    data.cbData = static_cast<win::DWORD>(count);
    data.lpData = const_cast<char*>(bytes.data());
    return win::SendMessage(search->Handle(), win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&data));
  }

  std::vector<int> payloads;
};

const std::vector<std::string> kCompanies = {"中国银行", "中国建设银行", "工商银行", "ABC科技", "社保中心"};

TEST_F(IntelligentSearchFixture, NewControlAndItsProperties) {
  EXPECT_EQ(search->ShowMaxCount(), 1000);
  EXPECT_EQ(search->BorderColor(), 0xE8E4E3);
  EXPECT_EQ(search->CustomedHintType(), htErr);
  // A margin of 1 reads back as 4: a smaller value than that is not kept as given.
  search->SetMarginLeft(1);
  EXPECT_EQ(search->MarginLeft(), 4);
  search->AddItem("  ", nullptr);  // empty after trimming: ignored
  EXPECT_EQ(search->SearchPopup().Choices().Count(), 0);
}

TEST_F(IntelligentSearchFixture, OpeningListsAllThenTypingFiltersByTextOrInitials) {
  AddNames(kCompanies);
  search->SetText("工商银行");
  Open();
  EXPECT_TRUE(Popup().Visible());
  EXPECT_EQ(PopupEdit().WideText(), "工商银行");
  EXPECT_EQ(ListedRows(List()), kCompanies);  // the text in the box does not filter the first listing

  driver.Type(PopupEdit(), "");
  // The initials must be adjacent: 中国建设银行 gives zgjsyh, which does not contain zgyh, so one row is
  // left.
  PopupEdit().SetWideText("zgyh");
  EXPECT_EQ(ListedRows(List()), (std::vector<std::string>{"中国银行"}));
  PopupEdit().SetWideText("YH");  // initials in any case
  EXPECT_EQ(ListedRows(List()), (std::vector<std::string>{"中国银行", "中国建设银行", "工商银行"}));
  PopupEdit().SetWideText(" abc ");  // trimmed, text ignoring case
  EXPECT_EQ(ListedRows(List()), (std::vector<std::string>{"ABC科技"}));
  PopupEdit().SetWideText("银行");
  EXPECT_EQ(List().Items().Count(), 3);
}

TEST_F(IntelligentSearchFixture, ClickingElsewhereClosesThePopup) {
  AddNames(kCompanies);
  search->SetCustomedHintText("请选择单位");
  Open();
  ASSERT_TRUE(Popup().Visible());
  // The balloon exists because an error text was set before opening; closing the pop-up has to
  // remove it as well.
  ASSERT_NE(search->Popup().Balloon(), nullptr);
  driver.Click(*other);
  vcl::Application->ProcessMessages();
  EXPECT_FALSE(Popup().Visible());
  EXPECT_EQ(search->Popup().Balloon(), nullptr);
  EXPECT_EQ(chosen, nullptr);
}

TEST_F(IntelligentSearchFixture, BoxShowsThePromptAndTheDisabledColours) {
  search->SetDefaultText("请输入单位名称");
  vcl::Surface prompt = vcl::RenderToSurface(*form);
  EXPECT_TRUE(HasInk(prompt, {24, 22, 218, 50}, vcl::clSilver, 24));
  search->SetText("工商银行");
  search->SetEnabled(false);
  vcl::Surface disabled = vcl::RenderToSurface(*form);
  // This point is near the box's right edge, clear of the short text, so it shows the background.
  EXPECT_EQ(disabled.Pixel(215, 36), vcl::TColor(0xF5F2F0));
  EXPECT_TRUE(HasInk(disabled, {24, 22, 218, 50}, 0x999999, 24));
  search->SetCustomedHintText("请选择单位");
  EXPECT_EQ(vcl::RenderToSurface(*form).Pixel(20, 36), vcl::TColor(0xE8E4E3));  // no error frame when disabled
}

TEST_F(IntelligentSearchFixture, HandCursorOverThePicturesWhenAsked) {
  search->BitMap().SetSize(16, 16);  // at x 180 to 196 of the box
  vcl::InputDispatcher().MouseMove(*form, 20 + 185, 20 + 16);
  EXPECT_EQ(search->Cursor(), vcl::crDefault);  // MarginCursor empty: the cursor stays
  // The property is a set of bits and mpcRight is a bit's number, hence the shift.
  search->SetMarginCursor(1 << mpcRight);
  vcl::InputDispatcher().MouseMove(*form, 20 + 186, 20 + 16);
  EXPECT_EQ(search->Cursor(), vcl::crHandPoint);
  vcl::InputDispatcher().MouseMove(*form, 20 + 50, 20 + 16);
  EXPECT_EQ(search->Cursor(), vcl::crDefault);
}

TEST_F(IntelligentSearchFixture, OnlyTheFirst999ChoicesHaveInitials) {
  std::vector<std::string> names;
  // The filler names have initials other than zg, so they cannot match the search below.
  for (int i = 0; i < 998; ++i) names.push_back("选项" + std::to_string(i));
  names.push_back("中国银行");    // the 999th
  names.push_back("中国建行");    // the 1000th
  AddNames(names);
  // One entry fewer than the 1000 choices: the last one has no initials and can be found by its
  // text alone.
  EXPECT_EQ(search->SearchPopup().PinyinIndex().size(), 999u);
  TStringListW matches;
  search->SearchPopup().Filter("zg", matches);
  ASSERT_EQ(matches.Count(), 1);
  EXPECT_EQ(matches.Strings(0), "中国银行");
  // The same list is passed again and then holds two matches and not three, so Filter starts it
  // afresh.
  search->SearchPopup().Filter("中国", matches);
  EXPECT_EQ(matches.Count(), 2);  // by text both
  // A match carries the payload of its own choice: the second match is the 1000th item, at index
  // 999.
  EXPECT_EQ(matches.Objects(1), &payloads[999]);
}

TEST_F(IntelligentSearchFixture, ShowMaxCountLimitsTheRows) {
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back("名称" + std::to_string(i));
  AddNames(names);
  search->SetShowMaxCount(5);
  Open();
  EXPECT_EQ(ListedRows(List()), (std::vector<std::string>{"名称0", "名称1", "名称2", "名称3", "名称4"}));
}

TEST_F(IntelligentSearchFixture, CopyDataChoosesARowByNumberOrText) {
  AddNames(kCompanies);
  Open();
  // A number in the message counts rows from 1, so 3 chooses the third name, whose payload is at
  // index 2.
  SendCopyData(3, "", 0);
  EXPECT_EQ(search->Text(), "工商银行");
  EXPECT_EQ(chosen, &payloads[2]);
  EXPECT_EQ(chosenBy, search);
  EXPECT_FALSE(Popup().Visible());

  chosen = nullptr;
  // The choice above closed the pop-up, so it has to be opened again for the next messages.
  Open();
  // Number 0 means that the row is looked up by the text; the four characters take 12 bytes in
  // UTF-8.
  SendCopyData(0, "无此单位", 12);
  SendCopyData(6, "", 0);   // past the last row
  // Neither a number nor a text: nothing is chosen and the pop-up stays open.
  SendCopyData(0, "", 0);
  EXPECT_EQ(chosen, nullptr);
  EXPECT_TRUE(Popup().Visible());

  SendCopyData(0, "abc科技", std::string("abc科技").size());  // a text ignoring case
  EXPECT_EQ(chosen, &payloads[3]);
}

TEST_F(IntelligentSearchFixture, CopyDataReadsOnlyTheBytesItCarries) {
  AddNames({"社保", "社保中心"});
  Open();
  const std::string buffer = "社保中心";  // the message carries only the first six bytes: 社保
  // Reading on to the end of the buffer would give the second name, and payloads[1] would be
  // chosen.
  SendCopyData(0, buffer, 6);
  EXPECT_EQ(chosen, &payloads[0]);
}

TEST_F(IntelligentSearchFixture, KeysMoveThroughTheListAndEnterChooses) {
  AddNames(kCompanies);
  Open();
  ASSERT_TRUE(PopupEdit().Focused());
  driver.PressKey(Popup(), vcl::VK_DOWN);
  EXPECT_TRUE(List().Focused());
  // Marks the first row explicitly, so the next Down must arrive at index 1.
  List().SetItemIndex(0);
  driver.PressKey(Popup(), vcl::VK_DOWN);
  EXPECT_EQ(List().ItemIndex(), 1);
  EXPECT_EQ(PopupEdit().WideText(), "中国建设银行");
  EXPECT_EQ(List().Items().Count(), 5);  // copied into the edit without filtering again
  driver.PressKey(Popup(), win::VK_RETURN);
  EXPECT_EQ(search->Text(), "中国建设银行");
  EXPECT_EQ(chosen, &payloads[1]);

  Open();
  driver.PressKey(Popup(), win::VK_ESCAPE);
  EXPECT_FALSE(Popup().Visible());
}

// The first arrow out of the edit marks a row, so that Enter right after it chooses; Esc closes the list
// and the box keeps what the edit shows (typed or marked), choosing nothing.
TEST_F(IntelligentSearchFixture, AnArrowFromTheEditMarksARowEnterChoosesItEscKeepsTheText) {
  AddNames(kCompanies);
  // One row per key sequence. With two Downs the first marks row 0 and the second moves to row 1,
  // hence the second name. The last two rows end with Esc: the box takes the edit's text, but no
  // payload is reported.
  struct Case {
    const char* name;
    std::string typed;  // into the pop-up's edit before the keys
    std::vector<uint16_t> keys;
    std::string boxText;
    bool chosen;
  };
  const Case cases[] = {
      {"Down, Enter", "", {vcl::VK_DOWN, win::VK_RETURN}, "中国银行", true},
      {"Up, Enter", "", {vcl::VK_UP, win::VK_RETURN}, "中国银行", true},
      {"Down, Down, Enter", "", {vcl::VK_DOWN, vcl::VK_DOWN, win::VK_RETURN}, "中国建设银行", true},
      {"Down, Esc", "", {vcl::VK_DOWN, win::VK_ESCAPE}, "中国银行", false},
      {"typed, Esc", "工商", {win::VK_ESCAPE}, "工商", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The box's text is copied into the pop-up's edit on opening, so what the previous case left
    // must be cleared.
    search->SetText("");
    chosen = nullptr;
    Open();
    ASSERT_TRUE(PopupEdit().Focused());
    if (!c.typed.empty()) PopupEdit().SetWideText(c.typed);
    for (uint16_t key : c.keys) driver.PressKey(Popup(), key);
    EXPECT_FALSE(Popup().Visible());
    EXPECT_EQ(search->Text(), c.boxText);
    EXPECT_EQ(chosen != nullptr, c.chosen);
  }
}

TEST_F(IntelligentSearchFixture, AnErrorTextFramesTheBoxAndShowsTheBalloonUnderThePopup) {
  AddNames(kCompanies);
  vcl::Surface plain = vcl::RenderToSurface(*form);
  // Column 20 is the box's left edge, and row 36 is half way down it, so this pixel belongs to the
  // frame.
  EXPECT_EQ(plain.Pixel(20, 36), vcl::TColor(0xE8E4E3));
  search->SetCustomedHintText("请选择单位");
  vcl::Surface error = vcl::RenderToSurface(*form);
  EXPECT_EQ(error.Pixel(20, 36), vcl::TColor(0x4155FC));

  Open();
  TControlMsgHint* balloon = search->Popup().Balloon();
  ASSERT_NE(balloon, nullptr);
  EXPECT_TRUE(balloon->Visible());
  EXPECT_EQ(balloon->Message(), "请选择单位");
  EXPECT_GE(balloon->Top(), Popup().Top() + Popup().Height());  // below the pop-up

  search->SetCustomedHintText("");
  // Clearing the error text brings the normal frame back while the pop-up is still open.
  EXPECT_EQ(vcl::RenderToSurface(*form).Pixel(20, 36), vcl::TColor(0xE8E4E3));
}

TEST(SearchPopupPlacementTest, KeepsInsideTheWorkArea) {
  const vcl::TRect work{0, 0, 1000, 700};
  // The width and height are the wanted size. For the box at top 600 a height of 220 would end at
  // 820, past the work area's 700, so the pop-up goes above: 600 - 220 = 380. For the box at top
  // 200 a height of 600 fits neither way; below has 500 against 200 above, so it stays there and
  // shrinks to 500.
  struct Case {
    vcl::TRect box;
    int width, height;
    vcl::TRect placed;
  } cases[] = {
      {{100, 100, 300, 132}, 200, 220, {100, 100, 300, 320}},    // fits: over the box
      {{100, 600, 300, 632}, 200, 220, {100, 380, 300, 600}},    // more room above: bottom at the box's top
      {{100, 400, 300, 432}, 200, 400, {100, 0, 300, 400}},      // more room above: moved up
      {{100, 200, 300, 232}, 200, 600, {100, 200, 300, 700}},    // more room below: shrunk to fit
      {{900, 100, 1100, 132}, 200, 220, {800, 100, 1000, 320}},  // moved left
      {{-50, 100, 150, 132}, 200, 220, {0, 100, 200, 320}},      // never left of the work area
      {{100, 600, 300, 632}, 200, 680, {100, 0, 300, 600}},      // moved up past the top: shrunk
      {{100, 100, 300, 132}, 1200, 220, {0, 100, 200, 320}},     // narrowed and moved left, then the box's width
  };
  for (const Case& c : cases) {
    const vcl::TRect placed = PlaceSearchPopup(work, c.box, c.width, c.height);
    EXPECT_EQ(placed, c.placed) << c.box.Left << "," << c.box.Top;
  }
}

class IntelligentSearchExFixture : public SearchFixture<TIntelligentSearchEx> {
protected:
  void SetUp() override {
    // Has to run first, because it creates the search box that the callback is set on.
    SearchFixture::SetUp();
    // Records the keyword and returns as many rows as matchCount says, all with the same payload.
    // The list is returned as a unique_ptr, so the caller owns it.
    search->SetOnSearch([this](const std::string& keyword) {
      keywords.push_back(keyword);
      auto matches = std::make_unique<TStringListW>();
      for (int i = 0; i < matchCount; ++i) matches->AddObject(keyword + std::to_string(i), &payload);
      return matches;
    });
  }

  std::vector<std::string> keywords;
  int matchCount = 3;
  int payload = 7;
};

TEST_F(IntelligentSearchExFixture, TheListIsAsHighAsItsRowsUpToNine) {
  driver.Click(*search);
  const int row = search->SearchPopup().RowHeight();
  ASSERT_GT(row, 0);
  for (int count : {0, 1, 3, 9, 15}) {
    // Must be set before the text, since changing the text is what runs the search.
    matchCount = count;
    PopupEdit().SetWideText("单位" + std::to_string(count));
    // No match still takes the height of one row, and 15 matches take that of nine.
    const int rows = std::min(9, std::max(count, 1));
    EXPECT_EQ(List().Height(), rows * (row + 4)) << count;
    // Above the list the pop-up keeps room for the edit, as high as the box, plus 2 pixels.
    EXPECT_EQ(Popup().ClientHeight(), rows * (row + 4) + search->Height() + 2) << count;
  }
  EXPECT_EQ(keywords.back(), "单位15");
}

TEST_F(IntelligentSearchExFixture, APasteReplacesTheKeywordAndKeepsCharactersOutsideGbk) {
  driver.Click(*search);
  PopupEdit().SetWideText("旧");
  // The blanks around the text are dropped by the paste, and the old keyword is replaced, not
  // extended.
  ClipboardW().SetAsWideText("  吉𠮷有限公司 ");
  PopupEdit().Perform(win::WM_PASTE, 0, 0);
  EXPECT_EQ(PopupEdit().WideText(), "吉𠮷有限公司");
  EXPECT_EQ(keywords.back(), "吉𠮷有限公司");

  List().SetItemIndex(0);
  driver.PressKey(Popup(), win::VK_RETURN);
  // The callback names its rows keyword plus index, so the first row ends in 0.
  EXPECT_EQ(search->Text(), "吉𠮷有限公司0");
  EXPECT_EQ(chosen, &payload);
}

// A match wider than the box widens the pop-up; its rounded frame keeps the box's size, so the top row of
// the part added on the right has no frame.
TEST_F(IntelligentSearchFixture, TheFrameOfAWidenedPopupKeepsTheBoxsSize) {
  AddNames({"中国银行", "一个名称相当长的缴费单位用来把弹出的列表撑宽一些"});
  Open();
  // Without a pop-up clearly wider than the box, the loop below would have little or nothing to
  // check.
  ASSERT_GT(Popup().Width(), search->Width() + 20);
  const vcl::Surface picture = vcl::RenderToSurface(Popup());
  EXPECT_EQ(picture.Pixel(search->Width() / 2, 0), search->BorderColor());
  for (int x = search->Width() + 2; x < Popup().Width() - 2; ++x) {
    EXPECT_EQ(picture.Pixel(x, 0), vcl::clWhite) << x;
  }
}

// A picture of the form with the search list open and its error balloon, for a person to look at.
TEST_F(IntelligentSearchFixture, PictureWithTheListOpen) {
  AddNames(kCompanies);
  search->SetDefaultText("请输入单位名称");
  search->SetCustomedHintText("请选择缴费单位");
  Open();
  PopupEdit().SetWideText("银行");
  List().SetItemIndex(1);
  vcl::Surface picture = vcl::RenderToSurface(*form);
  vcl::TCanvas canvas(picture);
  const vcl::TPoint origin = form->ClientToScreen({0, 0});
  // The pop-up and the balloon are windows of their own with screen positions, so the form's
  // client origin is subtracted to draw them into its picture.
  canvas.Draw(Popup().Left() - origin.X, Popup().Top() - origin.Y, vcl::RenderToSurface(Popup()));
  TControlMsgHint* balloon = search->Popup().Balloon();
  ASSERT_NE(balloon, nullptr);
  canvas.Draw(balloon->Left() - origin.X, balloon->Top() - origin.Y, balloon->Picture());
  picture.SavePng(M7_BIN_DIR "/intelligent_search_open.png");

  // The list starts below the pop-up's edit, which is as high as the box.
  const int listTop = Popup().Top() - origin.Y + search->Height();
  EXPECT_TRUE(HasInk(picture, {22, listTop, 220, listTop + 17}, 0x333333, 40));  // the first row's text
  // The second row starts 17 pixels further down. Its background is a flat colour, so no tolerance
  // is needed.
  EXPECT_TRUE(HasInk(picture, {21, listTop + 17, 219, listTop + 34}, TIntelligentSearchPopBase::kSelectedRow, 0));
}

}  // namespace
}  // namespace controls
