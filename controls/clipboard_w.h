#pragma once
// TClipboardW: the clipboard with wide text. The text formats of the platform's clipboard hold UTF-8, so
// any Unicode character survives; the wide text is put with its terminating zero, 2 x (length + 1)
// bytes.

#include <string>

namespace controls {

class TClipboardW {
public:
  // The clipboard's text up to its terminating zero; "" when it holds none.
  std::string AsWideText() const;
  // Replaces the clipboard's content with the text and its terminating zero.
  void SetAsWideText(const std::string& text);
  // Text in the 8-bit or OEM text format is there.
  bool HasText() const;
};

// The process-wide clipboard object, made on first use.
TClipboardW& ClipboardW();

}  // namespace controls
