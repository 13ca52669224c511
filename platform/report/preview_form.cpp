/*
 * Shows a report's prepared pages one at a time, with a tool bar, a zoom box, a page number box
 * and a status line. The constructor builds the controls, and SetReport then attaches a report and
 * decides which buttons are visible. Changes of page and zoom go through SetPageIndex and SetZoom,
 * which clamp the value and call RenderPage. That draws the page into the bitmap page_, and
 * painting merely copies the bitmap. The form keeps only a pointer to the report, so the report
 * must live as long as the form uses it.
 */
#include "report/preview_form.h"

#include <algorithm>

#include "report/page_painter.h"
#include "report/report.h"
#include "vcl/controls/button.h"
#include "vcl/controls/combo_box.h"
#include "vcl/controls/custom_control.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/menu_item.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/controls/scroll_bar_parts.h"
#include "vcl/controls/scroll_box.h"
#include "vcl/controls/status_bar.h"

namespace report {
namespace {

// The hook is a local static, so it exists from the first call on, even if that comes during the
// start-up of another file's globals.
PreviewCreateHook& CreateHook() {
  static PreviewCreateHook hook;
  return hook;
}

struct ButtonSpec {
  const char* name;
  const char* caption;
  TfrxPreviewButton shownBy;  // hidden unless the report offers this (or, for the pbNo… kinds, hidden when it does)
};

// The order here is the order on the tool bar. The name ties a button to its action in the
// constructor and to ShowButton, so it must be changed in all these places together.
const ButtonSpec kButtons[] = {
    {"PrintB", "Print", TfrxPreviewButton::pbPrint},
    {"OpenB", "Open", TfrxPreviewButton::pbLoad},
    {"SaveB", "Save", TfrxPreviewButton::pbSave},
    {"PdfB", "PDF", TfrxPreviewButton::pbExport},
    {"FindB", "Find", TfrxPreviewButton::pbFind},
    {"ZoomPlusB", "+", TfrxPreviewButton::pbZoom},
    {"ZoomMinusB", "-", TfrxPreviewButton::pbZoom},
    {"OutlineB", "Outline", TfrxPreviewButton::pbOutline},
    {"ThumbB", "Thumbnails", TfrxPreviewButton::pbOutline},
    {"PageSettingsB", "Page setup", TfrxPreviewButton::pbPageSetup},
    {"DesignerB", "Design", TfrxPreviewButton::pbEdit},
    {"FirstB", "|<", TfrxPreviewButton::pbNavigator},
    {"PriorB", "<", TfrxPreviewButton::pbNavigator},
    {"NextB", ">", TfrxPreviewButton::pbNavigator},
    {"LastB", ">|", TfrxPreviewButton::pbNavigator},
    {"FullScreenBtn", "Full screen", TfrxPreviewButton::pbNoFullScreen},
    {"EmailB", "E-mail", TfrxPreviewButton::pbNoEmail},
    {"CancelB", "Close", TfrxPreviewButton::pbNoClose},
};

// Pixels an arrow of the page's scroll bars moves it.
constexpr int kScrollStep = 20;

bool HidesWhenPresent(TfrxPreviewButton kind) {
  return kind == TfrxPreviewButton::pbNoClose || kind == TfrxPreviewButton::pbNoFullScreen ||
         kind == TfrxPreviewButton::pbNoEmail;
}

}  // namespace

void SetPreviewCreateHook(PreviewCreateHook hook) { CreateHook() = std::move(hook); }
const PreviewCreateHook& GetPreviewCreateHook() { return CreateHook(); }

const vcl::TComponentClass& TfrxPreviewForm::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrxPreviewForm>("TfrxPreviewForm", &vcl::TForm::StaticClass());
  return cls;
}

TfrxPreviewForm::TfrxPreviewForm(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("Preview");
  SetBounds(0, 0, 900, 700);
  ToolBar = new vcl::TPanel(this);
  ToolBar->SetName("ToolBar");
  ToolBar->SetParent(this);
  ToolBar->SetAlign(vcl::alTop);
  ToolBar->SetHeight(32);
  ToolBar->SetCaption("");
  PageBox = new vcl::TScrollBox(this);
  PageBox->SetName("PageBox");
  PageBox->SetParent(this);
  PageBox->SetAlign(vcl::alClient);
  PageBox->SetBorderStyle(vcl::bsNone);
  PageBox->HorzScrollBar().SetIncrement(kScrollStep);
  PageBox->VertScrollBar().SetIncrement(kScrollStep);
  PageView = new vcl::TPaintBox(this);
  PageView->SetName("PageView");
  PageView->SetParent(PageBox);
  PageView->SetBounds(0, 0, 0, 0);
  // Captures the form and reads page_ at painting time, so a newly rendered page needs no new
  // handler.
  PageView->OnPaint = [this](vcl::TObject*) {
    if (!page_.Empty()) PageView->Canvas()->Draw(0, 0, page_);
  };
  AddButton("PrintB", "Print", [this] { Print(); });
  for (const ButtonSpec& spec : kButtons) {
    if (std::string_view(spec.name) == "PrintB") continue;
    // Stays empty for names not matched below; AddButton then sets no click handler.
    std::function<void()> action;
    std::string_view name = spec.name;
    if (name == "ZoomPlusB") action = [this] { SetZoom(zoom_ * 1.25); };
    if (name == "ZoomMinusB") action = [this] { SetZoom(zoom_ / 1.25); };
    if (name == "FirstB") action = [this] { SetPageIndex(0); };
    // On the first page this asks for index -1, which SetPageIndex clamps back to 0.
    if (name == "PriorB") action = [this] { SetPageIndex(pageIndex_ - 1); };
    if (name == "NextB") action = [this] { SetPageIndex(pageIndex_ + 1); };
    // A number far past the end is clamped to the last page, so the page count need not be known
    // here.
    if (name == "LastB") action = [this] { SetPageIndex(1 << 30); };
    if (name == "CancelB") action = [this] { SetModalResult(vcl::mrCancel); Close(); };
    AddButton(spec.name, spec.caption, std::move(action));
  }
  // Follows the buttons because both boxes take their place from nextButtonLeft_, which the
  // buttons have moved along.
  CreateZoomAndPageBoxes();
  CreateMenus();
}

void TfrxPreviewForm::CreateZoomAndPageBoxes() {
  ZoomCB = new vcl::TComboBox(this);
  ZoomCB->SetName("ZoomCB");
  ZoomCB->SetParent(ToolBar);
  ZoomCB->SetBounds(nextButtonLeft_, 4, 80, 24);
  nextButtonLeft_ += 82;
  for (const char* entry : {"50%", "100%", "150%", "200%", kZoomPageWidth, kZoomWholePage}) ZoomCB->Items().Add(entry);
  ZoomCB->SetText("100%");
  ZoomCB->OnChange = [this](vcl::TObject*) { ZoomTo(ZoomCB->Text()); };
  PageE = new vcl::TEdit(this);
  PageE->SetName("PageE");
  PageE->SetParent(ToolBar);
  PageE->SetBounds(nextButtonLeft_, 4, 40, 24);
  nextButtonLeft_ += 42;
  PageE->OnKeyPress = [this](vcl::TObject*, char32_t& key) {
    if (key != U'\r') return;
    // Clearing the key marks Enter as handled, so the edit box does not process it further.
    key = 0;
    try {
      // Users count pages from 1, so "3" goes to index 2. Text that is no number, or one too large
      // for an int, throws and the current page number is put back.
      SetPageIndex(std::stoi(PageE->Text()) - 1);
    } catch (const std::exception&) {
      ShowPageNumber();
    }
  };
  StatusBar = new vcl::TStatusBar(this);
  StatusBar->SetName("StatusBar");
  StatusBar->SetParent(this);
  StatusBar->SetAlign(vcl::alBottom);
  StatusBar->SetSimplePanel(true);
}

void TfrxPreviewForm::CreateMenus() {
  auto addItem = [this](vcl::TPopupMenu& menu, const char* name, const char* caption) {
    auto* item = new vcl::TMenuItem(this);
    item->SetName(name);
    item->SetCaption(caption);
    menu.Items().Add(item);
  };
  OutlinePopup = new vcl::TPopupMenu(this);
  OutlinePopup->SetName("OutlinePopup");
  addItem(*OutlinePopup, "ExpandAllMI", "Expand all");
  addItem(*OutlinePopup, "CollapseAllMI", "Collapse all");
  PagePopup = new vcl::TPopupMenu(this);
  PagePopup->SetName("PagePopup");
  addItem(*PagePopup, "CopyCmd", "Copy");
  addItem(*PagePopup, "PasteCmd", "Paste");
}

vcl::TButton* TfrxPreviewForm::AddToolButton(const std::string& name, const std::string& caption) {
  // No action is passed, so the button comes back without a click handler, for the caller to set.
  vcl::TButton* button = AddButton(name.c_str(), caption.c_str(), nullptr);
  button->SetWidth(112);
  // AddButton has already advanced by 46 for a button 44 wide; the extra 68 makes it 114, the new
  // width plus the gap of 2.
  nextButtonLeft_ += 112 - 44;
  return button;
}

// Closes the gaps that hidden controls leave. Three buttons of width 44 with the middle one hidden
// end up at 4 and 50.
void TfrxPreviewForm::ArrangeToolBar() {
  int left = 4;
  for (int i = 0; i < ToolBar->ControlCount(); ++i) {
    vcl::TControl* control = ToolBar->Controls(i);
    if (!control->Visible()) continue;
    control->SetLeft(left);
    left += control->Width() + 2;
  }
}

void TfrxPreviewForm::DoShow() {
  // Done on showing, when an earlier SetReport has already settled which buttons are visible.
  ArrangeToolBar();
  vcl::TForm::DoShow();
}

// "150%", or the page's width or whole page in the page view.
void TfrxPreviewForm::ZoomTo(const std::string& entry) {
  const bool fitWidth = entry == kZoomPageWidth;
  // Fitting needs a prepared page to measure; without one the entry is tried as a percentage
  // below.
  if ((fitWidth || entry == kZoomWholePage) && report_ && !report_->PreparedPages().empty()) {
    const PreparedPage& page = report_->PreparedPages()[pageIndex_];
    // Both sizes are divisors below.
    if (page.Width <= 0 || page.Height <= 0) return;
    // A page fitted to the width that is then too tall leaves room for the vertical bar.
    double byWidth = PageBox->Width() / page.Width;
    // In a box of 900 by 600, a page of 800 by 1100 would be scaled by 1.125 to a height of
    // 1237.5, so the bar's width is taken off first.
    if (fitWidth && page.Height * byWidth > PageBox->Height()) byWidth = (PageBox->Width() - vcl::kScrollBarSize) / page.Width;
    // The whole page takes the smaller of the two ratios, so that neither side overflows: for that
    // same page and box, 600 / 1100, about 0.55.
    SetZoom(fitWidth ? byWidth : std::min(byWidth, PageBox->Height() / page.Height));
    return;
  }
  try {
    // Reading stops at the first character that is no digit, so "150%" gives 150 and a zoom of
    // 1.5. Zero and negative numbers are ignored.
    const int percent = std::stoi(entry);
    if (percent > 0) SetZoom(percent / 100.0);
  } catch (const std::exception&) {
    // not a percentage: the zoom stays
  }
}

void TfrxPreviewForm::ShowPageNumber() {
  const int count = report_ ? static_cast<int>(report_->PreparedPages().size()) : 0;
  PageE->SetText(count > 0 ? std::to_string(pageIndex_ + 1) : "");
  StatusBar->SetSimpleText(count > 0 ? "Page " + std::to_string(pageIndex_ + 1) + " of " + std::to_string(count) : "");
}

vcl::TButton* TfrxPreviewForm::AddButton(const char* name, const char* caption, std::function<void()> action) {
  auto* button = new vcl::TButton(this);
  button->SetName(name);
  button->SetParent(ToolBar);
  button->SetCaption(caption);
  button->SetBounds(nextButtonLeft_, 4, 44, 24);
  nextButtonLeft_ += 46;
  if (action) button->OnClick = [action = std::move(action)](vcl::TObject*) { action(); };
  return button;
}

void TfrxPreviewForm::ShowButton(const char* name, bool visible) {
  // An unknown name, or a component that is not a control, gives null here and is passed over.
  if (auto* control = dynamic_cast<vcl::TControl*>(FindComponent(name))) control->SetVisible(visible);
}

void TfrxPreviewForm::SetReport(TfrxReport& report, const TfrxPreviewButtons& buttons) {
  report_ = &report;
  for (const ButtonSpec& spec : kButtons) {
    bool listed = buttons.count(spec.shownBy) > 0;
    ShowButton(spec.name, HidesWhenPresent(spec.shownBy) ? !listed : listed);
  }
  // Reset before rendering, because RenderPage uses the index unchecked and the new report may
  // have fewer pages than the last one.
  pageIndex_ = 0;
  RenderPage();
}

void TfrxPreviewForm::SetPageIndex(int index) {
  // With no pages the upper bound of the clamp would be -1, below its lower bound, which
  // std::clamp does not allow.
  if (!report_ || report_->PreparedPages().empty()) return;
  pageIndex_ = std::clamp(index, 0, static_cast<int>(report_->PreparedPages().size()) - 1);
  RenderPage();
}

void TfrxPreviewForm::SetZoom(double zoom) {
  // Zooming in from 1.0 by steps of 1.25 reaches about 3.81 after six clicks, and the seventh
  // stops at 4.0.
  zoom_ = std::clamp(zoom, 0.25, 4.0);
  RenderPage();
}

void TfrxPreviewForm::RenderPage() {
  if (!report_ || report_->PreparedPages().empty()) {
    // An empty bitmap makes the paint handler draw nothing, so no page of an earlier report stays
    // behind.
    page_ = vcl::Surface();
  } else {
    // The page is drawn anew at the zoom instead of stretching a bitmap, which keeps text sharp.
    page_ = RenderSurface(report_->PreparedPages()[pageIndex_], zoom_);
  }
  ShowPageNumber();
  // Only the size follows the bitmap; Left and Top are passed back unchanged, so the view keeps
  // its position in the scroll box.
  PageView->SetBounds(PageView->Left(), PageView->Top(), page_.Width(), page_.Height());
  // Needed because a page of the same size leaves the bounds as they were, yet its content has
  // changed.
  PageView->Invalidate();
}

void TfrxPreviewForm::Print() {
  if (report_) report_->Print();
}

}  // namespace report
