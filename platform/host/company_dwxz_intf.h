#pragma once
// A side interface of the company service: the note on one of the company's unit numbers (its kind of unit,
// 单位性质) that the reception views show in brackets after the number when the system switch asks for it.

#include <string>

#include "rtl/interface.h"

namespace host {

struct ICompanyDwxz : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6969B1B7-4338-4425-887D-6201D0BA3C4A}");
  // "" for a unit number without a note.
  virtual void GetDwxzText(const std::string& dwbh, std::string& text) = 0;
};

}  // namespace host
