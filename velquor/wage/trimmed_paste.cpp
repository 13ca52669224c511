/*
 * Wraps the key handlers of a form's edits so that a paste key sets the whole text from the
 * clipboard, trimmed. OnKeyDown catches the key combinations and OnKeyPress the character; both
 * end in the same paste routine, and other keys go on to the handler that was assigned before. The
 * edits are those the form owns at the time of the call, so it belongs after their creation and
 * after their own handlers are set.
 */
#include "velquor/wage/trimmed_paste.h"

#include <string>

#include "controls/nuv_edit.h"
#include "rtl/strings.h"
#include "vcl/kernel/component.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/clipboard.h"

namespace velquor {

namespace {

constexpr char32_t kPasteChar = 0x16;  // Ctrl+V as a character

bool IsPasteKey(uint16_t key, vcl::TShiftState shift) {
  // Alt is excluded because Windows reports AltGr as Ctrl+Alt, and AltGr+V is typing.
  const bool ctrl = shift.Contains(vcl::ssCtrl) && !shift.Contains(vcl::ssAlt);
  return (ctrl && key == 'V') || (key == vcl::VK_INSERT && shift.Contains(vcl::ssShift));
}

void PasteTrimmed(controls::TNuvEdit& edit) {
  if (edit.ReadOnly()) return;
  const std::string pasted = win::GetClipboardText();
  // Blanks alone are not empty here: they trim to "" and clear the edit.
  if (!pasted.empty()) edit.SetText(rtl::Trim(pasted));
}

}  // namespace

void PasteReplacesTextIn(vcl::TComponent& form) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* edit = dynamic_cast<controls::TNuvEdit*>(form.Components(i));
    if (edit == nullptr) continue;
    edit->OnKeyDown = [edit, keyDown = edit->OnKeyDown](vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift) {
      if (!IsPasteKey(key, shift)) {
        if (keyDown) keyDown(sender, key, shift);
        return;
      }
      PasteTrimmed(*edit);
      // A zeroed key counts as handled, so the edit's own paste does not add the untrimmed text.
      key = 0;
    };
    // Windows also sends Ctrl+V as a character of its own, which zeroing the key in OnKeyDown does
    // not stop.
    edit->OnKeyPress = [edit, keyPress = edit->OnKeyPress](vcl::TObject* sender, char32_t& key) {
      if (key != kPasteChar) {
        if (keyPress) keyPress(sender, key);
        return;
      }
      PasteTrimmed(*edit);
      key = 0;
    };
  }
}

}  // namespace velquor
