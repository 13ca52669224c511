/*
 * Offers the agreements as radio buttons and stores the chosen one's id as the default. Fill
 * builds a button per agreement and checks the one matching the current id. A button's click
 * handler puts its id into choice_ and enables OK; btnOkClick writes choice_ to the settings, and
 * ShowSetDefaultSfxy passes it to the caller.
 */
#include "velquor/payment/set_default_sfxy_dialog.h"

#include "common/service_accessors.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSetDefaultSfxy_bind.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/control_scroll_bar.h"
#include "vcl/controls/scroll_box.h"
#include "velquor/core/area_values.h"
#include "velquor/core/form_classes.h"
#include "velquor/payment/account_mask.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {
constexpr int kRadioStep = 40;
constexpr int kRadioTop = 28;
constexpr vcl::TColor kRadioFontColor = 6710886;
}  // namespace

TFrmSetDefaultSfxy::TFrmSetDefaultSfxy(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmSetDefaultSfxy(*this);
}

const vcl::TComponentClass& TFrmSetDefaultSfxy::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmSetDefaultSfxy>("TFrmSetDefaultSfxy", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmSetDefaultSfxy::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmSetDefaultSfxy::Fill(const nlohmann::json& sfxys, const std::string& currentUuid) {
  sfxys_ = sfxys.is_array() ? sfxys : nlohmann::json::array();
  for (size_t i = 0; i < sfxys_.size(); ++i) {
    auto* radio = vcl::Create<controls::TNuvRadioButton>(this);
    radio->SetName("radio_" + std::to_string(i));
    radio->SetParent(scrbox);
    radio->SetTag(static_cast<int>(i));
    radio->SetCaption(AccountEntryText(rtl::JsonMemberText(sfxys_[i], "yhyywdMc"), rtl::JsonMemberText(sfxys_[i], "jkzh")));
    radio->Font().SetColor(kRadioFontColor);
    radio->SetBounds(20, static_cast<int>(i) * kRadioStep + kRadioTop, scrbox->Width() - 24, radio->Height());
    // Captures the index and reads the id at click time, so sfxys_ must keep the order the buttons
    // were built in.
    radio->OnClick = [this, i](vcl::TObject*) {
      choice_ = rtl::JsonMemberText(sfxys_[i], "sfxydjuuid");
      btnOk->SetEnabled(true);
    };
    radios_.push_back(radio);
  }
  if (currentUuid.empty()) return;
  for (size_t i = 0; i < sfxys_.size(); ++i) {
    // radios_ runs parallel to sfxys_, so the same index finds the button. Case is ignored, the
    // first match wins, and an id that is not in the list checks no button.
    if (rtl::SameText(rtl::JsonMemberText(sfxys_[i], "sfxydjuuid"), currentUuid)) {
      radios_[i]->SetChecked(true);
      return;
    }
  }
}

bool TFrmSetDefaultSfxy::DoMouseWheel(vcl::TShiftState, int wheelDelta, int, int) {
  auto& bar = scrbox->VertScrollBar();
  // Turning the wheel up gives a positive delta and so a smaller position: from 200, a delta of
  // 120 leads to 80.
  bar.SetPosition(bar.Position() - wheelDelta);
  return true;
}

void TFrmSetDefaultSfxy::btnOkClick(vcl::TObject*) {
  // Written before the modal result is set, so the store has been attempted by the time the caller
  // sees mrOk.
  common::GetIBaseFuncs()->WriteSetting(AppSettingsFile(), "default_sfxy", common::GetIKjywrInfo()->GetDjxh(),
                                        choice_);
  SetModalResult(vcl::mrOk);
}

void TFrmSetDefaultSfxy::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void ShowSetDefaultSfxy(const nlohmann::json& sfxys, const std::string& currentUuid, std::string& newUuid) {
  auto* dialog = vcl::Create<TFrmSetDefaultSfxy>(nullptr);
  dialog->Fill(sfxys, currentUuid);
  if (dialog->ShowModal() == vcl::mrOk) newUuid = dialog->Choice();
  dialog->Free();
}

}  // namespace velquor
