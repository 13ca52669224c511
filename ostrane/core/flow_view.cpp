/*
 * Turns the flow's data into a modal result and a page id into its class; a missing "ModalResult"
 * reads as "" and so counts as cancelled.
 */
#include "ostrane/core/flow_view.h"

#include "common/view_class_registry.h"
#include "rtl/strings.h"
#include "vcl/controls/form.h"

namespace ostrane {

int FlowModalResult(common::IDataVO& data) {
  return rtl::SameText(data.GetString(kModalResultKey, ""), "1") ? vcl::mrOk : vcl::mrCancel;
}

const vcl::TComponentClass* FindPageClass(const std::string& pageId) {
  const rtl::ClassRef* cls = common::FindViewClass(pageId);
  return cls != nullptr ? cls->As<vcl::TComponent, vcl::TComponent*>() : nullptr;
}

}  // namespace ostrane
