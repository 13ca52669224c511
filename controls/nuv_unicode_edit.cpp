/*
 * Adapts the edit to wide text by handing each text and selection call to a shared helper that
 * takes the control itself; the class stores nothing of its own.
 */
#include "controls/nuv_unicode_edit.h"

#include "controls/wide_control.h"

namespace controls {

const vcl::TComponentClass& TNuvUnicodeEdit::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TNuvUnicodeEdit>("TNuvUnicodeEdit", &TNuvEdit::StaticClass());
  return cls;
}

std::string TNuvUnicodeEdit::WideText() const { return WideControlGetText(*this); }

void TNuvUnicodeEdit::SetWideText(const std::string& text) { WideControlSetText(*this, text); }

// A character above U+FFFF counts as two units, so a caret right after one such character at the
// start stands at 2.
int TNuvUnicodeEdit::SelStartW() const { return WideSelStart(*this); }

void TNuvUnicodeEdit::SetSelStartW(int start) { SetWideSelStart(*this, start); }

int TNuvUnicodeEdit::SelLengthW() const { return WideSelLength(*this); }

void TNuvUnicodeEdit::SetSelLengthW(int length) { SetWideSelLength(*this, length); }

std::string TNuvUnicodeEdit::SelTextW() const { return WideSelText(*this); }

}  // namespace controls
