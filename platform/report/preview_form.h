#pragma once
// The modal preview of a prepared report: a tool bar of named buttons above the current page, which scrolls
// in its box where it is larger than the window. Print spools
// the report to the printer stand-in; zoom, page navigation and close act. Open, save, export, find,
// outline, page settings, designer, full screen, e-mail and thumbnails are there to be captioned or
// hidden as the views do; they act on nothing here.
//
// A process-wide creation hook runs after the preview is built and before it is shown: it may set
// captions and hints, hide buttons and add its own controls (FindComponent by the names below).

#include <functional>

#include "report/preview_buttons.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/surface.h"

namespace vcl {
class TButton;
class TComboBox;
class TEdit;
class TMenuItem;
class TPanel;
class TPaintBox;
class TPopupMenu;
class TScrollBox;
class TStatusBar;
}  // namespace vcl

namespace report {

class TfrxReport;

// The zoom list's last two entries, the pack's own texts.
inline constexpr char kZoomPageWidth[] = "Page width";
inline constexpr char kZoomWholePage[] = "Whole page";

class TfrxPreviewForm : public vcl::TForm {
public:
  explicit TfrxPreviewForm(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Shows the report's prepared pages with the buttons given.
  void SetReport(TfrxReport& report, const TfrxPreviewButtons& buttons);

  vcl::TPanel* ToolBar = nullptr;  // "ToolBar"
  // The page ("PageView", as large as the page at the zoom) in the box that scrolls it ("PageBox").
  vcl::TScrollBox* PageBox = nullptr;
  vcl::TPaintBox* PageView = nullptr;
  // On the tool bar: the zoom list ("ZoomCB": percentages, page width, whole page) and the page number
  // box ("PageE", 1-based; Enter goes to the page typed).
  vcl::TComboBox* ZoomCB = nullptr;
  vcl::TEdit* PageE = nullptr;
  vcl::TStatusBar* StatusBar = nullptr;  // "StatusBar": "Page n of m"
  // The outline's menu ("ExpandAllMI", "CollapseAllMI") and the page's ("CopyCmd", "PasteCmd").
  vcl::TPopupMenu* OutlinePopup = nullptr;
  vcl::TPopupMenu* PagePopup = nullptr;
  // A button of the caller's after the others on the tool bar.
  vcl::TButton* AddToolButton(const std::string& name, const std::string& caption);
  // Puts the tool bar's visible controls side by side from the left, in the order they were made, as a
  // tool bar closes the gaps of hidden buttons. Done when the preview shows.
  void ArrangeToolBar();
  int PageIndex() const { return pageIndex_; }
  double Zoom() const { return zoom_; }
  void SetPageIndex(int index);
  void SetZoom(double zoom);

protected:
  void DoShow() override;

private:
  vcl::TButton* AddButton(const char* name, const char* caption, std::function<void()> action);
  void ShowButton(const char* name, bool visible);
  void RenderPage();
  void Print();
  void CreateZoomAndPageBoxes();
  void CreateMenus();
  void ZoomTo(const std::string& entry);
  void ShowPageNumber();

  TfrxReport* report_ = nullptr;
  int pageIndex_ = 0;
  double zoom_ = 1.0;
  vcl::Surface page_;
  int nextButtonLeft_ = 4;
};

using PreviewCreateHook = std::function<void(TfrxPreviewForm& preview)>;
// An empty hook removes it.
void SetPreviewCreateHook(PreviewCreateHook hook);
const PreviewCreateHook& GetPreviewCreateHook();

}  // namespace report
