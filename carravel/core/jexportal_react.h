#pragma once
// The host portal's user behind the companies of this client. The portal needs a user to own the
// companies registered here; when the clerk has never created one, the default administrator is made.

#include <string>

namespace carravel {

class TJexportalReact {
public:
  TJexportalReact() = delete;

  // True when the portal has its user (user := its id), creating the default administrator "admin"
  // when it had none; false when that creation fails or anything raises.
  static bool CheckBSYExist(std::string& user);
};

// Binds the company (taxpayer id, name) to the portal user; false when there is no user or the portal
// refuses.
bool BindCompanyToPortalUser(const std::string& nsrsbh, const std::string& nsrmc);

}  // namespace carravel
