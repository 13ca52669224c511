#pragma once
// TFrmTopSplash: a nearly invisible form over the whole work area that keeps clicks away from the views
// during a long wait, shown together with the host's wait hint, which it owns. One at a time.

#include <string>

#include "common/wait_hint.h"
#include "vcl/controls/form.h"

namespace velquor {

class TFrmTopSplash : public vcl::TForm {
public:
  static constexpr int kAlpha = 5;

  explicit TFrmTopSplash(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  common::TWaitHint& Hint() { return hint_; }

protected:
  void LoadLayout() override {}

private:
  common::TWaitHint hint_{common::TWaitHint::NotShownYet{}};
};

// HideTopSplash, then a new splash over the application and the host's wait hint with the text.
void ShowTopSplash(const std::string& text);
// The splash's wait hint hidden and the splash freed; harmless when none is shown.
void HideTopSplash();
// The splash on show; null when none.
TFrmTopSplash* CurrentTopSplash();

}  // namespace velquor
