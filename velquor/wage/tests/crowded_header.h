#pragma once
// A wage view's header at the view's present width: every visible control, and every visible control on a
// panel of the header, must end inside the header, and no two visible controls may overlap. Each fault
// is one line naming the controls, so a failing test says what is cut.

#include <initializer_list>
#include <string>
#include <vector>

#include "vcl/controls/control.h"
#include "vcl/controls/win_control.h"
#include "vcl/kernel/application.h"

namespace velquor::testing {

inline std::vector<std::string> CrowdedHeader(const vcl::TWinControl& header) {
  std::vector<const vcl::TControl*> shown;
  for (int i = 0; i < header.ControlCount(); ++i) {
    if (header.Controls(i)->Visible()) shown.push_back(header.Controls(i));
  }
  const int room = header.ClientWidth();
  std::vector<std::string> faults;
  const auto within = [&](const vcl::TControl& control, int right) {
    if (right > room) faults.push_back(control.Name() + " ends at " + std::to_string(right) + " of " + std::to_string(room));
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    const vcl::TControl& a = *shown[i];
    within(a, a.Left() + a.Width());
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const vcl::TControl& b = *shown[j];
      const bool across = a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width();
      const bool along = a.Top() < b.Top() + b.Height() && b.Top() < a.Top() + a.Height();
      if (across && along) faults.push_back(a.Name() + " overlaps " + b.Name());
    }
    if (auto* panel = dynamic_cast<const vcl::TWinControl*>(&a)) {
      for (int k = 0; k < panel->ControlCount(); ++k) {
        const vcl::TControl& inner = *panel->Controls(k);
        if (inner.Visible()) within(inner, a.Left() + inner.Left() + inner.Width());
      }
    }
  }
  return faults;
}

// The faults of the header with the view resized to each width in turn, each line led by its width.
inline std::vector<std::string> CrowdedHeaderAt(vcl::TControl& view, const vcl::TWinControl& header,
                                                std::initializer_list<int> widths) {
  std::vector<std::string> faults;
  for (int width : widths) {
    view.SetBounds(0, 0, width, view.Height());
    vcl::Application->ProcessMessages();
    for (const std::string& fault : CrowdedHeader(header)) faults.push_back(std::to_string(width) + ": " + fault);
  }
  return faults;
}

}  // namespace velquor::testing
