#pragma once
// Keys of a form's window as the input dispatcher's calls: a press is its key's down (the virtual key),
// then the text the input method gives for it, character by character; a release is the key's up. Text
// that comes with no key (an input method's commit) is characters alone. With Ctrl or Alt held no text is
// typed: the controls read Ctrl with a letter from the key itself, and Alt with a character goes to the
// form as a dialog character (its accelerators).

#include <functional>

#include "vcl/display/input_method.h"

namespace vcl {
class TCustomForm;
}

namespace vcl::display {

class KeyInput {
public:
  // beforePaste runs before a paste key (Ctrl+V, Shift+Insert) reaches the form.
  KeyInput(InputMethod& method, std::function<void()> beforePaste)
      : method_(method), beforePaste_(std::move(beforePaste)) {}

  void Press(TCustomForm& form, _XEvent& event);
  void Release(TCustomForm& form, _XEvent& event);

private:
  void Type(TCustomForm& form, const std::string& text, bool withAlt);

  InputMethod& method_;
  std::function<void()> beforePaste_;
};

}  // namespace vcl::display
