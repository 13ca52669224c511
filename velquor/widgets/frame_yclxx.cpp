/*
 * Shows one JSON item as a clickable card whose chosen state lives in the tag of pnlMain, where
 * Selected reads it. SetData fills the captions and keeps the host objects that belong to the
 * item. A click flips the tag, mark and border, passes the state to those objects and then calls
 * OnSelect. DeselectUnless clears a card without calling OnSelect, so an owner can use it to keep
 * one card chosen without a further notification.
 */
#include "velquor/widgets/frame_yclxx.h"

#include <algorithm>
#include <cmath>

#include "common/amount_text.h"
#include "controls/brel_panel.h"
#include "forms/FrameYclxx_bind.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"
#include "velquor/widgets/tick_disc.h"

namespace velquor {

namespace {

constexpr vcl::TColor kIdleBorder = 15855084;
constexpr vcl::TColor kChosenBorder = 16024898;
constexpr int kMarkSize = 32;
constexpr uint32_t kMarkArgb = 0xFF4285F4;

bool IsDailyPayment(const std::string& sjly) { return sjly == "01" || sjly == "03"; }

}  // namespace

TFrameYclxx::TFrameYclxx(vcl::TComponent* owner) : TFrame(owner) {
  forms::BindFrameYclxx(*this);
}

const vcl::TComponentClass& TFrameYclxx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrameYclxx>("TFrameYclxx", &vcl::TFrame::StaticClass());
  return cls;
}

void TFrameYclxx::AfterConstruction() {
  vcl::TWinControl::AfterConstruction();  // the layout comes from Velquor's classes
  LoadVelquorLayout(*this);
  DrawCheckMark();
  // Every label and the mark answer a click like the card itself.
  auto click = [this](vcl::TObject* sender) { pnlMainClick(sender); };
  pnlMain->OnClick = click;
  // Reaches only the controls that exist now, so it has to follow LoadVelquorLayout.
  for (int i = 0; i < pnlMain->ControlCount(); ++i) pnlMain->Controls(i)->OnClick = click;
  pnlMain->OnMouseEnter = [this](vcl::TObject*) { pnlMain->SetBorderColor(kChosenBorder); };
  pnlMain->OnMouseLeave = [this](vcl::TObject*) {
    // Hovering borrows the chosen border, so leaving restores the idle one only on a card that is
    // not chosen.
    if (!Selected()) pnlMain->SetBorderColor(kIdleBorder);
  };
}

void TFrameYclxx::DrawCheckMark() { DrawTickDisc(*imgChecked, kMarkSize, kMarkArgb); }

void TFrameYclxx::SetData(const nlohmann::json& item, std::vector<rtl::ComPtr<host::IRcsbMx>> items) {
  // Anything but an object becomes an empty one, which makes the amount below 0.
  item_ = item.is_object() ? item : nlohmann::json::object();
  items_ = std::move(items);
  const std::string ssqq = rtl::JsonMemberText(item_, "ssqq");
  const std::string ssqz = rtl::JsonMemberText(item_, "ssqz");
  // A period that starts and ends alike is shown once, not as a range.
  lblFkssq->SetCaption(ssqq == ssqz ? ssqq : ssqq + "至" + ssqz);
  lblDwbh->SetCaption(rtl::StringReplace(rtl::JsonMemberText(item_, "dwbh"), ",", "，", rtl::ReplaceAll));
  lblSwjg->SetCaption(TaxOfficeName(rtl::JsonMemberText(item_, "swjgDm")));
  const auto zje = item_.find("zje");
  // A zje that is missing or not a JSON number, even digits in quotes, counts as 0.
  lblYjfe->SetCaption(common::GroupedAmountText(zje != item_.end() && zje->is_number() ? zje->get<double>() : 0));
  lblJflx->SetCaption(IsDailyPayment(rtl::JsonMemberText(item_, "sjly")) ? "日常缴费" : "特殊缴费");
}

bool TFrameYclxx::Selected() const { return pnlMain->Tag() == 1; }

void TFrameYclxx::ShowSelected(bool selected) {
  imgChecked->SetVisible(selected);
  pnlMain->SetTag(selected ? 1 : 0);
  pnlMain->SetBorderColor(selected ? kChosenBorder : kIdleBorder);
}

void TFrameYclxx::SelectItems(bool selected) {
  for (const auto& item : items_) item->SetSelected(selected);
}

// Card and host objects are changed before OnSelect runs, so the listener sees the new state.
void TFrameYclxx::pnlMainClick(vcl::TObject*) {
  const bool selected = !Selected();
  ShowSelected(selected);
  SelectItems(selected);
  if (OnSelect) OnSelect(selected, rtl::JsonMemberText(item_, "swjgDm"), rtl::JsonMemberText(item_, "id"));
}

// Ids are compared without regard to case; a card that is not chosen is left untouched, host
// objects included.
void TFrameYclxx::DeselectUnless(const std::string& id) {
  if (!Selected() || rtl::SameText(rtl::JsonMemberText(item_, "id"), id)) return;
  SelectItems(false);
  ShowSelected(false);
}

}  // namespace velquor
