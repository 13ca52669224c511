/*
 * Data holders behind the account and role interfaces, with a typed list for each. Accounts keep
 * their texts packed together, while roles use ordinary strings and a menu list. Both lists take
 * their storage and index handling from TypedItems and add the reader that their own interface
 * names.
 */
#pragma once
// The operator accounts and roles that the users-and-rights service exchanges with the gateway.

#include <string>

#include "common/business_object.h"
#include "common/intf/user_rights_intf.h"
#include "common/packed_texts.h"
#include "common/typed_items.h"

namespace common {

class TuserRightsItem : public BusinessObject<IuserRightsItem> {
public:
  // A new account reads "Y" here until a caller sets something else.
  TuserRightsItem() { texts_.Set(kYxbz, "Y"); }

  std::string GetRole() override { return texts_.Get(kRole); }
  std::string GetBz() override { return texts_.Get(kBz); }
  std::string GetNewPassword() override { return texts_.Get(kNewPassword); }
  std::string GetPassword() override { return texts_.Get(kPassword); }
  std::string GetYxbz() override { return texts_.Get(kYxbz); }
  std::string GetUsername() override { return texts_.Get(kUsername); }
  void SetRole(const std::string& value) override { texts_.Set(kRole, value); }
  void SetBz(const std::string& value) override { texts_.Set(kBz, value); }
  void SetNewPassword(const std::string& value) override { texts_.Set(kNewPassword, value); }
  void SetPassword(const std::string& value) override { texts_.Set(kPassword, value); }
  void SetYxbz(const std::string& value) override { texts_.Set(kYxbz, value); }
  void SetUsername(const std::string& value) override { texts_.Set(kUsername, value); }

private:
  // A user list may hold a million rows: their texts packed in one buffer each.
  enum Field { kRole, kBz, kNewPassword, kPassword, kYxbz, kUsername, kFieldCount };
  // kFieldCount sizes this buffer, so it must stay the last enumerator; a new text needs its entry
  // before it.
  PackedTexts<kFieldCount> texts_;
};

// One role: three plain texts and the menu list that belongs to it.
class TuserRolePzItem : public BusinessObject<IuserRolePzItem> {
public:
  TuserRolePzItem();

  std::string GetKzcj() override { return kzcj_; }
  // Hands out the list itself, not a copy, so entries that a caller adds to it show up in this
  // item.
  rtl::ComPtr<ICode_Name_Items> GetMenuList() override { return menuList_; }
  std::string GetRole() override { return role_; }
  std::string GetRole_mc() override { return roleMc_; }
  void SetKzcj(const std::string& value) override { kzcj_ = value; }
  // Replaces the list made by the constructor; after a null, GetMenuList returns null.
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
  // Compares the role text exactly, letter case included; null when no item has it.
  rtl::ComPtr<IuserRolePzItem> FindByRole(const std::string& role) override;
};

}  // namespace common
