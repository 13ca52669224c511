#pragma once
// The modal preview of a prepared report: a tool bar of named buttons above the current page. Print spools
// the report to the printer stand-in; zoom, page navigation and close act. Open, save, export, find,
// outline, page settings, designer, full screen, e-mail and thumbnails are there to be captioned or
// hidden as the views do; they act on nothing here.
//
// A process-wide creation hook runs after the preview is built and before it is shown: it may set
// captions and hints, hide buttons and add its own controls (FindComponent by the names below).

#include <functional>

#include "report/preview_buttons.h"
#include "vcl/form.h"
#include "vcl/surface.h"

namespace vcl {
class TButton;
class TPanel;
class TPaintBox;
}  // namespace vcl

namespace report {

class TfrxReport;

class TfrxPreviewForm : public vcl::TForm {
public:
  explicit TfrxPreviewForm(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Shows the report's prepared pages with the buttons given.
  void SetReport(TfrxReport& report, const TfrxPreviewButtons& buttons);

  vcl::TPanel* ToolBar = nullptr;  // "ToolBar"
  vcl::TPaintBox* PageView = nullptr;  // "PageView"
  int PageIndex() const { return pageIndex_; }
  double Zoom() const { return zoom_; }
  void SetPageIndex(int index);
  void SetZoom(double zoom);

private:
  vcl::TButton* AddButton(const char* name, const char* caption, std::function<void()> action);
  void ShowButton(const char* name, bool visible);
  void RenderPage();
  void Print();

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
