#pragma once
// Limits on a control's size; 0 means no limit.

#include <functional>

#include "vcl/kernel/object.h"

namespace vcl {

class TSizeConstraints : public TPersistent {
public:
  static const rtl::ClassRef& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TSizeConstraints>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }
  int MaxWidth() const { return maxWidth_; }
  int MaxHeight() const { return maxHeight_; }
  void SetMinWidth(int value) { Change(minWidth_, value); }
  void SetMinHeight(int value) { Change(minHeight_, value); }
  void SetMaxWidth(int value) { Change(maxWidth_, value); }
  void SetMaxHeight(int value) { Change(maxHeight_, value); }

  // The size brought within the limits (a maximum below the minimum gives way to the minimum).
  int ConstrainWidth(int width) const { return Constrain(width, minWidth_, maxWidth_); }
  int ConstrainHeight(int height) const { return Constrain(height, minHeight_, maxHeight_); }

  std::function<void()> OnChange;

private:
  static int Constrain(int value, int min, int max);
  void Change(int& field, int value);

  int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
};

}  // namespace vcl
