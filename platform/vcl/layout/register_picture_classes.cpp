/*
 * Hands the class references of the image, image list, file and picture dialog and web browser
 * components to the registry the caller supplies, and keeps no state of its own.
 */
#include "vcl/layout/register_picture_classes.h"

#include "vcl/controls/image.h"
#include "vcl/graphics/image_list.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/controls/picture_dialogs.h"
#include "vcl/controls/web_browser.h"

namespace vcl {

void RegisterPictureClasses(rtl::ClassRegistry& registry) {
  // StaticClass returns a reference to a class object, so the table holds addresses and copies
  // none.
  const TComponentClass* classes[] = {&TImage::StaticClass(),      &TImageList::StaticClass(),
                                      &TOpenDialog::StaticClass(), &TSaveDialog::StaticClass(),
                                      &TOpenPictureDialog::StaticClass(), &TSavePictureDialog::StaticClass(),
                                      &TWebBrowser::StaticClass()};
  for (const TComponentClass* cls : classes) registry.Register(*cls);
}

}  // namespace vcl
