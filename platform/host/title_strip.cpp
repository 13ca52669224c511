#include "host/title_strip.h"

#include "vcl/controls/form.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/input_dispatcher.h"
#include "win/messages.h"

namespace host {

namespace {

constexpr vcl::TColor kTitleColor = 0x8A5A1E;  // dark blue
constexpr int kTextIndent = 8;
constexpr int kTextTop = 6;
// WM_SYSCOMMAND's move, as a press on the caption asks for it.
constexpr win::WPARAM kMoveByCaption = 0xF012;

void UseStripText(vcl::TCanvas& canvas) {
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.Font().SetColor(vcl::clWhite);
}

}  // namespace

void PaintTitleStrip(vcl::TCanvas& canvas, int width, const std::string& title) {
  canvas.Brush().SetColor(kTitleColor);
  canvas.FillRect({0, 0, width, kTitleStripHeight});
  UseStripText(canvas);
  canvas.TextOut(kTextIndent, kTextTop, title);
}

void PaintTitleStripBox(vcl::TCanvas& canvas, const vcl::TRect& box, const std::string& text) {
  UseStripText(canvas);
  canvas.TextOut(box.Left + (box.Width() - canvas.TextWidth(text)) / 2, kTextTop, text);
}

void DragByTitleStrip(vcl::TCustomForm& form) {
  if (form.WindowState() != vcl::wsNormal) return;  // a maximised window stays where it fills the screen
  vcl::InputDispatcher().ReleaseCapture();
  form.Perform(win::WM_SYSCOMMAND, kMoveByCaption, 0);
}

}  // namespace host
