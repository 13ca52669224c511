#pragma once
// TDockTree: the dock manager of a dock site. The site's visible dock clients share its client area
// (less what the site's AdjustClientRect takes) in equal zones, side by side when the site is aligned to
// the top or bottom, else one above the other. Each zone holds a grabber strip (at the zone's left in a
// side-by-side site, else at its top) and the client in the rest. When the site paints, each zone gets
// its frame: two grip lines and a close button in the grabber strip.

#include <utility>
#include <vector>

#include "vcl/graphics/geometry.h"

namespace vcl {

class TCanvas;
class TControl;
class TWinControl;

class TDockTree {
public:
  explicit TDockTree(TWinControl* dockSite);
  TDockTree(const TDockTree&) = delete;
  TDockTree& operator=(const TDockTree&) = delete;
  virtual ~TDockTree();

  TWinControl* DockSite() const { return dockSite_; }
  int GrabberSize() const { return grabberSize_; }

  // Each visible dock client with its zone, in docking order.
  std::vector<std::pair<TControl*, TRect>> Zones() const;
  // Places every visible dock client in its zone less AdjustDockRect.
  virtual void ResetBounds();
  // Takes the grabber strip off a zone, leaving the client's part.
  virtual void AdjustDockRect(TControl* client, TRect& rect);
  // Paints the frame of client's zone `rect` (grabber strip included).
  virtual void PaintDockFrame(TCanvas& canvas, TControl* client, const TRect& rect);
  // Paints every zone's frame; canvas is at the site's origin.
  virtual void PaintSite(TCanvas& canvas);

protected:
  void SetGrabberSize(int pixels) { grabberSize_ = pixels; }
  // The grabber runs down the zone's left (site aligned to the top or bottom) rather than along its top.
  bool VerticalGrabber() const;
  // The grabber strip of a zone.
  TRect GrabberRect(const TRect& zone) const;

private:
  void PaintGripLines(TCanvas& canvas, const TRect& grabber, int closeSpace) const;
  void PaintCloseButton(TCanvas& canvas, const TRect& button) const;

  TWinControl* dockSite_;
  int grabberSize_ = 12;
};

}  // namespace vcl
