#pragma once
// The host program's guides for module forms, the navigation objects its export GetFunNavigation hands
// out: a form has a guide when the application folder holds "Guide\<form class>.xml". Loading reads that
// file; showing notes the guide and the form's caption, which the host reports.

#include <string>
#include <vector>

#include "host/fun_navigation_intf.h"
#include "rtl/com_ptr.h"

namespace m7host {

// The guide for the form of that class and caption.
rtl::ComPtr<host::IFunNavigation> MakeHostGuide(const std::string& formClass, const std::string& formCaption);

// "<guide file> for <form caption>" per guide shown, oldest first.
std::vector<std::string> ShownGuides();

}  // namespace m7host
