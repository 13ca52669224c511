#pragma once
// TGraphic: the common face of pictures (bitmaps, PNG and JPEG images). A picture has a size, may be
// transparent, is read from and written to streams and files in its own format, and draws itself into
// a rectangle of a canvas. Changes fire OnChange, which is how a TPicture and the controls that show
// it learn to repaint.

#include <string>
#include <string_view>

#include "vcl/graphics/canvas.h"
#include "vcl/kernel/events.h"
#include "vcl/graphics/graphic_error.h"
#include "vcl/graphics/picture_limits.h"
#include "vcl/kernel/object.h"
#include "vcl/graphics/surface.h"

namespace rtl {
class Stream;
}

namespace vcl {

class TGraphic : public TPersistent {
public:
  static const rtl::ClassRef& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  // "Data": the picture as layout files hold it, in hexadecimal.
  static const rtl::PropertyTable<TGraphic>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const { return Width() == 0 || Height() == 0; }
  // Drops the picture: the graphic becomes empty.
  virtual void Clear() = 0;
  virtual bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool value);
  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }

  // Reads the picture in this class's format from the stream's position to its end; EInvalidGraphic when
  // the bytes are not such a picture or claim a size past the cap (the graphic is unchanged then).
  void LoadFromStream(rtl::Stream& stream, PictureCap cap = kGeneralPictureCap);
  virtual void SaveToStream(rtl::Stream& stream) const = 0;
  // Windows-style paths are resolved as everywhere (win::ResolvePath); rtl::EFileError for a file that
  // cannot be opened or written.
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;

  // The picture as layout files store it: the file bytes, preceded by their 32-bit length for the kinds
  // that write one (bitmaps, JPEG images). ReadData accepts the bytes with or without that length.
  void ReadData(std::string_view data);
  std::string WriteData() const;

  // The picture as it is drawn: straight-alpha pixels, with transparency already applied.
  virtual Surface ToImage() const = 0;
  // Draws the picture scaled into rect (nearest pixel), blending what is transparent.
  virtual void Draw(TCanvas& canvas, const TRect& rect) const;

  TNotifyEvent OnChange;

protected:
  // The reading of LoadFromStream: the size the bytes claim is checked against cap before any pixel is
  // allocated.
  virtual void ReadPicture(std::string_view bytes, PictureCap cap) = 0;
  virtual bool DataHasLength() const { return false; }
  // Marks the graphic modified and fires OnChange.
  void Changed();

private:
  bool transparent_ = false;
  bool modified_ = false;
};

// Graphic data without the 32-bit length in front of it, when the data starts with its own length.
std::string_view StripDataLength(std::string_view data);

// The image's colours with every pixel made opaque (straight colours, alpha dropped).
Surface OpaqueCopy(const Surface& image);

// The bytes from the stream's position to its end; the position moves to the end.
std::string ReadToEnd(rtl::Stream& stream);
void WriteBytes(rtl::Stream& stream, std::string_view bytes);

// The canvas's Draw and StretchDraw for pictures.
void Draw(TCanvas& canvas, int x, int y, const TGraphic& graphic);
void StretchDraw(TCanvas& canvas, const TRect& rect, const TGraphic& graphic);

}  // namespace vcl
