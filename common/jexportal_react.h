#pragma once
// TJexportalReact: keeps the host's own operator and company lists in step with the companies of this
// client. The host needs an operator to own the companies registered here; when the clerk has never
// created one, the default administrator is made. Zero results of the host mean success.

#include <string>

namespace common {

class TJexportalReact {
public:
  TJexportalReact() = delete;

  // True when the host has its operator (user := its id), creating the default administrator "admin"
  // when it had none; false when that creation fails or anything raises.
  static bool CheckBSYExist(std::string& user);
  // Makes the host's company of that taxpayer id the host's current company.
  static void SwitchHostCompany(const std::string& nsrsbh);
  // Adds the company (taxpayer id, name) to the operator's list; false when there is no operator or the
  // host refuses.
  static bool AddHostCompany(const std::string& nsrsbh, const std::string& nsrmc);
  // Takes the company of that taxpayer id from the operator's list.
  static void RemoveHostCompany(const std::string& nsrsbh);
};

}  // namespace common
