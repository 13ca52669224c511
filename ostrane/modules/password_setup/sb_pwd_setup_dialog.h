#pragma once
// TfrmSBPwdSetup: changes the current company's declaration password at the tax authority, or after a
// client user's login that user's password; the host embeds it through the export showSBPwdSetup. Each
// password field has a rounded frame painted on the panel (blue while focused), an eye that shows the
// text while pressed, and empties the clipboard when entered.

#include <array>

#include "dialogs/custom_ex_form.h"
#include "forms/frmSBPwdSetup_members.h"

namespace vcl {
class TQuilonEditEx;
}  // namespace vcl

namespace ostrane {

class TfrmSBPwdSetup : public dialogs::Tfrm_CustomEx, public forms::frmSBPwdSetupMembers {
public:
  explicit TfrmSBPwdSetup(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void btnSaveClick(vcl::TObject* sender);
  void PasswordEnter(vcl::TObject* sender);
  void PasswordExit(vcl::TObject* sender);
  void brelpnlFramePaint(vcl::TObject* sender);
  void EyeMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
  void EyeMouseUp(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);

  // Whether the field's frame is painted as focused (old, new, repetition).
  bool FrameFocused(const vcl::TQuilonEditEx& edit) const;

protected:
  void LoadLayout() override;

private:
  // The field an edit or its eye belongs to: 0 old, 1 new, 2 repetition; -1 for anything else.
  int FieldOf(const vcl::TObject* sender) const;
  // The field of an eye image; null for anything else.
  vcl::TQuilonEditEx* EditOf(vcl::TObject* eye) const;
  void SetFrameFocus(vcl::TObject* sender, bool focused);
  // Plain text and the open eye while shown, else bullets and the closed eye; for an eye image only.
  void ShowFieldText(vcl::TObject* sender, bool shown);
  void Save();

  bool unitLogin_ = true;
  std::array<bool, 3> focused_{};
};

}  // namespace ostrane
