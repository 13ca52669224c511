/*
 * Each table row ties a picture kind's class names to its signature test and its factory; both
 * lookups walk the rows in order and create the graphic of the first match, so a new kind needs
 * only a row.
 */
#include "vcl/graphics/graphic_format.h"


#include "rtl/ascii_name.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/bmp_format.h"
#include "vcl/graphics/jpeg_codec.h"
#include "vcl/graphics/jpeg_image.h"
#include "vcl/graphics/png_image.h"

namespace vcl {

namespace {

struct GraphicFormat {
  std::string_view classNames[3];  // unused places stay empty
  bool (*matches)(std::string_view head);
  TGraphic* (*create)();
};

template <class T>
TGraphic* CreateGraphic() {
  return vcl::Create<T>();
}

const GraphicFormat kFormats[] = {
    {{"TPngImage", "TPNGObject", "TPNGGraphic"}, &LooksLikePng, &CreateGraphic<TPngImage>},
    {{"TJPEGImage"}, &LooksLikeJpeg, &CreateGraphic<TJPEGImage>},
    {{"TBitmap"}, &LooksLikeBmp, &CreateGraphic<TBitmap>},
};

}  // namespace

GraphicPtr NewGraphicForContent(std::string_view head) {
  for (const GraphicFormat& format : kFormats) {
    if (format.matches(head)) return GraphicPtr(format.create());
  }
  return nullptr;
}

GraphicPtr NewGraphicOfClass(std::string_view className) {
  for (const GraphicFormat& format : kFormats) {
    for (std::string_view name : format.classNames) {
      // Without the emptiness test, an empty className would match the first row with an unused
      // name place, the JPEG one.
      if (!name.empty() && rtl::SameAsciiName(name, className)) return GraphicPtr(format.create());
    }
  }
  return nullptr;
}

}  // namespace vcl
