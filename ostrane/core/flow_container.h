#pragma once
// The working of a flow container (next and previous buttons), over the controls of its form: the page
// panel, the title label and the two buttons. The reset and registration container forms own one and
// hand their button clicks to it; the registration container dresses its bars in ApplyBars.

#include <string>

#include "ostrane/core/flow_view.h"

namespace vcl {
class TControl;
class TCustomForm;
class TLabel;
class TWinControl;
}  // namespace vcl

namespace ostrane {

struct FlowContainerControls {
  vcl::TCustomForm* form = nullptr;
  vcl::TWinControl* pageParent = nullptr;  // "pnl_frame"
  vcl::TLabel* title = nullptr;            // "lbl_title"
  vcl::TControl* prevButton = nullptr;
  vcl::TControl* nextButton = nullptr;
};

class TFlowContainer : public IFlowContainerView {
public:
  // The data object is filled from the caller's parameter text.
  TFlowContainer(FlowContainerControls controls, const std::string& params);
  // The typed password goes with the flow, also when the flow was cancelled.
  virtual ~TFlowContainer();

  rtl::ComPtr<common::IDataVO> GetDataVO() override { return data_; }
  void RegisterPage(const std::string& pageId, const vcl::TComponentClass* pageClass) override;
  // A new page becomes current; the previous one is left to close itself. An unknown id does nothing.
  void ShowPage(const std::string& pageId) override;
  void RefreshFrame() override;
  // Hides the container and ends its modal run: mrOk when "ModalResult" is "1", else mrCancel. The
  // typed password ("sbmm") is cleared.
  void Finish() override;
  void SetCloseAllowed(bool) override {}
  vcl::TCustomForm* GetCurrentPage() override { return current_; }
  void HideContainer() override;
  void ShowContainer() override;

  // The button handlers: the pressed button is disabled while the page works, and enabled again even
  // when the page raises.
  void NextClick();
  void PrevClick();

protected:
  virtual void ApplyBars(const TFlowModuleInfo&) {}
  // Hide, resize, centre and show a visible container; only resize a hidden one.
  void FitTo(int width, int height);

private:
  template <class Step>
  void RunPageStep(vcl::TControl* button, Step step);

  FlowContainerControls controls_;
  rtl::ComPtr<common::IDataVO> data_;
  vcl::TCustomForm* current_ = nullptr;
};

}  // namespace ostrane
