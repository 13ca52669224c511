// The system-configuration service's exchanges with the gateway: the configuration (task "0164"), the
// query parameters (task "0217"), the intelligent tax-service entry (task "0290") and template files
// (task "0311").

#include <exception>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/gateway_request.h"
#include "carravel/core/shown_progress.h"
#include "carravel/core/traced_call.h"
#include "carravel/system/reply_data_text.h"
#include "carravel/system/syspzxx.h"
#include "carravel/transport/business_call.h"
#include "common/host_window.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/atomic_file.h"
#include "rtl/base64.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr char kConfigurationTask[] = "0164";
constexpr char kQueryParameterTask[] = "0217";
constexpr char kZnnfTask[] = "0290";
constexpr char kTemplateTask[] = "0311";

// Shared by synSyspzxxCx and synGetXtpzxx, so that both ask the gateway for the same
// configuration.
std::string ConfigurationBody() {
  return nlohmann::json{{"data", common::GetSubAppCodeOfModule() == "M7" ? "3" : "5"}}.dump();
}

// A template file name stays inside the Temp folder.
bool IsPlainFileName(const std::string& name) {
  // Separators of both kinds are refused, and ".." anywhere in the name, so "a..b.xml" is refused
  // too.
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

bool TSyspzxxImpl::synSyspzxxCx(host::IProgressView* progress, bool force) {
  return TracedServerCall("TSyspzxxImpl.synSyspzxxCx", *error_, [&] {
    // The flag is set only at the end of ReadConfiguration, so a failed exchange is tried again on
    // the next call even without force.
    if (loaded_ && !force) return true;
    ShownProgress shown(progress, "正在同步系统配置信息，请稍等");
    std::string failure;
    rtl::ComPtr<common::TRequest> request = PostChecked(
        {.taskId = kConfigurationTask, .body = ConfigurationBody(), .progress = shown.Get(), .step = 100},
        &ReplySucceededWithoutCode, failure);
    if (request == nullptr) {
      error_->SetMessage(failure);
      return false;
    }
    // A reply that holds no configuration fails without a text.
    return ReadConfiguration(request->GetReplyData());
  });
}

bool TSyspzxxImpl::ReadConfiguration(const std::string& data) {
  const nlohmann::json reply = rtl::ParseJsonOrDiscarded(data);
  // Checked before anything is changed: a reply that is refused leaves the earlier configuration
  // in use. The member must be known to exist before it is indexed, because operator[] on a const
  // object cannot add it.
  if (!reply.is_object() || !reply.contains("menuLb") || !reply["menuLb"].is_array()) return false;
  // Has to come before the offices are added, because it also clears businessOffices_.
  ReadMenuList(reply["menuLb"]);
  if (auto offices = reply.find("swjgywLb"); offices != reply.end() && offices->is_array()) {
    for (const nlohmann::json& office : *offices) businessOffices_.Add(rtl::JsonMemberText(office, "swjgDm"));
  }
  zjdzqz_ = rtl::JsonMemberText(reply, "zjdzqz");
  enableHj_ = rtl::SameText(rtl::JsonMemberText(reply, "EnableHj"), "Y");
  // Emptied even when the reply has no "JS_XTCS", so parameters of an earlier reply do not linger.
  systemParameters_.clear();
  if (auto parameters = reply.find("JS_XTCS"); parameters != reply.end() && parameters->is_object()) {
    for (const auto& [name, value] : parameters->items()) systemParameters_[name] = rtl::JsonMemberText(*parameters, name.c_str());
  }
  // Unlike the system parameters, this list and the one from "js_xtcslb" are replaced only when
  // the reply has their array; otherwise the earlier items stay.
  if (auto accounts = reply.find("ybgrzhLb"); accounts != reply.end() && accounts->is_array()) {
    ybgrzh_->Clear();
    for (const nlohmann::json& element : *accounts) ybgrzh_->AddFromJson(element);
  }
  ndjfgzSbf_ = rtl::JsonMemberText(reply, "ndjfgz_sbf");
  if (auto list = reply.find("js_xtcslb"); list != reply.end() && list->is_array()) {
    parameters_->Clear();
    for (const nlohmann::json& element : *list) parameters_->AddFromJson(element);
  }
  loaded_ = true;
  return true;
}

void TSyspzxxImpl::ReadMenuList(const nlohmann::json& menuList) {
  // Everything derived from the menu list is rebuilt, but switchedOff_ is left alone, so functions
  // switched off while the client runs stay off after a refresh.
  serverFunctions_.Clear();
  unlisted_.Clear();
  businessOffices_.Clear();
  payerKinds_.clear();
  taxOffices_.clear();
  rtl::ComPtr<host::IBaseFuncs> funcs = common::GetIBaseFuncs();
  for (const nlohmann::json& element : menuList) {
    const std::string code = rtl::JsonMemberText(element, "menuDm");
    serverFunctions_.Add(code);
    // Both texts are new for each element, so nothing can carry over from the one before.
    std::string kinds;
    std::string offices;
    funcs->GetJsonValue(element, "jfrlxDm", kinds);
    funcs->GetJsonValue(element, "swjgDmLb", offices);
    // Keyed by folded code, as PairValue expects. If a code comes twice, with kinds "1" and then
    // "2", "1" is kept. A pair is stored even when its value is empty.
    payerKinds_.try_emplace(CodeList::Fold(code), kinds);
    taxOffices_.try_emplace(CodeList::Fold(code), offices);
  }
  // Runs once the server's list is complete. With A, B and C in the menu file and A, C and D from
  // the server, only B becomes unlisted, while D counts as a server function.
  for (const std::string& code : allCodes_.Codes()) {
    if (!serverFunctions_.Contains(code)) unlisted_.Add(code);
  }
}

bool TSyspzxxImpl::synGetXtpzxx(const std::string& name, nlohmann::json& value) {
  error_->Reset();
  try {
    std::string failure;
    // Asks the gateway on each call and stores nothing, so neither loaded_ nor the configuration
    // in use changes.
    rtl::ComPtr<common::TRequest> request =
        PostChecked({.taskId = kConfigurationTask, .body = ConfigurationBody()}, &ReplySucceeded, failure);
    if (request == nullptr) {
      error_->SetMessage(failure);
      return false;
    }
    const nlohmann::json reply = rtl::ParseJson(request->GetReplyData());
    // A reply that is no object takes the same path as a missing member and gives the same
    // message; value is written only when the member is found.
    auto member = reply.is_object() ? reply.find(name) : reply.end();
    if (member == reply.end()) {
      error_->SetMessage("不存在配置信息：" + name);
      return false;
    }
    value = *member;
    return true;
  } catch (const std::exception& e) {
    common::LogInfo("[异常]TSyspzxxImpl.synGetXtpzxx：[" + std::string(e.what()) + "]");
    error_->SetMessage(e.what());
    return false;
  }
}

bool TSyspzxxImpl::synCxkxtcsCx(host::IProgressView* progress, bool force) {
  return TracedServerCall("TSyspzxxImpl.synCxkxtcsCx", *error_, [&] {
    if (queryParametersLoaded_ && !force) return true;
    ShownProgress shown(progress, "正在处理，请稍等");
    // The same number goes into the body as "yblsh" and into the request itself, so it is made
    // once and used for both.
    const std::string serialNo = NewSerialNo();
    std::string failure;
    // Expects kAnsweredLater as the result of the post, where the configuration calls leave the
    // default.
    rtl::ComPtr<common::TRequest> request = PostChecked({.taskId = kQueryParameterTask,
                                                         .body = nlohmann::json{{"yblsh", serialNo}}.dump(),
                                                         .serialNo = serialNo,
                                                         .expected = common::http_post_result::kAnsweredLater},
                                                        &ReplySucceededWithoutCode, failure);
    if (request == nullptr) {
      error_->SetMessage(failure);
      return false;
    }
    // Any data but an array, no JSON included, leaves the list as it was.
    const nlohmann::json reply = rtl::ParseJsonOrDiscarded(request->GetReplyData());
    if (reply.is_array()) {
      queryParameters_->Clear();
      for (const nlohmann::json& element : reply) queryParameters_->AddFromJson(element);
    }
    // Set even when the data was no array, so the gateway is not asked again until a caller forces
    // it.
    queryParametersLoaded_ = true;
    return true;
  });
}

bool TSyspzxxImpl::ZnnfVisible(const nlohmann::json& swjgCodes, const nlohmann::json& agencyCodes) {
  try {
    std::string mode;
    GetXtcs("ZNNF_KQFS", "", mode);
    // "A" shows the entry without asking the gateway, "W" and "B" leave the decision to it, and
    // any other mode, a missing one included, hides the entry.
    if (rtl::SameText(mode, "A")) return true;
    if (!rtl::SameText(mode, "W") && !rtl::SameText(mode, "B")) return false;
    std::string dimension;
    GetXtcs("ZNNF_KZWD", "", dimension);
    // Only one of the two code lists is sent: the tax offices for dimension "swjg", the agencies
    // for anything else, an empty dimension included.
    const nlohmann::json body = {{"znnf_kqfs", mode},
                                 {"znnf_kzwd", dimension},
                                 {"jgdmLb", rtl::SameText(dimension, "swjg") ? swjgCodes : agencyCodes}};
    rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
    rtl::ComPtr<common::TRequest> request = NewTaskRequest(*comm, kZnnfTask, body.dump());
    // Only this result ends the call here; for every other one the reply in the request decides,
    // through ReplySucceeded.
    if (comm->HttpPost(request.Get(), nullptr, 0, {}) == common::http_post_result::kLateAnswerFailed) {
      common::LogError("查询智能纳服是否可见失败：" + comm->GetErrorMsg());
      return false;
    }
    if (ReplySucceeded(*request)) return rtl::SameText(request->GetReplyData(), "Y");
    common::LogError("查询智能纳服是否可见失败：[" + request->GetErrorCode() + "]" + request->GetErrorMessage());
    return false;
  } catch (const std::exception& e) {
    common::LogError("[TSyspzxxImpl.ZnnfVisible]异常：" + std::string(e.what()));
    return false;
  }
}

bool TSyspzxxImpl::getTemplateFiles(const std::string& fileName, std::string& path) {
  try {
    if (!IsPlainFileName(fileName)) {
      error_->SetMessage("模板文件名无效：" + fileName);
      return false;
    }
    std::string appCode;
    std::string folder;
    common::GetIPlatformManager()->GetAppCode(appCode);
    common::GetIPlatformManager()->GetSubAppFolder(appCode, folder);
    // The folder is joined without adding a separator, so GetSubAppFolder has to return it with
    // one at the end.
    path = folder + "Temp\\" + fileName;
    // A template fetched by this object is reused while its file exists; if the file is gone, the
    // name is forgotten and fetched anew. A file left by an earlier run is not in the list and is
    // therefore fetched again.
    if (fetchedTemplates_.Contains(fileName)) {
      if (win::FileExists(path)) return true;
      fetchedTemplates_.Remove(fileName);
    }
    return FetchTemplate(fileName, path);
  } catch (const std::exception& e) {
    common::LogError("[TSyspzxxImpl.getTemplateFiles(]异常：" + std::string(e.what()));
    error_->SetMessage(e.what());
    return false;
  }
}

bool TSyspzxxImpl::FetchTemplate(const std::string& fileName, const std::string& path) {
  // The file name travels as Base64 and the content comes back as Base64.
  const nlohmann::json body = {{"djxh", common::GetIKjywrInfo()->GetDjxh()},
                               {"data", rtl::Base64Encode(fileName)}};
  std::string failure;
  rtl::ComPtr<common::TRequest> request =
      PostChecked({.taskId = kTemplateTask, .body = body.dump()}, &ReplySucceeded, failure);
  if (request == nullptr) {
    error_->SetMessage(failure);
    return false;
  }
  const std::string data = request->GetReplyData();
  if (!ReplyDataHoldsText(data)) {
    error_->SetMessage("缺少模板文件：" + fileName);
    return false;
  }
  // Data that cannot be decoded becomes an empty text, so it ends in the same failure as empty
  // content.
  const std::string bytes = rtl::Base64Decode(data).value_or("");
  // Data that is no Base64 would otherwise leave an empty template behind.
  if (bytes.empty()) {
    error_->SetMessage("模板文件数据无效：" + fileName);
    return false;
  }
  // The folder must exist before the write, and the name is recorded only after it. If the write
  // throws, getTemplateFiles reports the error and the next call fetches the template again.
  win::ForceDirectories(win::ExtractFileDir(path));
  rtl::WriteFileAtomically(win::ResolvePath(path), bytes);
  fetchedTemplates_.Add(fileName);
  return true;
}

}  // namespace carravel
