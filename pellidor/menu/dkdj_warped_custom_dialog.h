#pragma once
// Tfrm_DKDJWarpedCustom: the module form that carries a business view of the view centre into the host's
// frame. It embeds the view's window (0x8301), follows it when the view re-creates its window (0x8302),
// closes when the view asks (0x8303), asks the view before closing (0x8305 with a close-query record),
// passes the host's notification on (0x8306) and tells the view when it lets go of it (0xB021). A form
// of the view named with 0x8304 gets the host program's guide (guide_for_form.h).

#include <cstdint>
#include <string>

#include "dialogs/custom_ex_form.h"
#include "win/types.h"

namespace pellidor {

inline constexpr win::UINT kViewNotifyMessage = 0x8306;
inline constexpr win::UINT kViewReleasedMessage = 0xB021;

// Sent with 0x8305: the view clears canClose to refuse; the text is the view's to fill.
struct TCloseQueryRecord {
  uint8_t canClose = 1;
  std::u16string text;
};

class Tfrm_DKDJWarpedCustom : public dialogs::Tfrm_CustomEx {
public:
  Tfrm_DKDJWarpedCustom(vcl::TComponent* owner, win::HWND view);
  ~Tfrm_DKDJWarpedCustom() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  win::HWND View() const { return view_; }
  bool Closing() const { return closing_; }

  void FormResize(vcl::TObject* sender) override;
  bool CloseQuery() override;
  void WndProc(vcl::TMessage& message) override;
  void HostNotify() override;

protected:
  void LoadLayout() override;
  void DoShow() override;
  // The view lives in this form's window, not among its controls: it is drawn with the form, over its
  // controls, as the newest child window.
  void PaintNonClient(vcl::TCanvas& canvas) override;

private:
  void ResizeView();
  // True when the view did not refuse.
  bool AskViewToClose();
  void ReleaseView();

  win::HWND view_ = 0;
  bool closing_ = false;
};

}  // namespace pellidor
