/*
 * Divides a dock site among its visible clients and draws the frames around them. Zones is the one
 * source of the geometry: ResetBounds places clients from it and PaintSite draws from it, and it
 * is worked out afresh on each call, so both follow the site's current alignment and size.
 * VerticalGrabber decides both the direction of the split and the side of the grabber. The site is
 * held by a bare pointer and must outlive the tree.
 */
#include "vcl/controls/dock_tree.h"

#include "vcl/graphics/canvas.h"
#include "vcl/controls/win_control.h"

namespace vcl {

TDockTree::TDockTree(TWinControl* dockSite) : dockSite_(dockSite) {}

TDockTree::~TDockTree() = default;

bool TDockTree::VerticalGrabber() const {
  return dockSite_->Align() == alTop || dockSite_->Align() == alBottom;
}

TRect TDockTree::GrabberRect(const TRect& zone) const {
  if (VerticalGrabber()) return {zone.Left, zone.Top, zone.Left + grabberSize_, zone.Bottom};
  return {zone.Left, zone.Top, zone.Right, zone.Top + grabberSize_};
}

std::vector<std::pair<TControl*, TRect>> TDockTree::Zones() const {
  std::vector<TControl*> shown;
  for (int i = 0; i < dockSite_->DockClientCount(); ++i) {
    // A hidden client gets no zone, and the others share its space.
    if (dockSite_->DockClients(i)->Visible()) shown.push_back(dockSite_->DockClients(i));
  }
  std::vector<std::pair<TControl*, TRect>> zones;
  // Leaving here also keeps the division by count below from dividing by zero.
  if (shown.empty()) return zones;
  TRect area = dockSite_->ClientRect();
  dockSite_->AdjustClientRect(area);
  const bool sideBySide = VerticalGrabber();
  const int count = static_cast<int>(shown.size());
  // The division rounds down and the last zone takes the remainder: a width of 100 for three
  // clients gives 33, 33 and 34.
  const int share = (sideBySide ? area.Width() : area.Height()) / count;
  for (int i = 0; i < count; ++i) {
    TRect zone = area;
    bool last = i == count - 1;
    if (sideBySide) {
      zone.Left = area.Left + i * share;
      if (!last) zone.Right = zone.Left + share;
    } else {
      zone.Top = area.Top + i * share;
      if (!last) zone.Bottom = zone.Top + share;
    }
    zones.emplace_back(shown[static_cast<size_t>(i)], zone);
  }
  return zones;
}

void TDockTree::ResetBounds() {
  for (auto& [client, zone] : Zones()) {
    TRect rect = zone;
    AdjustDockRect(client, rect);
    // A zone smaller than the grabber would give a negative size, such as 8 - 12 = -4; the client
    // gets 0 instead.
    client->PlaceByParent(rect.Left, rect.Top, std::max(0, rect.Width()), std::max(0, rect.Height()));
  }
}

// Takes off the same strip that GrabberRect returns. An override that takes a different amount
// must match what PaintDockFrame draws, or client and frame overlap.
void TDockTree::AdjustDockRect(TControl*, TRect& rect) {
  if (VerticalGrabber()) {
    rect.Left += grabberSize_;
  } else {
    rect.Top += grabberSize_;
  }
}

void TDockTree::PaintSite(TCanvas& canvas) {
  for (auto& [client, zone] : Zones()) PaintDockFrame(canvas, client, zone);
}

// The close button sits at the grabber's far end: the right of a top strip, the top of a left strip.
void TDockTree::PaintDockFrame(TCanvas& canvas, TControl*, const TRect& rect) {
  TRect grabber = GrabberRect(rect);
  const int g = grabberSize_;
  // One pixel stays free around the button: a grabber size of 12 gives a 10 by 10 button.
  TRect button = VerticalGrabber() ? TRect{grabber.Left + 1, grabber.Top + 1, grabber.Left + g - 1, grabber.Top + g - 1}
                                   : TRect{grabber.Right - g + 1, grabber.Top + 1, grabber.Right - 1, grabber.Top + g - 1};
  PaintGripLines(canvas, grabber, g);
  PaintCloseButton(canvas, button);
}

// Two raised lines along the strip, clear of the close button.
void TDockTree::PaintGripLines(TCanvas& canvas, const TRect& grabber, int closeSpace) const {
  // The two lines take 5 pixels, two light and dark pairs with a gap of one. At size 12, first is
  // 3, so the pairs lie at 3-4 and 6-7.
  const int first = (grabberSize_ - 5) / 2;
  for (int offset : {first, first + 3}) {
    TRect light, dark;
    if (VerticalGrabber()) {
      int x = grabber.Left + offset;
      light = {x, grabber.Top + closeSpace + 1, x + 1, grabber.Bottom - 2};
      dark = light.Offset(1, 0);
    } else {
      int y = grabber.Top + offset;
      light = {grabber.Left + 2, y, grabber.Right - closeSpace - 1, y + 1};
      dark = light.Offset(0, 1);
    }
    canvas.Brush().SetColor(clBtnHighlight);
    canvas.FillRect(light);
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FillRect(dark);
  }
}

// A raised button face with a cross.
void TDockTree::PaintCloseButton(TCanvas& canvas, const TRect& button) const {
  canvas.Brush().SetColor(clBtnFace);
  canvas.FillRect(button);
  canvas.Brush().SetColor(clBtnHighlight);
  canvas.FillRect({button.Left, button.Top, button.Right - 1, button.Top + 1});
  canvas.FillRect({button.Left, button.Top, button.Left + 1, button.Bottom - 1});
  canvas.Brush().SetColor(cl3DDkShadow);
  // The dark edges are drawn over the full bottom and right, while the light ones stop a pixel
  // short, so the shared corners are dark.
  canvas.FillRect({button.Left, button.Bottom - 1, button.Right, button.Bottom});
  canvas.FillRect({button.Right - 1, button.Top, button.Right, button.Bottom});
  const int inset = 3;
  // A 10 pixel button leaves 4 for the cross, whose diagonals run from 3 to 6 and from 6 to 3. A
  // button of 6 or less gets no cross.
  int size = button.Width() - 2 * inset;
  for (int i = 0; i < size; ++i) {
    canvas.SetPixel(button.Left + inset + i, button.Top + inset + i, clBtnText);
    canvas.SetPixel(button.Right - inset - 1 - i, button.Top + inset + i, clBtnText);
  }
}

}  // namespace vcl
