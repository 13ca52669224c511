#pragma once
// The login container as both container kinds: the login pages take it as IContainerView, and flow
// pages shown there (the identity pages of the login flow) take it as IFlowContainerView and get Init.
// The login container has no next or previous buttons, so those operations that dress them do nothing.

#include "ostrane/login/login_container.h"

namespace ostrane {

class TLoginFlowContainer : public TLoginContainer, public IFlowContainerView {
public:
  TLoginFlowContainer(vcl::TCustomForm& form, vcl::TWinControl& clientPanel, const std::string& params)
      : TLoginContainer(form, clientPanel, params), form_(form) {}

  rtl::ComPtr<common::IDataVO> GetDataVO() override { return TLoginContainer::GetDataVO(); }
  void RegisterPage(const std::string& pageId, const vcl::TComponentClass* pageClass) override {
    TLoginContainer::RegisterPage(pageId, pageClass);
  }
  // As the login container; a flow page is handed this container by Init once it is embedded.
  void ShowPage(const std::string& pageId) override;
  void RefreshFrame() override {}
  void Finish() override { TLoginContainer::Finish(); }
  void SetCloseAllowed(bool) override {}
  vcl::TCustomForm* GetCurrentPage() override { return CurrentPage(); }
  void HideContainer() override;
  void ShowContainer() override;

private:
  vcl::TCustomForm& form_;
};

}  // namespace ostrane
