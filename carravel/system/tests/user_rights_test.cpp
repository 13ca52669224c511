/*
 * Drives the user rights service against a scripted gateway and checks the requests it posts, the
 * state it keeps and the functions it switches off. A test pushes a reply, calls the service, then
 * looks at what was posted and at the error text. Replies with result 2 stand for answers that
 * come later, which the login, user list and account calls need; the role list needs an answer
 * given at once. Rights are read back through the configuration's list of enabled functions.
 */
#include "carravel/system/user_rights.h"

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/default_progress_view.h"
#include "carravel/system/global_var.h"
#include "carravel/system/server_fault_texts.h"
#include "carravel/system/syspzxx.h"
#include "carravel/system/tests/config_fixture.h"
#include "common/service_accessors.h"
#include "rtl/json_parse.h"
#include "win/message_queue.h"
#include "win/thread_ids.h"

namespace {

using carravel::testing::ConfigFolder;
using carravel::testing::CreateService;
using carravel::testing::ScriptedReply;
using carravel::testing::ServeClass;
using carravel::testing::ServiceHost;

// The first code is the one ApplyUserRights spares under kzcj "01", the second is user management,
// and the last two are ordinary functions that a role's menu list can tell apart.
constexpr char kRightsMenu[] = R"(<MENUS>
  <MENU><CODE>M7300-01-07-00-00</CODE><PARENT>00-00-00-00</PARENT></MENU>
  <MENU><CODE>M7300-01-21-01-00</CODE><PARENT>00-00-00-00</PARENT></MENU>
  <MENU><CODE>M7300-02-01-00-00</CODE><PARENT>00-00-00-00</PARENT></MENU>
  <MENU><CODE>M7300-02-02-00-00</CODE><PARENT>00-00-00-00</PARENT></MENU>
</MENUS>)";

// Reply data for the configuration fetch. It grants the same four codes as the menu file, so
// whatever is missing from Enabled() later was switched off by the rights code. roleUsers goes
// unescaped into the JSON and must hold no quote or backslash.
std::string Configuration(const char* roleUsers) {
  return std::string(R"({"menuLb":[{"menuDm":"M7300-01-07-00-00"},{"menuDm":"M7300-01-21-01-00"},)"
                     R"({"menuDm":"M7300-02-01-00-00"},{"menuDm":"M7300-02-02-00-00"}],"JS_XTCS":{"ENABLE_ROLE_USER":")") +
         roleUsers + R"("}})";
}

class UserRightsTest : public ::testing::Test {
protected:
  UserRightsTest() {
    folder_.WriteMenu(kRightsMenu);
    ServeClass<common::ISyspzxxIntf, carravel::TSyspzxxImpl>();
    ServeClass<common::IGlobalVar, carravel::TGlobalVar>();
    common::GetIKjywrInfo()->SetDjxh("10014403000000001");
    SetRoleUsers("Y");
    service_ = CreateService<common::IUserRightsService>(carravel::kuserRightsImplClass);
  }
  // Switching the setting means fetching a whole new configuration. Functions disabled by an
  // earlier ApplyUserRights are cleared first, and the fetch's own request is dropped from posted
  // so that a test can count its requests from index 0.
  void SetRoleUsers(const char* value) {
    auto configuration = carravel::GetISyspzxxIntf();
    configuration->ClearDisabledFunctions();
    host_.comm->replies.push_back(ScriptedReply{.data = Configuration(value)});
    ASSERT_TRUE(configuration->synSyspzxxCx(nullptr, true));
    host_.comm->posted.clear();
  }
  rtl::ComPtr<common::IuserRightsItem> User(const std::string& name) {
    rtl::ComPtr<common::IuserRightsItem> user;
    service_->NewUserItem(user);
    user->SetUsername(name);
    user->SetPassword("e14fcd72fc01736928c70c08a0328de5");
    return user;
  }
  // The company passed differs from the fixture's current one, which makes a missing restore
  // visible. The error text is scripted for each login but matters only when the result is not the
  // awaited 2.
  bool Login(const std::string& data, bool& temporary, int32_t result = 2) {
    host_.comm->replies.push_back(ScriptedReply{.result = result, .data = data, .error = "连接超时"});
    return service_->synUserLogin("10014403000000002", User("张三").Get(), nullptr, temporary);
  }
  std::string Error() {
    rtl::ComPtr<common::IErrorInfo> error;
    service_->GetErrorInfo(error);
    return error->GetMessage();
  }
  std::string Enabled() {
    std::string codes;
    carravel::GetISyspzxxIntf()->GetEnabledFunctions(codes);
    return codes;
  }

  ConfigFolder folder_;
  ServiceHost& host_ = ServiceHost::Instance();
  rtl::ComPtr<common::IUserRightsService> service_;
};

TEST_F(UserRightsTest, ALoginStoresTheTokenAndReplacesTheRoleList) {
  bool temporary = false;
  ASSERT_TRUE(Login(R"({"token":"tk-9","sflsmm":"0","role":"R1","kzcj":"01","menuLb":["M7300-02-01-00-00"]})", temporary))
      << Error();
  ASSERT_EQ(host_.comm->posted.size(), 1u);
  EXPECT_EQ(host_.comm->posted[0].taskId, "0258");
  // The serial number is generated for the call, so it is read back out of the body and put into
  // the expected text. The other names stand in alphabetical order because nlohmann::json keeps
  // object members sorted.
  const nlohmann::json body = rtl::ParseJson(host_.comm->posted[0].body);
  EXPECT_EQ(host_.comm->posted[0].body,
            R"({"djxh":"10014403000000002","password":"e10adc3949ba59abbe56e057f20f883e","username":"张三","yblsh":")" +
                body["yblsh"].get<std::string>() + R"("})");
  EXPECT_EQ(host_.comm->posted[0].step, 100);
  EXPECT_TRUE(temporary);
  EXPECT_EQ(carravel::GetIGlobalVar()->GetToken(), "tk-9");
  EXPECT_FALSE(service_->IsAdmin());
  std::string text;
  service_->GetUserName(text);
  EXPECT_EQ(text, "张三");
  service_->GetUserRole(text);
  EXPECT_EQ(text, "R1");
  rtl::ComPtr<common::IuserRolePzItems> roles;
  service_->GetRoleList(roles);
  ASSERT_EQ(roles->GetCount(), 1);
  EXPECT_EQ(roles->GetRoleItem(0)->GetMenuList()->GetCodeNameItem(0)->GetCode(), "M7300-02-01-00-00");
  // The company of the call was the current one only for the call.
  EXPECT_EQ(common::GetIKjywrInfo()->GetDjxh(), "10014403000000001");

  // kzcj "01": only the role's functions and the always-allowed one stay.
  service_->ApplyUserRights();
  // User management goes first. Of the three codes left, M7300-01-07-00-00 and the role's
  // M7300-02-01-00-00 are taken out of the list to disable, which leaves M7300-02-02-00-00 to be
  // switched off.
  EXPECT_EQ(Enabled(), "M7300-01-07-00-00\r\nM7300-02-01-00-00\r\n");

  ASSERT_TRUE(Login(R"({"token":"tk-10","sflsmm":"1","role":"R2","kzcj":"02","menuLb":["M7300-02-01-00-00"]})", temporary));
  EXPECT_FALSE(temporary);
  // ApplyUserRights only adds to the disabled functions. Without this reset M7300-02-02-00-00
  // would stay off from the first role, while the "02" role switches off just its own
  // M7300-02-01-00-00 and user management.
  carravel::GetISyspzxxIntf()->ClearDisabledFunctions();
  service_->ApplyUserRights();
  EXPECT_EQ(Enabled(), "M7300-01-07-00-00\r\nM7300-02-02-00-00\r\n");
}

TEST_F(UserRightsTest, RejectedLoginsLeaveTheStateAndRestoreTheCompany) {
  bool temporary = false;
  EXPECT_FALSE(Login("[1]", temporary));
  EXPECT_EQ(Error(), "反馈报文异常");
  EXPECT_FALSE(Login("not json", temporary));
  EXPECT_EQ(Error(), "反馈报文异常");
  EXPECT_FALSE(Login(R"({"token":"t"})", temporary, 1));  // answered at once: not this task's answer
  EXPECT_EQ(Error(), "连接超时");
  EXPECT_TRUE(service_->IsAdmin());
  EXPECT_EQ(common::GetIKjywrInfo()->GetDjxh(), "10014403000000001");

  // Without a menu list the login fails but what was read stays.
  EXPECT_FALSE(Login(R"({"token":"t2","role":"R3","kzcj":"00"})", temporary));
  EXPECT_FALSE(service_->IsAdmin());

  for (int32_t result : {-1, -2, 1}) {
    host_.comm->replies.push_back(ScriptedReply{.result = result, .error = "[E1]修改失败"});
    EXPECT_FALSE(service_->synModifyUser("10014403000000003", "2", nullptr, User("李四").Get()));
    EXPECT_EQ(Error(), "[E1]修改失败");
    EXPECT_EQ(common::GetIKjywrInfo()->GetDjxh(), "10014403000000001");
  }
}

TEST_F(UserRightsTest, AccountOperationsSendTheirBodiesAndNeedALateAnswer) {
  auto user = User("王五");
  user->SetRole("R1");
  user->SetBz("备注");
  user->SetNewPassword("c3a5d5e3db1f84500ea96e43e1d80fe1");
  host_.comm->replies.push_back(ScriptedReply{.result = 2});
  ASSERT_TRUE(service_->synAddUser(user.Get(), nullptr));
  host_.comm->replies.push_back(ScriptedReply{.result = 2});
  ASSERT_TRUE(service_->synModifyUser("10014403000000003", "1", nullptr, user.Get()));
  host_.comm->replies.push_back(ScriptedReply{.result = 2});
  ASSERT_TRUE(service_->synCheckUserPassword(user.Get(), nullptr));
  ASSERT_EQ(host_.comm->posted.size(), 3u);
  // Checks the generated serial's length of 32 and removes it, so the rest of the body can be
  // compared as fixed text.
  auto withoutSerial = [&](size_t i) {
    nlohmann::json body = rtl::ParseJson(host_.comm->posted[i].body);
    EXPECT_EQ(body["yblsh"].get<std::string>().size(), 32u);
    body.erase("yblsh");
    return host_.comm->posted[i].taskId + " " + body.dump();
  };
  // Adding and checking a user send the current company, while modifying sends the company passed
  // to the call. The added user's body carries no password, although the item has one.
  EXPECT_EQ(withoutSerial(0), R"(0260 {"bz":"备注","djxh":"10014403000000001","role":"R1","username":"王五"})");
  // yxbz was not set on the item, so "Y" is its starting value.
  EXPECT_EQ(withoutSerial(1), R"(0261 {"bz":"备注","czlx":"1","djxh":"10014403000000003",)"
                              R"("newPassword":"c33367701511b4f6020ec61ded352059",)"
                              R"("oldPassword":"e10adc3949ba59abbe56e057f20f883e","role":"R1","username":"王五","yxbz":"Y"})");
  EXPECT_EQ(withoutSerial(2), R"(0262 {"djxh":"10014403000000001","password":"e10adc3949ba59abbe56e057f20f883e","username":"王五"})");
  // No password or digest reaches the log.
  for (const auto& line : host_.library->debugger->lines) EXPECT_EQ(line.text.find("e10adc"), std::string::npos);
}

// Once the progress has moved, the messages waiting for the thread are handled before the request goes.
TEST_F(UserRightsTest, WaitingMessagesAreHandledBeforeTheRequestGoes) {
  constexpr win::UINT kWaiting = 0x8600;
  struct Case {
    const char* name;
    int32_t result;
    std::function<bool()> call;
  };
  // The result differs by call: the account operations wait for 2, the role list for 1.
  const Case cases[] = {
      {"add", 2, [&] { return service_->synAddUser(User("王五").Get(), nullptr); }},
      {"check", 2, [&] { return service_->synCheckUserPassword(User("王五").Get(), nullptr); }},
      {"roles", 1, [&] { return service_->synGetUserRoleList(true, nullptr); }},
  };
  win::MSG none;
  win::PeekMessage(&none, 0, kWaiting, kWaiting, win::PM_NOREMOVE);  // makes the thread's queue
  for (const Case& c : cases) {
    bool stillWaiting = true;
    // Runs while the request is being posted and looks without removing. stillWaiting starts true,
    // so a call that posts nothing fails the check as well.
    host_.comm->onPost = [&] {
      win::MSG message;
      stillWaiting = win::PeekMessage(&message, 0, kWaiting, kWaiting, win::PM_NOREMOVE);
    };
    ASSERT_TRUE(win::PostThreadMessage(win::GetCurrentThreadId(), kWaiting, 0, 0));
    host_.comm->replies.push_back(ScriptedReply{.result = c.result, .data = "[]"});
    EXPECT_TRUE(c.call()) << c.name << Error();
    EXPECT_FALSE(stillWaiting) << c.name;
    // Takes out what a failed case left behind, so the next case starts with one message.
    win::MSG left;
    while (win::PeekMessage(&left, 0, kWaiting, kWaiting, win::PM_REMOVE)) {
    }
  }
}

TEST_F(UserRightsTest, TheUserListIsEmptiedAndRefilled) {
  rtl::ComPtr<common::IuserRightsItems> users;
  host_.comm->replies.push_back(ScriptedReply{.result = 2, .data = R"([{"username":"a","role":"R1","yxbz":"N","bz":1}])"});
  // users is still null, so the service makes the list; the later calls empty and refill that same
  // one.
  ASSERT_TRUE(service_->synGetUserList(users, nullptr));
  ASSERT_NE(users, nullptr);
  host_.comm->replies.push_back(ScriptedReply{.result = 2, .data = R"([{"username":"b"},{"username":"c"}])"});
  ASSERT_TRUE(service_->synGetUserList(users, nullptr));
  ASSERT_EQ(users->GetCount(), 2);
  EXPECT_EQ(users->GetUserItem(0)->GetUsername(), "b");
  host_.comm->replies.push_back(ScriptedReply{.result = 2, .data = R"([{"username":"a","role":"R1","yxbz":"N","bz":1}])"});
  ASSERT_TRUE(service_->synGetUserList(users, nullptr));
  ASSERT_EQ(users->GetCount(), 1);
  EXPECT_EQ(users->GetUserItem(0)->GetBz(), "1");
  EXPECT_EQ(users->GetUserItem(0)->GetYxbz(), "N");
  // A reply broken after its first row lists nobody, as before.
  host_.comm->replies.push_back(ScriptedReply{.result = 2, .data = R"([{"username":"d"},{"username":)"});
  EXPECT_FALSE(service_->synGetUserList(users, nullptr));
  EXPECT_EQ(users->GetCount(), 0);
  EXPECT_EQ(Error().rfind(carravel::kMalformedReply, 0), 0u) << Error();
  EXPECT_EQ(host_.comm->posted[0].taskId, "0259");
  std::string text;
  service_->GetYxbzText("Y", text);
  EXPECT_EQ(text, "正常");
  service_->GetYxbzText("y", text);
  EXPECT_EQ(text, "停用");
}

TEST_F(UserRightsTest, RolesLoadOnceWhenRoleUsersAreOn) {
  const char* roles = R"([{"role":"R1","role_mc":"经办","kzcj":"01","menuLb":["A","B"]},{"role":"R2","role_mc":"查询","kzcj":"02"}])";
  host_.comm->replies.push_back(ScriptedReply{.data = roles});
  ASSERT_TRUE(service_->synGetUserRoleList(false, nullptr)) << Error();
  EXPECT_EQ(host_.comm->posted[0].taskId, "0294");
  EXPECT_EQ(host_.comm->posted[0].body, R"({"data":"3"})");
  std::string name;
  service_->GetRoleName("R2", name);
  EXPECT_EQ(name, "查询");
  // No reply is scripted for this call: the roles are loaded and force is false, so it succeeds
  // without a request.
  EXPECT_TRUE(service_->synGetUserRoleList(false, nullptr));
  EXPECT_EQ(host_.comm->posted.size(), 1u);
  host_.comm->replies.push_back(ScriptedReply{.type = "ERROR", .code = "E5", .message = "无权限"});
  EXPECT_FALSE(service_->synGetUserRoleList(true, nullptr));
  EXPECT_EQ(Error(), "[E5]无权限");
  // The same data with result 2 is refused, since this task must be answered at once.
  host_.comm->replies.push_back(ScriptedReply{.result = 2, .data = roles, .error = "连接超时"});
  EXPECT_FALSE(service_->synGetUserRoleList(true, nullptr));
  EXPECT_EQ(Error(), "连接超时");

  // A small "y" does not switch role users on. With them off even a forced load returns true
  // without posting.
  SetRoleUsers("y");
  EXPECT_FALSE(service_->IsRoleUserEnabled());
  EXPECT_TRUE(service_->synGetUserRoleList(true, nullptr));
  EXPECT_TRUE(host_.comm->posted.empty());
}

TEST_F(UserRightsTest, WithRoleUsersOffOnlyUserManagementIsSwitchedOff) {
  SetRoleUsers("N");
  service_->SetAdmin(false);
  service_->ApplyUserRights();
  EXPECT_EQ(host_.platform->DisabledFunctions(), std::set<std::string>{"M7300-01-21-01-00"});
  EXPECT_EQ(Enabled(), "M7300-01-07-00-00\r\nM7300-02-01-00-00\r\nM7300-02-02-00-00\r\n");

  // An administrator with role users on keeps user management.
  SetRoleUsers("Y");
  service_->SetAdmin(true);
  service_->ApplyUserRights();
  EXPECT_TRUE(carravel::GetISyspzxxIntf()->IsFunctionEnabled("M7300-01-21-01-00"));

  // The setting is still "Y"; the application code alone turns role users off. The code is put
  // back because host_ refers to a shared instance.
  host_.platform->appCode = "M8";
  EXPECT_FALSE(service_->IsRoleUserEnabled());
  host_.platform->appCode = "M7";
}

}  // namespace
