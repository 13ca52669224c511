/*
 * Gives controls that hold UTF-8 text and select by characters a second way to count, in UTF-16
 * units. Two helpers walk the text and convert between the counts; the selection functions read
 * the edit's current text and selection on each call and keep no state.
 */
#include "controls/wide_control.h"

#include "rtl/encoding.h"
#include "rtl/utf8.h"
#include "vcl/controls/edit.h"

namespace controls {

namespace {

// UTF-16 units taken by the first `characters` characters of the text.
int UnitsOfCharacters(const std::string& text, int characters) {
  int units = 0;
  for (size_t i = 0; i < text.size() && characters > 0; --characters) {
    const size_t at = i;
    const long code = rtl::DecodeUtf8(text, i);
    // An undecodable piece counts as one character of one unit; stepping on from its start keeps
    // the loop moving.
    if (code < 0) i = at + rtl::Utf8CharLength(text, at);
    units += code >= 0x10000 ? 2 : 1;
  }
  return units;
}

// Characters whose UTF-16 units fit in the first `units` units (a half pair counts as its character).
int CharactersOfUnits(const std::string& text, int units) {
  int characters = 0;
  for (size_t i = 0; i < text.size() && units > 0; ++characters) {
    const size_t at = i;
    const long code = rtl::DecodeUtf8(text, i);
    if (code < 0) i = at + rtl::Utf8CharLength(text, at);
    // Half a pair leaves -1, which ends the loop with the character counted.
    units -= code >= 0x10000 ? 2 : 1;
  }
  return characters;
}

}  // namespace

std::string WideControlGetText(const vcl::TControl& control) { return control.Text(); }

void WideControlSetText(vcl::TControl& control, const std::string& text) {
  if (control.Text() != text) control.SetText(text);  // the control notifies its change itself
}

int WideSelStart(const vcl::TCustomEdit& edit) { return UnitsOfCharacters(edit.Text(), edit.SelStart()); }

void SetWideSelStart(vcl::TCustomEdit& edit, int start) {
  edit.SetSelStart(CharactersOfUnits(edit.Text(), start));
}

int WideSelLength(const vcl::TCustomEdit& edit) {
  // Measured as end minus start, because the width depends on the characters selected: in 吉𠮷祥,
  // start 1 and length 1 give 3 - 1 = 2.
  return UnitsOfCharacters(edit.Text(), edit.SelStart() + edit.SelLength()) - WideSelStart(edit);
}

void SetWideSelLength(vcl::TCustomEdit& edit, int length) {
  // Counted from the current start, so the start must be set before the length.
  const int endUnits = WideSelStart(edit) + length;
  edit.SetSelLength(CharactersOfUnits(edit.Text(), endUnits) - edit.SelStart());
}

std::string WideSelText(const vcl::TCustomEdit& edit) {
  const std::u16string units = rtl::Utf8ToUtf16(edit.Text());
  const size_t start = static_cast<size_t>(WideSelStart(edit));
  // substr would throw for a start beyond the end.
  if (start >= units.size()) return "";
  return rtl::Utf16ToUtf8(units.substr(start, static_cast<size_t>(WideSelLength(edit))));
}

}  // namespace controls
