#pragma once
// TfrmProgress: a flat progress bar of pictures (track ends, track, filled part and its rounded end) with a
// maximum (100 at first, at least 1) and a position (0 at first, never above the maximum). Every change
// lays the bar out and lets the application handle its pending messages, so that it repaints while the
// caller keeps the main thread busy.

#include "forms/frmProgress_members.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_bindings.h"

namespace ostrane {

class TfrmProgress : public vcl::TFrame, public vcl::TLayoutBindings, public forms::frmProgressMembers {
public:
  explicit TfrmProgress(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  void AfterConstruction() override;

  void SetMax(int value);
  void SetPosition(int value);
  int Max() const { return max_; }
  int Position() const { return position_; }

private:
  void DrawPictures();
  void Layout();

  int max_ = 100;
  int position_ = 0;
};

}  // namespace ostrane
