#pragma once
// What the home page asks of the host's services beyond what the other views ask: operations of the
// platform manager, the company service, the employee service and the unit insurance registrations,
// each group an interface of its own filed beside the service it belongs to (the plug-ins reach them by
// these ids). Conventions in platform_manager_intf.h.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// The platform manager's navigation items, logout and host commands.
struct IPlatformManagerHome : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3A5E4C1D-7B2F-4E88-9C61-2F0D8B7A6E11}");
  // The look of a navigation item ("Jex-DBMSGLIST"): key=value pairs each ended by ";".
  virtual void SetNavItem(const std::string& itemId, const std::string& settings) = 0;
  // Called right before the home page asks the main frame to close all databases.
  virtual void PrepareLogout() = 0;
  // A named host command ("CONST_WM_USER_CloseALLForm": close the open views); flags 0.
  virtual void SendHostCommand(const std::string& command, int32_t flags) = 0;
};

// The company service's facts of the current unit and its load hooks.
struct ICompanyUnitFacts : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5C0B9E42-1D6A-4F37-8E25-6A9F3C2B7D04}");
  // True when the company keeps no employee-level data (tax office code or empty).
  virtual bool EmployeeListOff(const std::string& djxh, const std::string& zgswjg) = 0;
  // 0, 1 or 2.
  virtual int32_t GetUnitKind(const std::string& djxh) = 0;
  // A text holding the nature codes "01", "02", "03".
  virtual void GetUnitNatures(std::string& natures) = 0;
  // Chooses the declaration-function set of area "32".
  virtual bool Area32Flag() = 0;
  // Tax office codes of the payer kinds "3", "4" (valid "Y": the valid ones) and "C", as JSON arrays.
  virtual void GetTaxOfficesKind3(const std::string& valid, nlohmann::json& codes) = 0;
  virtual void GetTaxOfficesKind4(const std::string& valid, nlohmann::json& codes) = 0;
  virtual void GetTaxOfficesKindC(nlohmann::json& codes) = 0;
  // Hooks: the current registration changed; a company was loaded.
  virtual void UnitSwitched() = 0;
  virtual void UnitLoaded() = 0;
  // The unit's registrations as keys unit number + "_" + agency code.
  virtual void GetRegistrationKeys(std::vector<std::string>& keys) = 0;
};

// The employee service's question and company-load hooks.
struct IEmployeeUnitHooks : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{8E7D2A13-4B9C-4C50-A1F6-0D3E5B8C9A27}");
  // Whether the company's employee insurance data has been downloaded.
  virtual bool HasEmployeeData(const std::string& djxh) = 0;
  virtual void Refresh4403() = 0;
  virtual void UnitLoadedA() = 0;
  virtual void UnitLoadedB() = 0;
  // A list the service keeps for the reminders ("ltxryList", "pksbList"); an empty array when it keeps none.
  virtual void GetCachedList(const std::string& name, nlohmann::json& list) = 0;
};

// The declaration manager's detail records behind an exception reminder of the home page.
struct IReminderDetails : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2F6B8D31-9A4E-4C7D-B512-6E0A9C3D8F75}");
  // The records the reminder's parameter text names; false with GetErrorText's text.
  virtual bool GetReminderDetails(const std::string& param, nlohmann::json& list) = 0;
  virtual void GetErrorText(std::string& text) = 0;
};

// The declaration manager's company-load hooks.
struct IDeclarationUnitHooks : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6D1E3B52-8C47-4A09-B3F2-5E8A0C7D1F63}");
  virtual void UnitLoadedA() = 0;
  virtual void UnitLoadedB() = 0;
  // Looks at the declarations left pending after a load (mode 1, then 0, 0, 0); the text is not used.
  virtual void CheckPendingDeclarations(int32_t mode, std::string& text, int32_t reserved1, int32_t reserved2,
                                        int32_t reserved3) = 0;
};

// The payment manager's company-load hook.
struct IPaymentUnitHooks : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A93C5F17-2B6D-4E81-9F40-7D2B6C8E1A05}");
  virtual void UnitLoaded() = 0;
};

// Work the wage service hands over for a loaded company.
struct IUnitLoadTask : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{E2F4A6C8-1B3D-4F57-9A2C-6E8B0D4F2A91}");
  virtual void Run() = 0;
};

// The wage service's company-load hook and its task.
struct IWageUnitHooks : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{0C7A9E3B-5D2F-4B18-A6E4-3F1C8B2D9E57}");
  virtual void UnitLoaded() = 0;
  // None when there is nothing to run.
  virtual void GetUnitLoadTask(rtl::ComPtr<IUnitLoadTask>& task) = 0;
};

// The unit insurance registrations' choice: one registration per competent tax office.
struct IRegistrationChoice : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B4F1C6D8-2E3A-4A7B-9D05-7C6E1F2A3B48}");
  // Objects with "zgswjgDm", "zgswjgMc" and "zgswksMc"; false with the error text.
  virtual bool GetRegistrations(const std::string& djxh, nlohmann::json& list, std::string& error) = 0;
};

}  // namespace host
