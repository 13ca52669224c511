#pragma once
// TfrmHdsbryxxView: the persons list under its own menu code. The menu gives no levy item, so the view
// holds the persons form of the declaration views without an item: its query, paging and reset work,
// and its list stays empty. The form fills the view and leaves the title bar to the host's window.
// Menu code 01-04-03-00 (人员信息).

#include <string>

#include "velquor/core/view_base.h"

namespace velquor {

class TfrmHdsbryxx;

inline constexpr char kHdsbryxxMenuCode[] = "01-04-03-00";

class TfrmHdsbryxxView : public Tfrm_ViewBase {
public:
  TfrmHdsbryxxView(vcl::TComponent* owner, const std::string& params);
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TfrmHdsbryxx* Persons() const { return persons_; }

private:
  TfrmHdsbryxx* persons_ = nullptr;
};

}  // namespace velquor
