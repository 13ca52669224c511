#pragma once
// One window of the main frame that holds one view: a view window embedded by handle (the view protocol
// of view_protocol.h) or a module form that a plug-in handed to the host. It keeps the view filling it,
// follows the view's new handle, tells its owner when the view has closed, and paints the view as part of
// itself so that a rendering of the main frame shows it.

#include <functional>
#include <string>

#include "vcl/controls/custom_control.h"
#include "vcl/controls/form.h"
#include "win/types.h"

namespace host {

class TViewHost : public vcl::TCustomControl {
public:
  explicit TViewHost(vcl::TComponent* owner);

  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Sends the view the embedding message with this window and its size. The view's handle may change;
  // View() follows it.
  void EmbedView(win::HWND view);
  // Shows the form inside this window, filling it.
  void EmbedForm(vcl::TCustomForm& form);

  // The view's window. A view that moved into a new window as it embedded posts its new handle when done;
  // meanwhile the new window is this one's child (the view shows itself and loads in between).
  win::HWND View();
  vcl::TCustomForm* Form() const { return form_; }
  const std::string& FuncCode() const { return funcCode_; }
  void SetFuncCode(const std::string& code) { funcCode_ = code; }

  // Asks the view whether it may close: the view's answer to the close query, the module form's answer
  // to the host's closing message. A window that is gone may close.
  bool ViewMayClose();
  // Lets go of the view: it keeps its window, no longer inside this one.
  void ReleaseView();
  // The view has closed; the host is about to go.
  bool Closed() const { return closed_; }
  void MarkClosed() { closed_ = true; }

  // The view sent its close action (vcl::TCloseAction).
  std::function<void(TViewHost& host, int action)> OnViewClosed;

  void WndProc(vcl::TMessage& message) override;
  void PaintControl(vcl::TCanvas& canvas) override;

protected:
  void BoundsChanged(bool sizeChanged) override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
  void FitView();

  win::HWND view_ = 0;
  vcl::TCustomForm* form_ = nullptr;
  std::string funcCode_;
  bool closed_ = false;
};

}  // namespace host
