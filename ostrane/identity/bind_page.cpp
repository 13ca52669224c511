/*
 * Binds a person to a company in two service calls: loginSBPwd proves the company by its unit
 * password, then syncBind sends the document type and number. Prepare takes the company's ids from
 * the flow, FormShow resets the inputs, and Next reads them with their prompts taken as empty. A
 * failed step shows its message and leaves the page open, while success and cancelling both lead
 * to the real-name page.
 */
#include "ostrane/identity/bind_page.h"

#include "common/intf/kjywr_service_intf.h"
#include "common/user_messages.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmBind_bind.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/identity/company_login_end.h"
#include "ostrane/identity/password_eye.h"
#include "ostrane/core/login_page_classes.h"
#include "ostrane/core/prompt_edit.h"
#include "common/stored_companies.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"

namespace ostrane {

namespace {

struct DocumentType {
  const char* code;
  const char* name;
};

// The order is that of the combo box, and the first entry is the one preselected by
// FillDocumentTypes.
constexpr DocumentType kDocumentTypes[] = {
    {"201", "居民身份证"},
    {"202", "军官证"},
    {"203", "武警警官证"},
    {"204", "士兵证"},
    {"208", "外国护照"},
    {"210", "港澳居民来往内地通行证"},
    {"213", "台湾居民来往大陆通行证"},
    {"216", "外交官证"},
    {"219", "香港永久性居民身份证"},
    {"220", "台湾身份证"},
    {"221", "澳门特别行政区永久性居民身份证"},
    {"227", "中国护照"},
    {"233", "外国人永久居留身份证（外国人永久居留证）"},
    {"237", "中华人民共和国港澳居民居住证"},
    {"238", "中华人民共和国台湾居民居住证"},
};

constexpr char kHintM7[] =
    "初始单位密码为任一单位编号后6位。若单位编号不足6位，则单位编号末尾补0，如单位编号为\"12345\"，"
    "则初始单位密码为\"123450\"。";
constexpr char kHintOther[] =
    "初始单位密码为纳税人识别号后6位，如您已修改单位密码，请输入新单位密码。忘记密码请至税务大厅重置密码。";

}  // namespace

TfrmBind::TfrmBind(vcl::TComponent* owner) : TFlowPage(owner) {
  forms::BindfrmBind(*this);
  info_.Width = 507;
  info_.Height = 527;
  info_.TitleVisible = false;
  info_.ButtonBarVisible = false;
}

// Defined here because the header only declares TPasswordEye, and the unique_ptr needs the
// complete type to delete it.
TfrmBind::~TfrmBind() = default;

const vcl::TComponentClass& TfrmBind::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmBind>("TfrmBind", &vcl::TForm::StaticClass());
  return cls;
}

// Creates the eye on first use and keeps it, so one object follows the password edit through all
// events.
TPasswordEye& TfrmBind::Eye() {
  if (!eye_) eye_ = std::make_unique<TPasswordEye>(*imgBindMMEye, *edtBindMM, kUnitPasswordPrompt);
  return *eye_;
}

void TfrmBind::Prepare() {
  djxh_ = FlowValue("djxh");
  nsrsbh_ = FlowValue("nsrsbh");
}

void TfrmBind::FillDocumentTypes() {
  rtl::StringList names, codes;
  // Names and codes are added in step, so one index serves both lists: index 1 shows "军官证" and
  // stands for "202".
  for (const DocumentType& type : kDocumentTypes) {
    names.Add(type.name);
    codes.Add(type.code);
  }
  cbbZjlx->Items().Assign(names);
  cbbZjlx->SetRelateItems(codes);
  cbbZjlx->SetItemIndex(0);
}

void TfrmBind::FormShow(vcl::TObject*) {
  FillDocumentTypes();
  std::string appCode;
  GetIPlatformManager()->GetAppCode(appCode);
  lblHint->SetCaption(rtl::SameText(appCode, "M7") ? kHintM7 : kHintOther);
  for (vcl::TQuilonEditEx* edit : {edtBindMM, edtBindXM, edtBindZJHM}) {
    edit->SetText("");
    // Called by hand, as no focus change happens here: leaving an emptied edit brings its prompt
    // back.
    EditExit(edit);
  }
  Eye().Close();
  edtBindNsrsbh->SetText(nsrsbh_);
}

namespace {

// An edit other than the first two gets the document-number prompt, so a further edit wired to
// these handlers needs its own branch here.
const char* PromptOf(const TfrmBind& page, const vcl::TObject* edit) {
  if (edit == page.edtBindMM) return kUnitPasswordPrompt;
  if (edit == page.edtBindXM) return kNamePrompt;
  return kDocumentNumberPrompt;
}

}  // namespace

void TfrmBind::EditEnter(vcl::TObject* sender) {
  // The cast is unchecked, so this handler and EditExit may be wired to TQuilonEditEx controls
  // only.
  EnterPromptEdit(*static_cast<vcl::TQuilonEditEx*>(sender), PromptOf(*this, sender));
  // Comes after the prompt switch, because the font depends on whether the edit now holds the
  // prompt or a password.
  if (sender == edtBindMM) Eye().ApplyFont();
}

void TfrmBind::EditExit(vcl::TObject* sender) {
  LeavePromptEdit(*static_cast<vcl::TQuilonEditEx*>(sender), PromptOf(*this, sender));
  if (sender == edtBindMM) Eye().ApplyFont();
}

void TfrmBind::imgBindMMEyeClick(vcl::TObject*) { Eye().Toggle(); }

void TfrmBind::btnBindClick(vcl::TObject*) { DoNext(); }

void TfrmBind::btnCancelClick(vcl::TObject*) {
  if (container_ != nullptr) MoveTo(kRealnameLoginPage);
}

void TfrmBind::Next() {
  if (container_ == nullptr) return;  // the login container hands its pages no flow
  const std::string password = PromptEditText(*edtBindMM, kUnitPasswordPrompt);
  // The checks stop at the first missing entry, so one message appears at a time and no service
  // call is made with an incomplete form.
  if (password.empty()) return common::Inform(kUnitPasswordPrompt);
  // Required of the person binding, though the binding request does not carry it.
  if (PromptEditText(*edtBindXM, kNamePrompt).empty()) return common::Inform(kNamePrompt);
  const std::string documentNumber = PromptEditText(*edtBindZJHM, kDocumentNumberPrompt);
  if (documentNumber.empty()) return common::Inform(kDocumentNumberPrompt);
  auto service = GetIKjywrService();
  bool temporaryPassword = false;
  std::string error;
  // Must precede syncBind: a refused password returns here with nothing bound.
  if (!service->loginSBPwd(djxh_, nsrsbh_, password, temporaryPassword, error)) return common::Inform(error);
  const int index = cbbZjlx->ItemIndex();
  // With no selection the index is -1 and the type goes out as ""; index 3 gives "204".
  const std::string documentType = index >= 0 && index < cbbZjlx->RelateItems().Count() ? cbbZjlx->RelateItems()[index] : "";
  rtl::ComPtr<host::IProgressView> progress;
  GetIUIService()->GetProgress(progress);
  // Unlike loginSBPwd, syncBind has no error parameter, so its message is fetched through
  // LastKjywrError.
  if (!service->syncBind(djxh_, nsrsbh_, documentType, documentNumber, progress.Get())) return common::Inform(LastKjywrError());
  common::Inform("绑定成功。");
  MoveTo(kRealnameLoginPage);
}

}  // namespace ostrane
