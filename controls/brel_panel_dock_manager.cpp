/*
 * Paints the caption bars of docked clients and hooks the dock panel's window procedure so that
 * the bars follow the focus. A hooked message invalidates the panel, and the next paint asks
 * DockClientActive which colours to use. PaintDockFrame puts those into the two fonts first, since
 * PaintCaption and PaintCloseGlyph read their colour from there.
 */
#include "controls/brel_panel_dock_manager.h"

#include <algorithm>
#include <cstdlib>

#include "controls/brel_panel.h"
#include "vcl/graphics/angled_text.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/text_layout.h"
#include "win/messages.h"

namespace controls {

using vcl::TCanvas;
using vcl::TRect;

TBrelPanelDockManager::TBrelPanelDockManager(TBrelCustomPanel* panel) : vcl::TDockTree(panel), panel_(panel) {
  SetGrabberSize(kGrabberSize);
  captionFont_.SetName("Verdana");
  captionFont_.SetSize(8);
  glyphFont_.SetName("Marlett");
  glyphFont_.SetSize(8);
  // The old procedure is saved before it is replaced, because PanelWindowProc passes every message
  // on to it. The lambda holds this, so the hook must not outlast the manager.
  previousWindowProc_ = panel_->WindowProc();
  panel_->SetWindowProc([this](vcl::TMessage& message) { PanelWindowProc(message); });
}

// The site may be part way through its destruction: only its control part is used.
TBrelPanelDockManager::~TBrelPanelDockManager() { DockSite()->SetWindowProc(previousWindowProc_); }

void TBrelPanelDockManager::PanelWindowProc(vcl::TMessage& message) {
  // Invalidate only queues a repaint, so the message can still go through the previous procedure
  // before the bars are drawn.
  if (message.Msg == win::WM_COMMAND || message.Msg == win::WM_MOUSEACTIVATE) panel_->Invalidate();
  previousWindowProc_(message);
}

bool DockClientActive(const vcl::TControl& client) {
  auto* windowed = dynamic_cast<const vcl::TWinControl*>(&client);
  if (!windowed) return true;
  vcl::TCustomForm* form = client.ParentForm();
  // This is the form's own active control, not the system focus; without a form or an active
  // control a windowed client counts as inactive.
  vcl::TWinControl* focused = form ? form->ActiveControl() : nullptr;
  return focused && windowed->ContainsControl(focused);
}

void TBrelPanelDockManager::PaintDockFrame(TCanvas& canvas, vcl::TControl* client, const TRect& rect) {
  if (!panel_->ShowDockClientCaptions()) {
    vcl::TDockTree::PaintDockFrame(canvas, client, rect);
    return;
  }
  bool active = DockClientActive(*client);
  TRect bar = GrabberRect(rect);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(active ? vcl::clActiveCaption : vcl::clInactiveCaption);
  canvas.FillRect(bar);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  captionFont_.SetColor(active ? vcl::clCaptionText : vcl::clInactiveCaptionText);
  glyphFont_.SetColor(captionFont_.Color());
  PaintCaption(canvas, client->Text(), bar);
  // The horizontal glyph box starts where the text rectangle ends: a bar from 0 to 200 has text
  // from 2 to 185 and the glyph from 185 to 198.
  PaintCloseGlyph(canvas, VerticalGrabber() ? TRect{bar.Left + 1, bar.Top + 1, bar.Left + 12, bar.Top + 12}
                                            : TRect{bar.Right - 15, bar.Top + 1, bar.Right - 2, bar.Top + 12});
}

// Horizontal bars take the text from left + 2 up to the glyph; vertical bars read from the bottom up,
// below the glyph.
void TBrelPanelDockManager::PaintCaption(TCanvas& canvas, const std::string& text, const TRect& bar) {
  if (text.empty()) return;
  vcl::TCanvasState state(canvas);
  canvas.Font().Assign(captionFont_);
  if (!VerticalGrabber()) {
    TRect textRect{bar.Left + 2, bar.Top, bar.Right - 15, bar.Bottom};
    vcl::DrawText(canvas, text, textRect, vcl::DT_LEFT | vcl::DT_VCENTER | vcl::DT_SINGLELINE | vcl::DT_NOPREFIX);
    return;
  }
  canvas.IntersectClipRect({bar.Left, bar.Top + kGrabberSize, bar.Right, bar.Bottom});
  vcl::TTextMetric metric = vcl::FontMetric(captionFont_);
  // In the turned text the ascent lies left of the baseline and the descent right of it. A bar 14
  // wide with ascent 11 and descent 3 puts the baseline at Left + 11, which centres the text.
  int baseline = bar.Left + (bar.Width() + metric.Ascent - metric.Descent) / 2;
  vcl::TextOutAngled(canvas, baseline, bar.Bottom - 2, text, 90);
}

// The glyph font's "r" is a close cross; it is drawn here as one, sized by the glyph font, since the
// symbol font is not at hand.
void TBrelPanelDockManager::PaintCloseGlyph(TCanvas& canvas, const TRect& glyph) {
  // A font height can be negative, hence abs. An em of 11 gives a side of 7.
  int em = std::abs(glyphFont_.Height());
  int side = std::max(3, em * 7 / 11);
  int left = glyph.Left + (glyph.Width() - side) / 2;
  int top = glyph.Top + (glyph.Height() - side) / 2;
  for (int i = 0; i < side; ++i) {
    for (int thick : {0, 1}) {
      // In the last row the second pixel would fall outside the square.
      if (i + thick >= side) continue;
      canvas.SetPixel(left + i + thick, top + i, glyphFont_.Color());
      canvas.SetPixel(left + side - 1 - i - thick, top + i, glyphFont_.Color());
    }
  }
}

}  // namespace controls
