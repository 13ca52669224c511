#pragma once
// TLabelW: the label with a wide caption and hint. The platform's label already draws any Unicode text
// (an empty caption measured as a space, engraved when disabled); this class gives forms the name.

#include "vcl/controls/label.h"

namespace controls {

class TLabelW : public vcl::TLabel {
public:
  using vcl::TLabel::TLabel;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace controls
