#pragma once
// The working of the login container over its form and client panel: one page at a time, the previous
// page freed when the next one is shown, the current one when the container goes.

#include <string>

#include "ostrane/core/flow_view.h"

namespace vcl {
class TCustomForm;
class TWinControl;
}  // namespace vcl

namespace ostrane {

class TLoginContainer : public IContainerView {
public:
  // The data object is filled from the caller's parameter text.
  TLoginContainer(vcl::TCustomForm& form, vcl::TWinControl& clientPanel, const std::string& params);
  ~TLoginContainer() override;
  TLoginContainer(const TLoginContainer&) = delete;
  TLoginContainer& operator=(const TLoginContainer&) = delete;

  rtl::ComPtr<common::IDataVO> GetDataVO() override { return data_; }
  void RegisterPage(const std::string& pageId, const vcl::TComponentClass* pageClass) override;
  // An id that is not registered keeps the current page.
  void ShowPage(const std::string& pageId) override;
  // Ends the modal run: mrOk when "ModalResult" is "1", else mrCancel.
  void Finish() override;
  vcl::TCustomForm* CurrentPage() const { return current_; }

private:
  vcl::TCustomForm& form_;
  vcl::TWinControl& clientPanel_;
  rtl::ComPtr<common::IDataVO> data_;
  vcl::TCustomForm* current_ = nullptr;
};

}  // namespace ostrane
