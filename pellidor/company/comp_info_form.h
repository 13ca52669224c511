#pragma once
// TfrmCompInfo: the company-setup page under the portal's name, reading "登记注册类型：" where that page
// reads "企业类型：".

#include "ostrane/modules/company_info/comp_setup_dialog.h"

namespace pellidor {

class TfrmCompInfo : public ostrane::TfrmCompSetup {
public:
  explicit TfrmCompInfo(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  void LoadLayout() override;
};

}  // namespace pellidor
