/*
 * Connects the dialog's controls and clicks to a TFlowContainer, which does the actual paging. The
 * derived form builds that container from Controls() and stores it with SetContainer; this has to
 * happen before a button is pressed, since the click handlers go straight to it.
 */
#include "ostrane/core/flow_container_form.h"

#include "common/network_settings.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FlowContainerForm_bind.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/container_banner.h"
#include "vcl/controls/image.h"

namespace ostrane {

TFlowContainerForm::TFlowContainerForm(vcl::TComponent* owner) : dialogs::Tfrm_CustomDlgNew(owner) {
  forms::BindFlowContainerForm(*this);
}

TFlowContainerForm::~TFlowContainerForm() = default;

void TFlowContainerForm::LoadLayout() { LoadOstraneLayout(*this); }

// The pointers are copied into the container, so they must already be set when this is called.
FlowContainerControls TFlowContainerForm::Controls() { return {this, pnl_frame, lbl_title, btnPrev, btnNext}; }

void TFlowContainerForm::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomDlgNew::FormShow(sender);
  LoadTopLogo(imgTitle);
}

void TFlowContainerForm::lbl_NetConfigClick(vcl::TObject*) { common::OpenNetworkSettings(); }

void TFlowContainerForm::btnNextClick(vcl::TObject*) { container_->NextClick(); }

void TFlowContainerForm::btnPrevClick(vcl::TObject*) { container_->PrevClick(); }

}  // namespace ostrane
