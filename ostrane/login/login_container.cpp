/*
 * Keeps one login page at a time embedded in the client panel and owns it. Pages share a data
 * object filled from the caller's parameters; Finish turns its contents into the form's modal
 * result.
 */
#include "ostrane/login/login_container.h"

#include "common/my_data_vo.h"
#include "common/param_text.h"
#include "common/view_class_registry.h"
#include "vcl/controls/form.h"
#include "win/window.h"

namespace ostrane {

TLoginContainer::TLoginContainer(vcl::TCustomForm& form, vcl::TWinControl& clientPanel, const std::string& params)
    : form_(form), clientPanel_(clientPanel), data_(rtl::MakeCom<common::TMyDataVO>()) {
  common::TDataVOHelper::FromParamText(params, *data_);
}

TLoginContainer::~TLoginContainer() {
  if (current_ != nullptr) current_->Free();
}

void TLoginContainer::RegisterPage(const std::string& pageId, const vcl::TComponentClass* pageClass) {
  common::RegisterViewClass(pageClass, pageId);
}

void TLoginContainer::ShowPage(const std::string& pageId) {
  const vcl::TComponentClass* pageClass = FindPageClass(pageId);
  // Checked before the current page is touched, so an unknown id leaves it in place.
  if (pageClass == nullptr) return;
  if (current_ != nullptr) {
    current_->Hide();
    vcl::FreeAndNil(current_);
  }
  // Created without an owner, so this container must free the page itself.
  current_ = dynamic_cast<vcl::TCustomForm*>(pageClass->Create(nullptr));
  if (current_ == nullptr) return;
  // Done before Show, so a page can read the shared data and fill its fields before it appears.
  if (auto* page = dynamic_cast<ILoginPageView*>(current_)) page->SetContainer(this);
  current_->SetParent(&clientPanel_);
  current_->SetAlign(vcl::alClient);
  current_->SetBorderStyle(vcl::bsNone);
  current_->Show();
  win::SetForegroundWindow(form_.Handle());
}

void TLoginContainer::Finish() { form_.SetModalResult(FlowModalResult(*data_)); }

}  // namespace ostrane
