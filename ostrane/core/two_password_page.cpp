/*
 * Runs the two password edits of a flow page for the classes derived from it. UsePrompts has to
 * come first, because the enter and exit handlers and both Typed methods tell a prompt from typed
 * text by the stored strings. A derived page then compares or checks the typed texts and reports a
 * failure through Refuse.
 */
#include "ostrane/core/two_password_page.h"

#include "common/user_messages.h"
#include "controls/clear_clipboard.h"
#include "forms/TwoPasswordPage_bind.h"
#include "ostrane/core/prompt_edit.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "win/messages.h"

namespace ostrane {

TTwoPasswordPage::TTwoPasswordPage(vcl::TComponent* owner) : TFlowPage(owner) {
  forms::BindTwoPasswordPage(*this);
}

void TTwoPasswordPage::UsePrompts(const std::string& passwordPrompt, const std::string& repeatPrompt) {
  passwordPrompt_ = passwordPrompt;
  repeatPrompt_ = repeatPrompt;
  edtPassword->SetText(passwordPrompt);
  edtRePassword->SetText(repeatPrompt);
  // Only the repetition is guarded: a pasted copy of the first entry would repeat its typing
  // mistake.
  controls::GuardAgainstPaste(*edtRePassword);
}

std::string TTwoPasswordPage::TypedPassword() const { return PromptEditText(*edtPassword, passwordPrompt_); }

std::string TTwoPasswordPage::TypedRepetition() const { return PromptEditText(*edtRePassword, repeatPrompt_); }

void TTwoPasswordPage::Refuse(const std::string& message, vcl::TQuilonEditEx& edit) {
  common::Inform(message);
  // The message comes first, so the focus lands in the edit once the user has read it.
  if (edit.CanFocus()) edit.SetFocus();
}

void TTwoPasswordPage::FormShow(vcl::TObject*) {
  if (edtPassword->CanFocus()) edtPassword->SetFocus();
}

// Each switch repaints the page, whose frame around the edits follows the focus.
void TTwoPasswordPage::edtPasswordEnter(vcl::TObject*) {
  EnterPromptEdit(*edtPassword, passwordPrompt_);
  Invalidate();
}

void TTwoPasswordPage::edtPasswordExit(vcl::TObject*) {
  LeavePromptEdit(*edtPassword, passwordPrompt_);
  Invalidate();
}

void TTwoPasswordPage::edtRePasswordEnter(vcl::TObject*) {
  EnterPromptEdit(*edtRePassword, repeatPrompt_);
  Invalidate();
}

void TTwoPasswordPage::edtRePasswordExit(vcl::TObject*) {
  LeavePromptEdit(*edtRePassword, repeatPrompt_);
  Invalidate();
}

void TTwoPasswordPage::edtRePasswordKeyDown(vcl::TObject*, uint16_t& key, vcl::TShiftState) {
  // The key takes the same way on as the flow's own next step, so a derived page's checks apply to
  // both.
  if (key == win::VK_RETURN) DoNext();
}

}  // namespace ostrane
