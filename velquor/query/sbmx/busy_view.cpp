/*
 * Disables a view on construction and enables it on destruction, before the hint goes.
 */
#include "velquor/query/sbmx/busy_view.h"

#include "vcl/controls/control.h"

namespace velquor {

BusyView::BusyView(vcl::TControl& view, const std::string& hint) : view_(view), hint_(hint) {
  view_.SetEnabled(false);
}

BusyView::~BusyView() { view_.SetEnabled(true); }

}  // namespace velquor
