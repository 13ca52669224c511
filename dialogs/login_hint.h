#pragma once
// The login hint box: a modal message box of the identity pages whose text may carry a web link in
// parentheses ("... (https://...) ..."), shown as a link label that opens the address.

#include <functional>
#include <string>

#include "controls/base_form_ex.h"
#include "forms/frmLoginHint_members.h"

namespace vcl {
class TWinControl;
}  // namespace vcl

namespace dialogs {

class TfrmLoginHint : public controls::TfrmBaseEx, public forms::frmLoginHintMembers {
public:
  explicit TfrmLoginHint(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnCancelClick(vcl::TObject* sender);
  void FormKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);
  // Opens the link label's address, its parentheses removed.
  void LinkClick(vcl::TObject* sender);
  // Fits pnlFlow, the message and button panels and the form to the labels in pnlFlow.
  void FitToText();

protected:
  void LoadLayout() override;
  // No owner window, and no task-bar button.
  void CreateParams(vcl::TCreateParams& params) override;
};

// Splits at "(http": the text before, the link up to and including the first ")" after it, the rest; a
// link without ")" gives the text before only. Without "(http" the whole text is one part.
void AddLinkText(const std::string& text, vcl::TWinControl& panel, int32_t fontColor, int32_t fontSize,
                 const std::function<void(vcl::TObject*)>& onLinkClick, vcl::TComponent& form);
// Opens an http or https address with the shell's "open", as one argument; anything else is refused.
bool OpenWebAddress(const std::string& address, uintptr_t parentWindow);
// Opens the address a link label of AddLinkText shows, its parentheses removed.
void OpenLinkLabel(vcl::TObject* sender, uintptr_t parentWindow);

void ShowLoginHint(const std::string& text);

}  // namespace dialogs
