#include "report/preview_form.h"

#include <algorithm>

#include "report/page_painter.h"
#include "report/report.h"
#include "vcl/button.h"
#include "vcl/custom_control.h"
#include "vcl/panel.h"

namespace report {
namespace {

PreviewCreateHook& CreateHook() {
  static PreviewCreateHook hook;
  return hook;
}

struct ButtonSpec {
  const char* name;
  const char* caption;
  TfrxPreviewButton shownBy;  // hidden unless the report offers this (or, for the pbNo… kinds, hidden when it does)
};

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
  PageView = new vcl::TPaintBox(this);
  PageView->SetName("PageView");
  PageView->SetParent(this);
  PageView->SetAlign(vcl::alClient);
  PageView->OnPaint = [this](vcl::TObject*) {
    if (!page_.Empty()) PageView->Canvas()->Draw(0, 0, page_);
  };
  AddButton("PrintB", "Print", [this] { Print(); });
  for (const ButtonSpec& spec : kButtons) {
    if (std::string_view(spec.name) == "PrintB") continue;
    std::function<void()> action;
    std::string_view name = spec.name;
    if (name == "ZoomPlusB") action = [this] { SetZoom(zoom_ * 1.25); };
    if (name == "ZoomMinusB") action = [this] { SetZoom(zoom_ / 1.25); };
    if (name == "FirstB") action = [this] { SetPageIndex(0); };
    if (name == "PriorB") action = [this] { SetPageIndex(pageIndex_ - 1); };
    if (name == "NextB") action = [this] { SetPageIndex(pageIndex_ + 1); };
    if (name == "LastB") action = [this] { SetPageIndex(1 << 30); };
    if (name == "CancelB") action = [this] { SetModalResult(vcl::mrCancel); Close(); };
    AddButton(spec.name, spec.caption, std::move(action));
  }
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
  if (auto* control = dynamic_cast<vcl::TControl*>(FindComponent(name))) control->SetVisible(visible);
}

void TfrxPreviewForm::SetReport(TfrxReport& report, const TfrxPreviewButtons& buttons) {
  report_ = &report;
  for (const ButtonSpec& spec : kButtons) {
    bool listed = buttons.count(spec.shownBy) > 0;
    ShowButton(spec.name, HidesWhenPresent(spec.shownBy) ? !listed : listed);
  }
  pageIndex_ = 0;
  RenderPage();
}

void TfrxPreviewForm::SetPageIndex(int index) {
  if (!report_ || report_->PreparedPages().empty()) return;
  pageIndex_ = std::clamp(index, 0, static_cast<int>(report_->PreparedPages().size()) - 1);
  RenderPage();
}

void TfrxPreviewForm::SetZoom(double zoom) {
  zoom_ = std::clamp(zoom, 0.25, 4.0);
  RenderPage();
}

void TfrxPreviewForm::RenderPage() {
  if (!report_ || report_->PreparedPages().empty()) {
    page_ = vcl::Surface();
  } else {
    page_ = RenderSurface(report_->PreparedPages()[pageIndex_], zoom_);
  }
  PageView->Invalidate();
}

void TfrxPreviewForm::Print() {
  if (report_) report_->Print();
}

}  // namespace report
