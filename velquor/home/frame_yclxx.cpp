/*
 * Shows one payment as a clickable card and keeps its selection in step with the records behind
 * it. AfterConstruction loads the layout, draws the tick and wires the mouse; SetData then fills
 * the labels and stores the record and its items. A click flips the card, passes the new state to
 * the items and reports it through OnSelect. DeselectUnless lets an owner clear the other cards.
 * The selected state has no field of its own: it lives in the panel's Tag.
 */
#include "velquor/home/frame_yclxx.h"

#include <algorithm>
#include <cmath>

#include "common/common_utils.h"
#include "controls/brel_panel.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/png_image.h"
#include "velquor/core/form_classes.h"
#include "velquor/payment/payment_json.h"
#include "velquor/payment/payment_names.h"

namespace velquor {

namespace {

constexpr vcl::TColor kIdleBorder = 15855084;
constexpr vcl::TColor kChosenBorder = 16024898;
constexpr int kMarkSize = 32;
constexpr uint32_t kMarkArgb = 0xFF4285F4;

bool IsDailyPayment(const std::string& sjly) { return sjly == "01" || sjly == "03"; }

// Inside the tick: two strokes from (8,16) down to (14,22) and up to (24,10), about 2.5 pixels thick.
bool OnTick(double x, double y) {
  // Distance to a stroke: t is the nearest point's place along it, held within 0 and 1 so the ends
  // are round. For (6,14) and the first stroke, t is -24/72, raised to 0; the distance to (8,16)
  // is about 2.83, so the point is outside.
  auto near = [&](double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) < 1.6;
  };
  return near(8, 16, 14, 22) || near(14, 22, 24, 10);
}

}  // namespace

TFrameYclxx::TFrameYclxx(vcl::TComponent* owner) : TFrame(owner) {
  // The names must equal the component names in the layout that AfterConstruction loads.
  BindMember("pnlMain", pnlMain);
  BindMember("lblFkssq", lblFkssq);
  BindMember("lblDwbh", lblDwbh);
  BindMember("lblSwjg", lblSwjg);
  BindMember("lblYjfe", lblYjfe);
  BindMember("lblJflx", lblJflx);
  BindMember("imgChecked", imgChecked);
}

const vcl::TComponentClass& TFrameYclxx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrameYclxx>("TFrameYclxx", &vcl::TFrame::StaticClass());
  return cls;
}

void TFrameYclxx::AfterConstruction() {
  vcl::TWinControl::AfterConstruction();  // the layout comes from Velquor's classes
  // Must come first: the lines below use the panel and the image that the layout supplies.
  LoadVelquorLayout(*this);
  DrawCheckMark();
  // Every label and the mark answer a click like the card itself.
  auto click = [this](vcl::TObject* sender) { pnlMainClick(sender); };
  pnlMain->OnClick = click;
  for (int i = 0; i < pnlMain->ControlCount(); ++i) pnlMain->Controls(i)->OnClick = click;
  pnlMain->OnMouseEnter = [this](vcl::TObject*) { pnlMain->SetBorderColor(kChosenBorder); };
  // Hovering borrows the border of a selected card, so leaving restores the idle colour unless the
  // card really is selected.
  pnlMain->OnMouseLeave = [this](vcl::TObject*) {
    if (!Selected()) pnlMain->SetBorderColor(kIdleBorder);
  };
}

void TFrameYclxx::DrawCheckMark() {
  vcl::TPngImage picture(kMarkSize, kMarkSize);
  for (int y = 0; y < kMarkSize; ++y) {
    for (int x = 0; x < kMarkSize; ++x) {
      // Measured from the pixel's centre, hence the 0.5. The radius is 15.5, so pixel (0,16),
      // about 15.51 from the middle, stays transparent and (1,16), about 14.51 away, is coloured.
      const double cx = x + 0.5 - kMarkSize / 2.0, cy = y + 0.5 - kMarkSize / 2.0;
      const bool inDisc = std::hypot(cx, cy) <= kMarkSize / 2.0 - 0.5;
      picture.SetArgb(x, y, !inDisc ? 0 : OnTick(x + 0.5, y + 0.5) ? 0xFFFFFFFF : kMarkArgb);
    }
  }
  picture.Changed();
  imgChecked->Picture().SetGraphic(&picture);
}

// Anything but a JSON object is stored as an empty one, so the lookups here and in later clicks
// stay valid. The selection is not touched.
void TFrameYclxx::SetData(const nlohmann::json& item, std::vector<rtl::ComPtr<host::IRcsbMx>> items) {
  item_ = item.is_object() ? item : nlohmann::json::object();
  items_ = std::move(items);
  const std::string ssqq = MemberText(item_, "ssqq");
  const std::string ssqz = MemberText(item_, "ssqz");
  // Equal start and end periods are shown once; otherwise "202301" and "202303" give
  // "202301至202303".
  lblFkssq->SetCaption(ssqq == ssqz ? ssqq : ssqq + "至" + ssqz);
  lblDwbh->SetCaption(rtl::StringReplace(MemberText(item_, "dwbh"), ",", "，", rtl::ReplaceAll));
  lblSwjg->SetCaption(TaxOfficeName(MemberText(item_, "swjgDm")));
  const auto zje = item_.find("zje");
  // A missing or non-numeric amount is shown as 0.
  lblYjfe->SetCaption(common::TCommonUtils::FormatAmount(zje != item_.end() && zje->is_number() ? zje->get<double>() : 0));
  lblJflx->SetCaption(IsDailyPayment(MemberText(item_, "sjly")) ? "日常缴费" : "特殊缴费");
}

bool TFrameYclxx::Selected() const { return pnlMain->Tag() == 1; }

// Changes the card's look and Tag alone; the items behind it need SelectItems as well.
void TFrameYclxx::ShowSelected(bool selected) {
  imgChecked->SetVisible(selected);
  pnlMain->SetTag(selected ? 1 : 0);
  pnlMain->SetBorderColor(selected ? kChosenBorder : kIdleBorder);
}

void TFrameYclxx::SelectItems(bool selected) {
  for (const auto& item : items_) item->SetSelected(selected);
}

void TFrameYclxx::pnlMainClick(vcl::TObject*) {
  const bool selected = !Selected();
  ShowSelected(selected);
  SelectItems(selected);
  // Called last, so the handler finds the card and its items already in the new state.
  if (OnSelect) OnSelect(selected, MemberText(item_, "swjgDm"), MemberText(item_, "id"));
}

// Leaves an unselected card alone, and the one whose id matches regardless of case. OnSelect is
// not called, so clearing cards from within that handler does not set off another round.
void TFrameYclxx::DeselectUnless(const std::string& id) {
  if (!Selected() || rtl::SameText(MemberText(item_, "id"), id)) return;
  SelectItems(false);
  ShowSelected(false);
}

}  // namespace velquor
