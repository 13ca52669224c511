/*
 * Keeps the edit control's text and a list of its lines in step, in both directions. A change to
 * the list sets the text, and a text-changed message refills the list. Two flags mark which
 * direction is running, so that the update of one side does not start another update of the side
 * it came from. Typing, key and painting rules are thin layers over the single-line edit.
 */
#include "vcl/controls/memo.h"

#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/data/changed_field.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/layout/layout_strings.h"
#include "vcl/kernel/text_chars.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/messages.h"

namespace vcl {

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), lines_([this] { LinesChanged(); }) {
  Editor().MultiLine = true;
  SetAutoSize(false);
  SetBounds(0, 0, 185, 89);
}

const TComponentClass& TCustomMemo::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TCustomMemo>("TCustomMemo", &TCustomEdit::StaticClass());
  return cls;
}

const TComponentClass& TMemo::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TMemo>("TMemo", &TCustomMemo::StaticClass());
  return cls;
}

const rtl::PropertyTable<TCustomMemo>& TCustomMemo::StaticProperties() {
  static const rtl::PropertyTable<TCustomMemo> table = [] {
    using C = TCustomMemo;
    rtl::PropertyTable<C> t("TCustomMemo", TCustomEdit::StaticProperties());
    t.AddBoolean("WordWrap", &C::WordWrap, &C::SetWordWrap)
        .AddEnum("ScrollBars", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}, &C::ScrollBars,
                 &C::SetScrollBars)
        .AddBoolean("WantReturns", &C::WantReturns, &C::SetWantReturns)
        .AddBoolean("WantTabs", &C::WantTabs, &C::SetWantTabs);
    return t;
  }();
  return table;
}

void TCustomMemo::LinesChanged() {
  // The list reports its change here while WndProc fills it from the text; setting the text again
  // would loop back.
  if (textChanging_) return;
  std::string text = lines_.Text();
  // Lines "a" and "b" give "a\r\nb\r\n", 6 bytes, which is cut to the 4 bytes of "a\r\nb".
  if (text.size() >= 2) text.resize(text.size() - 2);  // no break after the last line
  linesChanging_ = true;
  try {
    SetText(text);
  } catch (...) {
    // If the flag stayed set after an exception, later text changes would no longer reach the
    // lines.
    linesChanging_ = false;
    throw;
  }
  linesChanging_ = false;
}

void TCustomMemo::WndProc(TMessage& message) {
  // The lines are refilled before the inherited handling, so code that it runs sees them matching
  // the text.
  if (message.Msg == CM_TEXTCHANGED && !linesChanging_) {
    textChanging_ = true;
    try {
      lines_.SetText(Text());
    } catch (...) {
      textChanging_ = false;
      throw;
    }
    textChanging_ = false;
  }
  TCustomEdit::WndProc(message);
}

void TCustomMemo::DefaultHandler(TMessage& message) {
  if (message.Msg == win::WM_CHAR) {
    auto ch = static_cast<char32_t>(message.WParam);
    // Returning here drops the character, so an unwanted Enter or Tab never reaches the editor as
    // text.
    if ((ch == U'\r' && !wantReturns_) || (ch == U'\t' && !wantTabs_)) return;
  }
  TCustomEdit::DefaultHandler(message);
}

bool TCustomMemo::WantsKey(uint16_t key) const {
  if (key == win::VK_RETURN) return wantReturns_;
  if (key == win::VK_TAB) return wantTabs_;
  return TCustomEdit::WantsKey(key);
}

void TCustomMemo::SetWordWrap(bool value) { ChangeField(*this, wordWrap_, value); }

void TCustomMemo::SetScrollBars(TScrollStyle value) { ChangeField(*this, scrollBars_, value); }

TPoint TCustomMemo::CaretPos() const {
  std::string before = CharPrefix(Text(), Editor().CaretPos());
  size_t lastBreak = before.rfind('\n');
  int line = static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  int column = CharCount(lastBreak == std::string::npos ? before : before.substr(lastBreak + 1));
  return {column, line};
}

void TCustomMemo::PaintText(TCanvas& canvas, const TRect& rect) {
  TRect area{rect.Left, rect.Top + 1, rect.Right, rect.Bottom};
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  // DT_NOPREFIX draws an ampersand as itself instead of underlining the next character.
  DrawText(canvas, Text(), area, DT_NOPREFIX | AlignmentFlags(Alignment()) | (wordWrap_ ? DT_WORDBREAK : 0));
}

bool TCustomMemo::ReadLayoutProperty(std::string_view path, const LayoutValue& value) {
  return ReadLayoutStrings(path, "Lines", value, lines_);
}

}  // namespace vcl
