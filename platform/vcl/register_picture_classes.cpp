/*
 * Registers the image and image list classes, the file dialogs and the web browser with the
 * registry passed in, in the order of its table.
 */
#include "vcl/register_picture_classes.h"

#include "vcl/image.h"
#include "vcl/image_list.h"
#include "vcl/open_dialog.h"
#include "vcl/web_browser.h"

namespace vcl {

void RegisterPictureClasses(rtl::ClassRegistry& registry) {
  const TComponentClass* classes[] = {&TImage::StaticClass(),      &TImageList::StaticClass(),
                                      &TOpenDialog::StaticClass(), &TSaveDialog::StaticClass(),
                                      &TWebBrowser::StaticClass()};
  for (const TComponentClass* cls : classes) registry.Register(*cls);
}

}  // namespace vcl
