#pragma once
// TNuvUnicodeEdit: the kit's edit holding wide text (names of persons with characters outside GBK), with
// its selection counted in UTF-16 units, the wide characters.

#include <string>

#include "controls/nuv_edit.h"

namespace controls {

class TNuvUnicodeEdit : public TNuvEdit {
public:
  using TNuvEdit::TNuvEdit;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  std::string WideText() const;
  // Writes only when the text differs; the change notification follows.
  void SetWideText(const std::string& text);

  virtual int SelStartW() const;
  virtual void SetSelStartW(int start);
  virtual int SelLengthW() const;
  virtual void SetSelLengthW(int length);
  virtual std::string SelTextW() const;
};

}  // namespace controls
