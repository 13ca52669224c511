/*
 * Queries persons and their registrations through the gateway and creates the items and lists used
 * by the identity check. The plain and Ex forms of a query share one implementation and differ
 * only in the accepted codes they pass, null marking the plain form. A query clears its result,
 * posts, then reads the reply under a second guard with its own tag and prefix. Progress is split
 * between a first step before the post and the share given to the post itself.
 */
#include "carravel/services/ryxx/ryxx_service.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/default_progress_view.h"
#include "carravel/core/gateway_request.h"
#include "carravel/services/reply_reading.h"
#include "carravel/services/ryxx/ryxx_items.h"
#include "carravel/services/service_guard.h"
#include "carravel/services/tax_ml_message.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/business_call.h"
#include "common/intf/request_intf.h"
#include "rtl/base64.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kPersonTask[] = "0159";
constexpr char kRegistrationTask[] = "0158";
constexpr char kSuccessCode[] = "00000";
constexpr char kReplyFault[] = "反馈报文异常；";

// The whole part of the share of the span, as the progress steps take it.
int32_t PartOf(int32_t span, double share) { return static_cast<int32_t>(span * share); }

// A code the Ex operations accept: found anywhere within their text ("2000" within "20001").
bool IsAccepted(const std::string& code, const std::string* accepted) {
  // Pos counts from 1 and gives 0 for no match. This is a substring test, so separators in the
  // accepted text play no part.
  return accepted != nullptr && rtl::Pos(code, *accepted) > 0;
}

// "【" + code + "】" + the code-message service's text for the code, the reply's message by default.
std::string CodeFailure(const std::string& code, const std::string& message) {
  std::string text;
  // The reply's message is passed as the default, so it is shown when the service has no text for
  // the code.
  GetIMessageConvertService()->GetMessage(code, message, text);
  return "【" + code + "】" + text;
}

// The one-line message of the registration query: the person's registration number.
std::string RegistrationMessage(const std::string& djxh) {
  const std::string root = TaxMlRootTag({.type = "RyShbxfJfDjxxCxRequest",
                                         .schemaFile = "TaxMLBw_SBFGL_DJ_00207_Request.xsd"});
  // The message is joined as text, so the closing tag written here has to match the element that
  // TaxMlRootTag opens. The whole XML is then Base64 encoded to fit in a JSON string.
  return rtl::Base64Encode(kTaxMlDeclaration + root + TaxMlElement("djxh", djxh) + "</taxML>");
}

// The reply's root children: "ryjfDjxxList" as records holding their "ryjfDjxzList", others as texts.
nlohmann::json RegistrationResult(const TaxMlReply& reply) {
  nlohmann::json result = nlohmann::json::object();
  for (const pugi::xml_node& child : reply.Root().children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string name = child.name();
    // Only this child becomes an array; code and message stay plain strings, which is the form
    // JudgeRegistrations reads them in. A repeated child name overwrites the earlier value.
    result[name] = name == "ryjfDjxxList" ? RecordsToJson(child, {"ryjfDjxzList"}, ListComments::Skipped)
                                          : nlohmann::json(child.text().get());
  }
  return result;
}

}  // namespace

// Ties the class name to the implementation and its interface for the host.
const host::ServiceClassRef kRyxxServiceImplClass =
    host::MakeServiceClass<TRyxxServiceImpl, common::IRyxxServiceIntf>("TRyxxServiceImpl");

const common::BusinessPropertyTableBase& TRyxxServiceImpl::PublishedProperties() const {
  // Built once, on the first call. The class adds no properties of its own to those of the base
  // table.
  static const common::BusinessPropertyTable<TRyxxServiceImpl> table(kClassName, TBusinessObject::Table());
  return table;
}

rtl::ComPtr<common::TRequest> TRyxxServiceImpl::Post(const SyncCall& call) {
  std::string failure;
  // Reported takes failure by reference, so it sees the text PostSync wrote whichever argument is
  // evaluated first.
  return Reported(PostSync(call, failure), failure);
}

rtl::ComPtr<common::TRequest> TRyxxServiceImpl::Reported(rtl::ComPtr<common::TRequest> request,
                                                         const std::string& failure) {
  // The error text is touched only on failure; a successful request leaves it as it was.
  if (request == nullptr) SetErrorMsg(failure);
  return request;
}

bool TRyxxServiceImpl::synCxZrrdjxx(const std::string& qydjxh, const std::string& xm, const std::string& zjzlDm,
                                    const std::string& zjhm, const std::string& gjhdqszDm, nlohmann::json& result,
                                    host::IProgressView* progress, int32_t span) {
  // The null at the end selects the strict reading: only "00000" passes, and finding no person is
  // an error.
  return QueryPersons("synCxZrrdjxx", qydjxh, {xm, zjzlDm, zjhm, gjhdqszDm}, result, progress, span, nullptr);
}

bool TRyxxServiceImpl::synCxZrrdjxxEx(const std::string& qydjxh, const std::string& xm, const std::string& zjzlDm,
                                      const std::string& zjhm, const std::string& gjhdqszDm, nlohmann::json& result,
                                      host::IProgressView* progress, int32_t span,
                                      const std::string& acceptedCodes) {
  // Passing the address, even of an empty text, selects the lenient reading. The pointer is used
  // only during this call, so the caller's string lives long enough.
  return QueryPersons("synCxZrrdjxxEx", qydjxh, {xm, zjzlDm, zjhm, gjhdqszDm}, result, progress, span,
                      &acceptedCodes);
}

// Shared body of both person queries. The operation name only goes into the guard tags, so
// failures of the plain and Ex forms can be told apart in the log.
bool TRyxxServiceImpl::QueryPersons(const std::string& operation, const std::string& qydjxh, const Person& person,
                                    nlohmann::json& result, host::IProgressView* progress, int32_t span,
                                    AcceptedCodes accepted) {
  return Guarded(*this, OperationTag(kClassName, operation), [&] {
    // Set to an empty array first, so an accepted code or an empty answer gives [] rather than
    // null.
    result = nlohmann::json::array();
    // A span of 100 gives 20 here and 80 for the post. Both shares are cut to whole numbers, so a
    // span of 7 gives 1 and 5, one short of the span.
    StepProgress(progress, PartOf(span, 0.2));
    // The registry takes these members in this order.
    const std::string serialNo = NewSerialNo();
    // Both the ordered JSON type and InOrder are needed to keep this order: a plain nlohmann::json
    // would sort the names.
    const nlohmann::ordered_json body = {{"yblsh", serialNo},         {"djxh", ""},
                                         {"qydjxh", qydjxh},          {"nsrsbh", ""},
                                         {"zjzlDm", person.zjzlDm},   {"zjhm", person.zjhm},
                                         {"xm", person.xm},           {"gjhdqszDm", person.gjhdqszDm}};
    std::string failure;
    // PostTask is called directly rather than through Post, because this call supplies its own
    // serial number and names kAnsweredLater as the expected result.
    rtl::ComPtr<common::TRequest> request =
        Reported(PostTask({.taskId = kPersonTask,
                           .body = EncodeBody(RequestBody::InOrder(body, BodyBlanks::None), BodyEncoding::Utf8),
                           .serialNo = serialNo,
                           .progress = progress,
                           .step = PartOf(span, 0.8),
                           .expected = common::http_post_result::kAnsweredLater},
                          failure),
                 failure);
    if (request == nullptr) return false;
    return GuardedWithPrefix(*this, OperationTag(kClassName, operation + ".ParseResponse"), kReplyFault,
                             [&] { return ReadPersons(request->GetReplyData(), accepted, result); });
  });
}

// Appends the persons found to result, which QueryPersons has already made an array. The code is
// judged before the list is looked for, so a refusal is reported with its own message and not as a
// missing node.
bool TRyxxServiceImpl::ReadPersons(const std::string& data, AcceptedCodes accepted, nlohmann::json& result) {
  const TaxMlReply reply(data);
  const std::string code = reply.Text("code");
  if (!rtl::SameText(code, kSuccessCode)) {
    // An accepted code ends the reading at once: the answer is success with no persons, even if
    // the reply holds a list.
    if (IsAccepted(code, accepted)) return true;
    SetErrorMsg(CodeFailure(code, ReplyText(reply, "message")));
    return false;
  }
  const pugi::xml_node list = reply.Node("zrrDjxxList");
  // In the Ex form a missing list passes on to the loop, where a null pugixml node simply has no
  // children.
  if (!list && accepted == nullptr) {
    SetErrorMsg("缺少<zrrDjxxList>节点。");
    return false;
  }
  for (const pugi::xml_node& record : list.children()) {
    // The element name is compared without regard to case, and comments or other elements in the
    // list are passed over.
    if (record.type() == pugi::node_element && rtl::SameText(record.name(), "ZrrDjxxDTO")) {
      result.push_back(RecordObject(record));
    }
  }
  // The Ex form takes an empty list as an answer, while the plain form needs at least one person.
  if (accepted != nullptr || !result.empty()) return true;
  SetErrorMsg("未查询到该居民信息。");
  return false;
}

bool TRyxxServiceImpl::synRyshbxfjfdjxxCx(const std::string& qydjxh, const std::string& djxh, nlohmann::json& result,
                                          host::IProgressView* progress, int32_t span) {
  return QueryRegistrations("synRyshbxfjfdjxxCx", qydjxh, djxh, result, progress, span, nullptr);
}

bool TRyxxServiceImpl::synRyshbxfjfdjxxCxEx(const std::string& qydjxh, const std::string& djxh,
                                            nlohmann::json& result, host::IProgressView* progress, int32_t span,
                                            const std::string& acceptedCodes) {
  return QueryRegistrations("synRyshbxfjfdjxxCxEx", qydjxh, djxh, result, progress, span, &acceptedCodes);
}

// Shared body of both registration queries. Two numbers travel under the name djxh: qydjxh in the
// outer JSON and the person's djxh inside the encoded TaxML message, so they must not be swapped.
bool TRyxxServiceImpl::QueryRegistrations(const std::string& operation, const std::string& qydjxh,
                                          const std::string& djxh, nlohmann::json& result,
                                          host::IProgressView* progress, int32_t span, AcceptedCodes accepted) {
  return Guarded(*this, OperationTag(kClassName, operation), [&] {
    // Stays null when the post fails or the reply cannot be parsed.
    result = nullptr;
    StepProgress(progress, PartOf(span, 0.2));
    const nlohmann::json body = {{"djxh", qydjxh}, {"data", RegistrationMessage(djxh)}};
    rtl::ComPtr<common::TRequest> request = Post({.taskId = kRegistrationTask,
                                                  .body = RequestBody::Sorted(body),
                                                  .encoding = BodyEncoding::Local,
                                                  .progress = progress,
                                                  .range = PartOf(span, 0.8)});
    if (request == nullptr) return false;
    const bool read = GuardedWithPrefix(*this, OperationTag(kClassName, operation + ".ParseResponse"), kReplyFault, [&] {
      result = RegistrationResult(TaxMlReply(request->GetReplyData()));
      return true;
    });
    // The judging comes after result is filled, so a refused reply still leaves its code, message
    // and other children with the caller. After a failed parse it is skipped, which keeps the
    // parse error's text.
    return read && JudgeRegistrations(result, accepted);
  });
}

// Reads the code from the converted JSON, not from the XML. Unlike ReadPersons it does not ask for
// a list, so a successful reply without registrations passes.
bool TRyxxServiceImpl::JudgeRegistrations(const nlohmann::json& result, AcceptedCodes accepted) {
  const std::string code = rtl::JsonMemberText(result, "code");
  if (rtl::SameText(code, kSuccessCode) || IsAccepted(code, accepted)) return true;
  SetErrorMsg(CodeFailure(code, rtl::JsonMemberText(result, "message")));
  return false;
}

void TRyxxServiceImpl::NewGzrksfxxItem(rtl::ComPtr<common::IGzrksfxxItem>& item) {
  // Replaces whatever the caller's pointer held with a new, empty item.
  item = rtl::MakeCom<TGzrksfxxItem>();
}

void TRyxxServiceImpl::NewGzrksfxxItems(rtl::ComPtr<common::IGzrksfxxItems>& list) {
  list = rtl::MakeCom<TGzrksfxxItems>();
}

}  // namespace carravel
