#pragma once
// TfrmResetPwd: the password-reset flow ("找回登录密码"). The user proves knowledge of a stored company
// (employer edition: the company and one of its unit numbers; other editions: its taxpayer id) and
// enters the new local login password twice. At most one is open: opening another cancels the first.

#include <string>

#include "ostrane/core/flow_container_form.h"

namespace ostrane {

inline constexpr char kCheckDwbhPage[] = "ostrane_check_dwbh";
inline constexpr char kCheckNsrsbhPage[] = "ostrane_check_nsrsbh";
inline constexpr char kInputPwdPage[] = "ostrane_input_pwd";

class TfrmResetPwd : public TFlowContainerForm {
public:
  explicit TfrmResetPwd(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // True when the flow ended with OK.
  static bool Execute(const std::string& params);
  // The open one, or null.
  static TfrmResetPwd* Open();
};

}  // namespace ostrane
