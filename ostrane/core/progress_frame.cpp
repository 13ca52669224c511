/*
 * Paints the pieces of a progress bar in code and moves its filled part as the numbers change.
 * AfterConstruction loads the form's layout, draws the five pictures once and places them; from
 * then on SetMax and SetPosition store a number and go through Layout, which sizes the filled
 * piece and sets the rounded end behind it. Since Layout handles pending messages, other handlers
 * of the application can run inside either setter.
 */
#include "ostrane/core/progress_frame.h"

#include <cmath>

#include "forms/frmProgress_bind.h"
#include "ostrane/core/form_classes.h"
#include "vcl/kernel/application.h"
#include "vcl/controls/image.h"
#include "vcl/graphics/png_image.h"

namespace ostrane {

namespace {

constexpr int kBarHeight = 12;
constexpr int kEndWidth = 4;
constexpr uint32_t kTrackArgb = 0xFFE6E6E6;
constexpr uint32_t kFilledArgb = 0xFF3C8CF4;

// A bar piece of one colour; round: its corners on the given side are cut as a 4-pixel rounded end.
enum class Round { None, Left, Right };

void DrawPiece(vcl::TImage& image, int width, uint32_t argb, Round round) {
  vcl::TPngImage picture;
  picture.SetSize(width, kBarHeight);
  for (int y = 0; y < kBarHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      const int fromEdge = round == Round::Left ? x : width - 1 - x;
      const int fromRim = std::min(y, kBarHeight - 1 - y);
      // Distance from the side edge plus distance from the top or bottom edge: on the rounded side
      // the pixels (0,0), (1,0) and (0,1) of both corners fall below 2 and become transparent.
      const bool cut = round != Round::None && fromEdge + fromRim < 2;
      picture.SetArgb(x, y, cut ? 0 : argb);
    }
  }
  picture.Changed();
  image.Picture().SetGraphic(&picture);
}

}  // namespace

TfrmProgress::TfrmProgress(vcl::TComponent* owner) : TFrame(owner) {
  forms::BindfrmProgress(*this);
}

const vcl::TComponentClass& TfrmProgress::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmProgress>("TfrmProgress", &vcl::TFrame::StaticClass());
  return cls;
}

void TfrmProgress::AfterConstruction() {
  vcl::TWinControl::AfterConstruction();  // the layout comes from Ostrane's classes, not the process's
  LoadOstraneLayout(*this);
  DrawPictures();
  Layout();
}

void TfrmProgress::DrawPictures() {
  DrawPiece(*imgstart, kEndWidth, kTrackArgb, Round::Left);
  DrawPiece(*Image2, kEndWidth, kTrackArgb, Round::Right);
  DrawPiece(*imgBlack, 8, kTrackArgb, Round::None);
  DrawPiece(*imgProgress, 8, kFilledArgb, Round::None);
  DrawPiece(*imgEnd, kEndWidth, kFilledArgb, Round::Right);
}

void TfrmProgress::SetMax(int value) {
  max_ = value <= 0 ? 1 : value;
  Layout();
}

void TfrmProgress::SetPosition(int value) {
  // Clamped to the maximum of this moment, so set the maximum first: with 100 still in place, a
  // position of 300 is stored as 100.
  position_ = std::min(value, max_);
  Layout();
}

void TfrmProgress::Layout() {
  SetHeight(kBarHeight);
  // Dividing as double keeps the fraction: position 25 of 100 on a 200-pixel track gives 50, where
  // whole-number division would give 0.
  const int filled = static_cast<int>(std::trunc(static_cast<double>(position_) / max_ * imgBlack->Width()));
  imgProgress->SetBounds(imgstart->Width(), 0, filled, imgProgress->Height());
  imgEnd->SetBounds(imgstart->Width() + imgProgress->Width(), 0, kEndWidth, imgEnd->Height());
  vcl::Application->ProcessMessages();
}

}  // namespace ostrane
