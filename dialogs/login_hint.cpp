/*
 * Shows a modal message whose text may hold one clickable web link. ShowLoginHint creates the
 * form, AddLinkText puts up to three labels into pnlFlow, and FitToText sizes the panels and the
 * form to them, so it has to run last before showing. A click goes from the link label through
 * LinkClick and OpenLinkLabel to OpenWebAddress, which hands the address to the shell.
 */
#include "dialogs/login_hint.h"

#include <memory>

#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "dialogs/plugin_layout.h"
#include "forms/frmLoginHint_bind.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "win/messages.h"
#include "win/shell.h"
#include "win/window.h"

namespace dialogs {

namespace {

constexpr int32_t kLinkColour = 15598674;

vcl::TLabel* AddLabel(const std::string& caption, vcl::TWinControl& panel, int32_t colour, int32_t size) {
  auto* label = vcl::Create<vcl::TLabel>(&panel);
  label->SetParent(&panel);
  label->SetAutoSize(true);
  label->SetWordWrap(true);
  label->Font().SetName("微软雅黑");
  label->Font().SetSize(size);
  label->Font().SetColor(colour);
  label->SetAlign(vcl::alTop);
  // With word wrap and auto-size both on, a given width lets the text grow in height, which
  // FitToText later adds up.
  label->SetWidth(panel.Width());
  label->SetCaption(caption);
  return label;
}

}  // namespace

TfrmLoginHint::TfrmLoginHint(vcl::TComponent* owner) : controls::TfrmBaseEx(owner) {
  forms::BindfrmLoginHint(*this);
}

const vcl::TComponentClass& TfrmLoginHint::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmLoginHint>("TfrmLoginHint", &controls::TfrmBaseEx::StaticClass());
  return cls;
}

void TfrmLoginHint::LoadLayout() { LoadPluginLayout(*this); }

void TfrmLoginHint::CreateParams(vcl::TCreateParams& params) {
  controls::TfrmBaseEx::CreateParams(params);
  params.WndParent = 0;
  params.ExStyle |= win::WS_EX_TOOLWINDOW;
}

void TfrmLoginHint::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TfrmLoginHint::FormKeyDown(vcl::TObject*, uint16_t& key, vcl::TShiftState) {
  if (key == win::VK_ESCAPE) SetModalResult(vcl::mrCancel);
}

void TfrmLoginHint::LinkClick(vcl::TObject* sender) { OpenLinkLabel(sender, Handle()); }

void OpenLinkLabel(vcl::TObject* sender, uintptr_t parentWindow) {
  auto* label = dynamic_cast<vcl::TLabel*>(sender);
  if (label == nullptr) return;
  std::string address;
  for (char c : label->Caption()) {
    if (c != '(' && c != ')') address += c;
  }
  OpenWebAddress(address, parentWindow);
}

void TfrmLoginHint::FitToText() {
  // The width comes first, because the heights of the wrapped labels summed below depend on it. A
  // Left of 20 gives a width of 507.
  pnlFlow->SetWidth(527 - pnlFlow->Left());
  int sum = 0;
  for (int i = 0; i < pnlFlow->ControlCount(); ++i) sum += pnlFlow->Controls(i)->Height();
  if (sum > 0) {
    // Labels 20, 40 and 20 high give pnlFlow 85; with its Top at 10, pnlMsg becomes 105. With no
    // label height both panels keep their heights.
    pnlFlow->SetHeight(sum + 5);
    pnlMsg->SetHeight(pnlFlow->Top() + pnlFlow->Height() + 10);
  }
  pnl_body->SetHeight(pnlMsg->Height() + pnlButton->Height() + 10);
  SetHeight(pnlTitle->Height() + pnl_body->Height() + 10);
  SetColor(vcl::clWhite);
}

void AddLinkText(const std::string& text, vcl::TWinControl& panel, int32_t fontColor, int32_t fontSize,
                 const std::function<void(vcl::TObject*)>& onLinkClick, vcl::TComponent&) {
  const size_t start = text.find("(http");
  if (start == std::string::npos) {
    AddLabel(text, panel, fontColor, fontSize);
    return;
  }
  // In "See (httpx) now", start is 4 and close is 10, so the link takes 7 characters and the
  // labels read "See ", "(httpx)" and " now".
  const size_t close = text.find(')', start);
  AddLabel(text.substr(0, start), panel, fontColor, fontSize);
  if (close == std::string::npos) return;
  vcl::TLabel* link = AddLabel(text.substr(start, close - start + 1), panel, kLinkColour, fontSize);
  link->SetCursor(vcl::crHandPoint);
  vcl::TFontStyles style = link->Font().Style();
  style.Include(vcl::TFontStyle::fsUnderline);
  link->Font().SetStyle(style);
  link->OnClick = onLinkClick;
  AddLabel(text.substr(close + 1), panel, fontColor, fontSize);
}

bool OpenWebAddress(const std::string& address, uintptr_t parentWindow) {
  const std::string lower = rtl::LowerCase(address);
  if (!lower.starts_with("http://") && !lower.starts_with("https://")) return false;
  // ShellExecute signals success with a value above 32; lower values are error codes.
  return win::ShellExecute(static_cast<win::HWND>(parentWindow), "open", address, "", "", win::SW_SHOWNORMAL) > 32;
}

void ShowLoginHint(const std::string& text) {
  std::unique_ptr<TfrmLoginHint, vcl::Freer> form(vcl::Create<TfrmLoginHint>(nullptr));
  TfrmLoginHint* hint = form.get();
  // The lambda holds a bare pointer, which stays valid because the form is freed only after
  // ShowModal has returned.
  AddLinkText(text, *form->pnlFlow, 3355443, 11, [hint](vcl::TObject* sender) { hint->LinkClick(sender); }, *form);
  form->FitToText();
  form->ShowModal();
}

}  // namespace dialogs
