// TNuvEdit: the focus coming and going. While the focus is in it a numeric edit shows its plain number for
// editing; on leaving, the text is normalised to the style's shown form without reaching OnChange.
#include <exception>

#include "controls/nuv_edit.h"
#include "controls/suspended_event.h"
#include "rtl/number_text.h"

namespace controls {

void TNuvEdit::DoEnter() {
  if (IsNumericStyle(inputStyle_)) SetText(PlainNumberText(value_, decimalLength_));
  hot_ = true;
  vcl::TCustomEdit::DoEnter();
  Invalidate();
  if (!Designing()) ShowErrorBalloon();
}

void TNuvEdit::DoExit() {
  NormaliseNumberText();
  hot_ = false;
  wholeTextSelected_ = false;
  if (!Designing()) vcl::TCustomEdit::DoExit();
  Invalidate();
  ReleaseErrorBalloon();
}

void TNuvEdit::NormaliseNumberText() {
  if (!IsNumericStyle(inputStyle_)) return;
  SuspendedEvent<vcl::TNotifyEvent> suspended(OnChange);
  try {
    std::string text = Text().empty() ? std::string("0") : Text();
    double number = 0;
    bool isNumber = rtl::TryStrToFloat(text, number);
    if (inputStyle_ == ISPercent || inputStyle_ == IsCurrency) {
      value_ = isNumber ? number : 0;
      SetText(ShownNumberText(inputStyle_, value_, decimalLength_));
    } else if (isNumber) {
      value_ = number;
      SetText(PlainNumberText(number, decimalLength_));
    } else {
      value_ = 0;  // pasted text that is no number stays as typed
    }
  } catch (const std::exception&) {
    // The text stays as typed.
  }
}

}  // namespace controls
