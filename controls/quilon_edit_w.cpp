/*
 * Gives the Quillon edit wide text by handing each call to the shared wide-control helpers, and a
 * component class of its own that descends from the Quillon edit's.
 */
#include "controls/quilon_edit_w.h"

#include "controls/wide_control.h"

namespace controls {

const vcl::TComponentClass& TQuilonEditW::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TQuilonEditW>("TQuilonEditW", &vcl::TQuilonEdit::StaticClass());
  return cls;
}

std::string TQuilonEditW::WideText() const { return WideControlGetText(*this); }

void TQuilonEditW::SetWideText(const std::string& text) { WideControlSetText(*this, text); }

std::string TQuilonEditW::SelTextW() const { return WideSelText(*this); }

}  // namespace controls
