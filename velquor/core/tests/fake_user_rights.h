/*
 * A test seeds operators through atAuthority and roles through AddRole, queues failures with Fail,
 * and afterwards reads calls, changes and checkedPasswords. The syn operations pass through
 * Answer, which logs the name, resets the shared error object and uses up at most one queued
 * failure. Changes are recorded, not applied: adding or modifying a user leaves atAuthority as it
 * was, so a test that wants a different list next time must edit it.
 */
#pragma once
// Test support: a users-and-rights service that keeps its operators and roles in memory, as the tax
// authority would, records every change asked of it, and fails the next calls when told to.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "common/error_info.h"
#include "common/intf/user_rights_intf.h"
#include "common/user_rights_items.h"
#include "rtl/interfaced_object.h"

namespace velquor::testing {

class FakeUserRights : public rtl::InterfacedObject<common::IUserRightsService> {
public:
  struct User {
    std::string name, role, yxbz, bz;
  };
  // Record fills this by position from a brace list. The fields are all strings, so a changed
  // order here would still compile and mix up the values.
  struct Change {
    std::string djxh, czlx, username, role, yxbz, bz;
  };

  FakeUserRights() : error_(common::NewErrorInfo()), roles_(rtl::MakeCom<common::TuserRolePzItems>()) {}

  void AddRole(const std::string& code, const std::string& name) {
    auto role = rtl::MakeCom<common::TuserRolePzItem>();
    role->SetRole(code);
    role->SetRole_mc(name);
    roles_->Add(role.Get());
  }
  // The next call of that operation fails with the message.
  void Fail(const std::string& call, const std::string& message) { failures_[call].push_back(message); }

  bool admin = true;  // the company itself is logged in
  std::string userName;
  std::vector<User> atAuthority;
  std::vector<Change> changes;
  std::vector<std::string> calls;

  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override { error = error_; }
  bool IsRoleUserEnabled() override { return true; }
  bool IsAdmin() override { return admin; }
  void GetUserRole(std::string& role) override { role.clear(); }
  void GetUserName(std::string& name) override { name = userName; }
  // Shares the one list AddRole fills, so a role added later also appears to a caller that fetched
  // the list earlier.
  void GetRoleList(rtl::ComPtr<common::IuserRolePzItems>& roles) override { roles = roles_; }
  // The setters ignore their argument; a test changes admin and userName directly.
  void SetAdmin(bool) override {}
  void SetUserRole(const std::string&) override {}
  void SetUserName(const std::string&) override {}
  void ApplyUserRights() override {}
  void NewUserItems(rtl::ComPtr<common::IuserRightsItems>& users) override {
    users = rtl::MakeCom<common::TuserRightsItems>();
  }
  void NewUserItem(rtl::ComPtr<common::IuserRightsItem>& user) override {
    user = rtl::MakeCom<common::TuserRightsItem>();
  }
  // The bool output is not written, so the caller's initial value stays.
  bool synUserLogin(const std::string&, common::IuserRightsItem*, host::IProgressView*, bool&) override {
    return Answer("synUserLogin");
  }
  bool synGetUserList(rtl::ComPtr<common::IuserRightsItems>& users, host::IProgressView*) override {
    // A queued failure returns before the list is touched, so the caller keeps its old entries.
    if (!Answer("synGetUserList")) return false;
    // A null pointer gets a new list, while a list the caller brought is emptied and reused.
    if (users == nullptr) NewUserItems(users);
    users->Clear();
    for (const User& u : atAuthority) {
      rtl::ComPtr<common::IuserRightsItem> item;
      NewUserItem(item);
      item->SetUsername(u.name);
      item->SetRole(u.role);
      item->SetYxbz(u.yxbz);
      item->SetBz(u.bz);
      users->Add(item.Get());
    }
    return true;
  }
  bool synAddUser(common::IuserRightsItem* user, host::IProgressView*) override {
    // Recorded before Answer decides, so a refused change is listed too. The user is dereferenced
    // and must not be null.
    Record("", "add", *user);
    return Answer("synAddUser");
  }
  bool synModifyUser(const std::string& djxh, const std::string& czlx, host::IProgressView*,
                     common::IuserRightsItem* user) override {
    Record(djxh, czlx, *user);
    return Answer("synModifyUser");
  }
  bool synCheckUserPassword(common::IuserRightsItem* user, host::IProgressView*) override {
    Record("", "check", *user);
    // Kept apart because Change has no password field; user "li" with password "p1" gives "li:p1".
    checkedPasswords.push_back(user->GetUsername() + ":" + user->GetPassword());
    return Answer("synCheckUserPassword");
  }
  void GetRoleName(const std::string& role, std::string& name) override {
    rtl::ComPtr<common::IuserRolePzItem> found = roles_->FindByRole(role);
    // An unknown role gives an empty name instead of leaving the caller's old text.
    name = found != nullptr ? found->GetRole_mc() : "";
  }
  void GetYxbzText(const std::string& yxbz, std::string& text) override {
    text = yxbz == "Y" ? "正常" : yxbz == "N" ? "停用" : "";
  }
  bool synGetUserRoleList(bool, host::IProgressView*) override { return Answer("synGetUserRoleList"); }

  std::vector<std::string> checkedPasswords;

private:
  bool Answer(const std::string& call) {
    calls.push_back(call);
    // Reset before the queue is looked at, so a success after a failure leaves no old message
    // behind.
    error_->Reset();
    // The name must match the one given to Fail exactly. An operation without queued failures gets
    // an empty queue here and succeeds. With "a" and "b" queued, the first call fails with "a",
    // the second with "b", and the third succeeds.
    std::deque<std::string>& queued = failures_[call];
    if (queued.empty()) return true;
    error_->SetMessage(queued.front());
    queued.pop_front();
    return false;
  }
  void Record(const std::string& djxh, const std::string& czlx, common::IuserRightsItem& user) {
    changes.push_back({djxh, czlx, user.GetUsername(), user.GetRole(), user.GetYxbz(), user.GetBz()});
  }

  rtl::ComPtr<common::IErrorInfo> error_;
  rtl::ComPtr<common::TuserRolePzItems> roles_;
  std::map<std::string, std::deque<std::string>> failures_;
};

}  // namespace velquor::testing
