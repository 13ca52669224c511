#pragma once
// The start-up sequence: the security notice and the operator login, then the company to work with (or
// the registration of a first one).

namespace ostrane {

class TBootstrapAction {
public:
  static TBootstrapAction& Instance();

  // ConfirmAndLogin, then (when it succeeded) EnterCompany, then Finish; True only when all three are.
  // Before them, a runtime folder that is not the user's own is shown and the process ends (status -1).
  bool Execute();
  // The security notice (declined: the process ends with exit code -1), then the operator login.
  bool ConfirmAndLogin();
  // A company entered: by the start parameter, the first stored one, the association manager or a
  // registration.
  bool EnterCompany();
  bool Finish() { return true; }
};

}  // namespace ostrane
