#pragma once
// The host's wait hint as a person sees it: a small borderless top-level form with the hint's text, in the
// middle of the screen above the other forms, shown while a long call runs. The headless back end renders
// it with the other forms; the X11 back end gives it a window of its own, as every top-level form. The form
// lives from Show to Hide.

#include <memory>
#include <string>

#include "vcl/kernel/object.h"

namespace vcl {
class TLabel;
}  // namespace vcl

namespace host {

class WaitHintForm;

class WaitHintWindow {
public:
  WaitHintWindow();
  ~WaitHintWindow();
  WaitHintWindow(const WaitHintWindow&) = delete;
  WaitHintWindow& operator=(const WaitHintWindow&) = delete;

  // Shows the text (a shown hint takes the new text); on the UI thread.
  void Show(const std::string& text);
  void Hide();
  bool Visible() const;
  // The text shown; empty while hidden.
  std::string Text() const;

private:
  void Make();

  std::unique_ptr<WaitHintForm, vcl::Freer> form_;
  vcl::TLabel* label_ = nullptr;
};

}  // namespace host
