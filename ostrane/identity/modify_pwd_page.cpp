/*
 * Replaces the password the operator has just logged in with. Prepare takes the company, the old
 * password and the confirmation state from the flow and sets the wording by the kind of login;
 * Next validates the new password, has it changed and decides where the flow goes. The kind of
 * login read in Prepare also goes into the change request, so Prepare has to run before Next. The
 * eye and paint handlers affect only how the fields look.
 */
#include "ostrane/identity/modify_pwd_page.h"

#include "common/intf/user_rights_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/host_window.h"
#include "controls/edit_frame.h"
#include "controls/placeholder_util.h"
#include "forms/frmModifyPwd_bind.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/staff_collection.h"
#include "ostrane/core/register_pages.h"
#include "common/declaration_password_change.h"
#include "common/wait_hint.h"
#include "ostrane/modules/password_setup/eye_pictures.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/graphics/image_list.h"

namespace ostrane {

TfrmModifyPwd::TfrmModifyPwd(vcl::TComponent* owner) : TDeclarationPasswordPage(owner) {
  forms::BindfrmModifyPwd(*this);
}

const vcl::TComponentClass& TfrmModifyPwd::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmModifyPwd>("TfrmModifyPwd", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmModifyPwd::FormCreate(vcl::TObject*) {
  // The list must be filled before an eye can take its closed picture from it.
  LoadEyePictures(*il1, common::GetSubAppFolder());
  for (vcl::TImage* eye : {imgPwdVisilbe, img2}) ShowEyePicture(*il1, *eye, kEyeClosed);
}

void TfrmModifyPwd::Prepare() {
  djxh_ = FlowValue("djxh");
  nsrsbh_ = FlowValue("nsrsbh");
  oldPassword_ = FlowValue(kSbmmKey);
  glqr_ = FlowValue("glqr");
  info_.NextCaption = "确定";
  // Decides both the wording and which password is changed: the company's for an administrator,
  // else the user's own.
  unitLogin_ = common::GetIUserRightsService()->IsAdmin();
  if (unitLogin_) {
    info_.Caption = "修改申报密码";
    UsePrompts("请输入新申报密码", "请重复输入新申报密码");
    lbl1->SetCaption("新  申  报  密  码：");
    lbl3->SetCaption("确认新申报密码");
    lblHint->SetCaption(common::DeclarationPasswordHint());
  } else {
    info_.Caption = "修改密码";
    UsePrompts("请输入新密码", "请再次确认新密码");
    lbl1->SetCaption("新  密  码：");
    lbl3->SetCaption("确认新密码");
    lblHint->SetCaption("该密码每次登录的时候要使用，请牢记并保管好该密码");
  }
}

void TfrmModifyPwd::Next() {
  const std::string password = AcceptedNewPassword("请输入新申报密码。");
  // The refusal has been shown already, so the page just stays open.
  if (password.empty()) return;
  std::string error;
  bool changed = false;
  {
    // The block ends the wait hint before a message is shown.
    common::TWaitHint wait("请稍候");
    changed = Change(password, error);
  }
  if (!changed) return common::Inform(error);
  common::Inform("修改成功");
  std::string area;
  GetIPlatformManager()->GetAreaCode(area);
  // Only "0", an unconfirmed association, leads to the confirmation page, and not in area 4403.
  // The result key is not yet set on this way, as the flow is not at its end.
  if (glqr_ == "0" && area != "4403") return MoveTo(kGlqrPage);
  // Set before the flow moves or finishes, so that the result is in place whichever of the two
  // follows.
  container_->GetDataVO()->SetString(kModalResultKey, "1");
  // The flow finishes here only if there is no move to the staff collection page; this page closes
  // either way.
  if (!GotoStaffCollectionPage(*container_)) container_->Finish();
  Close();
}

bool TfrmModifyPwd::Change(const std::string& password, std::string& error) {
  return common::ChangeDeclarationPassword({unitLogin_, djxh_, nsrsbh_, oldPassword_, password}, error);
}

void TfrmModifyPwd::FormPaint(vcl::TObject*) {
  constexpr int kRadius = 3;
  // The frames are painted on the form's canvas around the edits, not by the edits themselves.
  for (vcl::TQuilonEditEx* edit : {edtPassword, edtRePassword}) {
    controls::PaintEditFrame(*Canvas(), *edit, edit->Focused(), kRadius);
  }
}

void TfrmModifyPwd::EyeMouseDown(vcl::TObject* sender, vcl::TMouseButton, vcl::TShiftState, int, int) {
  ShowEyeText(sender, true);
}

void TfrmModifyPwd::EyeMouseUp(vcl::TObject* sender, vcl::TMouseButton, vcl::TShiftState, int, int) {
  ShowEyeText(sender, false);
}

// Serves both eyes: img2 belongs to the repetition, any other image to the first field. A sender
// that is no image is ignored.
void TfrmModifyPwd::ShowEyeText(vcl::TObject* sender, bool shown) {
  auto* eye = dynamic_cast<vcl::TImage*>(sender);
  if (eye == nullptr) return;
  const bool repetition = eye == img2;
  vcl::TQuilonEditEx& field = repetition ? *edtRePassword : *edtPassword;
  ShowFieldText(field, *il1, *eye, shown);
  // A prompt is no password: bullets would only hide it.
  if ((repetition ? TypedRepetition() : TypedPassword()).empty()) controls::UseNormalFontEx(field);
}

}  // namespace ostrane
