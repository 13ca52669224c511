#pragma once
// TImageList: a list of small pictures of one size (Width x Height), added from any picture (a strip
// wider than Width is cut into several) and drawn by index, with their transparency. A disabled
// picture is drawn embossed: its shape in the button shadow colour over a highlight one pixel down and
// right, as the original draws disabled images.

#include <string>
#include <vector>

#include "vcl/kernel/component.h"
#include "vcl/graphics/graphic.h"

namespace vcl {

class TBitmap;

enum TDrawingStyle : uint8_t { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType : uint8_t { itImage, itMask };
enum TColorDepth : uint8_t { cdDeviceDependent, cd4Bit, cd8Bit, cd16Bit, cd24Bit, cd32Bit };

class TImageList : public TComponent {
public:
  explicit TImageList(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TImageList>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  // Changing the size empties the list, as on the original platform.
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }
  void SetSize(int width, int height);

  int Count() const { return static_cast<int>(images_.size()); }
  // Adds the picture as drawn (transparency applied), cut into cells of Width from the left; a picture
  // narrower than Width makes one image. Returns the index of the first image added.
  int Add(const TGraphic& picture);
  // As Add, with the pixels of maskColor transparent.
  int AddMasked(const TBitmap& bitmap, TColor maskColor);
  // A picture file of any kind (chosen by content); rtl::EFileError or EInvalidGraphic when unreadable.
  int AddFromFile(const std::string& fileName);
  void Replace(int index, const TGraphic& picture);
  void Delete(int index);
  void Clear();

  // An index outside the list draws nothing.
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;
  // Makes bitmap Width x Height, white, with the image drawn on it; false for an index outside the list.
  bool GetBitmap(int index, TBitmap& bitmap) const;
  // The image itself (straight alpha); EInvalidGraphicOperation outside the list.
  const Surface& Image(int index) const;

  // Kept for layout files; drawing does not depend on them.
  bool Masked() const { return masked_; }
  void SetMasked(bool value) { masked_ = value; }
  TColor BkColor() const { return bkColor_; }
  void SetBkColor(TColor color) { bkColor_ = color; }
  TDrawingStyle DrawingStyle() const { return drawingStyle_; }
  void SetDrawingStyle(TDrawingStyle style) { drawingStyle_ = style; }
  TImageType ImageType() const { return imageType_; }
  void SetImageType(TImageType type) { imageType_ = type; }
  TColorDepth ColorDepth() const { return colorDepth_; }
  void SetColorDepth(TColorDepth depth) { colorDepth_ = depth; }
  int AllocBy() const { return allocBy_; }
  void SetAllocBy(int value) { allocBy_ = value; }
  bool ShareImages() const { return shareImages_; }
  void SetShareImages(bool value) { shareImages_ = value; }

  TNotifyEvent OnChange;

private:
  std::vector<Surface> Cut(const Surface& picture) const;
  void CheckIndex(int index) const;
  void Changed();

  int width_ = 16;
  int height_ = 16;
  std::vector<Surface> images_;
  bool masked_ = true;
  TColor bkColor_ = clNone;
  TDrawingStyle drawingStyle_ = dsNormal;
  TImageType imageType_ = itImage;
  TColorDepth colorDepth_ = cdDeviceDependent;
  int allocBy_ = 4;
  bool shareImages_ = false;
};

}  // namespace vcl
