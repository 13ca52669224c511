#pragma once
// The operator accounts and roles that the users-and-rights service exchanges with the gateway.

#include <string>

#include "common/business_object.h"
#include "common/intf/user_rights_intf.h"
#include "common/typed_items.h"

namespace common {

class TuserRightsItem : public BusinessObject<IuserRightsItem> {
public:
  std::string GetRole() override { return role_; }
  std::string GetBz() override { return bz_; }
  std::string GetNewPassword() override { return newPassword_; }
  std::string GetPassword() override { return password_; }
  std::string GetYxbz() override { return yxbz_; }
  std::string GetUsername() override { return username_; }
  void SetRole(const std::string& value) override { role_ = value; }
  void SetBz(const std::string& value) override { bz_ = value; }
  void SetNewPassword(const std::string& value) override { newPassword_ = value; }
  void SetPassword(const std::string& value) override { password_ = value; }
  void SetYxbz(const std::string& value) override { yxbz_ = value; }
  void SetUsername(const std::string& value) override { username_ = value; }

private:
  std::string role_, bz_, newPassword_, password_;
  std::string yxbz_ = "Y";
  std::string username_;
};

class TuserRolePzItem : public BusinessObject<IuserRolePzItem> {
public:
  TuserRolePzItem();

  std::string GetKzcj() override { return kzcj_; }
  rtl::ComPtr<ICode_Name_Items> GetMenuList() override { return menuList_; }
  std::string GetRole() override { return role_; }
  std::string GetRole_mc() override { return roleMc_; }
  void SetKzcj(const std::string& value) override { kzcj_ = value; }
  void SetMenuList(ICode_Name_Items* value) override { menuList_ = rtl::ComPtr<ICode_Name_Items>(value); }
  void SetRole(const std::string& value) override { role_ = value; }
  void SetRole_mc(const std::string& value) override { roleMc_ = value; }

private:
  std::string kzcj_;
  rtl::ComPtr<ICode_Name_Items> menuList_;
  std::string role_, roleMc_;
};

class TuserRightsItems : public TypedItems<IuserRightsItems, IuserRightsItem> {
public:
  rtl::ComPtr<IuserRightsItem> GetUserItem(int32_t index) override { return Typed(index); }
};

class TuserRolePzItems : public TypedItems<IuserRolePzItems, IuserRolePzItem> {
public:
  rtl::ComPtr<IuserRolePzItem> GetRoleItem(int32_t index) override { return Typed(index); }
  rtl::ComPtr<IuserRolePzItem> FindByRole(const std::string& role) override;
};

}  // namespace common
