/*
 * Builds TLabelW's class record once, on first use, with vcl::TLabel as its parent.
 */
#include "controls/label_w.h"

namespace controls {

const vcl::TComponentClass& TLabelW::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TLabelW>("TLabelW", &vcl::TLabel::StaticClass());
  return cls;
}

}  // namespace controls
