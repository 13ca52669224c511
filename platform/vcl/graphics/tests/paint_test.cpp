/*
 * Paints a form with three child controls onto a surface and checks by single pixels that each
 * control appears at its place, cut to its own bounds, and that a hidden one does not appear.
 */
#include <gtest/gtest.h>

#include <memory>

#include "vcl/graphics/canvas.h"
#include "vcl/controls/custom_control.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/surface.h"

namespace vcl {
namespace {

TEST(PaintTest, AFormPaintsItsControlsInPlaceEachClippedToItself) {
  std::unique_ptr<TForm, Freer> form(vcl::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 40, 30);
  form->SetColor(clWhite);
  // The children are created with the form as their owner, which frees them, so the test deletes
  // none.
  auto* box = new TPaintBox(form.get());
  box->SetParent(form.get());
  box->SetBounds(10, 10, 8, 8);
  box->OnPaint = [box](TObject*) {
    TCanvas* canvas = box->Canvas();
    ASSERT_NE(canvas, nullptr);
    canvas->Brush().SetColor(clRed);
    canvas->FillRect({0, 0, 20, 20});  // larger than the box: clipped to it
  };
  auto* panel = new TWinControl(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(20, 0, 10, 10);
  panel->SetColor(clBlue);
  auto* hidden = new TWinControl(form.get());
  hidden->SetParent(form.get());
  hidden->SetBounds(0, 20, 10, 10);
  hidden->SetColor(clLime);
  hidden->Hide();
  int formPaints = 0;
  form->OnPaint = [&](TObject*) { ++formPaints; };

  Surface surface(40, 30);
  TCanvas canvas(surface);
  form->PaintTo(canvas, 0, 0);

  // The box covers 10 to 17 both ways, so (17, 17) is red and (18, 18) white again. The probe at
  // (5, 25) lies in the hidden control and must show the form.
  struct Probe {
    int x, y;
    TColor color;
  } probes[] = {{1, 1, clWhite},  {10, 10, clRed},  {17, 17, clRed},  {18, 18, clWhite},
                {19, 12, clWhite}, {20, 0, clBlue},  {29, 9, clBlue},   {30, 9, clWhite},
                {5, 25, clWhite}};
  for (const Probe& p : probes) {
    EXPECT_EQ(surface.Pixel(p.x, p.y), p.color) << p.x << "," << p.y;
  }
  EXPECT_EQ(formPaints, 1);
  EXPECT_EQ(box->Canvas(), nullptr);  // only while painting
  EXPECT_FALSE(form->NeedsPaint());
}

}  // namespace
}  // namespace vcl
