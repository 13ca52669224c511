#pragma once
// The users-and-rights service: who works under the company's login, the gateway's operator accounts
// and roles (tasks "0258" to "0262" answered later, "0294" at once), and the role's limits applied to
// the menu through the system configuration.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "common/business_object.h"
#include "common/intf/net_comm_intf.h"
#include "common/intf/user_rights_intf.h"
#include "common/user_rights_items.h"
#include "host/plugin_protocol.h"

namespace carravel {

// The user list's rows into users, each object of the reply's array a user, read member by member without
// a tree; a reply that is no array adds none, one that is no JSON adds none and raises rtl::EConvertError.
void ReadUserList(std::string_view data, common::IuserRightsItems& users);

class TuserRightsImpl : public common::BusinessObject<common::IUserRightsService, common::IBusinessObject> {
public:
  TuserRightsImpl();

  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override { error = error_; }
  bool IsRoleUserEnabled() override;
  bool IsAdmin() override { return admin_; }
  void GetUserRole(std::string& role) override { role = userRole_; }
  void GetUserName(std::string& name) override { name = userName_; }
  void GetRoleList(rtl::ComPtr<common::IuserRolePzItems>& roles) override { roles = roles_; }
  void SetAdmin(bool admin) override { admin_ = admin; }
  void SetUserRole(const std::string& role) override { userRole_ = role; }
  void SetUserName(const std::string& name) override { userName_ = name; }
  void ApplyUserRights() override;
  void NewUserItems(rtl::ComPtr<common::IuserRightsItems>& users) override;
  void NewUserItem(rtl::ComPtr<common::IuserRightsItem>& user) override;
  bool synUserLogin(const std::string& djxh, common::IuserRightsItem* user, host::IProgressView* progress,
                    bool& temporaryPassword) override;
  bool synGetUserList(rtl::ComPtr<common::IuserRightsItems>& users, host::IProgressView* progress) override;
  bool synAddUser(common::IuserRightsItem* user, host::IProgressView* progress) override;
  bool synModifyUser(const std::string& djxh, const std::string& czlx, host::IProgressView* progress,
                     common::IuserRightsItem* user) override;
  bool synCheckUserPassword(common::IuserRightsItem* user, host::IProgressView* progress) override;
  void GetRoleName(const std::string& role, std::string& name) override;
  void GetYxbzText(const std::string& yxbz, std::string& text) override { text = yxbz == "Y" ? "正常" : "停用"; }
  bool synGetUserRoleList(bool force, host::IProgressView* progress) override;

private:
  // Posts a task answered later with the progress shown, in the name of the company when one is
  // given; the request with its reply, or null with the transport's text in the error object.
  rtl::ComPtr<common::TRequest> PostLate(const std::string& taskId, const nlohmann::json& body,
                                         host::IProgressView* progress, const std::string* company = nullptr);
  bool ReadLogin(const std::string& data, common::IuserRightsItem& user, bool& temporaryPassword);
  void ReadRoles(const nlohmann::json& roles);

  rtl::ComPtr<common::IErrorInfo> error_;
  bool admin_ = true;
  std::string userRole_;
  std::string userName_;
  rtl::ComPtr<common::TuserRolePzItems> roles_;
  bool rolesLoaded_ = false;
};

extern const host::ServiceClassRef kuserRightsImplClass;

}  // namespace carravel
