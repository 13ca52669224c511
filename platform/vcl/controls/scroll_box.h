#pragma once
// TScrollBox: a scrolling container (see TScrollingWinControl) with an optional single border.

#include "vcl/controls/form.h"
#include "vcl/controls/scrolling_window.h"

namespace vcl {

class TScrollBox : public TScrollingWinControl {
public:
  explicit TScrollBox(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TScrollBox>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);  // bsNone or bsSingle

protected:
  void Paint() override;

private:
  TFormBorderStyle borderStyle_ = bsSingle;
};

}  // namespace vcl
