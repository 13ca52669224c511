#pragma once
// TfrmYrdwcbjfxxgl ("ostrane_yrdwcbjfxxgl", "用人单位参保缴费信息关联"): the employer's unassociated unit
// records, associated by record id.

#include "ostrane/association/contribution/cbjfxxgl_page.h"

namespace ostrane {

inline constexpr char kYrdwcbjfxxglPage[] = "ostrane_yrdwcbjfxxgl";

class TfrmYrdwcbjfxxgl : public TCbjfxxglPage {
public:
  explicit TfrmYrdwcbjfxxgl(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace ostrane
