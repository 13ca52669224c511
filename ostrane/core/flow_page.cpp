/*
 * Drives one page of a flow: Init stores the container and lets the page prepare, DoNext runs its
 * step. Init must come first, since MoveTo and FlowValue go through the container.
 */
#include "ostrane/core/flow_page.h"

#include "ostrane/core/form_classes.h"
#include "ostrane/core/ostrane_accessors.h"

namespace ostrane {

TFlowPage::TFlowPage(vcl::TComponent* owner) : TForm(owner) {}

void TFlowPage::LoadLayout() { LoadOstraneLayout(*this); }

void TFlowPage::DoClose(vcl::TCloseAction& action) {
  TForm::DoClose(action);
  action = vcl::caFree;
}

void TFlowPage::Init(IFlowContainerView* container) {
  container_ = container;
  Prepare();
}

void TFlowPage::DoNext() {
  if (running_) return;
  running_ = true;
  // Clears the flag also when Next throws, so a failed step can be tried again.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{running_};
  Next();
}

void TFlowPage::MoveTo(const std::string& pageId) {
  container_->ShowPage(pageId);
  Close();
}

std::string TFlowPage::FlowValue(const std::string& key, const std::string& defaultValue) {
  return container_->GetDataVO()->GetString(key, defaultValue);
}

}  // namespace ostrane
