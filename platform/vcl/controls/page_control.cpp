/*
 * Keeps an ordered list of child sheets, shows one at a time and paints their tabs above it.
 * Sheets enter and leave pages_ through CM_CONTROLCHANGE in WndProc, so it is the parent link that
 * decides membership. User choices pass through SelectPage, which puts the OnChanging and OnChange
 * events around SetActivePage. Changes to page order, tab visibility or tab size end in
 * TabsChanged, which realigns and repaints. Tab positions are not stored: painting and hit testing
 * both work them out from the visible tabs.
 */
#include "vcl/controls/page_control.h"

#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/frame_3d.h"
#include "rtl/ascii_name.h"
#include "vcl/graphics/text_layout.h"

namespace vcl {

namespace {

constexpr int kDisplayBorder = 4;  // between the control's edge and its pages
constexpr int kTabPadding = 6;     // either side of a caption
constexpr int kTabTextMargin = 6;  // above and below a caption when the height follows the font

}  // namespace

// ---- TTabSheet

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(ControlStyle().Include(csAcceptsControls));
  // A sheet stays hidden until its page control makes it the active page.
  SetVisible(false);
}

const TComponentClass& TTabSheet::StaticClass() {
  // Built on first use, so the base class object exists in time whatever the order of static
  // initialisation.
  static const TComponentClass cls = MakeComponentClass<TTabSheet>("TTabSheet", &TWinControl::StaticClass());
  return cls;
}

const rtl::PropertyTable<TTabSheet>& TTabSheet::StaticProperties() {
  static const rtl::PropertyTable<TTabSheet> table = [] {
    using S = TTabSheet;
    rtl::PropertyTable<S> t("TTabSheet", TWinControl::StaticProperties());
    t.AddBoolean("TabVisible", &S::TabVisible, &S::SetTabVisible)
        .AddInteger("PageIndex", &S::PageIndex, &S::SetPageIndex)
        .AddInteger("ImageIndex", &S::ImageIndex, &S::SetImageIndex);
    return t;
  }();
  return table;
}

TEventSlot TTabSheet::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnShow", &OnShow}, {"OnHide", &OnHide}});
  // monostate means the name matched neither event here, so the base class is asked.
  return std::holds_alternative<std::monostate>(slot) ? TWinControl::FindEvent(name) : slot;
}

// Null when the sheet has no parent or its parent is another kind of control.
TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

int TTabSheet::PageIndex() const {
  TPageControl* pc = PageControl();
  if (!pc) return -1;
  auto it = std::find(pc->pages_.begin(), pc->pages_.end(), this);
  return it == pc->pages_.end() ? -1 : static_cast<int>(it - pc->pages_.begin());
}

void TTabSheet::SetPageIndex(int index) {
  if (TPageControl* pc = PageControl()) pc->MovePage(this, index);
}

void TTabSheet::SetTabVisible(bool value) {
  if (value == tabVisible_) return;
  tabVisible_ = value;
  if (TPageControl* pc = PageControl()) pc->TabsChanged();
}

int TTabSheet::TabIndex() const {
  TPageControl* pc = PageControl();
  if (!pc || !tabVisible_) return -1;
  // Hidden tabs are not counted: with the second of three tabs hidden, the third page has
  // PageIndex 2 but TabIndex 1.
  std::vector<TTabSheet*> tabs = pc->VisibleTabs();
  auto it = std::find(tabs.begin(), tabs.end(), this);
  return it == tabs.end() ? -1 : static_cast<int>(it - tabs.begin());
}

void TTabSheet::SetVisibleAsPage(bool visible) {
  // Returning early keeps OnShow and OnHide to real changes; each runs after the visibility is
  // set.
  if (visible == Visible()) return;
  SetVisible(visible);
  TNotifyEvent& event = visible ? OnShow : OnHide;
  if (event) event(this);
}

// ---- TPageControl

TPageControl::TPageControl(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

const TComponentClass& TPageControl::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TPageControl>("TPageControl", &TCustomControl::StaticClass());
  return cls;
}

namespace {

std::string ActivePageName(const TPageControl& pc) { return pc.ActivePage() ? pc.ActivePage()->Name() : ""; }

}  // namespace

void TPageControl::SetActivePageName(std::string_view name) {
  if (name.empty()) {
    SetActivePage(nullptr);
    return;
  }
  for (TTabSheet* page : pages_) {
    if (rtl::SameAsciiName(page->Name(), name)) {
      SetActivePage(page);
      return;
    }
  }
  // A layout names the active page before the pages are read.
  if (ComponentState().Contains(csLoading)) {
    pendingActivePage_ = name;
    return;
  }
  throw rtl::EPropertyError("No page named " + std::string(name));
}

void TPageControl::Loaded() {
  TCustomControl::Loaded();
  if (pendingActivePage_.empty()) return;
  // The name is moved out first because SetActivePageName may write pendingActivePage_ again, and
  // its string_view must not point into that field.
  std::string name = std::move(pendingActivePage_);
  pendingActivePage_.clear();
  SetActivePageName(name);
}

const rtl::PropertyTable<TPageControl>& TPageControl::StaticProperties() {
  static const rtl::PropertyTable<TPageControl> table = [] {
    using P = TPageControl;
    rtl::PropertyTable<P> t("TPageControl", TWinControl::StaticProperties());
    // The page is stored as its component name, with an empty string for no page.
    t.AddText("ActivePage", rtl::PropertyKind::Object, &ActivePageName, &P::SetActivePageName)
        .AddInteger("ActivePageIndex", &P::ActivePageIndex, &P::SetActivePageIndex)
        .AddInteger("TabHeight", &P::TabHeight, &P::SetTabHeight)
        .AddInteger("TabWidth", &P::TabWidth, &P::SetTabWidth);
    return t;
  }();
  return table;
}

TEventSlot TPageControl::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnChange", &OnChange}, {"OnChanging", &OnChanging}});
  return std::holds_alternative<std::monostate>(slot) ? TCustomControl::FindEvent(name) : slot;
}

TTabSheet* TPageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount()) {
    throw rtl::EOutOfRange("Page index out of bounds (" + std::to_string(index) + ")");
  }
  return pages_[static_cast<size_t>(index)];
}

int TPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
  // An index out of range clears the active page, where Pages would throw.
  SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->PageControl() != this) return;
  if (page == activePage_) return;
  TTabSheet* old = activePage_;
  // Set before any focus change or event, so handlers already see the new page and a nested call
  // for the same page returns at once.
  activePage_ = page;
  // The focus does not stay on a page that goes out of sight.
  TCustomForm* form = ParentForm();
  if (old && form && old->ContainsControl(form->ActiveControl())) {
    if (CanFocus()) {
      form->FocusControl(this);
    } else {
      form->DefocusControl(old);
    }
  }
  // The new page comes up before the old one is hidden, so OnShow precedes OnHide.
  if (page) {
    page->BringToFront();
    page->SetVisibleAsPage(true);
  }
  if (old) old->SetVisibleAsPage(false);
  Invalidate();
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
  int count = PageCount();
  if (count == 0) return nullptr;
  auto it = std::find(pages_.begin(), pages_.end(), current);
  // For an unknown current page, start is chosen so that the first step lands on an end of the
  // list. With three pages, going forward starts at 2 and steps to 0; going back starts at 0 and
  // steps to 2.
  int start = it == pages_.end() ? (goForward ? count - 1 : 0) : static_cast<int>(it - pages_.begin());
  int i = start;
  // start itself is tested last, after a full turn, which is how current can be returned.
  do {
    i = goForward ? (i + 1) % count : (i + count - 1) % count;
    TTabSheet* page = pages_[static_cast<size_t>(i)];
    if (!checkTabVisible || page->TabVisible()) return page;
  } while (i != start);
  return nullptr;
}

bool TPageControl::CanChange() {
  bool allowChange = true;
  if (OnChanging) OnChanging(this, allowChange);
  return allowChange;
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

void TPageControl::SelectPage(TTabSheet* page) {
  // Null arrives here when a click misses the tabs or no next page is found. OnChanging is asked
  // last, so it is not fired for a choice that would change nothing.
  if (!page || page == activePage_ || !CanChange()) return;
  SetActivePage(page);
  Change();
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
  SelectPage(FindNextPage(activePage_, goForward, checkTabVisible));
}

void TPageControl::SetTabHeight(int value) {
  // Negative values become 0, the automatic height.
  tabHeight_ = std::max(0, value);
  TabsChanged();
}

void TPageControl::SetTabWidth(int value) {
  tabWidth_ = std::max(0, value);
  TabsChanged();
}

// The sheet's parent must already be this control, or SetActivePage would ignore it.
void TPageControl::InsertPage(TTabSheet* page) {
  pages_.push_back(page);
  page->SetBoundsRect(DisplayRect());
  // The first page with a visible tab becomes active by itself. Later ones are hidden with plain
  // SetVisible, so no OnHide fires for them.
  if (!activePage_ && page->TabVisible()) {
    SetActivePage(page);
  } else if (page != activePage_) {
    page->SetVisible(false);
  }
  TabsChanged();
}

void TPageControl::RemovePage(TControl* control) {
  // Compares addresses as TControl and never casts control down, since a dynamic_cast to TTabSheet
  // gives null once that part of the object is destroyed.
  auto it = std::find_if(pages_.begin(), pages_.end(),
                         [control](TTabSheet* p) { return static_cast<TControl*>(p) == control; });
  if (it == pages_.end()) return;
  TTabSheet* page = *it;
  if (page == activePage_) {
    // The successor is looked up before the erase because the search starts from the page's own
    // place. Removing the last of three pages wraps to the first if its tab is visible.
    TTabSheet* next = FindNextPage(page, true, true);
    // Cleared first so that SetActivePage sees no old page: it neither moves the focus nor fires
    // OnHide for the one leaving.
    activePage_ = nullptr;
    pages_.erase(it);
    // Getting page back means no other page has a visible tab, so none becomes active.
    if (next != page) SetActivePage(next);
  } else {
    pages_.erase(it);
  }
  TabsChanged();
}

void TPageControl::MovePage(TTabSheet* page, int index) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  pages_.erase(it);
  // Clamped after the erase, so index is the final place: moving A to 2 in A, B, C gives B, C, A,
  // and so does any larger index.
  index = std::clamp(index, 0, PageCount());
  pages_.insert(pages_.begin() + index, page);
  TabsChanged();
}

void TPageControl::TabsChanged() {
  // The strip's height may have changed, which moves the area the pages fill.
  Realign();
  Invalidate();
}

void TPageControl::WndProc(TMessage& message) {
  // WParam carries the child, and LParam is zero when it leaves. During destruction the list is
  // left alone, so no other page is activated on the way down.
  if (message.Msg == CM_CONTROLCHANGE && !ComponentState().Contains(csDestroying)) {
    auto* control = reinterpret_cast<TControl*>(message.WParam);
    if (!message.LParam) {
      RemovePage(control);
    } else if (auto* page = dynamic_cast<TTabSheet*>(control)) {
      InsertPage(page);
    }
  }
  TCustomControl::WndProc(message);
}

std::vector<TTabSheet*> TPageControl::VisibleTabs() const {
  std::vector<TTabSheet*> tabs;
  for (TTabSheet* page : pages_) {
    if (page->TabVisible()) tabs.push_back(page);
  }
  return tabs;
}

int TPageControl::StripHeight() const {
  if (VisibleTabs().empty()) return 0;
  // In automatic mode a font height of 13 gives a strip of 19.
  return tabHeight_ > 0 ? tabHeight_ : FontMetric(Font()).Height + kTabTextMargin;
}

TRect TPageControl::DisplayRect() const {
  // With a strip of 19, a client area of 289 by 193 gives left 4, top 23, right 285 and bottom
  // 189.
  TRect r = ClientRect().Inflate(-kDisplayBorder, -kDisplayBorder);
  r.Top += StripHeight();
  return r;
}

TRect TPageControl::TabRect(int tabIndex) const {
  std::vector<TTabSheet*> tabs = VisibleTabs();
  if (tabIndex < 0 || tabIndex >= static_cast<int>(tabs.size())) return {};
  int left = 2, height = StripHeight();
  // The loop needs no end test because tabIndex was checked above. With a fixed width of 50, tab 2
  // starts at 2 + 50 + 50 = 102.
  for (int i = 0;; ++i) {
    const TTabSheet* page = tabs[static_cast<size_t>(i)];
    int width = tabWidth_ > 0 ? tabWidth_ : MeasureText(Font(), page->Caption()).cx + 2 * kTabPadding;
    if (i == tabIndex) return Bounds(left, 2, width, height);
    left += width;
  }
}

TTabSheet* TPageControl::PageAtTab(int x, int y) const {
  std::vector<TTabSheet*> tabs = VisibleTabs();
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    if (TabRect(i).Contains({x, y})) return tabs[static_cast<size_t>(i)];
  }
  return nullptr;
}

void TPageControl::AlignControls(TControl* control, TRect& rect) {
  TCustomControl::AlignControls(control, rect);
  TRect display = DisplayRect();
  // Runs after the base alignment so that this placement stands. Hidden pages are placed too and
  // have the right size when shown.
  for (TTabSheet* page : pages_) page->PlaceByParent(display.Left, display.Top, display.Width(), display.Height());
}

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) SelectPage(PageAtTab(x, y));
  TCustomControl::MouseDown(button, shift, x, y);
}

void TPageControl::Paint() {
  TCanvas& canvas = *Canvas();
  // The frame starts where the tabs end: with a strip of 19, tabs span 2 to 21 and the frame's top
  // is 21. The active tab, grown by 2, spans 0 to 23, so it covers the frame line and reaches the
  // page.
  TRect frame = DisplayRect().Inflate(2, 2);
  Frame3D(canvas, frame, clBtnHighlight, cl3DDkShadow, 1);
  std::vector<TTabSheet*> tabs = VisibleTabs();
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    TRect tab = TabRect(i);
    bool active = tabs[static_cast<size_t>(i)] == activePage_;
    if (active) tab = tab.Inflate(0, 2);  // the chosen tab stands out and joins its page
    // Frame3D shrinks the rectangle it is given, so the fill and caption stay inside the tab's
    // edges.
    TRect inside = tab;
    Frame3D(canvas, inside, clBtnHighlight, cl3DDkShadow, 1);
    canvas.Brush().SetColor(active ? activePage_->Color() : Color());
    canvas.FillRect(inside);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.Font().Assign(Font());
    DrawText(canvas, tabs[static_cast<size_t>(i)]->Caption(), inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

}  // namespace vcl
