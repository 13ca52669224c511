/*
 * Declares the page that takes a new password in two fields. The handlers are public because they
 * are registered by name, while the flow base class drives the page through the Prepare and Next
 * overrides.
 */
#pragma once
// TfrmInputPwd ("ostrane_input_pwd"): the new local login password, entered twice; "确定" stores it.

#include "ostrane/flow/flow_page.h"

namespace vcl {
class TLabel;
class TQuilonEditEx;
}  // namespace vcl

namespace ostrane {

class TfrmInputPwd : public TFlowPage {
public:
  explicit TfrmInputPwd(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The control pointers are null until the constructor binds them, and the handlers use them
  // without a check.
  vcl::TQuilonEditEx* edtPassword = nullptr;
  vcl::TQuilonEditEx* edtRePassword = nullptr;
  vcl::TLabel* lblHint = nullptr;

  void FormShow(vcl::TObject* sender);
  void edtPasswordEnter(vcl::TObject* sender);
  void edtPasswordExit(vcl::TObject* sender);
  void edtRePasswordEnter(vcl::TObject* sender);
  void edtRePasswordExit(vcl::TObject* sender);
  void edtRePasswordKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);

protected:
  void Prepare() override;
  void Next() override;

private:
  // Reports a failed check and puts the focus in the given field.
  void Refuse(const std::string& message, vcl::TQuilonEditEx& edit);
};

}  // namespace ostrane
