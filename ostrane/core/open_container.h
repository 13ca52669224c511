#pragma once
// The one open container of a kind (reset, registration): opening another first cancels the open one.
// The new form is the open one while this lives; it is freed, and forgotten, with this.

#include <memory>

#include "vcl/controls/form.h"

namespace ostrane {

template <class Form>
class TOpenContainer {
public:
  explicit TOpenContainer(Form*& open) : open_(open), form_(vcl::Create<Form>(nullptr)) {
    if (open_ != nullptr) open_->SetModalResult(vcl::mrCancel);
    open_ = form_.get();
  }
  ~TOpenContainer() {
    if (open_ == form_.get()) open_ = nullptr;
  }
  TOpenContainer(const TOpenContainer&) = delete;
  TOpenContainer& operator=(const TOpenContainer&) = delete;

  Form& operator*() const { return *form_; }
  Form* operator->() const { return form_.get(); }

private:
  Form*& open_;
  std::unique_ptr<Form, vcl::Freer> form_;
};

}  // namespace ostrane
