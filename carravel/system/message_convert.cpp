/*
 * Turns error codes into texts for the user in two ways. GetMessage looks in the table that the
 * constructor filled from the dictionary file, while GetJsMessage asks the gateway on each call
 * and keeps nothing. Both fall back to the caller's own message, so a missing file or a failed
 * request costs the better text but raises no error to the caller.
 */
#include "carravel/system/message_convert.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/gateway_request.h"
#include "carravel/system/reply_data_text.h"
#include "carravel/system/rule_file_paths.h"
#include "carravel/system/rule_file_text.h"
#include "common/log.h"
#include "rtl/ascii_name.h"
#include "rtl/base64.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace carravel {

const host::ServiceClassRef kMessageConvertClass =
    host::MakeServiceClass<TMessageConvert, common::IMessageConvertService>("TMessageConvert");

namespace {

constexpr char kCodeTextTask[] = "0232";

// Members in name order, compact, non-ASCII as it is.
std::string CodeTextBody(const std::string& code, const std::string& module, const std::string& message) {
  // Base64 keeps the message plain ASCII whatever bytes it holds; dump() throws on a string that
  // is not valid UTF-8, which still applies to code and module.
  nlohmann::json body = {{"code", code}, {"module", module}, {"old_message", rtl::Base64Encode(message)}};
  return body.dump();
}

void AddGroup(const nlohmann::json& document, const char* name, CodeMessages& messages) {
  auto group = document.find(name);
  if (group == document.end() || !group->is_array()) return;
  for (const nlohmann::json& entry : *group) {
    if (!entry.is_object()) continue;
    // Assignment lets a later entry replace an earlier one, also when the codes differ just in
    // letter case: "E01" and then "e01" leave one entry with the second text.
    messages[rtl::AsciiNameKey(rtl::JsonMemberText(entry, "code"))] = rtl::JsonMemberText(entry, "message");
  }
}

}  // namespace

void ReadCodeMessages(const std::string& text, CodeMessages& messages) {
  const nlohmann::json document = rtl::ParseJson(text);
  AddGroup(document, "xjxx", messages);
  AddGroup(document, "hxxx", messages);
}

TMessageConvert::TMessageConvert() { LoadData(); }

const common::BusinessPropertyTableBase& TMessageConvert::PublishedProperties() const {
  static const common::BusinessPropertyTable<TMessageConvert> table("TMessageConvert", TBusinessObject::Table());
  return table;
}

void TMessageConvert::LoadData() {
  try {
    const std::string fileName = DictionaryFilePath("CodeMessage.dat");
    // A missing file is not logged; the table stays empty and GetMessage then returns the caller's
    // message.
    if (!win::FileExists(fileName)) return;
    ReadCodeMessages(ReadRuleFile(fileName), messages_);
  } catch (const std::exception& e) {
    common::LogError("[TMessageConvert.LoadData]异常：" + std::string(e.what()));
  }
}

void TMessageConvert::GetMessage(const std::string& code, const std::string& message, std::string& text) {
  auto found = messages_.find(rtl::AsciiNameKey(code));
  // An entry whose text is empty counts as not found.
  text = found != messages_.end() && !found->second.empty() ? found->second : message;
}

void TMessageConvert::GetJsMessage(const std::string& taskId, const std::string& code, const std::string& message,
                                   std::string& text) {
  // Set before anything that can fail, so the early returns and the catch below leave the caller's
  // message in place.
  text = message;
  try {
    rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
    const std::string module = comm->GetTaskURL(taskId);
    // The request body names the module by the task's URL, so a task without one is not asked
    // about.
    if (module.empty()) return;
    rtl::ComPtr<common::TRequest> request = NewTaskRequest(*comm, kCodeTextTask, CodeTextBody(code, module, message));
    // Two separate failures: here no reply arrived and the reason is read from comm; below, a
    // reply arrived but reports an error, and its code and message are read from the request.
    if (!ReplyArrived(comm->HttpPost(request.Get(), nullptr, 0, {}))) {
      common::LogError("[TMessageConvert.GetJsMessage]请求失败：" + comm->GetErrorMsg());
      return;
    }
    if (!ReplySucceeded(*request)) {
      common::LogError("[TMessageConvert.GetJsMessage]查询失败：[" + request->GetErrorCode() + "]" +
                       request->GetErrorMessage());
      return;
    }
    // A successful reply may still carry no text; empty data or "null" keeps the fallback.
    if (ReplyDataHoldsText(request->GetReplyData())) text = request->GetReplyData();
  } catch (const std::exception& e) {
    common::LogError("[TMessageConvert.GetJsMessage]异常：" + std::string(e.what()));
  }
}

}  // namespace carravel
