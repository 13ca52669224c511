/*
 * Runs the agreement operations by joining a row of the operation table, a maker for the request
 * and a reader that fills the caller's out parameters. The constructor settles the back end once
 * in hxzg_, and the operations then branch on it to Hxzg or Zszxt, which send the request and hand
 * the reply to the reader. Operations carrying a whole agreement record share AgreementCall, and
 * check and revoke put CodeCall on top of it to interpret the result code. synGxXgsfxynjbz stands
 * apart: it ignores hxzg_ and posts its own task directly.
 */
#include "carravel/services/sfxy/sfxy_service.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/gateway_request.h"
#include "carravel/services/reply_reading.h"
#include "carravel/services/service_guard.h"
#include "carravel/services/sfxy/sfxy_class_name.h"
#include "carravel/services/sfxy/sfxy_message.h"
#include "carravel/services/sfxy/sfxy_operation.h"
#include "carravel/system/kjywr_tables.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/business_call.h"
#include "common/service_accessors.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

using namespace sfxy_operations;

// Also the module for looking up code texts: on the core back end a refused check and a refused
// revoke are both looked up under "0126", on the other one under "0131" and "0132".
constexpr char kHxzgModule[] = "0126";

// The agreement message of the core back end for the operation.
std::function<std::string()> HxzgAgreement(const SfxyOperation& operation, const nlohmann::json& agreement) {
  // Both captures are references, so the callable must run while the caller's agreement still
  // exists.
  return [&] { return AgreementMessageData(agreement, operation.messageType, operation.hxzgSchema); };
}

// The core back end's one-line message for the operation.
std::function<std::string()> HxzgLine(const SfxyOperation& operation, std::string elements) {
  // The elements are moved into the callable because the parameter is gone once this function
  // returns; the operation can stay a reference since the table rows outlive the call.
  return [&operation, elements = std::move(elements)] {
    return OneLineMessageData(operation.messageType, operation.hxzgSchema, elements);
  };
}

// The rows of the core back end's agreement list, named from the bank dictionaries.
void ReadNamedAgreements(const TaxMlReply& reply, nlohmann::json& list) {
  // Starting from an empty array means a reply without rows gives [] and earlier content of list
  // does not survive.
  list = nlohmann::json::array();
  rtl::ComPtr<common::IYhxxServiceIntf> dictionaries = common::GetIYhxxServiceIntf();
  // XML comments between the records are skipped, otherwise they could count as rows. The records
  // belong to this loop alone, so a finished row can be moved out.
  for (nlohmann::json& row : RecordsToJson(reply.Node("sfxyxxGrid"), {}, ListComments::Skipped)) {
    // Declared inside the loop so that a code unknown to the dictionaries gives an empty name, not
    // the name found for the row before.
    std::string yhhbMc, yhyywdMc;
    dictionaries->GetYhhbMc(rtl::JsonMemberText(row, "yhhbDm"), yhhbMc);
    dictionaries->GetYhyywdMc(rtl::JsonMemberText(row, "yhyywdDm"), yhyywdMc);
    row["yhhbMc"] = yhhbMc;
    row["yhyywdMc"] = yhyywdMc;
    list.push_back(std::move(row));
  }
}

}  // namespace

const host::ServiceClassRef kSfxyServiceImplClass =
    host::MakeServiceClass<TSfxyServiceImpl, common::ISfxyServiceIntf>(kSfxyServiceClassName);

TSfxyServiceImpl::TSfxyServiceImpl() {
  // The comparison ignores case, so "y" and "Y" both choose the core back end; "N", an empty value
  // or anything else chooses the collection subsystem. The option is not read again, so an object
  // keeps its back end when the area changes later.
  std::string option;
  GetISysDifferService()->GetDifferValue("EnableHxzgSfxy", "", option);
  hxzg_ = rtl::SameText(option, "Y");
}

const common::BusinessPropertyTableBase& TSfxyServiceImpl::PublishedProperties() const {
  // Built on the first call and then shared by all objects of the class, with the base class's
  // table as its parent.
  static const common::BusinessPropertyTable<TSfxyServiceImpl> table(kSfxyServiceClassName, TBusinessObject::Table());
  return table;
}

void TSfxyServiceImpl::ReadCodeAndMessage(const TaxMlReply& reply, const char* successCode, const std::string& module,
                                          std::string& recode, std::string& message) {
  recode = ReplyText(reply, "recode");
  message = ReplyText(reply, "returnmessage");
  // On success the back end's own text stays. The comparison ignores case and recode itself is
  // handed out as received, so "fda" passes for "FDA" and is still returned as "fda".
  if (rtl::SameText(recode, successCode)) return;
  // The lookup takes the back end's text as an input, so its result goes into a separate string
  // before replacing message.
  std::string explained;
  GetIMessageConvertService()->GetJsMessage(module, recode, message, explained);
  message = explained;
}

bool TSfxyServiceImpl::GetSfxyLb(const std::string& djxh, nlohmann::json& list, host::IProgressView* progress,
                                 int32_t span) {
  if (hxzg_) {
    return Hxzg(kList, djxh, HxzgLine(kList, TaxMlElement("djxh", djxh)), progress, span,
                [&](const TaxMlReply& reply) { ReadNamedAgreements(reply, list); });
  }
  // The collection subsystem answers with the finished JSON list, so no dictionary names are added
  // here.
  return Zszxt(
      kList,
      [&] {
        // Only the exact area code "50" gives "WS"; "5001" gives an empty string, and the member
        // is sent either way. The area is read when the members are made, not when the object was
        // created.
        return nlohmann::ordered_json{{"kjywrdjxh", djxh}, {"dyfs", CurrentAreaCode() == "50" ? "WS" : ""}};
      },
      progress, span, [&](const std::string& data) { list = ParseJsonData(data); });
}

bool TSfxyServiceImpl::synProduceSfxy(const std::string& djxh, const std::string& skssswjgDm, std::string& sfxyh,
                                      host::IProgressView* progress, int32_t span) {
  if (hxzg_) {
    return Hxzg(kProduce, djxh, HxzgLine(kProduce, TaxMlElement("skssswjgDm", skssswjgDm)), progress, span,
                [&](const TaxMlReply& reply) { sfxyh = ReplyText(reply, "sfxyh"); });
  }
  // Here the reply data is the new number itself, whereas the core back end wraps it in an "sfxyh"
  // element.
  return Zszxt(
      kProduce, [&] { return nlohmann::ordered_json{{"djxh", djxh}, {"skssswjgDm", skssswjgDm}}; }, progress, span,
      [&](const std::string& data) { sfxyh = data; });
}

bool TSfxyServiceImpl::AgreementCall(const SfxyOperation& operation, const std::string& djxh,
                                     const nlohmann::json& agreement, host::IProgressView* progress, int32_t span,
                                     const std::function<void(const TaxMlReply&)>& read) {
  if (hxzg_) return Hxzg(operation, djxh, HxzgAgreement(operation, agreement), progress, span, read);
  return ZszxtAgreement(operation, djxh, agreement, progress, span, read);
}

bool TSfxyServiceImpl::CodeCall(const SfxyOperation& operation, const char* successCode, const std::string& djxh,
                                const nlohmann::json& agreement, std::string& recode, std::string& message,
                                host::IProgressView* progress, int32_t span) {
  // Must name the same back end that AgreementCall picks, since the codes are explained per
  // module.
  const std::string module = hxzg_ ? kHxzgModule : operation.zszxtTask;
  return AgreementCall(operation, djxh, agreement, progress, span, [&](const TaxMlReply& reply) {
    ReadCodeAndMessage(reply, successCode, module, recode, message);
  });
}

bool TSfxyServiceImpl::synSaveSfxyxx(const std::string& djxh, const nlohmann::json& agreement,
                                     std::string& sfxydjuuid, host::IProgressView* progress, int32_t span) {
  // djxh travels in the request around the message, independently of the "djxh" member inside the
  // agreement.
  return AgreementCall(kSave, djxh, agreement, progress, span,
                       [&](const TaxMlReply& reply) { sfxydjuuid = ReplyText(reply, "sfxydjuuid"); });
}

bool TSfxyServiceImpl::synUpdateSfxyxx(const std::string& djxh, const nlohmann::json& agreement, std::string& message,
                                       host::IProgressView* progress, int32_t span) {
  return AgreementCall(kUpdate, djxh, agreement, progress, span,
                       [&](const TaxMlReply& reply) { message = ReplyText(reply, "returnmessage"); });
}

bool TSfxyServiceImpl::synCheckSfxy(const std::string& djxh, const nlohmann::json& agreement, std::string& recode,
                                    std::string& message, host::IProgressView* progress, int32_t span) {
  // A true result only says that the exchange worked. Whether the agreement passed is in recode,
  // where "FDA" means success.
  return CodeCall(kCheck, "FDA", djxh, agreement, recode, message, progress, span);
}

bool TSfxyServiceImpl::synRevokeSfxy(const std::string& djxh, const nlohmann::json& agreement, std::string& recode,
                                     std::string& message, host::IProgressView* progress, int32_t span) {
  // The success codes are not interchangeable: "FBD" is success here, while "FDA" counts as a
  // refusal and gets a looked-up text.
  return CodeCall(kRevoke, "FBD", djxh, agreement, recode, message, progress, span);
}

bool TSfxyServiceImpl::synDeleteSfxy(const std::string& djxh, const std::string& zfrDm, const std::string& sfxydjuuid,
                                     std::string& message, host::IProgressView* progress, int32_t span) {
  // One reader serves both back ends; the collection branch first has to turn its raw reply data
  // into a TaxMlReply.
  auto read = [&](const TaxMlReply& reply) { message = ReplyText(reply, "returnmessage"); };
  if (hxzg_) {
    return Hxzg(kDelete, djxh,
                HxzgLine(kDelete, TaxMlElement("zfrDm", zfrDm) + TaxMlElement("sfxydjuuid", sfxydjuuid)), progress,
                span, read);
  }
  return Zszxt(
      kDelete,
      [&] { return nlohmann::ordered_json{{"djxh", djxh}, {"zfrDm", zfrDm}, {"sfxydjuuid", sfxydjuuid}}; }, progress,
      span, [&](const std::string& data) { read(TaxMlReply(data)); });
}

bool TSfxyServiceImpl::synGxXgsfxynjbz(const std::string& djxh, const std::string& sfxydjuuid,
                                       const std::string& yzbz, std::string& reply) {
  // An exception inside ends as a false result with its text as the error message and one log line
  // under this operation's tag.
  return Guarded(*this, OperationTag(kSfxyServiceClassName, "synGxXgsfxynjbz"), [&] {
    // The same number goes into the body as "yblsh" and into the request's serialNo, so it is made
    // once and kept.
    const std::string serialNo = NewSerialNo();
    // A plain json object sorts its members, so the body reads djxh, sfxydjuuid, yblsh, yzbz
    // whatever the order here; the collection calls use ordered_json to keep theirs.
    const nlohmann::json body = {{"yblsh", serialNo}, {"djxh", djxh}, {"sfxydjuuid", sfxydjuuid}, {"yzbz", yzbz}};
    std::string failure;
    rtl::ComPtr<common::TRequest> request =
        PostTask({.taskId = "0281",
                  .body = EncodeBody(RequestBody::Sorted(body), BodyEncoding::Local),
                  .serialNo = serialNo,
                  .expected = common::http_post_result::kAnsweredLater},
                 failure);
    if (request == nullptr) {
      SetErrorMsg(failure);
      return false;
    }
    // Handed out exactly as received, neither decoded nor parsed.
    reply = request->GetReplyData();
    return true;
  });
}

}  // namespace carravel
