/*
 * Adapts report previews as they are created and carries out the online payment that the added
 * button starts. A static object installs SetUpPreviewForm as the creation hook; it sets the texts
 * and the zoom list, adds the pay button with its hint and arranges the tool bar. A click runs
 * PayVoucherOnline, which signs the request, opens the payment address and leaves a mark in the
 * host's shared values, the same store the voucher's data come from.
 */
#include "velquor/core/preview_form_setup.h"

#include <exception>

#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "report/preview_form.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "vcl/controls/button.h"
#include "vcl/controls/combo_box.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/label.h"
#include "vcl/controls/menu_item.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/status_bar.h"
#include "velquor/core/area_values.h"
#include "velquor/core/merchant_keys.h"
#include "velquor/core/online_bank_request.h"
#include "win/shell.h"
#include "win/window.h"

namespace velquor {

namespace {

constexpr char kPayButton[] = "btnSdyljk";
constexpr char kHint[] =
    "温馨提醒：如需通过网银支付，请点击“缴费（网银支付）”按钮完成线上缴费；如需到银行柜台缴费，请点击“打印”按钮，"
    "打印银行端缴费凭证携带至银行柜台完成缴费。";

struct ButtonText {
  const char* name;
  const char* text;
};

// The names must match the preview's component names; a name that finds no button is skipped
// without a message.
const ButtonText kButtonTexts[] = {
    {"PrintB", "打印"},     {"OpenB", "打开"},         {"SaveB", "保存"},        {"FindB", "查找"},
    {"PageSettingsB", "纸张设置"}, {"DesignerB", "设计"}, {"FirstB", "第一页"},   {"PriorB", "前一页"},
    {"NextB", "下一页"},    {"LastB", "末页"},         {"CancelB", "关闭"},      {"PdfB", "导出pdf"},
    {"ZoomPlusB", "放大"},  {"ZoomMinusB", "缩小"},
};

const char* const kHiddenControls[] = {"FullScreenBtn", "EmailB", "OutlineB", "ThumbB"};
const char* const kHiddenMenuItems[] = {"ExpandAllMI", "CollapseAllMI", "CopyCmd", "PasteCmd"};

// Gives null when the component is of another type than T, so callers have to check the result
// unless they know the control exists.
template <class T>
T* Find(report::TfrxPreviewForm& preview, const char* name) {
  return dynamic_cast<T*>(preview.FindComponent(name));
}

rtl::ComPtr<host::ISharedValues> VoucherValues() {
  rtl::ComPtr<host::ISharedValues> values;
  common::GetISysParamIntf()->GetSharedValues(values);
  return values;
}

std::string SharedValueText(host::ISharedValues& values, const std::string& name) {
  std::string value;
  values.GetString(name, value);
  return value;
}

void SetTexts(report::TfrxPreviewForm& preview) {
  preview.SetCaption("打印预览");
  for (const ButtonText& button : kButtonTexts) {
    if (auto* control = Find<vcl::TButton>(preview, button.name)) {
      control->SetCaption(button.text);
      control->SetHint(button.text);
    }
  }
  preview.ZoomCB->SetHint("缩放");
  preview.PageE->SetHint("当前页");
  for (const char* name : kHiddenControls) {
    if (auto* control = Find<vcl::TControl>(preview, name)) control->SetVisible(false);
  }
  for (const char* name : kHiddenMenuItems) {
    if (auto* item = Find<vcl::TMenuItem>(preview, name)) item->SetVisible(false);
  }
}

void SetZoomAndPageBoxes(report::TfrxPreviewForm& preview) {
  // Clearing first drops the entries the preview brought along, so the list holds just the ones
  // below.
  preview.ZoomCB->Items().Clear();
  for (const char* entry : {"25%", "50%", "75%", "100%", "150%", "200%", report::kZoomPageWidth, report::kZoomWholePage}) {
    preview.ZoomCB->Items().Add(entry);
  }
  preview.PageE->SetNumbersOnly(true);
  // 96 pixels per inch is Windows at 100% scaling; only a denser screen gets the fixed height.
  if (preview.PixelsPerInch > 96) preview.StatusBar->SetHeight(24);
}

// The red hint above the tool bar, shown together with the pay button.
void AddPayHint(report::TfrxPreviewForm& preview) {
  // The preview owns the panel and the label, so both are freed with it and need no delete.
  auto* panel = new vcl::TPanel(&preview);
  panel->SetName("pnlHint");
  panel->SetParent(&preview);
  panel->SetAlign(vcl::alTop);
  // Top-aligned controls are stacked by their position, so a negative top puts the panel above the
  // others.
  panel->SetTop(-1);
  panel->SetHeight(44);
  panel->SetCaption("");
  auto* label = new vcl::TLabel(&preview);
  label->SetName("lblHint");
  label->SetParent(panel);
  // The hint is wider than the preview's first size: it wraps onto a second line there.
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  // Leaves 8 pixels free on each side: a client width of 800 gives a label 784 wide, and the right
  // anchor keeps the margin when the form is resized.
  label->SetBounds(8, 5, preview.ClientWidth() - 16, 34);
  label->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
  label->SetCaption(kHint);
  label->Font().SetColor(vcl::clRed);
}

bool OffersOnlinePayment() {
  // The area value is tested first; unless it is Y, the shared values are not fetched at all. A
  // flag that is not set counts as no offer.
  return rtl::SameText(AreaDifferValue("sdmsylzf"), "Y") && VoucherValues()->GetBool("yhdjkpzdy", false);
}

void AddPayButton(report::TfrxPreviewForm& preview) {
  const bool offered = OffersOnlinePayment();
  // The button and the hint are created in either case; only their visibility depends on the
  // offer.
  vcl::TButton* pay = preview.AddToolButton(kPayButton, "缴费（网银支付）");
  pay->SetVisible(offered);
  // The preview is captured by reference, so the handler must not run after the form is gone.
  pay->OnClick = [&preview](vcl::TObject*) { PayVoucherOnline(preview); };
  AddPayHint(preview);
  // AddPayHint has just created pnlHint, so the result is used unchecked; a new name there has to
  // be matched here.
  Find<vcl::TControl>(preview, "pnlHint")->SetVisible(offered);
  // Replaces the plain hint that SetTexts gave this button, so it has to come after that step.
  if (offered) Find<vcl::TButton>(preview, "PrintB")->SetHint("打印（银行柜台缴费）");
}

// The pack's creation step runs this for every preview while the plug-in is loaded. Unloading gives back the
// hook that was there before, so a second copy of this code in the process keeps its own.
struct PreviewHookInstalled {
  // The initialiser reads the earlier hook before the body replaces it; in the other order the
  // destructor would put this hook back.
  PreviewHookInstalled() : previous(report::GetPreviewCreateHook()) { report::SetPreviewCreateHook(&SetUpPreviewForm); }
  ~PreviewHookInstalled() { report::SetPreviewCreateHook(previous); }
  report::PreviewCreateHook previous;
} installed;

}  // namespace

void SetUpPreviewForm(report::TfrxPreviewForm& preview) {
  try {
    SetTexts(preview);
    SetZoomAndPageBoxes(preview);
    AddPayButton(preview);
    preview.ArrangeToolBar();
  } catch (const std::exception& e) {
    // An exception skips the remaining steps, but the changes made so far stay and the exception
    // does not reach the code that creates the preview.
    common::LogError(std::string("[TfrxPreviewForm.FormCreate]异常：") + e.what());
  }
}

void PayVoucherOnline(report::TfrxPreviewForm& preview) {
  rtl::ComPtr<host::ISharedValues> values = VoucherValues();
  const std::string merId = AreaDifferValue("merId");
  // A merchant without a key signs with an empty one: the bank refuses the request on its side.
  const std::string key = GetMerKey().GetKey(merId);
  // Both are declared outside the try block because the address is built from them after it.
  std::vector<OnlineBankParam> params;
  std::string sign;
  try {
    std::string reqMsgId;
    common::GetIBaseFuncs()->NewUniqueId(reqMsgId);
    // In the time format nn stands for the minutes, as mm is the month; the result has 14 digits.
    params = OnlineBankParams(common::GetIKjywrInfo()->GetKjywrbm(), SharedValueText(*values, "dzsphm"),
                              SharedValueText(*values, "zsjgdm"), merId, reqMsgId,
                              rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now()));
    // The signature belongs to the parameters as they stand here; the address below must be built
    // from the same, unchanged list.
    sign = SignOnlineBankRequest(params, key);
  } catch (const std::exception& e) {
    common::Warn("生成签名数据异常。");
    common::LogError(std::string("[TfrxPreviewForm.btnSdyljkClick]异常：") + e.what());
    return;
  }
  std::string url;
  // Without a usable address the preview stays open, so the voucher can still be printed for the
  // bank counter.
  if (!BuildOnlineBankUrl(AreaDifferValue("yldz"), params, sign, url)) {
    common::Warn("网银支付地址配置错误，无法进行网银支付。");
    return;
  }
  win::ShellExecute(preview.Handle(), "open", url, "", "", win::SW_SHOWNORMAL);
  // Set only after the address has gone to the shell, so the earlier returns do not report a
  // payment choice. The reader of this value must use the same spelling of the name.
  values->SetInt("prewviewclickedyljk", 1);
  preview.SetModalResult(vcl::mrOk);
  preview.Close();
}

}  // namespace velquor
