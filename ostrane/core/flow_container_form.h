#pragma once
// TFlowContainerForm: the dialog of the reset and registration flows: banner with "网络设置", the page
// title, the page panel and the bottom bar's "上一步" and "下一步", working through a TFlowContainer.
// The derived form makes the container (OpenContainer) once its layout is loaded.

#include <memory>
#include <string>

#include "dialogs/custom_dlg_new.h"
#include "forms/FlowContainerForm_members.h"
#include "ostrane/core/flow_container.h"

namespace ostrane {

class TFlowContainerForm : public dialogs::Tfrm_CustomDlgNew, public forms::FlowContainerFormMembers {
public:
  explicit TFlowContainerForm(vcl::TComponent* owner);
  ~TFlowContainerForm() override;

  void FormShow(vcl::TObject* sender) override;
  void lbl_NetConfigClick(vcl::TObject* sender);
  void btnNextClick(vcl::TObject* sender);
  virtual void btnPrevClick(vcl::TObject* sender);

  TFlowContainer& Container() { return *container_; }

protected:
  void LoadLayout() override;
  FlowContainerControls Controls();
  void SetContainer(std::unique_ptr<TFlowContainer> container) { container_ = std::move(container); }

private:
  std::unique_ptr<TFlowContainer> container_;
};

}  // namespace ostrane
