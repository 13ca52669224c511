/*
 * Sets up the picture dialogs' starting filter and registers their classes, with the save dialog
 * derived from the open one.
 */
#include "vcl/controls/picture_dialogs.h"

namespace vcl {

namespace {

// The filter the original platform builds from the picture formats it can load.
constexpr const char* kPictureFilter =
    "All (*.bmp;*.png;*.jpg;*.jpeg)|*.bmp;*.png;*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp|"
    "Portable Network Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg";

}  // namespace

// The filter alternates a label with its patterns, divided by bars. TSavePictureDialog inherits
// this constructor and so starts with the same filter.
TOpenPictureDialog::TOpenPictureDialog(TComponent* owner) : TOpenDialog(owner) { SetFilter(kPictureFilter); }

const TComponentClass& TOpenPictureDialog::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TOpenPictureDialog>("TOpenPictureDialog", &TOpenDialog::StaticClass());
  return cls;
}

const TComponentClass& TSavePictureDialog::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TSavePictureDialog>("TSavePictureDialog", &TOpenPictureDialog::StaticClass());
  return cls;
}

}  // namespace vcl
