#pragma once
// The count-down before the declaration results are fetched: the kit's count-down form, its layout read
// with this plug-in's classes (the host's binding knows none of the kit's).

#include <string>

#include "controls/count_down_form.h"

namespace velquor {

class TFrmResultCountDown : public controls::TFrmCountDown {
public:
  explicit TFrmResultCountDown(vcl::TComponent* owner) : controls::TFrmCountDown(owner) {}
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  void LoadLayout() override;
};

// 1 when the time ran out or 立即获取 was chosen, 2 for 取消 or the close picture.
int ShowResultCountDown(const std::string& format, int seconds, const std::string& title);

}  // namespace velquor
