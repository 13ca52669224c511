/*
 * Draws a column of rows from a tree of menu entries and turns mouse input into an opened group or
 * a call of OnOpen. The row list isn't stored: painting, hit testing and scrolling build it anew
 * with Rows() from menu_, openGroup_ and the codes the host hides. Row numbers count from the
 * start of that list, and topRow_ is the number drawn at the top, so Paint and RowAt must apply
 * the same offset. Changes of state end in Invalidate, and the next Paint shows them.
 */
#include "host/navigation_pane.h"

#include <algorithm>
#include <array>
#include <span>

#include "host/row_caption_fit.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/kernel/cursor.h"
#include "vcl/kernel/message.h"

namespace host {

namespace {

// Colours are 0xBBGGRR: 0x8A5A1E is blue 0x8A, green 0x5A, red 0x1E.
constexpr vcl::TColor kPaneColor = 0xFAF6F2;
constexpr vcl::TColor kHotColor = 0xF5EADF;
constexpr vcl::TColor kCurrentColor = 0xF3E1CC;
constexpr vcl::TColor kAccentColor = 0x8A5A1E;  // the title strip's blue
constexpr vcl::TColor kGroupTextColor = 0x333333;
constexpr vcl::TColor kFunctionTextColor = 0x555555;
constexpr vcl::TColor kLineColor = 0xE6DED6;
constexpr int kTextLeft = 16;
constexpr int kFunctionIndent = 18;

// An entry without entries counts as a function, even if it was meant as a group.
bool IsGroup(const NavigationEntry& entry) { return !entry.entries.empty(); }

// Searches to any depth, though Rows() shows just one level below a group; the group's own code
// isn't compared.
bool Contains(const NavigationEntry& group, const std::string& code) {
  return std::any_of(group.entries.begin(), group.entries.end(),
                     [&](const NavigationEntry& entry) { return entry.code == code || Contains(entry, code); });
}

// A small triangle pointing right (closed group) or down (open group), its box's left top at x, y.
void PaintMarker(vcl::TCanvas& canvas, int x, int y, bool open) {
  const std::array<vcl::TPoint, 3> right = {{{x + 2, y}, {x + 7, y + 5}, {x + 2, y + 10}}};
  const std::array<vcl::TPoint, 3> down = {{{x, y + 3}, {x + 10, y + 3}, {x + 5, y + 8}}};
  canvas.Polygon(open ? std::span<const vcl::TPoint>(down) : std::span<const vcl::TPoint>(right));
}

}  // namespace

TNavigationPane::TNavigationPane(vcl::TComponent* owner) : vcl::TCustomControl(owner) {
  SetName("pnlNavigation");
  SetColor(kPaneColor);
  SetWidth(kNavigationWidth);
}

const vcl::TComponentClass& TNavigationPane::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TNavigationPane>("TNavigationPane", &vcl::TCustomControl::StaticClass());
  return cls;
}

// Rows made earlier point into the old menu_ and must not be used after this. openGroup_ is
// cleared first because SetCurrent sets it only when a group holds the current code.
void TNavigationPane::SetMenu(std::vector<NavigationEntry> menu) {
  menu_ = std::move(menu);
  openGroup_.clear();
  topRow_ = 0;
  hotRow_ = -1;
  SetCurrent(current_);
  Invalidate();
}

// A code found in no group leaves the open group as it is; if several groups hold it, the last one
// opens.
void TNavigationPane::SetCurrent(const std::string& funcCode) {
  current_ = funcCode;
  for (const NavigationEntry& entry : menu_) {
    if (IsGroup(entry) && Contains(entry, funcCode)) openGroup_ = entry.code;
  }
  Invalidate();
}

// The rows point into menu_, so they last only until the next SetMenu. A home function, an open
// group of two functions and a closed group give five rows, numbered 0 to 4.
std::vector<TNavigationPane::Row> TNavigationPane::Rows() const {
  const std::set<std::string> hidden = HiddenFunctions ? HiddenFunctions() : std::set<std::string>();
  std::vector<Row> rows;
  for (const NavigationEntry& entry : menu_) {
    if (!IsGroup(entry)) {
      if (!hidden.contains(entry.code)) rows.push_back({&entry, 0, false, false});
      continue;
    }
    std::vector<Row> functions;
    for (const NavigationEntry& function : entry.entries) {
      if (!hidden.contains(function.code)) functions.push_back({&function, 1, false, false});
    }
    if (functions.empty()) continue;
    const bool open = entry.code == openGroup_;
    rows.push_back({&entry, 0, true, open});
    if (open) rows.insert(rows.end(), functions.begin(), functions.end());
  }
  return rows;
}

int TNavigationPane::RowAt(int y) const {
  // Division truncates towards zero, so without this test y = -5 would hit the top row. With
  // topRow_ 2, y = 65 gives 2 + 65 / 30 = row 4.
  if (y < 0) return -1;
  const int row = topRow_ + y / kNavigationRowHeight;
  return row < static_cast<int>(Rows().size()) ? row : -1;
}

void TNavigationPane::Paint() {
  vcl::TCanvas& canvas = *Canvas();
  canvas.Brush().SetColor(kPaneColor);
  canvas.FillRect({0, 0, Width(), Height()});
  const std::vector<Row> rows = Rows();
  for (int i = topRow_; i < static_cast<int>(rows.size()); ++i) {
    const int top = (i - topRow_) * kNavigationRowHeight;
    if (top >= Height()) break;
    PaintRow(canvas, rows[static_cast<size_t>(i)], top, i == hotRow_);
  }
  canvas.Brush().SetColor(kLineColor);
  canvas.FillRect({Width() - 1, 0, Width(), Height()});
}

void TNavigationPane::PaintRow(vcl::TCanvas& canvas, const Row& row, int top, bool hot) {
  const vcl::TRect box{0, top, Width() - 1, top + kNavigationRowHeight};
  const bool current = !row.group && row.entry->code == current_;
  // A function's row leaves the brush clear, so the next row has to set it solid again.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  // The current row keeps its colour under the mouse.
  canvas.Brush().SetColor(current ? kCurrentColor : hot ? kHotColor : kPaneColor);
  canvas.FillRect(box);
  if (current) {
    canvas.Brush().SetColor(kAccentColor);
    canvas.FillRect({0, top, 3, box.Bottom});
  }
  const int textLeft = kTextLeft + row.level * kFunctionIndent;
  canvas.Font().SetColor(row.level == 0 ? kGroupTextColor : kFunctionTextColor);
  canvas.Font().SetStyle(row.level == 0 ? vcl::TFontStyles{vcl::TFontStyle::fsBold} : vcl::TFontStyles{});
  if (row.group) {
    canvas.Pen().SetColor(kFunctionTextColor);
    canvas.Brush().SetColor(kFunctionTextColor);
    PaintMarker(canvas, Width() - 24, top + (kNavigationRowHeight - 10) / 2, row.open);
  }
  // A clear brush keeps the text from painting a background over the row's colour.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  // A caption wider than its place is cut with "…", never a character cut at the marker's edge; a function's
  // row has no marker, so its caption may run on to the pane's margin.
  const int textRight = row.group ? Width() - 28 : Width() - 6;
  // At width 208 a group's caption gets 180 - 16 = 164 pixels, ending 4 before the marker's box; a
  // function's gets 202 - 34 = 168.
  vcl::TRect textBox{textLeft, top, textRight, box.Bottom};
  vcl::DrawText(canvas, FitRowCaption(canvas, row.entry->caption, textRight - textLeft), textBox,
                vcl::DT_SINGLELINE | vcl::DT_VCENTER | vcl::DT_NOPREFIX);
  if (row.level == 0) {
    canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(kLineColor);
    canvas.FillRect({0, box.Bottom - 1, box.Right, box.Bottom});
  }
}

void TNavigationPane::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  vcl::TCustomControl::MouseDown(button, shift, x, y);
  const int index = RowAt(y);
  if (button != vcl::mbLeft || index < 0) return;
  const Row row = Rows()[static_cast<size_t>(index)];
  if (row.group) {
    // A click on the open group closes it.
    openGroup_ = row.open ? std::string() : row.entry->code;
    // openGroup_ must be set before this, as ScrollTo counts the rows anew. On closing, topRow_ is
    // passed unchanged so that the shorter list can clamp it.
    ScrollTo(row.open ? topRow_ : index);
    Invalidate();
    return;
  }
  // The handler may open a view that changes the menu: the code is copied first.
  const std::string code = row.entry->code;
  if (OnOpen) OnOpen(code);
}

void TNavigationPane::MouseMove(vcl::TShiftState shift, int x, int y) {
  vcl::TCustomControl::MouseMove(shift, x, y);
  SetHotRow(RowAt(y));
}

bool TNavigationPane::DoMouseWheel(vcl::TShiftState shift, int wheelDelta, int x, int y) {
  if (vcl::TCustomControl::DoMouseWheel(shift, wheelDelta, x, y)) return true;
  // Three rows per message, whatever the size of wheelDelta; ScrollTo keeps the result in range.
  ScrollTo(topRow_ + (wheelDelta > 0 ? -3 : 3));
  return true;
}

void TNavigationPane::WndProc(vcl::TMessage& message) {
  if (message.Msg == vcl::CM_MOUSELEAVE) SetHotRow(-1);
  vcl::TCustomControl::WndProc(message);
}

void TNavigationPane::ScrollTo(int topRow) {
  // Scrolled only as far as the last row shows at the bottom.
  const int shown = std::max(1, Height() / kNavigationRowHeight);
  // Only whole rows count as shown: height 310 and 14 rows give 10 shown and a last top row of 4,
  // so a request for 6 becomes 4.
  const int last = std::max(0, static_cast<int>(Rows().size()) - shown);
  topRow_ = std::clamp(topRow, 0, last);
  // Another row may now lie under the mouse; the next MouseMove finds it.
  hotRow_ = -1;
  Invalidate();
}

void TNavigationPane::SetHotRow(int row) {
  // Set before the early return: ScrollTo resets hotRow_ without touching the cursor, so leaving
  // the rows after a scroll would otherwise keep the hand.
  SetCursor(row >= 0 ? vcl::crHandPoint : vcl::crDefault);
  if (row == hotRow_) return;
  hotRow_ = row;
  Invalidate();
}

}  // namespace host
