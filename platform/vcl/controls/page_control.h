#pragma once
// TPageControl and TTabSheet: pages laid over one another, one shown at a time, chosen by clicking its
// tab. A sheet joins a page control by becoming its child (SetPageControl or SetParent). A tab can be
// hidden (TabVisible) while its page stays selectable from code; with no tab visible the strip of tabs
// goes. Choosing a tab with the mouse or SelectNextPage asks OnChanging (which may refuse) and then
// fires OnChange; setting ActivePage from code fires neither.

#include <string>
#include <string_view>
#include <vector>

#include "vcl/controls/custom_control.h"

namespace vcl {

class TPageControl;

// allowChange starts true; a handler sets it false to keep the current page.
using TTabChangingEvent = TCloseQueryEvent;

class TTabSheet : public TWinControl {
public:
  explicit TTabSheet(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TTabSheet>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  TPageControl* PageControl() const;
  void SetPageControl(TPageControl* pageControl);
  // The place among the page control's pages; -1 without one.
  int PageIndex() const;
  void SetPageIndex(int index);
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool value);
  // The place among the visible tabs; -1 when the tab is hidden or there is no page control.
  int TabIndex() const;
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int value) { imageIndex_ = value; }

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

protected:
  void SetVisibleAsPage(bool visible);

private:
  friend class TPageControl;
  bool tabVisible_ = true;
  int imageIndex_ = -1;
};

class TPageControl : public TCustomControl {
public:
  explicit TPageControl(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TPageControl>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const;  // rtl::EOutOfRange outside 0..PageCount-1
  TTabSheet* ActivePage() const { return activePage_; }
  // Shows page (one of this control's, else nothing happens; null hides every page).
  void SetActivePage(TTabSheet* page);
  // The page of that name; while a layout loads, one that is not there yet is chosen when loading ends.
  void SetActivePageName(std::string_view name);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);  // -1: no page
  // The active page's place among the visible tabs, -1 when it has no visible tab.
  int TabIndex() const { return activePage_ ? activePage_->TabIndex() : -1; }
  // The page after (before) current in page order, wrapping; with checkTabVisible only pages whose tab
  // shows. current itself when it is the only one; null when there is none.
  TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
  // As a click on the tab of the next (previous) page.
  void SelectNextPage(bool goForward, bool checkTabVisible = true);

  // Height of the tabs; 0 takes the font's height plus room around it.
  int TabHeight() const { return tabHeight_; }
  void SetTabHeight(int value);
  // Width of every tab; 0 fits each tab to its caption.
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int value);
  // Where the tab of the visible tab `tabIndex` is; empty when there is none.
  TRect TabRect(int tabIndex) const;
  // The page whose tab is at (x, y), or null.
  TTabSheet* PageAtTab(int x, int y) const;
  // The area the pages cover.
  TRect DisplayRect() const;

  void WndProc(TMessage& message) override;
  void Loaded() override;

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;

protected:
  bool CanChange();
  virtual void Change();
  void AlignControls(TControl* control, TRect& rect) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void Paint() override;

private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TControl* page);
  void MovePage(TTabSheet* page, int index);
  void TabsChanged();
  std::vector<TTabSheet*> VisibleTabs() const;
  int StripHeight() const;
  // A tab chosen by the user: the change is asked for, made and announced.
  void SelectPage(TTabSheet* page);

  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
  int tabHeight_ = 0;
  int tabWidth_ = 0;
  std::string pendingActivePage_;
};

}  // namespace vcl
