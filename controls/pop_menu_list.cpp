// TFrmPopMenuControl: the list of a TPopControl, rebuilt from its visible entries each time it opens.
#include <algorithm>

#include "controls/pop_menu_control.h"
#include "controls/kit_colors.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/text_layout.h"

namespace controls {

namespace {

constexpr vcl::TColor kRowColor = vcl::clWhite;
constexpr vcl::TColor kRowHotColor = 16381684;
constexpr vcl::TColor kEnabledText = 3355443;
constexpr vcl::TColor kOuterFrame = 15461355;
constexpr vcl::TColor kInnerFrame = 14210004;

}  // namespace

TFrmPopMenuControl::TFrmPopMenuControl(TPopControl& control) : vcl::TPopupForm(nullptr), control_(control) {
  SetColor(vcl::clWhite);
  SetPopupOwner(&control);
  OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) { FormClicked(x, y); };
}

TFrmPopMenuControl::~TFrmPopMenuControl() { ClearAll(); }

void TFrmPopMenuControl::ClearRows() {
  for (vcl::TPanel* row : rows_) row->Free();  // with its label
  rows_.clear();
}

// Rows go first, since their click handlers index listed_.
void TFrmPopMenuControl::ClearAll() {
  ClearRows();
  listed_.clear();
  entries_.clear();
}

void TFrmPopMenuControl::Activate() {
  vcl::TPopupForm::Activate();
  BuildRows();
}

// Row i always stands for listed_[i]. Both are rebuilt together, because the click handlers
// capture the index and not the entry.
void TFrmPopMenuControl::BuildRows() {
  ClearRows();
  listed_.clear();
  for (const auto& entry : entries_) {
    if (entry->Visible) listed_.push_back(std::make_unique<TPopRec>(*entry));
  }
  // With 5 visible entries and ShowMaxCount 3, three rows are made while listed_ keeps all five. A
  // negative cap counts as 0.
  const int n = std::min(static_cast<int>(listed_.size()), std::max(0, control_.ShowMaxCount()));
  const int itemHeight = control_.ItemHeight();
  int widest = 0;
  for (int i = 0; i < n; ++i) widest = std::max(widest, vcl::MeasureText(control_.Font(), listed_[i]->Caption).cx);
  // Never narrower than the button: on a 120 wide button a widest caption of 60 gives 120, one of
  // 100 gives 136. Four rows of 26 make a height of 124, with 10 pixels free above and below.
  SetBounds(Left(), Top(), std::max(widest + 36, control_.Width()), n * itemHeight + 20);
  for (int i = 0; i < n; ++i) {
    auto* row = vcl::Create<vcl::TPanel>(this);
    row->SetParent(this);
    row->SetBevelOuter(vcl::bvNone);
    row->SetParentBackground(false);
    row->SetColor(kRowColor);
    row->SetCaption("");
    // Two pixels stay free at each side for the two frame lines that PaintControl draws.
    row->SetBounds(2, 10 + i * itemHeight, Width() - 4, itemHeight);
    auto* label = vcl::Create<vcl::TLabel>(row);
    label->SetParent(row);
    label->SetTransparent(true);
    label->SetFont(control_.Font());
    // Must follow SetFont: the button's own font is white for bkUsually and would vanish on the
    // white row.
    label->Font().SetColor(listed_[i]->Enabled ? kEnabledText : kDisabledText);
    label->SetCaption(listed_[i]->Caption);
    label->SetLeft(16);
    // Needs the label's height, so it comes after the font and caption are set.
    label->SetTop((itemHeight - label->Height()) / 2);
    // The label lies over part of its row and takes the mouse there, so both get the same
    // handlers. That is why the sender can be either one.
    for (vcl::TControl* element : {static_cast<vcl::TControl*>(row), static_cast<vcl::TControl*>(label)}) {
      element->OnMouseMove = [this, row](vcl::TObject*, vcl::TShiftState, int, int) { HighlightRow(row); };
      element->OnClick = [this, i](vcl::TObject* sender) { RowClicked(sender, i); };
    }
    rows_.push_back(row);
  }
}

// Recolours every row, so at most one is hot. The last one stays hot until the mouse moves over
// another row.
void TFrmPopMenuControl::HighlightRow(vcl::TPanel* hot) {
  for (vcl::TPanel* row : rows_) row->SetColor(row == hot ? kRowHotColor : kRowColor);
}

// Closes the list before the handler runs, so the handler does not work under an open pop-up. A
// click on a disabled entry closes the list too, but raises no event. The data points into
// listed_, which hiding leaves in place.
void TFrmPopMenuControl::RowClicked(vcl::TObject* sender, int index) {
  Hide();
  const TPopRec* data = listed_.at(index).get();
  if (control_.OnPopSelect && data->Enabled) control_.OnPopSelect(sender, data);
}

void TFrmPopMenuControl::FormClicked(int x, int y) {
  if (x < control_.Width() && y < control_.Height()) Hide();
}

void TFrmPopMenuControl::PaintControl(vcl::TCanvas& canvas) {
  // The base paints first so that the frames end on top. FrameRect draws with the brush, hence the
  // brush colours; the second frame sits one pixel inside the first.
  vcl::TPopupForm::PaintControl(canvas);
  const int w = Width(), h = Height();
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(kOuterFrame);
  canvas.FrameRect({0, 0, w, h});
  canvas.Brush().SetColor(kInnerFrame);
  canvas.FrameRect({1, 1, w - 1, h - 1});
}

}  // namespace controls
