// The insurance-type scopes a person may be registered for ("0200").

#include <nlohmann/json.hpp>

#include "carravel/services/reply_reading.h"
#include "carravel/services/ryxx/ryxx_service.h"
#include "carravel/services/service_guard.h"
#include "carravel/transport/business_call.h"
#include "common/intf/request_intf.h"
#include "rtl/base64.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kScopeTask[] = "0200";
// Seven zeros, unlike the "00000" that the person and registration queries take as success.
constexpr char kGranted[] = "0000000";

bool IsGranted(const nlohmann::json& entry) { return rtl::JsonMemberText(entry, "cljgdm") == kGranted; }

}  // namespace

// Asks for the scopes of one djxh and leaves in result the granted entries found under key. The
// answer travels as Base64 JSON, which ReadScopes judges.
bool TRyxxServiceImpl::synJfdjxzfwCx(const std::string& djxh, const nlohmann::ordered_json& data, const std::string& key,
                                     nlohmann::json& result, host::IProgressView* progress, int32_t span) {
  return Guarded(*this, OperationTag(kClassName, "synJfdjxzfwCx"), [&] {
    // Cleared first, so a failed post or a refused reply leaves null rather than the caller's old
    // value.
    result = nullptr;
    // The inner JSON is ordered, so dump keeps the caller's member order. It is converted to local
    // bytes before Base64, because afterwards the encoding could no longer be changed.
    const nlohmann::json body = {{"djxh", djxh}, {"data", rtl::Base64Encode(LocalBytes(data.dump()))}};
    rtl::ComPtr<common::TRequest> request = Post({.taskId = kScopeTask,
                                                  .body = RequestBody::Sorted(body),
                                                  .encoding = BodyEncoding::Local,
                                                  .progress = progress,
                                                  .range = span});
    if (request == nullptr) return false;
    return ReadScopes(rtl::Base64Decode(request->GetReplyData()).value_or(""), key, result);
  });
}

// Checks from the outside in: the reply's success flag, the value object, the entry under key,
// that entry's own code, then its list. The first check that fails decides the error text, and
// result is not touched until all have passed.
bool TRyxxServiceImpl::ReadScopes(const std::string& data, const std::string& key, nlohmann::json& result) {
  const nlohmann::json reply = ParseJsonData(data);
  if (!rtl::SameText(rtl::JsonMemberText(reply, "success"), "true")) {
    SetErrorMsg(rtl::JsonMemberText(reply, "message"));
    return false;
  }
  const auto value = reply.find("value");
  if (value == reply.end() || !value->is_object()) {
    SetErrorMsg("返回报文缺少value字段");
    return false;
  }
  const auto entry = value->find(key);
  if (entry == value->end()) {
    SetErrorMsg("返回报文缺少" + key + "字段");
    return false;
  }
  if (!IsGranted(*entry)) {
    SetErrorMsg(rtl::JsonMemberText(*entry, "sbyy"));
    return false;
  }
  const auto scopes = entry->find("xzFwList");
  if (scopes == entry->end() || !scopes->is_array()) throw rtl::Exception("返回报文缺少xzFwList字段");
  // The refused entries leave the list; their reasons are listed last entry first.
  std::string reasons;
  result = *scopes;
  // Walking backwards keeps the unvisited indexes valid after an erase, and testing before the
  // decrement stops at 0 without wrapping. With A granted and B and C refused, the reasons read C
  // then B and result is [A].
  for (size_t i = result.size(); i-- > 0;) {
    if (IsGranted(result[i])) continue;
    reasons += rtl::JsonMemberText(result[i], "sbyy") + "\r\n";
    result.erase(i);
  }
  // Set on success too: a true return can carry the reasons of refused entries, and if every entry
  // was refused result is an empty array.
  SetErrorMsg(reasons);
  return true;
}

}  // namespace carravel
