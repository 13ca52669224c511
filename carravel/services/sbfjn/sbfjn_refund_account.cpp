// The fee-payment service's correction of a refund application's refund account ("0269").
#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/services/reply_reading.h"
#include "carravel/services/sbfjn/sbfjn_service.h"
#include "carravel/services/service_guard.h"
#include "carravel/services/tax_ml_message.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/business_call.h"
#include "common/log.h"
#include "rtl/base64.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

// The account's elements, two blanks before each, one before the record's end tag.
std::string AccountRecord(const nlohmann::json& account) {
  std::string record = "<zhxxGrid>";
  // The order of this list is the order of the elements in the message, and the names serve both
  // as JSON members and as element names. An element is written for each of the seven, whatever
  // the account holds.
  for (const char* name : {"tfsquuid", "tfyhyywdmc", "tfyhhh", "tfyhzh", "tfyhzhmc", "sbbm", "applyertype"}) {
    record += "  " + TaxMlElement(name, rtl::JsonMemberText(account, name));
  }
  return record + " </zhxxGrid>";
}

// The message without a declaration, "bbh" before "xmlbh", its bytes in the local code page, Base64-coded.
std::string CorrectionData(const nlohmann::json& account) {
  // The company's number and name come from the current company, not from the account passed in.
  rtl::ComPtr<common::IKjywrInfo> company = GetIKjywrInfo();
  const std::string message = TaxMlRootTag({.type = "SBFZSZS10347Request",
                                            .schemaFile = "TaxMLBw_SBFZS_ZS_10347_Request_V1.0.xsd",
                                            .xmlbhFirst = false}) +
                              "   " + TaxMlElement("nsrsbh", company->GetKjywrbm()) + "   " +
                              TaxMlElement("nsrmc", company->GetKjywrmc()) + "   <zhxxGridlb>" +
                              AccountRecord(account) + "</zhxxGridlb> </taxML>";
  // Converted first and encoded second, so the Base64 text carries local-code-page bytes.
  return rtl::Base64Encode(LocalBytes(message));
}

}  // namespace

// Works in three stages: build the message, post it, judge the reply. Building and judging have
// their own guards, each with its own message prefix; the outer catch takes what is thrown in
// between.
bool TSbfjnService::synSaveGzTfzh(const nlohmann::json& account, host::IProgressView* progress, int32_t step) {
  try {
    std::string data;
    // A failure while building returns here, before a serial number is drawn or anything is sent.
    if (!GuardedWithPrefix(*this, "[BuildRequest]", "报文处理出错：", [&] {
          data = CorrectionData(account);
          return true;
        })) {
      return false;
    }
    // The same number is written into the body and given to Post.
    const std::string serialNo = NewSerialNo();
    const std::string body =
        RequestBody::InOrder({{"yblsh", serialNo}, {"djxh", CurrentDjxh()}, {"data", data}}, BodyBlanks::AfterColon)
            .Text();
    rtl::ComPtr<common::TRequest> request = Post("0269", serialNo, body, progress, step);
    // Post has already set the transport's error text.
    if (request == nullptr) return false;
    return GuardedWithPrefix(*this, "[TSbfjnService.synSaveGzTfzh.ParseResponse]异常：", "反馈报文异常：", [&] {
      const TaxMlReply reply(request->GetReplyData());
      // "0001" is the success code of this reply; a missing or different code counts as a refusal.
      if (rtl::SameText(ReplyText(reply, "code"), "0001")) {
        // Since success sets a text as well, callers must judge by the return value and not by
        // whether the error text is empty.
        SetErrorMsg("退费账户更正成功");  // the views show it
        return true;
      }
      const std::string message = ReplyText(reply, "message");
      // The colon form is used when the reply gives a reason: the reason "X" yields "退费账户更正失败：X".
      SetErrorMsg(message.empty() ? "退费账户更正失败" : "退费账户更正失败：" + message);
      return false;
    });
  } catch (const std::exception& e) {
    common::LogError("[TSbfjnService.synSaveGzTfzh]" + std::string(e.what()));
    return false;
  }
}

}  // namespace carravel
