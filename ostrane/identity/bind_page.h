#pragma once
// TfrmBind ("ostrane_bind_login"): binds a person, by identity document, to the company as its
// social-insurance handler, the company proven by its unit password; then back to the real-name page.
// The name is asked for but not sent. The unit password is a password field with an eye.

#include <memory>

#include "forms/frmBind_members.h"
#include "ostrane/core/flow_page.h"

namespace ostrane {

class TPasswordEye;

class TfrmBind : public TFlowPage, public forms::frmBindMembers {
public:
  explicit TfrmBind(vcl::TComponent* owner);
  ~TfrmBind() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void btnBindClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void EditEnter(vcl::TObject* sender);
  void EditExit(vcl::TObject* sender);
  void imgBindMMEyeClick(vcl::TObject* sender);

protected:
  void Prepare() override;
  void Next() override;

private:
  TPasswordEye& Eye();
  void FillDocumentTypes();

  std::string djxh_;
  std::string nsrsbh_;
  std::unique_ptr<TPasswordEye> eye_;
};

inline constexpr char kUnitPasswordPrompt[] = "请输入单位密码";
inline constexpr char kNamePrompt[] = "请输入姓名";
inline constexpr char kDocumentNumberPrompt[] = "请输入证件号码";

}  // namespace ostrane
