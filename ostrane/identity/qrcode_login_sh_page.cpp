/*
 * Runs the two-tab QR login on the page's own thread while a worker per method does the waiting.
 * Choosing a tab pauses the other method's login and starts the chosen one, whose worker then
 * posts messages to this window. WndProc sorts them: requests are answered from the QR-code source
 * through SupplyCode and SupplyState, and notifications go to React. React either completes the
 * login or shows the expired picture, and a click on that picture starts a new round. Each picture
 * holds the live code as state 1 and the expired look as state 2.
 */
#include "ostrane/identity/qrcode_login_sh_page.h"

#include "common/log.h"
#include "common/user_messages.h"
#include "controls/png_image_state.h"
#include "forms/frmQRCodeLogin_SH_bind.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/identity/identity_pictures.h"
#include "dialogs/login_hint.h"
#include "ostrane/core/login_page_classes.h"
#include "rtl/clock.h"
#include "rtl/memory_stream.h"
#include "vcl/graphics/graphic_error.h"
#include "vcl/graphics/picture_limits.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"

namespace ostrane {

namespace {

constexpr vcl::TColor kChosenTab = 16024898;
constexpr char kNoCodeText[] = "获取二维码失败，请点击刷新进行重试。";
constexpr char kAppDownloadAddress[] = "https://etax.shanghai.chinatax.gov.cn/";
// The gateway's QR code is a small picture; a reply claiming more is refused before it is decoded.
constexpr vcl::PictureCap kQrCodePictureCap{int64_t{1} << 20};  // 1024 x 1024

void DressTab(vcl::TPanel& tab, bool chosen) {
  tab.SetColor(chosen ? kChosenTab : vcl::clBtnFace);
  tab.Font().SetColor(chosen ? vcl::clWhite : vcl::clWindowText);
}

// The picture's state-1 image from PNG bytes; false when they are no PNG.
bool LoadCodePicture(controls::TPNGImageState& picture, const std::string& png) {
  try {
    rtl::MemoryStream stream(png);
    picture.PngState1().LoadFromStream(stream, kQrCodePictureCap);
    return true;
  } catch (const vcl::EInvalidGraphic& e) {
    common::LogError(std::string("[TfrmQRCodeLogin_SH]二维码图片不是PNG：") + e.what());
    // Empties state 1 so that a rejected picture leaves no remains of itself or of an earlier
    // code.
    picture.PngState1().Clear();
    return false;
  }
}

}  // namespace

TfrmQRCodeLogin_SH::TfrmQRCodeLogin_SH(vcl::TComponent* owner) : TFlowPage(owner) {
  forms::BindfrmQRCodeLogin_SH(*this);
  info_.Width = 507;
  info_.Height = 527;
  info_.TitleVisible = false;
  info_.ButtonBarVisible = false;
}

// The threads stop before the window that hears them goes.
TfrmQRCodeLogin_SH::~TfrmQRCodeLogin_SH() {
  for (auto& login : logins_) login.reset();
}

const vcl::TComponentClass& TfrmQRCodeLogin_SH::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmQRCodeLogin_SH>("TfrmQRCodeLogin_SH", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmQRCodeLogin_SH::FormCreate(vcl::TObject*) {
  // The expired look is drawn once into state 2; later rounds replace only state 1 and switch the
  // index.
  for (int method : {1, 2}) DrawExpiredQr(Picture(method).PngState2());
  vcl::TBitmap tip;
  DrawAccountTip(tip);
  imgAccountTip->Picture().Assign(tip);
}

void TfrmQRCodeLogin_SH::Prepare() { params_ = TIdentityParams::Read(*container_); }

controls::TPNGImageState& TfrmQRCodeLogin_SH::Picture(int method) const {
  return method == 2 ? *imgQRCode_SHSWAPP : *imgQRCode_DZYYZZ;
}

// Creates the login object on first use, bound to this window's handle so that its messages arrive
// in WndProc. The objects are then kept, which is what lets a paused wait be resumed when the user
// returns to a tab. Any method other than 2 counts as 1.
TQRCodeLogin& TfrmQRCodeLogin_SH::Login(int method) {
  std::unique_ptr<TQRCodeLogin>& login = logins_[method == 2 ? 1 : 0];
  if (!login) {
    if (method == 2) {
      login = std::make_unique<TQRCodeLogin_SHSWAPP>(Handle());
    } else {
      login = std::make_unique<TQRCodeLogin_DZYYZZ>(Handle());
    }
  }
  return *login;
}

void TfrmQRCodeLogin_SH::ChooseMethod(int method) {
  DressTab(*plDZYYZZSM, method == 1);
  DressTab(*plSHSWAPPSM, method == 2);
  plDZYYZZ->SetVisible(method == 1);
  plSHSWAPP->SetVisible(method == 2);
  method_ = method;
  // The other method is paused before the chosen one starts. For method 2, Login(1).Abort() runs
  // first and then Login(2).Login(). On the first show this also creates the other login object,
  // just to pause it.
  Login(method == 1 ? 2 : 1).Abort();
  Login(method).Login();
}

void TfrmQRCodeLogin_SH::FormShow(vcl::TObject*) { ChooseMethod(1); }

void TfrmQRCodeLogin_SH::plDZYYZZSMClick(vcl::TObject*) { ChooseMethod(1); }

void TfrmQRCodeLogin_SH::plSHSWAPPSMClick(vcl::TObject*) { ChooseMethod(2); }

void TfrmQRCodeLogin_SH::imgQRCodeClick(vcl::TObject* sender) {
  const int method = sender == imgQRCode_SHSWAPP ? 2 : 1;
  controls::TPNGImageState& picture = Picture(method);
  // Only the expired look reacts to a click; a code still on show is left alone.
  if (picture.StateIndex() != 2) return;
  // The old code is cleared before state 1 is shown again, so it cannot be scanned while the new
  // one is on its way.
  picture.PngState1().Clear();
  picture.SetStateIndex(1);
  Login(method).Login();
}

void TfrmQRCodeLogin_SH::imgAccountTipClick(vcl::TObject*) {
  // Both waits are paused before the page is left, whichever tab was open.
  for (int method : {1, 2}) Login(method).Abort();
  if (container_ != nullptr) MoveTo(kRealnameLoginPage);
}

// The label's caption is itself the address opened, so changing the text changes the target.
void TfrmQRCodeLogin_SH::lblSYSMClick(vcl::TObject*) { dialogs::OpenWebAddress(lblSYSM->Caption(), Handle()); }

void TfrmQRCodeLogin_SH::lblXZClick(vcl::TObject*) { dialogs::OpenWebAddress(kAppDownloadAddress, Handle()); }

void TfrmQRCodeLogin_SH::WndProc(vcl::TMessage& message) {
  // Every LParam but 2 becomes method 1, which keeps the index method - 1 within the two-element
  // codes_: LParam 2 gives index 1, LParam 0 or 7 gives index 0.
  const int method = static_cast<int>(message.LParam) == 2 ? 2 : 1;
  if (message.Msg == kQrRequestMessage) {
    if (message.WParam == 0) {
      SupplyCode(method);
    } else {
      SupplyState(method);
    }
    return;
  }
  if (message.Msg == kQrNotifyMessage) {
    // An exception from the reaction is logged here so that it does not leave the window
    // procedure.
    try {
      React(method, static_cast<int>(message.WParam));
    } catch (const std::exception& e) {
      common::LogError(std::string("[TfrmQRCodeLogin_SH.React]") + e.what());
    }
    return;
  }
  TFlowPage::WndProc(message);
}

// Gets a new code, shows it and reports to the waiting worker. The report is sent on failure too,
// because obtained starts as false and an exception leaves it so; without it the worker would go
// on waiting for its answer.
void TfrmQRCodeLogin_SH::SupplyCode(int method) {
  TQrCode& code = codes_[method - 1];
  std::string error;
  bool obtained = false;
  try {
    // The picture is loaded only after a code was issued. A code whose picture cannot be read
    // counts as not obtained, since the user would have nothing to scan.
    obtained = QrCodeSource().Issue(method, params_.djxh, params_.nsrsbh, code, error) &&
               LoadCodePicture(Picture(method), code.png);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmQRCodeLogin_SH.SupplyCode]") + e.what());
  }
  // A bad picture is logged by LoadCodePicture and leaves error empty, hence the second test.
  if (!obtained && !error.empty()) common::LogError("[TfrmQRCodeLogin_SH.SupplyCode]" + error);
  Picture(method).SetStateIndex(obtained ? 1 : 2);
  Login(method).SupplyCode(obtained);
}

void TfrmQRCodeLogin_SH::SupplyState(int method) {
  // Starts as the source's failure value, so an exception reaches the worker as a failed state
  // instead of no answer.
  int32_t state = -1;
  try {
    state = QrCodeSource().State(codes_[method - 1].id);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmQRCodeLogin_SH.SupplyState]") + e.what());
  }
  Login(method).SupplyState(state);
}

// A scan alone changes nothing on the page, as the user has still to confirm it. The remaining
// codes show the expired picture; kExpired and kError do so without a message box.
void TfrmQRCodeLogin_SH::React(int method, int code) {
  if (code == qr_notify::kConfirmed) return CompleteLogin();
  if (code == qr_notify::kScanned) return;
  // The expired look first, so that the box never stands over a code that no longer counts.
  Picture(method).SetStateIndex(2);
  if (code == qr_notify::kNoCode || code == qr_notify::kFailed) common::Inform(kNoCodeText);
  if (code == qr_notify::kCancelled) common::Inform("用户已取消扫码登录。");
}

void TfrmQRCodeLogin_SH::CompleteLogin() {
  if (container_ == nullptr) return;  // the login container hands its pages no flow
  rtl::Sleep(50);
  bool confirmed = false;
  // False ends the attempt before EndCompanyLogin is called; otherwise the answer in confirmed is
  // passed on to it.
  if (!AskAssociationConfirmed(params_, confirmed)) return;
  if (EndCompanyLogin(*container_, params_, confirmed) == TLoginEnd::ShowConfirmation) MoveTo(kGlqrPage);
}

}  // namespace ostrane
