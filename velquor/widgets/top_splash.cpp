/*
 * Keeps at most one splash in a file-wide pointer that showing, hiding and querying share. Showing
 * first hides the old splash, then creates a form and raises its hint.
 */
#include "velquor/widgets/top_splash.h"

#include "vcl/kernel/screen.h"

namespace velquor {

namespace {

TFrmTopSplash* splash = nullptr;

}  // namespace

TFrmTopSplash::TFrmTopSplash(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetBorderStyle(vcl::bsNone);
  SetAlphaBlend(true);
  SetAlphaBlendValue(kAlpha);
  const vcl::TRect area = vcl::Screen->WorkAreaRect();
  SetBounds(area.Left, area.Top, area.Width(), area.Height());
}

const vcl::TComponentClass& TFrmTopSplash::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmTopSplash>("TFrmTopSplash", &vcl::TForm::StaticClass());
  return cls;
}

void ShowTopSplash(const std::string& text) {
  HideTopSplash();
  // Created without an owner, so HideTopSplash has to free it.
  splash = vcl::Create<TFrmTopSplash>(nullptr);
  splash->Show();
  splash->Hint().Show(text);
}

void HideTopSplash() {
  if (splash == nullptr) return;
  TFrmTopSplash* shown = splash;
  // Cleared first, so CurrentTopSplash cannot return a form being freed and a nested HideTopSplash
  // returns at once.
  splash = nullptr;
  shown->Hint().Hide();
  shown->Free();
}

TFrmTopSplash* CurrentTopSplash() { return splash; }

}  // namespace velquor
