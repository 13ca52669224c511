/*
 * Extends the login container so that flow pages get their Init call and the dialog can be hidden
 * and shown again.
 */
#include "ostrane/login/login_flow_container.h"

#include "vcl/controls/form.h"

namespace ostrane {

void TLoginFlowContainer::ShowPage(const std::string& pageId) {
  vcl::TCustomForm* before = CurrentPage();
  TLoginContainer::ShowPage(pageId);
  if (CurrentPage() == before) return;
  // Runs after the base has embedded the page; other pages are left alone.
  if (auto* page = dynamic_cast<IFlowPageView*>(CurrentPage())) page->Init(this);
}

void TLoginFlowContainer::HideContainer() {
  form_.Hide();
}

void TLoginFlowContainer::ShowContainer() {
  form_.Show();
}

}  // namespace ostrane
