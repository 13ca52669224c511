#pragma once
// The employee service's two look-ups of insured persons for the payment certificates: a search of the
// company's insured employees by name or document number, and an online check of one person's
// registration. A side interface of the same outside component as IEmployeeService. Conventions:
// hdsb_mgr_intf.h.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace host {

struct IEmployeeInsuredLookup : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5707C5B1-617C-43E3-AD90-9A0A4C6FCF79}");

  // The insured employees whose document number (zjhm) or name (xm) contains the text given (the other
  // one empty): an array of {"grbh", "xm", "zjlx", "zjhm"}; false with the reason in error.
  virtual bool QueryYgcbxx(const std::string& djxh, const std::string& zjhm, const std::string& xm,
                           nlohmann::json& persons, std::string& error) = 0;
  // Checks the person {"xm", "zjlx", "zjhm"} online and adds "resultCode" ("-1", "0", "1", "9"),
  // "message" and, with "0", "grbh"; false when the check could not be made (error says why).
  virtual bool QueryYgDjxx(const std::string& djxh, nlohmann::json& person, std::string& error) = 0;
};

}  // namespace host
