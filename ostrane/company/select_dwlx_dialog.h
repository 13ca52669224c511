#pragma once
// TfrmSelectDwlx ("选择单位类型"): the unit type of a company without contribution registration,
// employer ("用人单位", 0) or contractor ("承建单位", 1); "去关联" confirms.

#include "forms/frmSelectDwlx_members.h"
#include "ostrane/core/choice_dialog.h"

namespace ostrane {

class TfrmSelectDwlx : public TChoiceDialog, public forms::frmSelectDwlxMembers {
public:
  explicit TfrmSelectDwlx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

inline constexpr int kEmployerUnit = 0;
inline constexpr int kContractorUnit = 1;

// True when the user confirmed with "去关联".
bool ShowSelectDwlx(int& unitType);

}  // namespace ostrane
