/*
 * Sends a JSON request to the support platform inside an XML message and later reads the
 * platform's answer. The exchange takes two calls: synInvokeZcpt posts the message and yields a
 * serial number, and synInvokeZcptFk fetches the reply for that number. ReadAnswer then goes
 * through the reply layer by layer, from message code to JSON body to the wanted value, and stops
 * at the first layer that reports a failure.
 */
#include "carravel/services/zcpt_service.h"

#include <nlohmann/json.hpp>

#include "carravel/services/guarded_calls.h"
#include "carravel/services/reply_reading.h"
#include "carravel/services/service_guard.h"
#include "carravel/services/tax_ml_message.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/business_call.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kZcptServiceClassName[] = "TZcptServiceImpl";
constexpr char kSupportPlatformTask[] = "0233";

// The request inside the CDATA section; a "]]>" of its own is split so that it cannot end the section.
std::string CdataSafe(const std::string& text) {
  // For example, a]]>b becomes a]]]]><![CDATA[>b; text without the sequence passes unchanged.
  return rtl::StringReplace(text, "]]>", "]]]]><![CDATA[>", rtl::ReplaceAll);
}

// The message's local-code-page bytes, Base64-coded.
std::string PlatformMessage(const nlohmann::json& request) {
  TaxMlMessage message({.type = "ZcptJkzfRequest",
                        .schemaFile = "TaxMLBw_SBFGL_GY_00106_Request_V1.0.xsd",
                        .xmlbhFirst = false,
                        .numbersEmpty = true,
                        .blankBeforeFile = false});
  message.Line("<head></head>");
  message.Line("<body><![CDATA[");
  // dump() without arguments writes the JSON on one line and throws when a string is not valid
  // UTF-8.
  message.Line(CdataSafe(request.dump()));
  message.Line("]]]]><![CDATA[></body>");
  message.Close();
  return message.LocalData();
}

// The value at the path (members joined by "."); null when a member is missing.
const nlohmann::json* ValueAtPath(const nlohmann::json& value, const std::string& path) {
  // Walks down one member per turn without copying, so the returned pointer is valid only as long
  // as value is. For "a.b" the first turn finds a, the second finds b inside it and returns.
  const nlohmann::json* at = &value;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type dot = path.find('.', start);
    const std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // Arrays and plain values end the walk, as the path has no way to name an index. A member that
    // holds JSON null is found, though, and gives a non-null pointer.
    if (!at->is_object()) return nullptr;
    auto found = at->find(name);
    if (found == at->end()) return nullptr;
    at = &*found;
    if (dot == std::string::npos) return at;
    start = dot + 1;
  }
}

}  // namespace

const host::ServiceClassRef kZcptServiceImplClass =
    host::MakeServiceClass<TZcptServiceImpl, common::IZcptServiceIntf>(kZcptServiceClassName);

const common::BusinessPropertyTableBase& TZcptServiceImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TZcptServiceImpl> table(kZcptServiceClassName, TBusinessObject::Table());
  return table;
}

bool TZcptServiceImpl::synInvokeZcpt(const nlohmann::json& request, std::string& serialNo) {
  const std::string tag = OperationTag(kZcptServiceClassName, "synInvokeZcpt");
  return Guarded(*this, tag, [&] {
    // The message is built inside the lambda so that an exception from it also passes through
    // Guarded.
    const nlohmann::json body = {{"djxh", CurrentDjxh()}, {"data", PlatformMessage(request)}};
    return GuardedSend(*this, tag, kSupportPlatformTask, RequestBody::Sorted(body), BodyEncoding::Local, serialNo);
  });
}

int32_t TZcptServiceImpl::synInvokeZcptFk(const std::string& serialNo, const std::string& key,
                                          nlohmann::json& result, bool check) {
  // The callback returns nothing, so a failed reading is carried out through this variable.
  int32_t answer = 0;
  const int32_t fetched = GuardedFetch(
      *this, OperationTag(kZcptServiceClassName, "synInvokeZcptFk"), kSupportPlatformTask, serialNo,
      [&](const std::string& data) {
        const bool read = Guarded(*this, OperationTag(kZcptServiceClassName, "synInvokeZcptFk.ParseResponse"),
                                  [&] { return ReadAnswer(data, key, result, check); });
        if (!read) answer = -1;
      });
  // A failed fetch takes precedence and its code is returned unchanged; after a fetch of 0 the
  // result is 0, or -1 when ReadAnswer failed.
  return fetched == 0 ? answer : fetched;
}

bool TZcptServiceImpl::ReadAnswer(const std::string& data, const std::string& key, nlohmann::json& result,
                                  bool check) {
  const TaxMlReply reply(data);
  if (ReplyText(reply, "code") != "00000") {
    SetErrorMsg(ReplyText(reply, "message"));
    return false;
  }
  const nlohmann::json body = ParseJsonData(ReplyText(reply, "body"));
  // The comparison ignores letter case, so "True" passes as well.
  if (!rtl::SameText(rtl::JsonMemberText(body, "success"), "true")) {
    SetErrorMsg(rtl::JsonMemberText(body, "message"));
    return false;
  }
  // The key is relative to "value": "a.b" reads value.a.b of the body. contains has to come first,
  // because operator[] on a const object is undefined for a missing member.
  const nlohmann::json* found = body.is_object() && body.contains("value") ? ValueAtPath(body["value"], key) : nullptr;
  if (found == nullptr) {
    SetErrorMsg("返回报文缺少" + key + "字段");
    return false;
  }
  // Copied because found points into the local body. It is set before the check below, so the
  // caller has the value even when that check returns false.
  result = *found;
  if (check && rtl::JsonMemberText(result, "cljgdm") != "0000000") {
    SetErrorMsg(rtl::JsonMemberText(result, "sbyy"));
    return false;
  }
  return true;
}

}  // namespace carravel
