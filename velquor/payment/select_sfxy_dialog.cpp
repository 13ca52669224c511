/*
 * Lets the user pick one agreement for each payment group and writes the picks into the groups.
 * Fill copies both lists, splits the groups into a basic and an annuity section, adds up their
 * amounts and builds one combo per group. btnOkClick refuses until each combo has a pick, then
 * stores the agreements in items_, which ShowSelectSfxy hands back after OK. combos_ and
 * comboAgreements_ run in parallel and a combo's tag holds its group's index, so the three must be
 * filled together.
 */
#include "velquor/payment/select_sfxy_dialog.h"

#include "common/amount_text.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSelectSfxy_bind.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/scroll_box.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_layout.h"
#include "velquor/payment/account_mask.h"
#include "velquor/payment/agreement_choices.h"
#include "velquor/payment/label_row.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

constexpr int kAgreementComboWidth = 400;
constexpr int kLineStep = 64;
constexpr int kExtraHeight = 50;
constexpr vcl::TColor kComboTextColor = 3355443;
constexpr vcl::TColor kCaptionTextColor = 6710886;

void SetFontLook(vcl::TFont& font, int size, vcl::TColor color) {
  font.SetName("微软雅黑");
  font.SetSize(size);
  font.SetColor(color);
}

struct SectionSums {
  common::Currency fees;
  common::Currency lateFees;
};

// Adds up the group's rows into sums, on top of what earlier groups left there; a group object
// without "list" adds nothing.
void AddGroupSums(const nlohmann::json& group, SectionSums& sums) {
  for (const auto& row : group.value("list", nlohmann::json::array())) {
    sums.fees = AddAmounts(sums.fees, MemberAmount(row, "qfje"));
    sums.lateFees = AddAmounts(sums.lateFees, MemberAmount(row, "znjje"));
  }
}

}  // namespace

TFrmSelectSfxy::TFrmSelectSfxy(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmSelectSfxy(*this);
}

const vcl::TComponentClass& TFrmSelectSfxy::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmSelectSfxy>("TFrmSelectSfxy", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmSelectSfxy::LoadLayout() { LoadVelquorLayout(*this); }

// Meant to run once per dialog: combos are appended and the section heights grow from their
// current values, so a second call would add both again.
void TFrmSelectSfxy::Fill(const nlohmann::json& sfxys, const nlohmann::json& items) {
  sfxys_ = sfxys.is_array() ? sfxys : nlohmann::json::array();
  items_ = items;
  std::vector<Line> basic;
  std::vector<Line> annuity;
  SectionSums basicSums;
  SectionSums annuitySums;
  for (size_t i = 0; i < items_.size(); ++i) {
    // The group's index travels with its line, because the split loses the position: groups basic,
    // annuity, basic give basic lines for 0 and 2 and an annuity line for 1.
    const bool isZynj = MemberFlag(items_[i], "isZynj");
    (isZynj ? annuity : basic).push_back({rtl::JsonMemberText(items_[i], "hsjg"), static_cast<int>(i)});
    AddGroupSums(items_[i], isZynj ? annuitySums : basicSums);
  }
  const auto fees = AddAmounts(basicSums.fees, annuitySums.fees);
  const auto lateFees = AddAmounts(basicSums.lateFees, annuitySums.lateFees);
  // With basic fees 100, annuity fees 50 and late fees 5, the five labels show 150, 100, 50, 5 and
  // 155.
  lblZje->SetCaption(common::GroupedAmountText(fees));
  lblWxJe->SetCaption(common::GroupedAmountText(basicSums.fees));
  lblZynjJe->SetCaption(common::GroupedAmountText(annuitySums.fees));
  lblZnj->SetCaption(common::GroupedAmountText(lateFees));
  lblHj->SetCaption(common::GroupedAmountText(AddAmounts(fees, lateFees)));
  LayOutLabelRow(*lblZje->Parent());
  LayOutLabelRow(*lblWxJe->Parent());
  LayOutSection(pnlJbwx, scrlJbwx, basic.size());
  LayOutSection(pnlZynj, scrlZynj, annuity.size());
  // As soon as one section has two lines, both sections get office captions and their combos start
  // at 41 instead of 36.
  const bool captions = basic.size() > 1 || annuity.size() > 1;
  const int offset = captions ? 41 : 36;
  AddCombos(scrlJbwx, basic, false, captions, offset);
  AddCombos(scrlZynj, annuity, true, captions, offset);
}

// An empty section is hidden and its height taken off the dialog. Two or more lines add one fixed
// step of 50, however many there are, and the scroll box has to hold the rest. A single line keeps
// the height of the layout.
void TFrmSelectSfxy::LayOutSection(controls::TBrelPanel* section, vcl::TScrollBox* box, size_t lines) {
  if (lines == 0) {
    section->SetVisible(false);
    SetClientHeight(ClientHeight() - section->Height());
  } else if (lines > 1) {
    section->SetHeight(section->Height() + kExtraHeight);
    box->SetHeight(box->Height() + kExtraHeight);
    SetClientHeight(ClientHeight() + kExtraHeight);
  }
}

void TFrmSelectSfxy::AddCombos(vcl::TScrollBox* box, const std::vector<Line>& lines, bool annuity, bool captions,
                               int offset) {
  const bool annuityOption = AnnuityOptionOn();
  for (size_t k = 0; k < lines.size(); ++k) {
    // Counts on from the combos already built, so the names stay distinct when the second section
    // follows the first.
    const int n = static_cast<int>(combos_.size());
    auto* combo = vcl::Create<controls::TNuvComboBox>(this);
    combo->SetName("ComboBox_" + std::to_string(n));
    combo->SetParent(box);
    combo->SetStyle(vcl::csDropDownList);
    combo->SetColor(vcl::clWhite);
    SetFontLook(combo->Font(), 10, kComboTextColor);
    // Centred in the box: a box width of 600 puts the left edge at 100. With offset 41 the third
    // line sits at 41 + 2 * 64 = 169.
    combo->SetBounds((box->Width() - kAgreementComboWidth) / 2, offset + static_cast<int>(k) * kLineStep,
                     kAgreementComboWidth, combo->Height());
    combo->SetTag(lines[k].group);
    // Entry 0 is the prompt, so entry i stands for agreements[i - 1]. If agreements 1 and 4 are
    // the ones offered, entry 2 leads to agreement 4.
    std::vector<int> agreements;
    combo->Items().Add(kChooseAgreementPrompt);
    for (size_t a = 0; a < sfxys_.size(); ++a) {
      if (!AgreementOffered(sfxys_[a], lines[k].hsjg, annuity, annuityOption)) continue;
      combo->Items().Add(AccountEntryText(rtl::JsonMemberText(sfxys_[a], "yhyywdMc"), rtl::JsonMemberText(sfxys_[a], "jkzh")));
      agreements.push_back(static_cast<int>(a));
    }
    combo->SetItemIndex(0);
    combo->SetHint(kChooseAgreementPrompt);
    combo->OnChange = [this, combo](vcl::TObject*) { ComboChange(combo); };
    combos_.push_back(combo);
    comboAgreements_.push_back(std::move(agreements));
    if (!captions) continue;
    auto* caption = vcl::Create<vcl::TLabel>(this);
    caption->SetName("label_" + std::to_string(n));
    caption->SetParent(box);
    SetFontLook(caption->Font(), 9, kCaptionTextColor);
    caption->SetTransparent(true);
    caption->SetLeft(26);
    // Stays 25 above the combo of the same line, which starts at 41 when captions are shown; both
    // move by the same step.
    caption->SetTop(16 + static_cast<int>(k) * kLineStep);
    caption->SetCaption(TaxOfficeName(lines[k].hsjg));
  }
}

void TFrmSelectSfxy::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // ShowSelectSfxy calls Fill before ShowModal, so the combos already hold their entries here.
  for (auto* combo : combos_) AdjustComboDropWidth(*combo);
}

// The combo's position in combos_ gives its agreement list. The prompt (0) or no selection (-1)
// puts the prompt back as the hint.
void TFrmSelectSfxy::ComboChange(controls::TNuvComboBox* combo) {
  const size_t n = static_cast<size_t>(std::find(combos_.begin(), combos_.end(), combo) - combos_.begin());
  const int index = combo->ItemIndex();
  if (n >= combos_.size() || index < 1) {
    combo->SetHint(kChooseAgreementPrompt);
    return;
  }
  combo->SetHint("三方协议号：" + rtl::JsonMemberText(sfxys_[comboAgreements_[n][index - 1]], "sfxyh"));
}

void TFrmSelectSfxy::btnOkClick(vcl::TObject*) {
  // All combos are checked before anything is written, so a missing choice leaves items_ as it
  // was. The first combo without a choice gets the focus and ends the check.
  for (auto* combo : combos_) {
    if (combo->ItemIndex() >= 1) continue;
    common::GetIUIService()->ShowWarning("请选择付款银行信息。", 0);
    if (combo->CanFocus()) combo->SetFocus();
    return;
  }
  for (size_t n = 0; n < combos_.size(); ++n) {
    // The loop above guarantees an index of at least 1, so taking off the prompt can't give a
    // negative position.
    const int agreement = comboAgreements_[n][combos_[n]->ItemIndex() - 1];
    items_[static_cast<size_t>(combos_[n]->Tag())]["sfxy"] = sfxys_[agreement];
  }
  SetModalResult(vcl::mrOk);
}

void TFrmSelectSfxy::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowSelectSfxy(const nlohmann::json& sfxys, nlohmann::json& items) {
  auto* dialog = vcl::Create<TFrmSelectSfxy>(nullptr);
  dialog->Fill(sfxys, items);
  const bool ok = dialog->ShowModal() == vcl::mrOk;
  // Copied before Free, since Items returns a reference into the dialog.
  if (ok) items = dialog->Items();
  dialog->Free();
  return ok;
}

}  // namespace velquor
