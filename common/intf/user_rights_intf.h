#pragma once
// Users and rights: who works under the company's login (the company itself, "administrator", or a named
// operator with a role), the gateway's operator accounts and roles, and the role's limits on the menu.
// Passwords travel only as the lowercase hexadecimal MD5 digests the views put into the user item.

#include <cstdint>
#include <string>

#include "common/intf/items_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace common {

struct IuserRightsItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{E69118EC-69B5-41CA-BB24-34DA297622AB}");
  using BaseInterface = IItem;
  virtual std::string GetRole() = 0;
  virtual std::string GetBz() = 0;
  virtual std::string GetNewPassword() = 0;
  virtual std::string GetPassword() = 0;
  virtual std::string GetYxbz() = 0;  // "Y" in use, "N" stopped
  virtual std::string GetUsername() = 0;
  virtual void SetRole(const std::string& value) = 0;
  virtual void SetBz(const std::string& value) = 0;
  virtual void SetNewPassword(const std::string& value) = 0;
  virtual void SetPassword(const std::string& value) = 0;
  virtual void SetYxbz(const std::string& value) = 0;
  virtual void SetUsername(const std::string& value) = 0;
};

struct IuserRolePzItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{AC77C6D5-A860-44FA-8FA1-82A032F8B15A}");
  using BaseInterface = IItem;
  // "00" no limit, "01" the menu list is what the role may use, "02" what it may not.
  virtual std::string GetKzcj() = 0;
  virtual rtl::ComPtr<ICode_Name_Items> GetMenuList() = 0;
  virtual std::string GetRole() = 0;
  virtual std::string GetRole_mc() = 0;
  virtual void SetKzcj(const std::string& value) = 0;
  virtual void SetMenuList(ICode_Name_Items* value) = 0;
  virtual void SetRole(const std::string& value) = 0;
  virtual void SetRole_mc(const std::string& value) = 0;
};

struct IuserRightsItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B9DEA6AA-6E48-46E7-BCA6-19804A5ABDD8}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  virtual rtl::ComPtr<IuserRightsItem> GetUserItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IuserRightsItem* item) = 0;
};

struct IuserRolePzItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3C03699A-BA2A-407E-8A5E-E70D635C995C}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  virtual rtl::ComPtr<IuserRolePzItem> GetRoleItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IuserRolePzItem* item) = 0;
  // The first role item with exactly this role code; null when none.
  virtual rtl::ComPtr<IuserRolePzItem> FindByRole(const std::string& role) = 0;
};

struct IUserRightsService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{15B8E6E3-7345-49B1-86CF-8B843E678D53}");

  virtual void GetErrorInfo(rtl::ComPtr<IErrorInfo>& error) = 0;   // 1
  // The employer edition ("M7") with the switch "ENABLE_ROLE_USER" exactly "Y".
  virtual bool IsRoleUserEnabled() = 0;                              // 2
  virtual bool IsAdmin() = 0;                                        // 3
  virtual void GetUserRole(std::string& role) = 0;                   // 4
  virtual void GetUserName(std::string& name) = 0;                   // 5
  virtual void GetRoleList(rtl::ComPtr<IuserRolePzItems>& roles) = 0;  // 6
  virtual void SetAdmin(bool admin) = 0;                             // 7
  virtual void SetUserRole(const std::string& role) = 0;             // 8
  virtual void SetUserName(const std::string& name) = 0;             // 9
  // Switches off the menu functions the current user may not use.
  virtual void ApplyUserRights() = 0;                                // 10
  virtual void NewUserItems(rtl::ComPtr<IuserRightsItems>& users) = 0;  // 11
  virtual void NewUserItem(rtl::ComPtr<IuserRightsItem>& user) = 0;     // 12
  // Logs an operator in (task "0258"); temporaryPassword: the reply's "sflsmm" is "0".
  virtual bool synUserLogin(const std::string& djxh, IuserRightsItem* user, host::IProgressView* progress,
                            bool& temporaryPassword) = 0;            // 13
  // Fills the list, made when null (task "0259").
  virtual bool synGetUserList(rtl::ComPtr<IuserRightsItems>& users, host::IProgressView* progress) = 0;  // 14
  virtual bool synAddUser(IuserRightsItem* user, host::IProgressView* progress) = 0;  // 15 task "0260"
  virtual bool synModifyUser(const std::string& djxh, const std::string& czlx, host::IProgressView* progress,
                             IuserRightsItem* user) = 0;             // 16 task "0261"
  virtual bool synCheckUserPassword(IuserRightsItem* user, host::IProgressView* progress) = 0;  // 17 task "0262"
  virtual void GetRoleName(const std::string& role, std::string& name) = 0;  // 18
  virtual void GetYxbzText(const std::string& yxbz, std::string& text) = 0;  // 19
  // Loads the roles (task "0294") unless loaded and not forced.
  virtual bool synGetUserRoleList(bool force, host::IProgressView* progress) = 0;  // 20
};

}  // namespace common
