#pragma once
// Space around a control when it is aligned with margins (TMargins, 3 pixels each by default), and space
// inside a container that its aligned children keep free (TPadding, 0 by default).

#include <functional>

#include "vcl/kernel/object.h"

namespace vcl {

class TMargins : public TPersistent {
public:
  explicit TMargins(int initial = 3) : left_(initial), top_(initial), right_(initial), bottom_(initial) {}

  static const rtl::ClassRef& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TMargins>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Right() const { return right_; }
  int Bottom() const { return bottom_; }
  void SetLeft(int value) { Change(left_, value); }
  void SetTop(int value) { Change(top_, value); }
  void SetRight(int value) { Change(right_, value); }
  void SetBottom(int value) { Change(bottom_, value); }
  void SetBounds(int left, int top, int right, int bottom);
  void Assign(const TPersistent& source) override;

  std::function<void()> OnChange;

private:
  void Change(int& field, int value);

  int left_, top_, right_, bottom_;
};

class TPadding : public TMargins {
public:
  TPadding() : TMargins(0) {}
  static const rtl::ClassRef& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace vcl
