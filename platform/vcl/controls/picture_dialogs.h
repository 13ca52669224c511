#pragma once
// TOpenPictureDialog and TSavePictureDialog: the file dialogs with a picture preview on the original
// platform. Without a screen there is nothing to preview, so they answer as the plain file dialogs do;
// their own class lets a chooser (and a record of what was asked) tell a picture dialog apart.

#include "vcl/controls/open_dialog.h"

namespace vcl {

class TOpenPictureDialog : public TOpenDialog {
public:
  explicit TOpenPictureDialog(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

class TSavePictureDialog : public TOpenPictureDialog {
public:
  using TOpenPictureDialog::TOpenPictureDialog;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  bool IsSaveDialog() const override { return true; }
};

}  // namespace vcl
