/*
 * Builds the class record of TQuilonEdit on first use, as a child of TCustomEdit.
 */
#include "vcl/controls/quilon_edit.h"

namespace vcl {

const TComponentClass& TQuilonEdit::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TQuilonEdit>("TQuilonEdit", &TCustomEdit::StaticClass());
  return cls;
}

}  // namespace vcl
