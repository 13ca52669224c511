#pragma once
// TBrelPanelDockManager: the dock manager of a TBrelPanel dock site. Its grabber is a 14-px caption bar
// over each docked client (down the client's left when the panel is aligned to the top or bottom) with
// the client's text and a close glyph, in the active caption colours while the client has the focus.
// It watches the panel's messages: a command or a mouse activation may change which client is active,
// so the panel repaints.

#include "vcl/controls/dock_tree.h"
#include "vcl/graphics/font.h"
#include "vcl/controls/win_control.h"

namespace controls {

class TBrelCustomPanel;

class TBrelPanelDockManager : public vcl::TDockTree {
public:
  static constexpr int kGrabberSize = 14;

  explicit TBrelPanelDockManager(TBrelCustomPanel* panel);
  ~TBrelPanelDockManager() override;

  const vcl::TFont& CaptionFont() const { return captionFont_; }
  const vcl::TFont& GlyphFont() const { return glyphFont_; }

  void PaintDockFrame(vcl::TCanvas& canvas, vcl::TControl* client, const vcl::TRect& rect) override;

private:
  void PanelWindowProc(vcl::TMessage& message);
  void PaintCaption(vcl::TCanvas& canvas, const std::string& text, const vcl::TRect& bar);
  void PaintCloseGlyph(vcl::TCanvas& canvas, const vcl::TRect& glyph);

  TBrelCustomPanel* panel_;
  vcl::TFont captionFont_;
  vcl::TFont glyphFont_;
  vcl::TControl::TWndMethod previousWindowProc_;
};

// Whether the client shows as active: a windowless client always, a windowed one while it or one of its
// children has the focus.
bool DockClientActive(const vcl::TControl& client);

}  // namespace controls
