#pragma once
// TQuilonEditW: the Quillon package's edit holding wide text (any Unicode character). Writing the text it
// already holds sends no change notification.

#include <string>

#include "vcl/controls/quilon_edit.h"

namespace controls {

class TQuilonEditW : public vcl::TQuilonEdit {
public:
  using vcl::TQuilonEdit::TQuilonEdit;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  std::string WideText() const;
  void SetWideText(const std::string& text);
  // The selected text, counted in UTF-16 units, the wide characters.
  virtual std::string SelTextW() const;
};

}  // namespace controls
