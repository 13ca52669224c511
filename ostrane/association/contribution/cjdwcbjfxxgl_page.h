#pragma once
// TfrmCjdwcbjfxxgl ("ostrane_cjdwcbjfxxgl", "承建单位参保缴费信息关联"): the construction projects' unassociated
// records, associated by unit number, agency and project id.

#include "ostrane/association/contribution/cbjfxxgl_page.h"

namespace ostrane {

inline constexpr char kCjdwcbjfxxglPage[] = "ostrane_cjdwcbjfxxgl";

class TfrmCjdwcbjfxxgl : public TCbjfxxglPage {
public:
  explicit TfrmCjdwcbjfxxgl(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace ostrane
