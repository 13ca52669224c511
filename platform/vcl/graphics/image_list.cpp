/*
 * Keeps a vector of equally sized surfaces, cut from the pictures handed in and addressed by
 * position. Every way of adding ends in Add, which takes the picture as drawn and passes it
 * through Cut, so stored cells already carry their transparency. Changes to the images or their
 * size fire OnChange after the vector is updated; the properties kept for layout files do not.
 * Drawing and GetBitmap tolerate a bad index, while Image, Replace and Delete throw.
 */
#include "vcl/graphics/image_list.h"

#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/color_text.h"
#include "vcl/graphics/picture.h"

namespace vcl {

namespace {

// The image's shape (every pixel that is not fully transparent) in one colour.
Surface Silhouette(const Surface& image, TColor color) {
  Surface shape(image.Width(), image.Height());
  uint32_t argb = ColorToArgb(color);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      // A faint pixel counts as much as a solid one, so soft edges become hard in the disabled
      // look.
      if (image.Alpha(x, y) != 0) shape.SetArgb(x, y, argb);
    }
  }
  return shape;
}

}  // namespace

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

const TComponentClass& TImageList::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TImageList>("TImageList", &TComponent::StaticClass());
  return cls;
}

const rtl::PropertyTable<TImageList>& TImageList::StaticProperties() {
  static const rtl::PropertyTable<TImageList> table = [] {
    using C = TImageList;
    rtl::PropertyTable<C> t("TImageList", TComponent::StaticProperties());
    t.AddInteger("Width", &C::Width, &C::SetWidth)
        .AddInteger("Height", &C::Height, &C::SetHeight)
        .AddBoolean("Masked", &C::Masked, &C::SetMasked)
        .AddText(
            "BkColor", rtl::PropertyKind::Integer, [](const C& c) { return ColorToString(c.BkColor()); },
            [](C& c, std::string_view text) { c.SetBkColor(StringToColor(text)); })
        .AddEnum("DrawingStyle", {"dsFocus", "dsSelected", "dsNormal", "dsTransparent"}, &C::DrawingStyle,
                 &C::SetDrawingStyle)
        .AddEnum("ImageType", {"itImage", "itMask"}, &C::ImageType, &C::SetImageType)
        .AddEnum("ColorDepth", {"cdDeviceDependent", "cd4Bit", "cd8Bit", "cd16Bit", "cd24Bit", "cd32Bit"},
                 &C::ColorDepth, &C::SetColorDepth)
        .AddInteger("AllocBy", &C::AllocBy, &C::SetAllocBy)
        .AddBoolean("ShareImages", &C::ShareImages, &C::SetShareImages);
    return t;
  }();
  return table;
}

TEventSlot TImageList::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnChange", &OnChange}});
  // An empty slot means the name is not an event of this class, so the base class is asked.
  return std::holds_alternative<std::monostate>(slot) ? TComponent::FindEvent(name) : slot;
}

// Both sides stay positive, which Cut relies on when it divides by the width. Setting the current
// size again returns early and keeps the images.
void TImageList::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) throw EInvalidGraphicOperation("Invalid image list size");
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  images_.clear();
  Changed();
}

std::vector<Surface> TImageList::Cut(const Surface& picture) const {
  // With width 16, a picture 50 wide gives 3 cells and its last 2 columns are dropped; one 10 wide
  // divides to 0 and is raised to 1 cell.
  int cells = std::max(1, picture.Width() / width_);
  std::vector<Surface> images;
  for (int i = 0; i < cells; ++i) {
    Surface cell(width_, height_);
    // Shifting the picture left brings the wanted columns to the cell's origin: cell 2 of width 16
    // draws at -32.
    TCanvas(cell).Draw(-i * width_, 0, picture);
    images.push_back(std::move(cell));
  }
  return images;
}

// A strip may add several images, but OnChange fires once, after the last of them.
int TImageList::Add(const TGraphic& picture) {
  if (picture.Empty()) throw EInvalidGraphicOperation("Cannot add an empty picture to an image list");
  int first = Count();
  for (Surface& image : Cut(picture.ToImage())) images_.push_back(std::move(image));
  Changed();
  return first;
}

int TImageList::AddMasked(const TBitmap& bitmap, TColor maskColor) {
  // The mask colour is set on a copy, so the caller's bitmap keeps its own transparency settings.
  auto keyed = std::unique_ptr<TBitmap, Freer>(vcl::Create<TBitmap>());
  keyed->Assign(bitmap);
  keyed->SetTransparentColor(maskColor);
  keyed->SetTransparent(true);
  return Add(*keyed);
}

int TImageList::AddFromFile(const std::string& fileName) {
  auto picture = std::unique_ptr<TPicture, Freer>(vcl::Create<TPicture>());
  picture->LoadFromFile(fileName);
  return Add(*picture->Graphic());
}

void TImageList::Replace(int index, const TGraphic& picture) {
  CheckIndex(index);
  // Only the first cell is used, so a wider strip replaces one image and never shifts the indexes
  // after it.
  images_[index] = Cut(picture.ToImage()).front();
  Changed();
}

void TImageList::Delete(int index) {
  CheckIndex(index);
  images_.erase(images_.begin() + index);
  Changed();
}

void TImageList::Clear() {
  if (images_.empty()) return;
  images_.clear();
  Changed();
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  const Surface& image = images_[index];
  if (enabled) {
    canvas.Draw(x, y, image);
    return;
  }
  // The highlight goes first so that the shadow shape covers it where they overlap, leaving just
  // the offset edge visible.
  canvas.Draw(x + 1, y + 1, Silhouette(image, clBtnHighlight));
  canvas.Draw(x, y, Silhouette(image, clBtnShadow));
}

bool TImageList::GetBitmap(int index, TBitmap& bitmap) const {
  if (index < 0 || index >= Count()) return false;
  bitmap.SetSize(width_, height_);
  // The white fill must come before drawing, because transparent parts of the image let it show
  // through.
  bitmap.Canvas().Brush().SetColor(clWhite);
  bitmap.Canvas().FillRect(Rect(0, 0, width_, height_));
  Draw(bitmap.Canvas(), 0, 0, index);
  return true;
}

const Surface& TImageList::Image(int index) const {
  CheckIndex(index);
  return images_[index];
}

void TImageList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) {
    throw EInvalidGraphicOperation("Image list index " + std::to_string(index) + " out of bounds");
  }
}

void TImageList::Changed() {
  if (OnChange) OnChange(this);
}

}  // namespace vcl
