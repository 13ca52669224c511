#pragma once
// TPicture: holds one graphic of any kind and tells its owner (OnChange) when the graphic is replaced or
// changes. Loading chooses the kind from the data itself (BMP, PNG or JPEG signature), whatever a file's
// name says. Layout files give a picture either as "Picture.Data" (the class name as a length-prefixed
// string, then the graphic's own data) or as "Picture.FileName", a picture file found from the picture
// folder.

#include <string>
#include <string_view>

#include "vcl/graphics/graphic_format.h"

namespace vcl {

class TBitmap;

class TPicture : public TPersistent {
public:
  TPicture() = default;
  static const rtl::ClassRef& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TPicture>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  // Null when the picture is empty.
  TGraphic* Graphic() const { return graphic_.get(); }
  // Holds a copy of the graphic (same class); null empties the picture.
  void SetGraphic(const TGraphic* graphic);
  // The picture as a bitmap: a picture holding another kind, or nothing, first gets a new empty bitmap.
  TBitmap& Bitmap();
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  // EInvalidGraphic for data of no known kind or of a size past the cap (the picture is unchanged then);
  // rtl::EFileError for a file that cannot be read. Paths go through win::ResolvePath.
  void LoadFromFile(const std::string& fileName, PictureCap cap = kGeneralPictureCap);
  void LoadFromStream(rtl::Stream& stream, PictureCap cap = kGeneralPictureCap);
  // Nothing is written for an empty picture.
  void SaveToFile(const std::string& fileName) const;
  void SaveToStream(rtl::Stream& stream) const;

  // The layout form: class name (one length byte, then the name) and the graphic's data.
  void ReadData(std::string_view data);
  std::string WriteData() const;

  // The picture file last loaded through this property; a relative name is found from PictureFolder().
  // Setting "" empties the picture.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& fileName);

  // From a picture or a graphic (copied).
  void Assign(const TPersistent& source) override;

  TNotifyEvent OnChange;

private:
  void Take(GraphicPtr graphic);
  void Changed();

  GraphicPtr graphic_;
  std::string fileName_;
};

// Where picture files named by a relative FileName are looked for; "" (the default) means the
// application folder, as for every relative path (win::ResolvePath).
std::string PictureFolder();
void SetPictureFolder(const std::string& folder);

}  // namespace vcl
