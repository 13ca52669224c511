/*
 * Runs the modal verification from picker to result. Showing the form turns the area's option into
 * kinds_, and the picker's index is also an index into that vector, so the two are filled
 * together. Picking a kind relabels the password panel and shows or hides it. OK trims the
 * password and hands it with the kind to the check for that kind's bit; a pass saves the kind and
 * closes with mrOk, a failure leaves the dialog open for another try.
 */
#include "velquor/security/security_dialog.h"

#include <filesystem>
#include <memory>

#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/placeholder_util.h"
#include "forms/FrmSecurity_bind.h"
#include "rtl/digest.h"
#include "rtl/encoding.h"
#include "rtl/hex.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/controls/image.h"
#include "vcl/graphics/image_list.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/graphics/smooth_painter.h"
#include "velquor/core/area_values.h"
#include "velquor/core/form_classes.h"
#include "common/ca_verify.h"
#include "common/crypt_ctl_check.h"
#include "velquor/core/user_account_calls.h"
#include "velquor/widgets/round_rect_drawing.h"
#include "common/wait_hint.h"
#include "win/clipboard.h"
#include "win/path.h"
#include "velquor/core/shared_dialogs.h"

namespace velquor {

namespace {

constexpr char kVerificationKindSection[] = "yzfs";
constexpr vcl::TColor kFocusedFrame = 16024898;
constexpr vcl::TColor kFrame = 15262947;
// The eye pictures of the image list, by index: the password as bullets, the password shown.
constexpr const char* kEyePictures[] = {"Images\\pwd_hidden.png", "Images\\pwd_shown.png"};

// When another program holds the clipboard open, OpenClipboard fails and the contents stay as they
// are, without a message.
void ClearClipboard() {
  if (win::OpenClipboard(0)) {
    win::EmptyClipboard();
    win::CloseClipboard();
  }
}

// Disables the button while it lives.
class TDisabledWhile {
public:
  // The destructor enables the control whatever its state was before, and does so on each return
  // path of the caller. The control must outlive this object.
  explicit TDisabledWhile(vcl::TControl& control) : control_(control) { control_.SetEnabled(false); }
  ~TDisabledWhile() { control_.SetEnabled(true); }
  TDisabledWhile(const TDisabledWhile&) = delete;
  TDisabledWhile& operator=(const TDisabledWhile&) = delete;

private:
  vcl::TControl& control_;
};

// The company's password goes to verifySBPwd as typed; the operator's goes to the user rights
// service as a hash, under the name GetUserName gives.
bool CheckOwnPassword(bool companyLoggedIn, const std::string& password, std::string& error) {
  auto company = common::GetIKjywrInfo();
  // A local, so the hint has ended by the time RunCheck shows a warning.
  common::TWaitHint wait("请稍候");
  if (companyLoggedIn) {
    return common::GetIKjywrService()->verifySBPwd(company->GetDjxh(), company->GetKjywrbm(), password, error);
  }
  auto rights = common::GetIUserRightsService();
  rtl::ComPtr<common::IuserRightsItem> user;
  rights->NewUserItem(user);
  std::string name;
  rights->GetUserName(name);
  user->SetUsername(name);
  // The digest is taken over the GBK bytes, so a password with Chinese characters hashes
  // differently than in UTF-8. For plain ASCII there is no difference: 123456 gives
  // e10adc3949ba59abbe56e057f20f883e.
  user->SetPassword(rtl::HexLower(rtl::Md5(rtl::Utf8ToGbk(password))));
  if (rights->synCheckUserPassword(user.Get(), nullptr)) return true;
  error = UserRightsErrorMessage();
  return false;
}

bool CheckHallPassword(const std::string& password, std::string& error) {
  common::TWaitHint wait("请稍候");
  return common::GetIKjywrService()->loginByWtmm_JS(common::GetIKjywrInfo()->GetDjxh(), password, error);
}

}  // namespace

TFrmSecurity::TFrmSecurity(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmSecurity(*this);
}

const vcl::TComponentClass& TFrmSecurity::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmSecurity>("TFrmSecurity", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmSecurity::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmSecurity::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  // SameText ignores case, so "y" counts too. This must be set before FormShow, whose call of
  // cbbYzfsChange sizes the form by it.
  caPassword_ = rtl::SameText(AreaDifferValue("CAsfxsmmsrk"), "Y");
  controls::UsePasswordFontEx(*edtPassword);
  LoadEyePictures();
  ShowEyePicture(0);
}

void TFrmSecurity::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // RunCheck asks IsAdmin again to choose the service. Both places must use the same answer, or
  // the label would name one password while the other is checked.
  kinds_ = AllowedSecurityKinds(ParseYzfs(AreaDifferValue("yzfs")), common::GetIUserRightsService()->IsAdmin());
  cbbYzfs->Items().Clear();
  rtl::StringList bits;
  for (const TSecurityKind& kind : kinds_) {
    cbbYzfs->Items().Add(kind.item);
    bits.Add(std::to_string(kind.bit));
  }
  cbbYzfs->SetRelateItems(bits);
  std::string saved;
  common::GetIBaseFuncs()->ReadSetting(AppSettingsFile(), kVerificationKindSection, common::GetIKjywrInfo()->GetDjxh(),
                                       "", saved);
  // The setting holds the bit, not the position. A saved 4 is index 1 under option 5 (bits 1, 4)
  // but is not found under option 9 (bits 8, 1), which falls back to index 0; with no kinds the
  // index is -1.
  const int savedIndex = bits.IndexOf(saved);
  cbbYzfs->SetItemIndex(savedIndex >= 0 ? savedIndex : (kinds_.empty() ? -1 : 0));
  // Called directly so that label, panel and height fit the first selection without relying on a
  // change event from SetItemIndex.
  cbbYzfsChange(cbbYzfs);
  // With a single kind there is nothing to pick, so a label takes the picker's place. The hidden
  // picker still holds the selection that SelectedKind reads.
  if (kinds_.size() == 1) {
    cbbYzfs->SetVisible(false);
    lblYzfs->SetBounds(cbbYzfs->Left(), lblYzfs->Top(), cbbYzfs->Width(), lblYzfs->Height());
    lblYzfs->SetCaption(kinds_.front().item);
    lblYzfs->SetVisible(true);
  }
}

// The pointer goes into kinds_, so it is valid until FormShow fills that vector again.
const TSecurityKind* TFrmSecurity::SelectedKind() const {
  const int index = cbbYzfs->ItemIndex();
  return index >= 0 && index < static_cast<int>(kinds_.size()) ? &kinds_[index] : nullptr;
}

bool TFrmSecurity::NeedsPassword(const TSecurityKind& kind) const { return kind.bit != kYzfsCA || caPassword_; }

void TFrmSecurity::cbbYzfsChange(vcl::TObject*) {
  const TSecurityKind* kind = SelectedKind();
  // Read before SetVisible below: the height may change only when the panel really appears or
  // disappears. Otherwise switching between two password kinds would make the form grow each time.
  const bool wasShown = pnlPassWord->Visible();
  const bool show = kind != nullptr && NeedsPassword(*kind);
  if (kind != nullptr) lblMm->SetCaption(kind->label);
  pnlPassWord->SetVisible(show);
  if (show != wasShown) SetHeight(Height() + (show ? pnlPassWord->Height() : -pnlPassWord->Height()));
  if (show && edtPassword->CanFocus()) edtPassword->SetFocus();
}

void TFrmSecurity::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TFrmSecurity::btnOkClick(vcl::TObject*) {
  TDisabledWhile disabled(*btnOk);
  const TSecurityKind* kind = SelectedKind();
  if (kind == nullptr) return;  // the area allows no known kind: nothing passes
  std::string password;
  if (NeedsPassword(*kind)) {
    // Blanks at both ends are dropped, so "  pw1  " is checked as "pw1" and a text of blanks
    // counts as empty.
    password = rtl::Trim(edtPassword->Text());
    if (password.empty()) {
      common::Warn(kind->emptyMessage);
      return;
    }
  }
  if (!RunCheck(*kind, password)) return;
  // Saved after the check, so a failed or cancelled try does not change what is preselected next
  // time.
  common::GetIBaseFuncs()->WriteSetting(AppSettingsFile(), kVerificationKindSection, common::GetIKjywrInfo()->GetDjxh(),
                                        std::to_string(kind->bit));
  SetModalResult(vcl::mrOk);
}

bool TFrmSecurity::RunCheck(const TSecurityKind& kind, const std::string& password) {
  std::string error;
  auto company = common::GetIKjywrInfo();
  switch (kind.bit) {
    case kYzfsPassword:
      if (CheckOwnPassword(common::GetIUserRightsService()->IsAdmin(), password, error)) return true;
      common::Warn("密码验证失败：" + error);
      return false;
    case kYzfsHall:
      if (CheckHallPassword(password, error)) return true;
      common::Warn("网厅密码验证失败：" + error);
      return false;
    case kYzfsCA:
      // The password is empty here when the area asks for no CA password, because btnOkClick then
      // reads none.
      if (common::VerifyByRegionalCA(AppFolder(), CurrentAreaCode(), company->GetKjywrbm(), company->GetDjxh(), password, error)) {
        return true;
      }
      common::Warn(error);
      return false;
    case kYzfsIA:
      if (common::VerifyByCryptCtl(password, company->GetKjywrbm(), error)) return true;
      common::Warn(error);
      return false;
    // A kind added to the table needs a case above; without one it is refused with no message.
    default:
      return false;
  }
}

void TFrmSecurity::edtPasswordEnter(vcl::TObject*) {
  ClearClipboard();
  // The frame is painted on the panel, not on the edit, so the panel must be repainted for the
  // focus colour to change.
  pnlPassWord->Invalidate();
}

void TFrmSecurity::edtPasswordExit(vcl::TObject*) { pnlPassWord->Invalidate(); }

// A click into an edit that already has the focus raises no enter event, so the clipboard is
// cleared here as well.
void TFrmSecurity::edtPasswordMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
  ClearClipboard();
}

// A rounded frame around the edit, in the focus colour while the edit has the focus.
void TFrmSecurity::pnlPassWordPaint(vcl::TObject*) {
  vcl::SmoothPainter painter(*pnlPassWord->Canvas());
  const vcl::TRect frame{edtPassword->Left() - 4, edtPassword->Top() - 4, edtPassword->Left() + edtPassword->Width() + 4,
                         edtPassword->Top() + edtPassword->Height() + 4};
  DrawRoundRectOutline(painter, edtPassword->Focused() ? kFocusedFrame : kFrame, frame, 3, 3);
}

void TFrmSecurity::imgPwdVisilbeMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
  controls::UseNormalFontEx(*edtPassword);
  ShowEyePicture(1);
}

void TFrmSecurity::imgPwdVisilbeMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
  controls::UsePasswordFontEx(*edtPassword);
  // Does nothing once the list is filled; otherwise it is another try at finding the pictures.
  LoadEyePictures();
  ShowEyePicture(0);
}

void TFrmSecurity::LoadEyePictures() {
  if (il1 == nullptr || il1->Count() > 0) return;
  // Both paths are checked before the first picture is added. A list holding one picture would
  // count as filled, and index 1 would stay missing.
  std::vector<std::string> files;
  for (const char* picture : kEyePictures) {
    files.push_back(win::ResolvePathFrom(picture, AppFolder()));
    if (!std::filesystem::is_regular_file(files.back())) return;  // no pictures rather than one
  }
  for (const std::string& file : files) il1->AddFromFile(file);
}

void TFrmSecurity::ShowEyePicture(int index) {
  vcl::TBitmap eye;
  if (il1 != nullptr && il1->GetBitmap(index, eye)) imgPwdVisilbe->Picture().Assign(eye);
}

bool ShowSecurityDialog() {
  std::unique_ptr<TFrmSecurity, vcl::Freer> dialog(vcl::Create<TFrmSecurity>(nullptr));
  return dialog->ShowModal() == vcl::mrOk;
}

namespace {
// The payment flows open it through the kit, filed when the plug-in loads.
[[maybe_unused]] const bool securityCheckFiled = (Dialogs().securityCheck = ShowSecurityDialog, true);
}  // namespace

}  // namespace velquor
