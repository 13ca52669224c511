#pragma once
// The X window that shows one top-level form: placed, sized and titled as the form, and painted with the
// form's picture from the headless renderer, so that the window shows what the rendered pictures show. The
// form asks for painting as a top-level window does, with WM_PAINT: the window watches the form's messages
// for it. The picture is kept: an exposed part is put back without painting the form again.

#include <memory>
#include <string>

#include "vcl/display/x_connection.h"
#include "vcl/graphics/geometry.h"
#include "vcl/graphics/surface.h"

namespace vcl {
class TCustomForm;
}

namespace vcl::display {

class WindowShape;

class FormWindow {
public:
  FormWindow(const XConnection& connection, TCustomForm& form);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  XId Id() const { return id_; }
  TCustomForm& Form() const { return form_; }
  // The back end's events and extraEvents (those the input method needs).
  void SelectInput(long extraEvents);

  // Maps the window, belonging to owner (0: none) and modal as the form is.
  void Show(XId owner);
  void Hide();
  bool Shown() const { return shown_; }
  // False for a form the pointer never activates: the focus stays with the active form.
  bool TakesFocus() const { return takesFocus_; }
  // The server shows it: it may take the input focus now.
  bool Viewable() const { return viewable_; }
  void SetViewable(bool viewable) { viewable_ = viewable; }

  // Pushes the form's bounds and caption where the window's differ.
  void FollowForm();
  // The window was moved or resized (by the window manager or the user): the form takes the new bounds,
  // its size no larger than the screen's.
  void Configured(const TRect& bounds);
  // Renders the form anew and puts the whole picture, or only its part `area`.
  void Repaint();
  void Repaint(const TRect& area);
  // The picture is out of date: never painted, resized, or the form asked for painting.
  bool Stale() const { return picture_.Empty() || *paintAsked_; }
  // What the window shows, and where on the screen, as far as we know.
  const Surface& Picture() const { return picture_; }
  const TRect& Bounds() const { return bounds_; }
  // Puts the kept picture's part back.
  void PutBack(const TRect& area);
  void SetCursor(XId cursor);

private:
  void Put(const TRect& area);
  void Resized();

  const XConnection& connection_;
  TCustomForm& form_;
  XId id_ = 0;
  Surface picture_;
  TRect bounds_{};  // what the window has, as far as we know
  TRect followed_{};  // the form's bounds when the window last followed them or they took the window's
  std::string title_;
  XId cursor_ = 0;
  std::unique_ptr<WindowShape> shape_;
  // Set by the form's WM_PAINT; shared with the watcher, which may outlive the window on the form.
  std::shared_ptr<bool> paintAsked_ = std::make_shared<bool>(false);
  bool takesFocus_ = true;
  bool shown_ = false;
  bool viewable_ = false;
};

// Sets *asked whenever form is sent WM_PAINT (it asks for painting), as long as asked lives.
void WatchPaintRequests(TCustomForm& form, const std::shared_ptr<bool>& asked);

}  // namespace vcl::display
