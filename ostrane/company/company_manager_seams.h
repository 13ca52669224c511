#pragma once
// What the company login needs of the company manager: opening it, the one that is open, and its login
// to a company. The default is the manager itself; tests install their own with SetCompanyManager (null
// restores the default).

#include <string>

#include "common/intf/kjywr_intf.h"

namespace ostrane {

class ICompanyManager {
public:
  virtual ~ICompanyManager() = default;
  // Opens the manager with the parameter text; its result.
  virtual bool OpenCompanyManager(const std::string& params) = 0;
  // The open manager's parameter text; false when none is open.
  virtual bool CurrentParams(std::string& params) = 0;
  // Gives the open manager its parameter text back and switches it to the association list.
  virtual void ShowAssociations(const std::string& params) = 0;
  // The manager's login to the company (white list, login flow, activation); false with the reason.
  virtual bool LoginToCompany(const common::TKjywrEntity& company, std::string& error) = 0;
};

ICompanyManager& GetCompanyManager();
void SetCompanyManager(ICompanyManager* manager);

}  // namespace ostrane
