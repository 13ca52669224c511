/*
 * Runs the password change form whose fields have painted frames and an eye that reveals the text
 * while held. FieldOf maps an edit or its eye to an index from 0 to 2, and focus tracking,
 * painting and the eyes all go through it. Entering or leaving a field updates focused_ and
 * repaints the frame panel. Saving checks the new password locally, sends the change with the
 * company's identifiers and shows the outcome.
 */
#include "ostrane/modules/password_setup/sb_pwd_setup_dialog.h"

#include <array>
#include <exception>
#include <utility>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/user_rights_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "common/base_view_accessors.h"
#include "common/declaration_password_change.h"
#include "controls/clear_clipboard.h"
#include "controls/edit_frame.h"
#include "controls/placeholder_util.h"
#include "dialogs/plugin_layout.h"
#include "forms/frmSBPwdSetup_bind.h"
#include "ostrane/modules/password_setup/eye_pictures.h"
#include "ostrane/modules/password_setup/new_password_check.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/graphics/image_list.h"

namespace ostrane {

namespace {

constexpr int kFrameRadius = 3;
constexpr char kUserPasswordHint[] = "该密码每次登录、切换单位及缴费的时候都要使用，请牢记并保管好该密码。";

// Enables the button again however the work ends.
class TDisabledWhileWorking {
public:
  explicit TDisabledWhileWorking(vcl::TControl& control) : control_(control) { control_.SetEnabled(false); }
  ~TDisabledWhileWorking() { control_.SetEnabled(true); }
  TDisabledWhileWorking(const TDisabledWhileWorking&) = delete;
  TDisabledWhileWorking& operator=(const TDisabledWhileWorking&) = delete;

private:
  vcl::TControl& control_;
};

}  // namespace

TfrmSBPwdSetup::TfrmSBPwdSetup(vcl::TComponent* owner) : dialogs::Tfrm_CustomEx(owner) {
  forms::BindfrmSBPwdSetup(*this);
}

const vcl::TComponentClass& TfrmSBPwdSetup::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmSBPwdSetup>("TfrmSBPwdSetup", &dialogs::Tfrm_CustomEx::StaticClass());
  return cls;
}

void TfrmSBPwdSetup::LoadLayout() { dialogs::LoadPluginLayout(*this); }

void TfrmSBPwdSetup::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomEx::FormCreate(sender);
  // Kept for the whole life of the form: it selects the hint here and goes into the change request
  // in Save.
  unitLogin_ = common::GetIUserRightsService()->IsAdmin();
  lblHint->SetCaption(unitLogin_ ? common::DeclarationPasswordHint() : kUserPasswordHint);
  // The list must be filled before the loop below, because ShowEyePicture leaves an image
  // unchanged when the list has no such picture.
  LoadEyePictures(*il1, SubAppPath());
  for (vcl::TImage* eye : {imgPwdVisilbe, img1, img2}) ShowEyePicture(*il1, *eye, kEyeClosed);
  for (vcl::TQuilonEditEx* edit : {edtOldPassword, edtPassword, edtRePassword}) controls::UsePasswordFontEx(*edit);
  focused_ = {};
}

int TfrmSBPwdSetup::FieldOf(const vcl::TObject* sender) const {
  // The order here is shared with EditOf and focused_: 0 the old password, 1 the new one, 2 its
  // repetition. Each pair holds an edit and its eye, so img1 and edtPassword both give 1.
  const std::array<std::pair<const vcl::TObject*, const vcl::TObject*>, 3> fields = {
      {{edtOldPassword, imgPwdVisilbe}, {edtPassword, img1}, {edtRePassword, img2}}};
  for (size_t i = 0; i < fields.size(); ++i) {
    if (sender == fields[i].first || sender == fields[i].second) return static_cast<int>(i);
  }
  // Callers must test for -1 before using the result as an index.
  return -1;
}

bool TfrmSBPwdSetup::FrameFocused(const vcl::TQuilonEditEx& edit) const {
  const int field = FieldOf(&edit);
  // The range test comes first, so an unknown edit counts as not focused and never indexes the
  // array.
  return field >= 0 && focused_[field];
}

void TfrmSBPwdSetup::SetFrameFocus(vcl::TObject* sender, bool focused) {
  const int field = FieldOf(sender);
  if (field < 0) return;
  focused_[field] = focused;
  // The frames are drawn on the panel, not by the edits, so a change of focus shows only once the
  // panel is repainted.
  brelpnlFrame->Invalidate();
}

// Text copied elsewhere cannot be pasted into a password field.
void TfrmSBPwdSetup::PasswordEnter(vcl::TObject* sender) {
  controls::ClearClipboard();
  SetFrameFocus(sender, true);
}

void TfrmSBPwdSetup::PasswordExit(vcl::TObject* sender) { SetFrameFocus(sender, false); }

void TfrmSBPwdSetup::brelpnlFramePaint(vcl::TObject*) {
  // Draws all three frames on each paint, since the panel keeps no record of which one changed.
  for (const vcl::TQuilonEditEx* edit : {edtOldPassword, edtPassword, edtRePassword}) {
    controls::PaintEditFrame(*brelpnlFrame->Canvas(), *edit, FrameFocused(*edit), kFrameRadius);
  }
}

vcl::TQuilonEditEx* TfrmSBPwdSetup::EditOf(vcl::TObject* eye) const {
  // Must list the edits in the same order as FieldOf, or an eye would reveal another field's text.
  const std::array<vcl::TQuilonEditEx*, 3> edits = {edtOldPassword, edtPassword, edtRePassword};
  const int field = FieldOf(eye);
  return field < 0 ? nullptr : edits[static_cast<size_t>(field)];
}

// The field shows its text only while its eye is held down.
void TfrmSBPwdSetup::EyeMouseDown(vcl::TObject* sender, vcl::TMouseButton, vcl::TShiftState, int, int) {
  ShowFieldText(sender, true);
}

void TfrmSBPwdSetup::EyeMouseUp(vcl::TObject* sender, vcl::TMouseButton, vcl::TShiftState, int, int) {
  ShowFieldText(sender, false);
}

void TfrmSBPwdSetup::ShowFieldText(vcl::TObject* sender, bool shown) {
  // FieldOf accepts edits as well as eyes, so EditOf alone would let an edit through as the
  // sender; the cast makes sure it is an image.
  auto* eye = dynamic_cast<vcl::TImage*>(sender);
  vcl::TQuilonEditEx* edit = EditOf(sender);
  // The qualifier is needed because the member of the same name hides the free function inside the
  // class.
  if (eye != nullptr && edit != nullptr) ostrane::ShowFieldText(*edit, *il1, *eye, shown);
}

void TfrmSBPwdSetup::btnSaveClick(vcl::TObject*) {
  // Lives outside the try block, so the button comes back only after the work has ended or its
  // failure has been logged.
  TDisabledWhileWorking busy(*btnSave);
  try {
    Save();
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmSBPwdSetup.btnSaveClick]") + e.what());
  }
}

// The old password is the tax authority's to check.
void TfrmSBPwdSetup::Save() {
  // A failed check has already shown its message and moved the focus, so nothing is sent.
  if (!AcceptNewPassword(*edtPassword, *edtRePassword,
                         {"请输入新申报密码。", "您两次输入的申报密码不一致，请重新输入。"})) {
    return;
  }
  auto company = common::GetIKjywrInfo();
  // Filled by position, the old password before the new one. Both are trimmed, the new one exactly
  // as the check compared it, so " abc " is checked and sent as "abc".
  const common::DeclarationPasswordChange change{unitLogin_, company->GetDjxh(), company->GetKjywrbm(),
                                         rtl::Trim(edtOldPassword->Text()), rtl::Trim(edtPassword->Text())};
  std::string error;
  // The change call fills error when it fails, and that text takes the place of the success
  // message.
  common::GetIUIService()->ShowInfo(common::ChangeDeclarationPassword(change, error) ? "修改成功" : error, 0);
}

}  // namespace ostrane
