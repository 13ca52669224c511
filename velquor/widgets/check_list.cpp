/*
 * Implements a drop-down list of check boxes whose ticked captions, joined by a separator, become
 * the control's text. The control owns the popup form, and the form calls back when it loses
 * activation, so that the control can collect the ticks. Each box's tag is its index in items_,
 * which links a tick to its JSON element. For that reason items_ and the boxes are always replaced
 * together, in LoadItems.
 */
#include "velquor/widgets/check_list.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "controls/nuv_check_box.h"
#include "rtl/json_member_text.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/scroll_box.h"
#include "vcl/graphics/text_layout.h"

namespace velquor {

namespace {
constexpr vcl::TColor kPanelBorder = 15855084;
constexpr int kItemLeft = 8;
constexpr int kItemTop = 8;
constexpr int kItemStep = 24;
constexpr int kCaptionExtra = 36;  // the mark and the margins beside the caption
constexpr int kCheckListPopupHeight = 200;
const char* const kTextSeparator = "，";
}  // namespace

// Holds a reference to the control, which owns this form and so has to outlive it.
TFrmCheckList::TFrmCheckList(TCheckList& control) : vcl::TPopupForm(nullptr), control_(control) {
  SetColor(vcl::clWhite);
  SetPopupOwner(&control);
  SetBounds(0, 0, control.Width(), kCheckListPopupHeight);
  scrollBox_ = vcl::Create<vcl::TScrollBox>(this);
  scrollBox_->SetName("ScrollBoxMain");
  scrollBox_->SetParent(this);
  scrollBox_->SetBorderStyle(vcl::bsNone);
  scrollBox_->SetColor(vcl::clWhite);
  // One pixel is left free on each side for the border that PaintControl draws; the anchors keep
  // that margin when LoadItems changes the width.
  scrollBox_->SetBounds(1, 1, Width() - 2, Height() - 2);
  scrollBox_->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight, vcl::akBottom});
  scrollBox_->OnMouseWheel = [this](vcl::TObject*, vcl::TShiftState, int delta, int, int, bool& handled) {
    scrollBox_->ScrollBy(0, delta);
    handled = true;
  };
}

TFrmCheckList::~TFrmCheckList() = default;

void TFrmCheckList::LoadItems(const nlohmann::json& items, const std::string& displayMember) {
  // The boxes of the previous list are freed first; otherwise they would stay in the scroll box
  // under the new ones.
  for (controls::TNuvCheckBox* box : boxes_) box->Free();
  boxes_.clear();
  int widest = 0;
  for (const nlohmann::json& element : items) {
    const int index = static_cast<int>(boxes_.size());
    auto* box = vcl::Create<controls::TNuvCheckBox>(scrollBox_);
    box->Font().SetName("微软雅黑");
    box->Font().SetSize(9);
    box->SetParent(scrollBox_);
    box->SetTag(index);
    box->SetCaption(rtl::JsonStringMember(element, displayMember));
    const int width = vcl::MeasureText(box->Font(), box->Caption()).cx + kCaptionExtra;
    // Rows are 24 apart from a top of 8, so the box with index 2 starts at 56.
    box->SetBounds(kItemLeft, index * kItemStep + kItemTop, width, box->Height());
    widest = std::max(widest, width);
    boxes_.push_back(box);
  }
  // The extra is added a second time for the form: a caption 100 wide gives a box of 136 and a
  // form of 172. The height stays, and longer lists scroll.
  SetBounds(Left(), Top(), widest + kCaptionExtra, Height());
}

void TFrmCheckList::PaintControl(vcl::TCanvas& canvas) {
  vcl::TPopupForm::PaintControl(canvas);
  // The clear brush makes Rectangle draw just the outline; a filled one would paint over the
  // background.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.Pen().SetColor(kPanelBorder);
  canvas.Rectangle(0, 0, Width(), Height());
}

void TFrmCheckList::PopupDeactivated() {
  // Takes over the ticks when the user clicks elsewhere, as Click does when it closes the popup.
  control_.PopupClosed();
  Hide();
  control_.Invalidate();
}

TCheckList::TCheckList(vcl::TComponent* owner)
    : controls::TDropDownBox(owner),
      items_(std::make_unique<nlohmann::json>(nlohmann::json::array())),
      checked_(std::make_unique<nlohmann::json>(nlohmann::json::array())) {
  // Made in the body, once items_ and checked_ exist, because the form is given this control.
  form_.reset(new TFrmCheckList(*this));
  form_->AfterConstruction();
}

TCheckList::~TCheckList() {
  if (form_) form_->Hide();
}

const vcl::TComponentClass& TCheckList::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TCheckList>("TCheckList", &controls::TDropDownBox::StaticClass());
  return cls;
}

// Anything but an array counts as an empty list. PopupClosed at the end replaces the old text and
// checked_, which belong to the previous items.
void TCheckList::LoadItems(const nlohmann::json& items, const std::string& displayMember) {
  *items_ = items.is_array() ? items : nlohmann::json::array();
  displayMember_ = displayMember;
  form_->LoadItems(*items_, displayMember_);
  PopupClosed();
}

bool TCheckList::PopupOpen() const { return form_ && form_->Visible(); }

void TCheckList::Click() {
  controls::TDropDownBox::Click();
  if (form_->Visible()) {
    form_->Hide();
    PopupClosed();
  } else {
    PlaceUnder(*form_, form_->Width());
    form_->Show();
  }
  Invalidate();
}

// Rebuilds checked_ and the text from scratch, in item order and not in the order of ticking: with
// the first and third of A, B, C ticked the text is "A，C". Without ticks both are empty.
void TCheckList::PopupClosed() {
  *checked_ = nlohmann::json::array();
  std::string text;
  for (int i = 0; i < form_->ItemCount(); ++i) {
    const controls::TNuvCheckBox& box = form_->Item(i);
    if (!box.Checked()) continue;
    const nlohmann::json& element = (*items_)[static_cast<size_t>(box.Tag())];
    checked_->push_back(element);
    if (!text.empty()) text += kTextSeparator;
    text += rtl::JsonStringMember(element, displayMember_);
  }
  SetText(text);
  SetHint(text);
}

}  // namespace velquor
