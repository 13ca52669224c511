/*
 * Keeps the logged-in user's role, turns it into disabled functions, and carries out the account
 * operations at the gateway. Those operations go through PostLate, which shows progress, handles
 * waiting messages and returns null with the error text set when the answer is refused. A login
 * stores token, role and user name and leaves a list with the one role of its reply;
 * synGetUserRoleList replaces that list with the fetched one. ApplyUserRights then looks up the
 * user's role in whichever list is there.
 */
#include "carravel/system/user_rights.h"

#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/gateway_request.h"
#include "carravel/core/shown_progress.h"
#include "carravel/core/traced_call.h"
#include "carravel/system/company_of_call.h"
#include "carravel/system/server_fault_texts.h"
#include "carravel/transport/business_call.h"
#include "carravel/transport/gateway/object_member_texts.h"
#include "carravel/transport/message_pump.h"
#include "common/error_info.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"

namespace carravel {

const host::ServiceClassRef kuserRightsImplClass =
    host::MakeServiceClass<TuserRightsImpl, common::IUserRightsService>("TuserRightsImpl");

namespace {

constexpr char kUserManagement[] = "M7300-01-21-01-00";
constexpr char kAlwaysAllowed[] = "M7300-01-07-00-00";

void AddMenuCodes(common::IuserRolePzItem& role, const nlohmann::json& menuList) {
  // The list is shared with the role, so adding here fills the role itself. Codes get an empty
  // name, and elements that are not strings are passed over.
  rtl::ComPtr<common::ICode_Name_Items> codes = role.GetMenuList();
  for (const nlohmann::json& code : menuList) {
    if (code.is_string()) codes->AddCodeName(code.get<std::string>(), "");
  }
}

}  // namespace

void ReadUserList(std::string_view data, common::IuserRightsItems& users) {
  static constexpr std::array<std::string_view, 4> kMembers{"username", "role", "yxbz", "bz"};
  // Listed once the whole reply has been read: a reply broken half-way lists none.
  std::vector<rtl::ComPtr<common::TuserRightsItem>> read;
  // Rows are the objects one level inside the outer array. members follows the order of kMembers,
  // so a name added or moved there shifts the indexes below.
  const ObjectLevel rows{.level = 2, .names = kMembers, .onObject = [&](std::vector<MemberText>& members) {
                           auto user = rtl::MakeCom<common::TuserRightsItem>();
                           user->SetUsername(ShownText(members[0]));
                           user->SetRole(ShownText(members[1]));
                           user->SetYxbz(ShownText(members[2]));
                           user->SetBz(ShownText(members[3]));
                           read.push_back(std::move(user));
                         }};
  ReadObjectMemberTexts(data, rows);
  for (const auto& user : read) users.Add(user.Get());
}

TuserRightsImpl::TuserRightsImpl() : error_(common::NewErrorInfo()), roles_(rtl::MakeCom<common::TuserRolePzItems>()) {}

const common::BusinessPropertyTableBase& TuserRightsImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TuserRightsImpl> table("TuserRightsImpl", TBusinessObject::Table());
  return table;
}

bool TuserRightsImpl::IsRoleUserEnabled() {
  std::string appCode;
  common::GetIPlatformManager()->GetAppCode(appCode);
  // Both comparisons in this method are exact: a code of "m7" or a setting of "y" leaves role
  // users off.
  if (appCode != "M7") return false;
  std::string value;
  GetISyspzxxIntf()->GetXtcs("ENABLE_ROLE_USER", "", value);
  return value == "Y";
}

void TuserRightsImpl::NewUserItems(rtl::ComPtr<common::IuserRightsItems>& users) {
  users = rtl::MakeCom<common::TuserRightsItems>();
}

void TuserRightsImpl::NewUserItem(rtl::ComPtr<common::IuserRightsItem>& user) {
  user = rtl::MakeCom<common::TuserRightsItem>();
}

void TuserRightsImpl::GetRoleName(const std::string& role, std::string& name) {
  rtl::ComPtr<common::IuserRolePzItem> item = roles_->FindByRole(role);
  name = item != nullptr ? item->GetRole_mc() : std::string();
}

rtl::ComPtr<common::TRequest> TuserRightsImpl::PostLate(const std::string& taskId, const nlohmann::json& body,
                                                       host::IProgressView* progress, const std::string* company) {
  // Declared before ofCall and so destroyed after it: locals go in reverse order, which is what
  // puts the company back before the progress closes.
  ShownProgress shown(progress, "正在处理，请稍等", ShownProgress::Start::TwentyOn);
  MessagePump().Run();  // what waits for the window is handled before the request goes
  // Restored before the progress closes, also when the post raises.
  std::optional<CompanyOfCall> ofCall;
  if (company != nullptr) ofCall.emplace(*company);
  std::string failure;
  // The serial number is taken from the body, so request and body agree. An answer given at once
  // counts as a failure here, because expected is kAnsweredLater.
  rtl::ComPtr<common::TRequest> request = PostTask({.taskId = taskId,
                                                    .body = body.dump(),
                                                    .serialNo = body.value("yblsh", std::string()),
                                                    .progress = shown.Get(),
                                                    .step = 100,
                                                    .expected = common::http_post_result::kAnsweredLater},
                                                   failure);
  if (request == nullptr) error_->SetMessage(failure);
  return request;
}

bool TuserRightsImpl::synUserLogin(const std::string& djxh, common::IuserRightsItem* user,
                                   host::IProgressView* progress, bool& temporaryPassword) {
  return TracedServerCall("TuserRightsImpl.synUserLogin", *error_, [&] {
    // The reply is read after PostLate has returned, so the former company is already the current
    // one again by then.
    rtl::ComPtr<common::TRequest> request = PostLate("0258",
                                                     {{"yblsh", NewSerialNo()},
                                                      {"djxh", djxh},
                                                      {"username", user->GetUsername()},
                                                      {"password", user->GetPassword()}},
                                                     progress, &djxh);
    return request != nullptr && ReadLogin(request->GetReplyData(), *user, temporaryPassword);
  });
}

bool TuserRightsImpl::ReadLogin(const std::string& data, common::IuserRightsItem& user, bool& temporaryPassword) {
  nlohmann::json reply;
  try {
    reply = rtl::ParseJson(data);
  } catch (const std::exception&) {
    // Text that does not parse becomes a null value, so the check below refuses it together with
    // arrays and plain values.
    reply = nullptr;
  }
  if (!reply.is_object()) {
    error_->SetMessage(kMalformedReply);
    return false;
  }
  try {
    // The values are written as they are read and are not rolled back: a reply without a menu list
    // returns false with the token, role and user name already replaced.
    GetIGlobalVar()->SetToken(rtl::JsonMemberText(reply, "token"));
    temporaryPassword = rtl::JsonMemberText(reply, "sflsmm") == "0";
    userRole_ = rtl::JsonMemberText(reply, "role");
    userName_ = user.GetUsername();
    admin_ = false;
    // The list now holds one role, so the next synGetUserRoleList must fetch even without force.
    rolesLoaded_ = false;
    roles_->Clear();
    rtl::ComPtr<common::TuserRolePzItem> role = rtl::MakeCom<common::TuserRolePzItem>();
    role->SetRole(userRole_);
    role->SetKzcj(rtl::JsonMemberText(reply, "kzcj"));
    // The role is added before its codes; AddMenuCodes fills the same object, so the list sees
    // them.
    roles_->Add(role.Get());
    auto menuList = reply.find("menuLb");
    if (menuList == reply.end() || !menuList->is_array()) return false;
    AddMenuCodes(*role, *menuList);
    return true;
  } catch (const std::exception& e) {
    error_->SetMessage(std::string(kMalformedReply) + "：" + e.what());
    common::LogError("[TuserRightsImpl.synUserLogin.parseResp]异常：" + std::string(e.what()));
    return false;
  }
}

bool TuserRightsImpl::synGetUserList(rtl::ComPtr<common::IuserRightsItems>& users, host::IProgressView* progress) {
  return TracedServerCall("TuserRightsImpl.synGetUserList", *error_, [&] {
    // Emptied before the request, so a failed call leaves no rows of an earlier one.
    if (users != nullptr) {
      users->Clear();
    } else {
      NewUserItems(users);
    }
    rtl::ComPtr<common::TRequest> request = PostLate("0259", {{"yblsh", NewSerialNo()}, {"djxh", CurrentDjxh()}}, progress);
    if (request == nullptr) return false;
    // The one copy of the reply read: the request's own goes with the request.
    const std::string data = request->GetReplyData();
    request.Reset();
    // Caught here so that a broken reply gets the malformed-reply text with the parser's message
    // after it, instead of being left to TracedServerCall.
    try {
      ReadUserList(data, *users);
      return true;
    } catch (const std::exception& e) {
      error_->SetMessage(std::string(kMalformedReply) + "：" + e.what());
      common::LogError("[TuserRightsImpl.synGetUserList.parseResp]异常：" + std::string(e.what()));
      return false;
    }
  });
}

bool TuserRightsImpl::synAddUser(common::IuserRightsItem* user, host::IProgressView* progress) {
  return TracedServerCall("TuserRightsImpl.synAddUser", *error_, [&] {
    // The body leaves out the password. Success means that the expected answer came; its data is
    // not read.
    return PostLate("0260",
                    {{"yblsh", NewSerialNo()},
                     {"djxh", CurrentDjxh()},
                     {"username", user->GetUsername()},
                     {"role", user->GetRole()},
                     {"bz", user->GetBz()}},
                    progress) != nullptr;
  });
}

bool TuserRightsImpl::synModifyUser(const std::string& djxh, const std::string& czlx, host::IProgressView* progress,
                                    common::IuserRightsItem* user) {
  return TracedServerCall("TuserRightsImpl.synModifyUser", *error_, [&] {
    // The item supplies both the old and the new password. djxh goes into the body and is also the
    // company the call runs under.
    return PostLate("0261",
                    {{"yblsh", NewSerialNo()},
                     {"djxh", djxh},
                     {"username", user->GetUsername()},
                     {"czlx", czlx},
                     {"oldPassword", user->GetPassword()},
                     {"newPassword", user->GetNewPassword()},
                     {"role", user->GetRole()},
                     {"bz", user->GetBz()},
                     {"yxbz", user->GetYxbz()}},
                    progress, &djxh) != nullptr;
  });
}

bool TuserRightsImpl::synCheckUserPassword(common::IuserRightsItem* user, host::IProgressView* progress) {
  return TracedServerCall("TuserRightsImpl.synCheckUserPassword", *error_, [&] {
    return PostLate("0262",
                    {{"yblsh", NewSerialNo()},
                     {"djxh", CurrentDjxh()},
                     {"username", user->GetUsername()},
                     {"password", user->GetPassword()}},
                    progress) != nullptr;
  });
}

bool TuserRightsImpl::synGetUserRoleList(bool force, host::IProgressView* progress) {
  // With role users off there is nothing to load, and a loaded list is kept until force or a new
  // login asks for another.
  if (!IsRoleUserEnabled() || (rolesLoaded_ && !force)) return true;
  return TracedServerCall("TuserRightsImpl.synGetUserRoleList", *error_, [&] {
    ShownProgress shown(progress, "正在获取用户权限，请稍等");
    MessagePump().Run();
    std::string failure;
    rtl::ComPtr<common::TRequest> request = PostChecked(
        {.taskId = "0294", .body = R"({"data":"3"})", .progress = shown.Get(), .step = 100}, &ReplySucceededWithoutCode,
        failure);
    if (request == nullptr) {
      error_->SetMessage(failure);
      return false;
    }
    // Text that does not parse raises before rolesLoaded_ is set, so a later call fetches again.
    // JSON that is no array leaves the roles as they were and counts as loaded.
    const nlohmann::json reply = rtl::ParseJson(request->GetReplyData());
    if (reply.is_array()) ReadRoles(reply);
    rolesLoaded_ = true;
    return true;
  });
}

void TuserRightsImpl::ReadRoles(const nlohmann::json& roles) {
  // Replaces the whole list, including the single role a login put there. A missing menu list
  // leaves the role with no codes.
  roles_->Clear();
  for (const nlohmann::json& element : roles) {
    rtl::ComPtr<common::TuserRolePzItem> role = rtl::MakeCom<common::TuserRolePzItem>();
    role->SetRole(rtl::JsonMemberText(element, "role"));
    role->SetRole_mc(rtl::JsonMemberText(element, "role_mc"));
    role->SetKzcj(rtl::JsonMemberText(element, "kzcj"));
    if (auto menuList = element.find("menuLb"); menuList != element.end() && menuList->is_array()) {
      AddMenuCodes(*role, *menuList);
    }
    roles_->Add(role.Get());
  }
}

void TuserRightsImpl::ApplyUserRights() {
  // Functions are only switched off here, never on, so after a change of user the disabled ones
  // have to be cleared before this is called.
  rtl::ComPtr<common::ISyspzxxIntf> configuration = GetISyspzxxIntf();
  if (!IsRoleUserEnabled()) {
    configuration->DisableFunctions(kUserManagement);
    return;
  }
  // Tested after the role-user switch: with role users off, an administrator loses user management
  // too.
  if (admin_) return;
  configuration->DisableFunctions(kUserManagement);
  rtl::ComPtr<common::IuserRolePzItem> role = roles_->FindByRole(userRole_);
  // A role that is not in the list ends with only user management switched off.
  if (role == nullptr) return;
  rtl::ComPtr<common::ICode_Name_Items> menu = role->GetMenuList();
  if (role->GetKzcj() == "01") {
    std::string rest;
    // Read after user management was switched off. rest starts as what is still enabled and is
    // stripped down to what must go: with M7300-01-07-00-00, M7300-02-01-00-00 and
    // M7300-02-02-00-00 enabled and a role holding M7300-02-01-00-00, the code M7300-02-02-00-00
    // remains and is disabled.
    configuration->GetEnabledFunctions(rest);
    rest = rtl::StringReplace(rest, kAlwaysAllowed, "", rtl::ReplaceFlags::ReplaceAll);
    for (int32_t i = 0; i < menu->GetCount(); ++i) {
      rest = rtl::StringReplace(rest, menu->GetCodeNameItem(i)->GetCode(), "", rtl::ReplaceFlags::ReplaceAll);
    }
    configuration->DisableFunctions(rest);
  } else if (role->GetKzcj() == "02") {
    std::string codes;
    // Here the role's own codes are the ones to switch off, joined with commas: two codes give
    // "M7300-02-01-00-00,M7300-02-02-00-00".
    for (int32_t i = 0; i < menu->GetCount(); ++i) codes += (i == 0 ? "" : ",") + menu->GetCodeNameItem(i)->GetCode();
    if (!codes.empty()) configuration->DisableFunctions(codes);
  }
}

}  // namespace carravel
