/*
 * Creates a box through the registered maker or the plain one, fills it, shows it modally and
 * turns the way it closed into an answer number.
 */
#include "controls/msg_dlg_box.h"

#include <memory>

#include "controls/msg_dlg.h"
#include "controls/nuv_speed_button.h"
#include "vcl/kernel/application.h"
#include "vcl/controls/label.h"

namespace controls {

TMsgDlgClass MsgDlgClass = nullptr;

namespace {

// A cancelled box answers like its right button: 3 for kind 3, 2 for kind 5.
int ResultOf(const Tfrm_MsgDlg& box, vcl::TModalResult modal) {
  if (modal == vcl::mrOk) return box.Kind() <= 2 ? 1 : box.Result();
  return box.btnCenter->Visible() ? 3 : 2;
}

}  // namespace

int MsgDlgBoxTitled(const std::string& title, uint8_t kind, const std::string& message,
                    const std::string& checkCaption, bool& ticked) {
  TMsgDlgClass create = MsgDlgClass ? MsgDlgClass : &Tfrm_MsgDlg::CreateMsgDlg;
  std::unique_ptr<Tfrm_MsgDlg, vcl::Freer> box(create(vcl::Application));
  box->SetKind(kind);
  box->lblMsg->SetCaption(message + "  ");
  box->SetShowDetail(false);
  box->SetCheckCaption(checkCaption);
  box->SetChecked(ticked);
  // Runs after the message and tick row are set, as it lays them out, and before the title, which
  // it would overwrite.
  box->ApplyKind();
  if (!title.empty()) box->lblSysTitle->SetCaption(title);
  const int result = ResultOf(*box, box->ShowModal());
  ticked = box->GetChecked();
  return result;
}

int MsgDlgBox(uint8_t kind, const std::string& message, bool& ticked, const std::string& checkCaption) {
  return MsgDlgBoxTitled("", kind, message, checkCaption, ticked);
}

}  // namespace controls
