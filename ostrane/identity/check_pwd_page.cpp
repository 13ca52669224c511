/*
 * Proves the user's identity by a password or device, an SMS code or a user account, then carries
 * the outcome to the next page. Prepare decides which tabs and verification kinds are offered.
 * Next runs Validate, asks about the association, calls RunCheck, stores and refreshes the
 * company, and ends in MoveFlowOn. The active tab decides which check runs and what TypedPassword
 * returns, while temporaryPassword_ and associationConfirmed_ carry results from the checks to the
 * choice of the next page.
 */
#include "ostrane/identity/check_pwd_page.h"

#include "common/ca_verify.h"
#include "common/crypt_ctl_check.h"
#include "common/host_window.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/intf/user_rights_intf.h"
#include "common/password_digest.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/yzfs.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/placeholder_util.h"
#include "forms/frmCheckPwd_bind.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/fit_text.h"
#include "ostrane/core/platform_codes.h"
#include "ostrane/core/add_company_helper.h"
#include "ostrane/core/login_company_name.h"
#include "ostrane/core/register_pages.h"
#include "ostrane/core/staff_collection.h"
#include "ostrane/identity/clock_check.h"
#include "controls/edit_frame.h"
#include "ostrane/core/register_pages.h"
#include "common/user_rights_error.h"
#include "common/wait_hint.h"
#include "controls/clear_clipboard.h"
#include "ostrane/core/differ_accessor.h"
#include "dialogs/login_hint.h"
#include "ostrane/core/prompt_edit.h"
#include "rtl/clock.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/page_control.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/controls/shape.h"
#include "vcl/kernel/timer.h"
#include "win/messages.h"
#include "win/path.h"

namespace ostrane {

namespace {

// The prompts stand in the boxes as real text. Entering, leaving and reading a box must use the
// same constant, or the prompt would be taken for input.
constexpr char kVerifyPasswordPrompt[] = "请输入密码验证身份";
constexpr char kUsernamePrompt[] = "请输入用户名";
constexpr char kUserpwdPrompt[] = "请输入密码";
constexpr char kKindSection[] = "yzfs";
constexpr vcl::TColor kHintColor = 551935;
constexpr vcl::TColor kActiveTab = 16024898;
constexpr int kFrameRadius = 5;
// The eye pictures by the image list's index: 0 the password shown, 1 hidden.
constexpr const char* kEyePictures[] = {"Images\\pwd_shown.png", "Images\\pwd_hidden.png"};

std::string SystemParameter(const std::string& name, const std::string& defaultValue) {
  std::string value;
  common::GetISyspzxxIntf()->GetXtcs(name, defaultValue, value);
  return value;
}

}  // namespace

TfrmCheckPwd::TfrmCheckPwd(vcl::TComponent* owner) : TFlowPage(owner) {
  forms::BindfrmCheckPwd(*this);
}

const vcl::TComponentClass& TfrmCheckPwd::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCheckPwd>("TfrmCheckPwd", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmCheckPwd::Prepare() {
  djxh_ = FlowValue("djxh");
  nsrsbh_ = FlowValue("nsrsbh");
  item_ = FlowValue("item");
  flowType_ = FlowValue(kFlowTypeKey);
  // An empty type becomes a registration here, so later comparisons need no case for it.
  if (flowType_.empty()) flowType_ = "register";
  const bool registering = rtl::SameText(flowType_, "register");
  caPasswordInput_ = rtl::SameText(RegionalOption("CAsfxsmmsrk"), "Y");
  // Staff data and the number a code went to belong to one company and must not carry over to the
  // next.
  staff_.Reset();
  staffMobiles_.clear();
  codeMobile_.clear();
  tabLoginStyle->SetActivePage(sheetPwdLogin);
  const bool mobileHere = IsMobileLoginEnabled() && !registering;
  // The gateway is asked only where mobile login is possible at all. If its switch is on, the SMS
  // tab appears; if not, offerMobileLogin_ makes FormShow offer a link instead. The two never
  // appear together.
  const bool smsTab = mobileHere && common::GetIKjywrService()->GetBsryxxLoginSwitch(djxh_);
  offerMobileLogin_ = mobileHere && !smsTab;
  const bool userTab = common::GetIUserRightsService()->IsRoleUserEnabled() && !registering;
  // With the password tab alone there is nothing to choose, so the whole row goes.
  pnlTabSelect->SetVisible(smsTab || userTab);
  btnSoft2->SetVisible(smsTab);
  btnSoft3->SetVisible(userTab);
  LayOutTabs();
  pnlTabSelect->SetTag(0);  // the staff list not loaded
  ShowCompany();
  info_.Caption = "安全认证";
  info_.PrevEnabled = registering;
  // The back button also stays hidden when the flow carries an auto_sel_djxh value.
  info_.PrevVisible = registering && FlowValue("auto_sel_djxh").empty();
  info_.NextCaption = "确定";
  info_.Height = 550;
  lblModifyPassword->SetVisible(rtl::SameText(flowType_, "login") && RegionalOption("ShowModifySBMM") == "Y");
  controls::GuardAgainstPaste(*edtPassword);
  controls::GuardAgainstPaste(*edtUserpwd);
  FillKinds();
  // Run by hand after FillKinds, because the label, the password row and the hint all follow the
  // selected kind.
  cbbYzfsChange(cbbYzfs);
  ShowEye(*imgPwdVisilbe, 1);
  ShowEye(*imgPwdVisilbe1, 1);
}

// Closes the gap a hidden tab would leave, so it must run after the visibility is set. With widths
// of 60 and btnSoft2 hidden, btnSoft1 starts at 41 and btnSoft3 at 126 (41 + 60 + 25).
void TfrmCheckPwd::LayOutTabs() {
  int left = 41;
  for (vcl::TLabel* tab : {btnSoft1, btnSoft2, btnSoft3}) {
    if (!tab->Visible()) continue;
    tab->SetLeft(left);
    left += tab->Width() + 25;
  }
}

void TfrmCheckPwd::ShowCompany() {
  for (vcl::TLabel* label : {lblNsrsbh, lblNsrsbh2, lblNsrsbh3}) label->SetCaption(nsrsbh_);
  const std::string& name = LoginCompanyName();
  for (vcl::TLabel* label : {lblNsrmc, lblNsrmc2, lblNsrmc3}) {
    vcl::TBitmap measure;
    // Measured in the label's own font; another font would put the break in the wrong place.
    measure.Canvas().Font().Assign(label->Font());
    const vcl::TCanvas& canvas = measure.Canvas();
    std::string caption = name;
    // Only a name wider than two label widths is cut by hand.
    if (canvas.TextWidth(name) > 2 * label->Width()) {
      // Line 1 as much as fits, line 2 shortened with "..." always behind it.
      const std::string first = FitTextWithEllipsis(canvas, name, label->Width(), false);
      // Drops the dots so that line1 is a plain beginning of the name and its size is the offset
      // where the second line starts. If "ABCDEFGH" comes back as "ABCDE...", line1 is "ABCDE" and
      // the second line is made from "FGH".
      const std::string line1 = first.size() >= 3 && first.ends_with("...") ? first.substr(0, first.size() - 3) : first;
      caption = line1 + FitTextWithEllipsis(canvas, name.substr(line1.size()), label->Width() - 31, true);
    }
    label->SetCaption(caption);
    // The hint carries the full name, whether or not the caption was cut.
    label->SetHint(name);
    label->SetShowHint(true);
  }
}

// Items, values and kinds_ are filled in the same order, because SelectedKind uses the combo box
// index directly in kinds_.
void TfrmCheckPwd::FillKinds() {
  kinds_ = VerificationKinds(RegionalOption("yzfs"));
  cbbYzfs->Items().Clear();
  rtl::StringList values;
  for (const TVerificationKind& kind : kinds_) {
    cbbYzfs->Items().Add(kind.item);
    values.Add(std::to_string(kind.value));
  }
  cbbYzfs->SetRelateItems(values);
  std::string last;
  GetIBaseFuncs()->ReadSetting(SettingsFile(), kKindSection, djxh_, "", last);
  // The kind last used for this company is selected again. If it was never saved or is no longer
  // offered, IndexOf gives a negative index and the first kind is taken.
  const int index = values.IndexOf(last);
  cbbYzfs->SetItemIndex(index >= 0 ? index : 0);
  // The choice is hidden only when the password is the single kind; a single kind of another sort
  // stays visible.
  pnlYzfs->SetVisible(!(kinds_.size() == 1 && kinds_.front().value == common::kYzfsPassword));
}

// Returns 0 when nothing is selected, instead of reading outside kinds_.
int TfrmCheckPwd::SelectedKind() const {
  const int index = cbbYzfs->ItemIndex();
  return index >= 0 && index < static_cast<int>(kinds_.size()) ? kinds_[index].value : 0;
}

// Only the CA kind can do without a typed password, unless the region's option asks for one.
bool TfrmCheckPwd::PasswordRowShown() const { return SelectedKind() != common::kYzfsCA || caPasswordInput_; }

bool TfrmCheckPwd::UserTabActive() const { return tabLoginStyle->ActivePage() == sheetUserLogin; }

bool TfrmCheckPwd::SmsTabActive() const { return tabLoginStyle->ActivePage() == sheetPhoneLogin; }

void TfrmCheckPwd::cbbYzfsChange(vcl::TObject*) {
  const int kind = SelectedKind();
  for (const TVerificationKind& k : kinds_) {
    if (k.value == kind) lblMm->SetCaption(k.label);
  }
  const bool shown = PasswordRowShown();
  lblMm->SetVisible(shown);
  edtPassword->SetVisible(shown);
  imgPwdVisilbe->SetVisible(shown);
  pnlHint->SetVisible(shown);
  if (kind == common::kYzfsPassword) {
    const std::string app = AppCode();
    if (app == "M7") {
      ShowHint(SystemParameter("DWSBMM_HINT",
                               "初始化申报密码为任一单位编号后6位。若单位编号不足6位，则单位编号末尾补0，如单位编号为“12345”，"
                               "则初始申报密码为“123450”。忘记密码请至税务大厅重置密码。"));
    } else if (app == "M8") {
      ShowHint(SystemParameter("DSSBMM_HINT",
                               "初始化申报密码为纳税人识别号后6位，如您已修改申报密码，请输入新申报密码。忘记密码请至税务大厅重置密码。"));
    }
  } else if (kind == common::kYzfsCA) {
    ShowHint("请插入CA USBKey。");
  } else if (kind == common::kYzfsHall) {
    ShowHint("请输入网上办税服务厅登录密码。");
  } else if (kind == common::kYzfsIA) {
    ShowHint("请插入IA USBKey。");
  }
}

// Replaces the hint as a whole: AddLinkText puts new labels on the panel, so the old ones are
// deleted first. A deleted control leaves its parent, which is why the loop can keep taking index
// 0.
void TfrmCheckPwd::ShowHint(const std::string& text) {
  while (pnlHint->ControlCount() > 0) delete pnlHint->Controls(0);
  dialogs::AddLinkText(text, *pnlHint, kHintColor, 10,
              [this](vcl::TObject* sender) { dialogs::OpenLinkLabel(sender, Handle()); }, *this);
}

void TfrmCheckPwd::FormShow(vcl::TObject*) {
  // The box can be hidden for the CA kind, and a hidden control cannot take the focus.
  if (edtPassword->CanFocus()) edtPassword->SetFocus();
  // Offered while the page is shown and withdrawn in FormClose; both tests use the same flag, so
  // the calls stay paired.
  if (offerMobileLogin_) OfferSmsLink(true);
}

void TfrmCheckPwd::FormClose(vcl::TObject*, vcl::TCloseAction&) {
  if (offerMobileLogin_) OfferSmsLink(false);
}

void TfrmCheckPwd::switchSoft(vcl::TObject* sender) {
  auto* clicked = dynamic_cast<vcl::TLabel*>(sender);
  // The SMS tab has its own way in, OpenSmsTab; the other tabs are simply switched. A sender that
  // is no label is ignored.
  if (clicked == btnSoft2) return OpenSmsTab();
  if (clicked != nullptr) ShowTab(*clicked);
}

void TfrmCheckPwd::ShowTab(vcl::TLabel& clicked) {
  for (vcl::TLabel* tab : {btnSoft1, btnSoft2, btnSoft3}) tab->Font().SetColor(tab == &clicked ? kActiveTab : vcl::clBlack);
  shpBottomLine->SetBounds(clicked.Left(), shpBottomLine->Top(), clicked.Width(), shpBottomLine->Height());
  // Any label other than btnSoft3 and btnSoft2 leads to the password sheet.
  tabLoginStyle->SetActivePage(&clicked == btnSoft3 ? sheetUserLogin : &clicked == btnSoft2 ? sheetPhoneLogin : sheetPwdLogin);
}

void TfrmCheckPwd::DoPrev() { MoveTo(kAddCompanyPage); }

void TfrmCheckPwd::lblModifyPasswordClick(vcl::TObject*) { MoveTo(kCheckCaptchaPage); }

// The one place that reads a password, used by Validate, RunCheck, CheckUser and MoveFlowOn, so
// the value that was checked is also the one passed on.
std::string TfrmCheckPwd::TypedPassword() const {
  if (SmsTabActive()) return "";
  if (UserTabActive()) return PromptEditText(*edtUserpwd, kUserpwdPrompt);
  // A hidden CA row passes nothing, never the prompt.
  return PasswordRowShown() ? PromptEditText(*edtPassword, kVerifyPasswordPrompt) : std::string();
}

bool TfrmCheckPwd::Validate() {
  auto refuse = [](const std::string& text, vcl::TQuilonEditEx& edit) {
    common::Inform(text);
    if (edit.CanFocus()) edit.SetFocus();
    return false;
  };
  if (UserTabActive()) {
    if (PromptEditText(*edtUsername, kUsernamePrompt).empty()) return refuse("请输入用户名", *edtUsername);
    if (TypedPassword().empty()) return refuse("请输入密码", *edtUserpwd);
    return true;
  }
  if (SmsTabActive()) return true;  // the code is checked with the gateway's reply in hand
  if (PasswordRowShown() && TypedPassword().empty()) return refuse("请输入申报密码。", *edtPassword);
  return true;
}

void TfrmCheckPwd::Next() {
  // Cleared on each try, since only some checks set it and an earlier try may have left it true.
  temporaryPassword_ = false;
  if (!Validate()) return;
  auto service = common::GetIKjywrService();
  std::string error;
  // Asked before the login, so a failed query stops the step early. The answer waits in
  // associationConfirmed_ until MoveFlowOn.
  if (!service->IsConfirmGlgx(djxh_, nsrsbh_, "glqr", associationConfirmed_, error)) return common::Inform(error);
  bool passed = false;
  {
    // The block ends the wait hint before an error dialog can open.
    common::TWaitHint wait("请稍候");
    passed = RunCheck(SelectedKind(), error);
  }
  if (!passed) {
    if (tabLoginStyle->ActivePage() == sheetPwdLogin) {
      // Only the password tab adds the configured advice to the error; M7 has its own text, and
      // the other app codes share the second one.
      error += " " + SystemParameter(AppCode() == "M7" ? "DWSBMM_ERROR_HINT" : "DSSBMM_ERROR_HINT", "");
    }
    return dialogs::ShowLoginHint(error);
  }
  // Stored only after the check has passed, and only in a registration; a login works on a company
  // that is already there.
  if (rtl::SameText(flowType_, "register") && !TAddCompanyHelper::SaveCompany(item_)) return common::Inform("添加企业失败");
  {
    common::TWaitHint wait("单位信息更新中");
    // A failed refresh is reported but does not stop the flow, because the identity is already
    // proven.
    if (!service->syncCompanyInfo(djxh_, nsrsbh_, error)) common::Inform("参保关联登记信息查询失败：" + error);
  }
  MoveFlowOn();
}

bool TfrmCheckPwd::RunCheck(int kind, std::string& error) {
  // The active tab comes first; kind matters only on the password tab.
  const bool passed = SmsTabActive()    ? CheckSmsCode(error)
                      : UserTabActive() ? CheckUser(error)
                                        : CheckPasswordTab(kind, TypedPassword(), error);
  // Saved whether or not the check passed, so FillKinds offers the user's last choice again after
  // a failure too.
  GetIBaseFuncs()->WriteSetting(SettingsFile(), kKindSection, djxh_, std::to_string(kind));
  if (!passed) return false;
  auto service = common::GetIKjywrService();
  double gatewayDate = 0;
  // A failed time query is passed on as 0, whatever the call left in the variable.
  if (!service->getServertime(gatewayDate)) gatewayDate = 0;
  // A passed login can still be refused here: the gateway's times are compared with the local
  // clock, and any text returned counts as a failure and becomes the error shown.
  error = ClockMismatch(
      gatewayDate, [&](double& received, double& processed) { return service->getJsXjServertime(received, processed); },
      rtl::Now());
  return error.empty();
}

// Each kind has its own route. Of these only the declaration password can report a temporary one,
// so for the others the flag keeps the false that Next gave it.
bool TfrmCheckPwd::CheckPasswordTab(int kind, const std::string& password, std::string& error) {
  auto service = common::GetIKjywrService();
  switch (kind) {
    case common::kYzfsPassword:
      return service->loginSBPwd(djxh_, nsrsbh_, password, temporaryPassword_, error);
    case common::kYzfsCA:
      // The order matters: loginCA runs only after the regional CA check has succeeded.
      return common::VerifyByRegionalCA(common::GetSubAppFolder(), AreaCode(), nsrsbh_, djxh_, password, error) &&
             service->loginCA(djxh_, nsrsbh_, error);
    case common::kYzfsHall:
      return service->loginByWtmm_JS(djxh_, password, error);
    case common::kYzfsIA:
      if (!common::VerifyByCryptCtl(password, nsrsbh_, error)) return false;
      common::GetIUserRightsService()->SetAdmin(true);  // a company-level login
      return true;
    default:
      return false;
  }
}

bool TfrmCheckPwd::CheckUser(std::string& error) {
  // No digest means the password holds a character that is not accepted, so the user login is not
  // tried.
  const std::optional<std::string> digest = common::PasswordDigest(TypedPassword());
  if (!digest) {
    error = common::kPasswordCharacterRefused;
    return false;
  }
  auto rights = common::GetIUserRightsService();
  rtl::ComPtr<common::IuserRightsItem> user;
  rights->NewUserItem(user);
  user->SetUsername(PromptEditText(*edtUsername, kUsernamePrompt));
  user->SetPassword(*digest);
  // Sets temporaryPassword_ as well, so a user account can also be sent to the password change
  // page.
  if (rights->synUserLogin(djxh_, user.Get(), nullptr, temporaryPassword_)) return true;
  error = common::UserRightsError();
  return false;
}

// The flow's data is written before any move, because the next page reads it from there. The order
// of the exits sets the priority: a temporary password must be changed first, then the association
// confirmed, and only then can the flow finish.
void TfrmCheckPwd::MoveFlowOn() {
  auto data = container_->GetDataVO();
  // An SMS login has no password, so this leaves the key untouched instead of writing an empty
  // value.
  if (!SmsTabActive()) data->SetString(kSbmmKey, TypedPassword());
  data->SetString("lsmm", temporaryPassword_ ? "1" : "0");
  data->SetString("glqr", associationConfirmed_ ? "1" : "0");
  if (temporaryPassword_) return MoveTo(kModifyPwdPage);
  if (!associationConfirmed_ && AreaCode() != "4403") return MoveTo(kGlqrPage);
  data->SetString(kModalResultKey, "1");
  // An SMS login finishes at once. The other logins first try the staff collection page, and
  // Finish runs only when that page was not opened.
  if (SmsTabActive() || !GotoStaffCollectionPage(*container_)) container_->Finish();
  Close();
}

void TfrmCheckPwd::edtPasswordEnter(vcl::TObject*) {
  EnterPromptEdit(*edtPassword, kVerifyPasswordPrompt);
  // The frame around the box is painted by the panel and depends on the focus, so it must be
  // redrawn on entering and leaving.
  pnl2->Invalidate();
}

void TfrmCheckPwd::edtPasswordExit(vcl::TObject*) {
  LeavePromptEdit(*edtPassword, kVerifyPasswordPrompt);
  pnl2->Invalidate();
}

void TfrmCheckPwd::edtPasswordKeyDown(vcl::TObject*, uint16_t& key, vcl::TShiftState) {
  if (key == win::VK_RETURN) DoNext();
}

void TfrmCheckPwd::edtUsernameEnter(vcl::TObject*) {
  EnterPromptEdit(*edtUsername, kUsernamePrompt);
  pnl3->Invalidate();
}

void TfrmCheckPwd::edtUsernameExit(vcl::TObject*) {
  LeavePromptEdit(*edtUsername, kUsernamePrompt);
  pnl3->Invalidate();
}

void TfrmCheckPwd::edtUserpwdEnter(vcl::TObject*) {
  EnterPromptEdit(*edtUserpwd, kUserpwdPrompt);
  controls::UsePasswordFontEx(*edtUserpwd);
  pnl3->Invalidate();
}

void TfrmCheckPwd::edtUserpwdExit(vcl::TObject*) {
  LeavePromptEdit(*edtUserpwd, kUserpwdPrompt);
  // Comes after LeavePromptEdit, which may have put the prompt back; the prompt needs the normal
  // font to be readable, while a typed password stays masked.
  if (rtl::Trim(edtUserpwd->Text()) == kUserpwdPrompt) controls::UseNormalFontEx(*edtUserpwd);
  pnl3->Invalidate();
}

void TfrmCheckPwd::pnl2Paint(vcl::TObject*) {
  // For the CA kind the box can be hidden, and then no empty frame is drawn.
  if (edtPassword->Visible()) controls::PaintEditFrame(*pnl2->Canvas(), *edtPassword, edtPassword->Focused(), kFrameRadius);
}

void TfrmCheckPwd::pnl3Paint(vcl::TObject*) {
  controls::PaintEditFrame(*pnl3->Canvas(), *edtUsername, edtUsername->Focused(), kFrameRadius);
  controls::PaintEditFrame(*pnl3->Canvas(), *edtUserpwd, edtUserpwd->Focused(), kFrameRadius);
}

// Serves both eye pictures, with the sender telling which box is meant. The password is readable
// only while the button is held, and MouseUp masks it again.
void TfrmCheckPwd::imgPwdVisilbeMouseDown(vcl::TObject* sender, vcl::TMouseButton, vcl::TShiftState, int, int) {
  auto* eye = static_cast<vcl::TImage*>(sender);
  controls::UseNormalFontEx(eye == imgPwdVisilbe1 ? *edtUserpwd : *edtPassword);
  ShowEye(*eye, 0);
}

void TfrmCheckPwd::imgPwdVisilbeMouseUp(vcl::TObject* sender, vcl::TMouseButton, vcl::TShiftState, int, int) {
  auto* eye = static_cast<vcl::TImage*>(sender);
  controls::UsePasswordFontEx(eye == imgPwdVisilbe1 ? *edtUserpwd : *edtPassword);
  ShowEye(*eye, 1);
}

void TfrmCheckPwd::ShowEye(vcl::TImage& eye, int index) {
  const std::string file = win::ResolvePathFrom(kEyePictures[index], common::GetSubAppFolder());
  // A missing picture file leaves the current picture in place instead of raising an error.
  if (win::FileExists(file)) eye.Picture().LoadFromFile(file);
}

}  // namespace ostrane
