// TNuvComboBox: the flat frame and chevron in the kit's state colours, the entries drawn 8 pixels in, and
// the hint with the whole text of a clipped entry while the list is open.
#include "controls/clipped_entry_hint.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_public.h"
#include "vcl/graphics/canvas.h"
#include "win/input_info.h"
#include "win/system_info.h"

namespace controls {

namespace {

constexpr vcl::TColor kDropArrowColor = 3355443;  // RGB 51,51,51
constexpr int kTextIndent = 8;

}  // namespace

void TNuvComboBox::PaintControl(vcl::TCanvas& canvas) {
  vcl::TCustomComboBox::PaintControl(canvas);
  PaintFrameAndArrow(canvas);
}

void TNuvComboBox::PaintFrameAndArrow(vcl::TCanvas& canvas) {
  vcl::TCanvasState state(canvas);
  vcl::TRect client = ClientRect();
  int thumb = win::GetSystemMetrics(win::SM_CXVSCROLL);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(Enabled() ? vcl::clWhite : Color());
  canvas.FillRect({client.Right - thumb - 2, client.Top, client.Right, client.Bottom});

  int centre = client.Top + client.Height() / 2;
  vcl::TPoint apex{client.Right - thumb / 2 - 4, centre + 2};
  vcl::TColor line = NuvStateColors.NormalLine, halo = NuvStateColors.NormalHalo;
  if (InErrorState()) {
    line = NuvStateColors.ErrorLine;
    halo = NuvStateColors.ErrorHalo;
    if (DroppedDown()) apex.Y = centre - 2;
  } else if (DroppedDown()) {
    line = NuvStateColors.HotLine;
    halo = NuvStateColors.HotHalo;
    apex.Y = centre - 2;
  }
  DrawDropArrow(canvas, apex, DroppedDown(), kDropArrowColor);
  DrawSoftFrame(canvas, client, line, halo);
}

void TNuvComboBox::DrawItem(int index, const vcl::TRect& rect, vcl::TOwnerDrawState state) {
  bool face = state.Contains(vcl::odComboBoxEdit);
  if (!face && index == ItemIndex()) HideClippedEntryHint();
  vcl::TCustomComboBox::DrawItem(index, rect, state);
  if (index < 0 || index >= Items().Count() || !Canvas()) return;
  vcl::TCanvas& canvas = *Canvas();
  bool selected = state.Contains(vcl::odSelected) && !face;
  // The face shows the picked entry in the font's colour, hot or not: only a disabled box is grey.
  vcl::TColor text = selected ? vcl::clHighlightText : Font().Color();
  if (!Enabled()) text = vcl::clGrayText;
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(selected ? vcl::clHighlight : Color());
  canvas.FillRect(rect);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.Font().SetColor(text);
  const std::string& entry = Items()[index];
  canvas.TextOut(rect.Left + kTextIndent, rect.Top + (rect.Height() - canvas.TextHeight(entry)) / 2, entry);

  int top = DropDownTopIndex();
  bool visibleRow = index >= top && index < top + DropDownCount();
  if (!face && index == ItemIndex() && DroppedDown() && visibleRow && activeHintWhenHidden_ &&
      canvas.TextWidth(entry) > TextWidth()) {
    ShowClippedEntryHint(index);
  }
}

// The entry, or with ShowRelateItems the entry and its code with their labels.
std::string TNuvComboBox::ClippedEntryText(int index) const {
  const std::string& entry = Items()[index];
  if (!showRelateItems_ || index >= relateItems_.Count()) return entry;
  return itemsHeaderWord_ + "[" + entry + "]" + "    " + relateItemsHeaderWord_ + "[" + relateItems_[index] + "]";
}

// At the pointer, wherever it is.
void TNuvComboBox::ShowClippedEntryHint(int index) {
  win::POINT pointer;
  win::GetCursorPos(&pointer);
  clippedHint_->ShowAt({pointer.x, pointer.y}, ClippedEntryText(index), Font(), hintBackGroundColor_);
}

void TNuvComboBox::HideClippedEntryHint() {
  if (clippedHint_) clippedHint_->Hide();
}

const TClippedEntryHint* TNuvComboBox::ClippedEntryHint() const {
  return clippedHint_ && clippedHint_->PopupShown() ? clippedHint_.get() : nullptr;
}

}  // namespace controls
