/*
 * Asks one question and keeps the answer as a number beside the modal result. The three buttons
 * and Escape go through Answer, which sets both, and AskEmptyWageMode runs the dialog for the
 * caller. The number starts at 0, so a close that bypasses Answer reads the same as Escape.
 */
#include "velquor/wage/njfgz_hint_ryxz_form.h"

#include "controls/nuv_speed_button.h"
#include "controls/skin_frame_color.h"
#include "forms/frmNjfgzHint_ryxz_bind.h"
#include "vcl/controls/label.h"
#include "velquor/core/form_classes.h"
#include "velquor/wage/wage_dialog_run.h"
#include "win/messages.h"
#include "win/window.h"

namespace velquor {

TfrmNjfgzHint_ryxz::TfrmNjfgzHint_ryxz(vcl::TComponent* owner) : controls::TfrmBaseEx(owner) {
  forms::BindfrmNjfgzHint_ryxz(*this);
}

const vcl::TComponentClass& TfrmNjfgzHint_ryxz::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmNjfgzHint_ryxz>("TfrmNjfgzHint_ryxz", &controls::TfrmBaseEx::StaticClass());
  return cls;
}

void TfrmNjfgzHint_ryxz::LoadLayout() { LoadVelquorLayout(*this); }

// A tool window with no owner: no taskbar button.
void TfrmNjfgzHint_ryxz::CreateParams(vcl::TCreateParams& params) {
  // The base fills the parameters first; the style bit is added to its value and the parent
  // replaces its choice.
  controls::TfrmBaseEx::CreateParams(params);
  params.ExStyle |= win::WS_EX_TOOLWINDOW;
  params.WndParent = 0;
}

void TfrmNjfgzHint_ryxz::FormCreate(vcl::TObject* sender) {
  controls::TfrmBaseEx::FormCreate(sender);
  // A skin colour of 0 counts as not set and leaves the form's own colour.
  if (controls::SkinFrameColor != 0) SetColor(controls::SkinFrameColor);
  lblMsg->SetWordWrap(false);
  lblMsg->SetAutoSize(true);
  result_ = 0;
}

void TfrmNjfgzHint_ryxz::Answer(int result, vcl::TModalResult modalResult) {
  result_ = result;
  SetModalResult(modalResult);
}

void TfrmNjfgzHint_ryxz::btnByPersonClick(vcl::TObject*) { Answer(kByPerson, vcl::mrOk); }

void TfrmNjfgzHint_ryxz::btnByTypeClick(vcl::TObject*) { Answer(kByType, vcl::mrOk); }

// Shares mrCancel with Escape, so a caller tells a plain no (3) from a dismissed question (0) by
// the result, not by the modal result.
void TfrmNjfgzHint_ryxz::btnNoClick(vcl::TObject*) { Answer(kNo, vcl::mrCancel); }

void TfrmNjfgzHint_ryxz::FormKeyDown(vcl::TObject*, uint16_t& key, vcl::TShiftState) {
  if (key == win::VK_ESCAPE) Answer(0, vcl::mrCancel);
}

int AskEmptyWageMode() { return AskWageDialog<TfrmNjfgzHint_ryxz>("AskEmptyWageMode"); }

}  // namespace velquor
