#pragma once
// The steps that start-up hands over to: the operator login, the company login and the registration of a
// first company, and the two questions it asks the company-account service. Each is reached through the
// plug-in's links (feature_links.h), where the root files the built step (TLoginAction,
// TCompanyLoginAction, TRegisterCompanyAction, TCompanyAccountQueries).

#include <string>

namespace ostrane {

class ILoginAction {
public:
  virtual ~ILoginAction() = default;
  // True when the operator is logged in.
  virtual bool Execute() = 0;
};

class ICompanyLoginAction {
public:
  virtual ~ICompanyLoginAction() = default;
  virtual int CompanyCount() = 0;
  // Each: True when a company was entered.
  virtual bool LoginByStartParam() = 0;
  virtual bool LoginFirstCompany() = 0;
  virtual bool ShowAssociationManager() = 0;
};

class IRegisterCompanyAction {
public:
  virtual ~IRegisterCompanyAction() = default;
  // True when the registration flow completed.
  virtual bool Execute(const std::string& params) = 0;
};

// What start-up asks of the company-account service ("countGldjsq", "isCaptchaReg").
class ICompanyAccountQueries {
public:
  virtual ~ICompanyAccountQueries() = default;
  // Pending association registrations over all companies.
  virtual int CountPendingAssociations() = 0;
  // The regional option "isCaptchaReg" is "Y".
  virtual bool IsCaptchaReg() = 0;
};

}  // namespace ostrane
