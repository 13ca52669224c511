// TCustomEdit: sideways scrolling of a single line, so that the caret stays in view as the text grows
// past the box.
#include <algorithm>

#include "vcl/controls/edit.h"
#include "vcl/kernel/text_chars.h"
#include "vcl/graphics/text_layout.h"

namespace vcl {

void TCustomEdit::CaretMoved() {
  ScrollCaretIntoView();
  Invalidate();
}

void TCustomEdit::ScrollCaretIntoView() {
  if (editor_.MultiLine) return;
  std::string shown = DisplayText();
  TRect area = TextArea();
  int count = CharCount(shown);
  int caret = editor_.CaretPos();
  int third = area.Width() / 3;
  scrolledChars_ = std::clamp(scrolledChars_, 0, count);
  if (CharX(shown, caret) < area.Left) {
    while (scrolledChars_ > 0 && CharX(shown, caret) < area.Left + third) --scrolledChars_;
  } else if (CharX(shown, caret) > area.Right) {
    // Never further than needed to show the end of the text.
    while (scrolledChars_ < count && CharX(shown, caret) > area.Right - third && CharX(shown, count) > area.Right) {
      ++scrolledChars_;
    }
  }
}

int TCustomEdit::CharX(const std::string& shown, int index) const {
  TRect area = TextArea();
  int width = MeasureText(Font(), shown).cx;
  int before = MeasureText(Font(), CharPrefix(shown, index)).cx;
  if (scrolledChars_ > 0 || width > area.Width()) {
    // Text that does not fit runs from the left edge, whatever the alignment.
    return area.Left - MeasureText(Font(), CharPrefix(shown, scrolledChars_)).cx + before;
  }
  int left = alignment_ == taRightJustify ? area.Right - width
             : alignment_ == taCenter     ? area.Left + (area.Width() - width) / 2
                                          : area.Left;
  return left + before;
}

}  // namespace vcl
