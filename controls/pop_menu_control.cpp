/*
 * Draws the button, keeps its settings and decides what a click does. Entries passed to AddItem
 * live in form_, the pop-up the button owns, which copies and lists them when it is activated. The
 * form reads font, width, item height and row cap back through its reference to the button, so it
 * must not outlive the button. Setters that change the look repaint at once; item height and row
 * cap count from the next build of the list.
 */
#include "controls/pop_menu_control.h"

#include "controls/kit_colors.h"
#include "controls/nuv_public.h"
#include "controls/pop_control_driver.h"
#include "vcl/graphics/canvas.h"
#include "vcl/layout/color_property.h"
#include "vcl/testing/driver_actions.h"

namespace controls {

namespace {

constexpr vcl::TColor kUsualFill = 14382133;
constexpr vcl::TColor kUnusualText = 15893825;
constexpr vcl::TColor kDefaultTextColor = 10066329;
constexpr vcl::TColor kDisabledFrame = 15000804;
constexpr vcl::TColor kDisabledArrow = 14013909;

// Scripts and tests pick entries as a person would; taken back when the program part holding the kit
// goes.
struct PopPickRegistration {
  PopPickRegistration() { vcl::driver::RegisterPickAction<TPopControl>(&PickPopEntry); }
  ~PopPickRegistration() { vcl::driver::PickActions().Unregister(cls); }
  // Bound before the constructor body runs, so the class object is complete before this one and,
  // by the reverse order of static destruction, still exists when the destructor unregisters it.
  const rtl::ClassRef& cls = TPopControl::StaticClass();
} popPickRegistration;

}  // namespace

std::vector<std::string> ButtonKindNames() { return {"bkUsually", "bkUnUsually"}; }

TPopControl::TPopControl(vcl::TComponent* owner) : vcl::TCustomControl(owner) {
  SetBounds(Left(), Top(), 120, 32);
  SetColor(vcl::clWindow);
  SetParentColor(false);
  SetParentFont(false);
  ApplyNuvFont(Font());
  SetTabStop(true);
  // Runs while form_ is still null, so SetButtonKind must not touch the form. It follows
  // ApplyNuvFont so that the kind's text colour has the last word.
  SetButtonKind(bkUsually);
  form_.reset(new TFrmPopMenuControl(*this));
  form_->AfterConstruction();
}

TPopControl::~TPopControl() {
  // Hides the list while the button it refers to is still whole; form_ itself is freed after this
  // body.
  if (form_) form_->Hide();
}

const vcl::TComponentClass& TPopControl::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TPopControl>("TPopControl", &vcl::TCustomControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TPopControl>& TPopControl::StaticProperties() {
  static const rtl::PropertyTable<TPopControl> table = [] {
    using C = TPopControl;
    rtl::PropertyTable<C> t("TPopControl", vcl::TWinControl::StaticProperties());
    t.AddString("Text", &C::Text, &C::SetText)
        .AddEnum("ButtonKind", ButtonKindNames(), &C::ButtonKind, &C::SetButtonKind)
        .AddString("DefaultText", &C::DefaultText, &C::SetDefaultText)
        .AddInteger("ItemHeight", &C::ItemHeight, &C::SetItemHeight)
        .AddInteger("ShowMaxCount", &C::ShowMaxCount, &C::SetShowMaxCount);
    vcl::AddColorProperty(t, "BorderColor", &C::BorderColor, &C::SetBorderColor);
    return t;
  }();
  return table;
}

// Only stores the entry: a list that is already open keeps its rows until the form is next
// activated.
void TPopControl::AddItem(std::unique_ptr<TPopRec> entry) {
  if (entry) form_->entries_.push_back(std::move(entry));
}

void TPopControl::ClearItems() { form_->ClearAll(); }

void TPopControl::SetText(const std::string& text) {
  vcl::TCustomControl::SetText(text);
  Invalidate();
}

void TPopControl::SetButtonKind(TButtonKind kind) {
  buttonKind_ = kind;
  // Overwrites any font colour set before; Paint uses this colour for both the caption and the
  // arrow.
  Font().SetColor(kind == bkUsually ? vcl::clWhite : kUnusualText);
  Invalidate();
}

void TPopControl::SetDefaultText(const std::string& text) {
  defaultText_ = text;
  Invalidate();
}

void TPopControl::SetBorderColor(vcl::TColor color) {
  borderColor_ = color;
  Invalidate();
}

void TPopControl::SetEnabled(bool enabled) {
  vcl::TCustomControl::SetEnabled(enabled);
  Invalidate();
}

// A set OnCustomClick replaces the list altogether. Otherwise a click closes an open list or opens
// a closed one, and does nothing without entries. The test looks at all entries, so a list whose
// entries are all invisible still opens, with no rows.
void TPopControl::Click() {
  vcl::TCustomControl::Click();
  if (OnCustomClick) {
    OnCustomClick(this);
  } else if (form_->Visible()) {
    form_->Hide();
  } else if (!form_->entries_.empty()) {
    // The point just under the button's lower left corner, in screen coordinates. BuildRows keeps
    // this corner and replaces only the size.
    const vcl::TPoint corner = ClientToScreen({0, Height()});
    form_->SetBounds(corner.X, corner.Y, form_->Width(), form_->Height());
    form_->Show();
  }
}

void TPopControl::Paint() {
  vcl::TCanvas& canvas = *Canvas();
  const vcl::TRect client = ClientRect();
  const bool enabled = IsEnabled();
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  // The disabled look wins over the kind: a disabled bkUsually button is drawn framed and grey
  // like the other kind.
  if (!enabled || buttonKind_ == bkUnUsually) {
    canvas.Brush().SetColor(enabled ? vcl::clWhite : kDisabledBackground);
    canvas.FillRect(client);
    canvas.Pen().SetColor(enabled ? borderColor_ : kDisabledFrame);
    // With a solid brush RoundRect would fill its inside again; clear, it draws just the outline.
    canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
    canvas.RoundRect(client.Left, client.Top, client.Right, client.Bottom, 5, 5);
  } else {
    canvas.Brush().SetColor(kUsualFill);
    canvas.FillRect(client);
    DrawButtonFrame(canvas, client, kUsualFill, false, 0);
  }
  const bool showDefault = Text().empty();
  const std::string& caption = showDefault ? defaultText_ : Text();
  canvas.Font().Assign(Font());
  canvas.Font().SetColor(!enabled || showDefault ? kDefaultTextColor : Font().Color());
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  // Centres the caption in the width less 20 pixels kept for the arrow: 120 wide with a 40 pixel
  // caption starts at (120 - 40 - 20) / 2 = 30. The height of "A" stands for every caption, so the
  // text line does not shift with its letters.
  canvas.TextOut((Width() - canvas.TextWidth(caption) - 20) / 2, (Height() - canvas.TextHeight("A")) / 2, caption);
  DrawDropArrow(canvas, {Width() - 15, (Height() - 5) / 2 + 5}, false, enabled ? Font().Color() : kDisabledArrow);
}

}  // namespace controls
