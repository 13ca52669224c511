// Lists and combo boxes in the variable owner-drawn style: each item as high as OnMeasureItem makes it,
// asked once, before the item is laid out; OnDrawItem draws each row where those heights put it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/combo_box.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/controls/list_box.h"

namespace vcl {
namespace {

constexpr TColor kFrameColour = RGB(0x64, 0x64, 0x64);

// Item i is 10 + 5 * i pixels high: 10, 15, 20, 25, 30.
template <class Box>
class OwnerDrawVariableFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    form->SetBounds(0, 0, 300, 300);
    form->SetColor(clWhite);
    box = new Box(form.get());
    box->SetParent(form.get());
    box->OnMeasureItem = [this](TWinControl*, int index, int& height) {
      measured[index] += 1;
      guesses.push_back(height);
      height = 10 + 5 * index;
    };
    box->OnDrawItem = [this](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
      drawn.push_back({index, rect, state.Contains(odSelected)});
    };
    for (const char* item : {"a", "b", "c", "d", "e"}) box->Items().Add(item);
    form->Show();
  }

  struct Drawn {
    int index;
    TRect rect;
    bool selected;
    bool operator==(const Drawn&) const = default;
  };

  std::unique_ptr<TForm, Freer> form;
  Box* box = nullptr;
  std::map<int, int> measured;  // calls per item
  std::vector<int> guesses;
  std::vector<Drawn> drawn;
};

using OwnerDrawListBox = OwnerDrawVariableFixture<TListBox>;
using OwnerDrawComboBox = OwnerDrawVariableFixture<TComboBox>;

TEST_F(OwnerDrawListBox, RowsTakeTheMeasuredHeightsForDrawingAndHitTesting) {
  box->SetBounds(10, 10, 100, 97);  // 95 rows of room inside the frame
  box->SetItemHeight(13);
  box->SetStyle(lbOwnerDrawVariable);
  RenderToSurface(*form);
  RenderToSurface(*form);
  EXPECT_EQ(measured, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));  // once each
  EXPECT_EQ(guesses, std::vector<int>(5, 13));  // starting from ItemHeight
  ASSERT_EQ(drawn.size(), 10u);
  drawn.resize(5);
  EXPECT_EQ(drawn, (std::vector<Drawn>{{0, {1, 1, 99, 11}, false},
                                       {1, {1, 11, 99, 26}, false},
                                       {2, {1, 26, 99, 46}, false},
                                       {3, {1, 46, 99, 71}, false},
                                       {4, {1, 71, 99, 101}, false}}));

  struct Hit {
    int y, index;
  } hits[] = {{1, 0}, {10, 0}, {11, 1}, {25, 1}, {26, 2}, {45, 2}, {46, 3}, {70, 3}, {71, 4}, {95, 4}};
  for (const Hit& h : hits) EXPECT_EQ(box->ItemAtPos({50, h.y}, true), h.index) << "y " << h.y;

  // The last row shows only in part: choosing it scrolls down until it fits (rows 1..4 take 90 of 95).
  box->ClickItem(4);
  EXPECT_EQ(box->ItemIndex(), 4);
  EXPECT_EQ(box->TopIndex(), 1);
  EXPECT_EQ(box->ItemRect(4), (TRect{1, 61, 99, 91}));
  EXPECT_EQ(box->ItemAtPos({50, 60}, true), 3);

  // New items are measured anew.
  measured.clear();
  box->Items().Add("f");
  drawn.clear();
  RenderToSurface(*form);
  EXPECT_EQ(measured.size(), 5u);  // items 1..5 are the rows from the top index on
  EXPECT_EQ(measured.count(0), 0u);
  EXPECT_EQ(measured[5], 1);
}

TEST_F(OwnerDrawListBox, FixedStylesNeverMeasure) {
  box->SetBounds(10, 10, 100, 97);
  box->SetItemHeight(13);
  for (TListBoxStyle style : {lbStandard, lbOwnerDrawFixed}) {
    box->SetStyle(style);
    RenderToSurface(*form);
    box->ItemAtPos({5, 50}, true);
  }
  EXPECT_TRUE(measured.empty());
  EXPECT_EQ(box->ItemRect(3), (TRect{1, 40, 99, 53}));
}

TEST_F(OwnerDrawComboBox, TheOpenListTakesTheMeasuredHeights) {
  box->SetBounds(20, 20, 120, 21);
  box->SetStyle(csOwnerDrawVariable);
  box->SetDropDownCount(3);
  box->SetItemIndex(3);
  box->SetDroppedDown(true);
  Surface open = RenderToSurface(*form);
  box->SetDroppedDown(false);

  // Three rows ending with the chosen item 3: items 1..3, 15 + 20 + 25 high, below the box at 41.
  std::vector<Drawn> rows(drawn.end() - 3, drawn.end());
  EXPECT_EQ(rows, (std::vector<Drawn>{{1, {1, 1, 119, 16}, false},
                                      {2, {1, 16, 119, 36}, false},
                                      {3, {1, 36, 119, 61}, true}}));
  EXPECT_EQ(open.Pixel(20, 41), kFrameColour);
  EXPECT_EQ(open.Pixel(20, 41 + 61), kFrameColour);
  EXPECT_EQ(open.Pixel(20, 41 + 62), clWhite);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(measured[i], 1) << i;
}

}  // namespace
}  // namespace vcl
