/*
 * Passes text to and from the clipboard, adding a terminating zero on writing and cutting at the
 * first zero on reading.
 */
#include "controls/clipboard_w.h"

#include "win/clipboard.h"

namespace controls {

std::string TClipboardW::AsWideText() const {
  const std::string text = win::GetClipboardText();
  // Without a zero, find gives npos and the whole text is returned.
  return text.substr(0, text.find('\0'));
}

void TClipboardW::SetAsWideText(const std::string& text) { win::SetClipboardText(text + '\0'); }

bool TClipboardW::HasText() const {
  return win::IsClipboardFormatAvailable(win::CF_TEXT) || win::IsClipboardFormatAvailable(win::CF_OEMTEXT);
}

TClipboardW& ClipboardW() {
  static TClipboardW clipboard;
  return clipboard;
}

}  // namespace controls
