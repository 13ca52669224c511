#pragma once
// The host program's guide for a module form: the host executable exports GetFunNavigation, which hands
// out a navigation object for a form. A view's wrapper asks for it when a view names one of its forms
// with 0x8304; when the object's check answers false the wrapper loads the guide file it names (under
// "Guide\") into the form and shows it.

#include <string>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"
#include "win/types.h"

namespace host {

inline constexpr win::UINT kFunNavigationMessage = 0x8304;
inline constexpr char kGetFunNavigationExport[] = "GetFunNavigation";

struct IFunNavigation : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6B0E2C1D-8F4A-4E57-9C3B-2D7A5E81F6C4}");

  // True when the form needs no guide (none, or shown already).
  virtual bool Check() = 0;                                                         // 1
  // The guide's file name, ending in ".xml".
  virtual std::string GuideFileName() = 0;                                          // 2
  // Reads the guide file for the form; false with what went wrong in text.
  virtual bool LoadGuide(void* form, const std::string& file, std::string& text) = 0;  // 3
  virtual void ShowGuide(void* form) = 0;                                           // 4
};

// navigation := the host's guide for the form (a vcl::TCustomForm), null when it has none; text tells
// which form it was asked for; create: make the object when there is none yet.
using GetFunNavigationProc = void (*)(rtl::ComPtr<IFunNavigation>& navigation, void* form, std::string& text,
                                      bool create);

}  // namespace host
