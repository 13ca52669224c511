// The fee-payment service's unlocking of locked arrears ("0118"): one slip answered in the call, or
// several sent at once and their answers awaited by the service itself.
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/services/reply_reading.h"
#include "carravel/services/sbfjn/sbfjn_service.h"
#include "carravel/services/service_guard.h"
#include "carravel/services/tax_ml_message.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/business_call.h"
#include "common/common_utils.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

// Names the task for sending, for fetching answers and for looking up messages, which must agree.
constexpr char kUnlockTask[] = "0118";
// The batch waits 1000 ms, then asks up to 90 times, 2000 ms apart, for the answers still missing.
constexpr uint32_t kFirstWaitMs = 1000;
// If an answer stays out, the delays add up to 1000 + 90 × 2000 = 181000 ms, about three minutes,
// plus the time the fetches take.
constexpr int kPasses = 90;
constexpr uint32_t kPassWaitMs = 2000;

std::string UnlockMessage(const std::string& dzsphm, const std::string& skssswjgDm) {
  return OneLineTaxMl({.type = "HXZGZS10305Request", .schemaFile = "TaxMLBw_SBFZS_ZS_10305_Request_V1.0.xsd"},
                      TaxMlElement("dzsphm", dzsphm) + TaxMlElement("skssswjgDm", skssswjgDm));
}

}  // namespace

// Returns true whenever the reply could be read, even if the unlock was refused; callers must look
// at reCode for the outcome. False means that the reading itself failed.
bool TSbfjnService::Parse10305Response(const std::string& data, std::string& reCode, std::string& reMsg,
                                       std::string& kkztDm) {
  reCode.clear();
  reMsg.clear();
  kkztDm.clear();
  return GuardedWithPrefix(*this, "[TSbfjnService.parse10305Response]异常：", "反馈报文异常：", [&] {
    const TaxMlReply reply(data);
    // A reply without "spxx" reads as one with empty texts: a refusal for the caller to judge.
    const pugi::xml_node spxx = reply.Node("spxx");
    reCode = spxx.child("reCode").text().get();
    reMsg = spxx.child("reMsg").text().get();
    kkztDm = spxx.child("kkztDm").text().get();
    // An empty reCode differs from "000" too, so a reply without "spxx" also goes through the
    // translation.
    if (!rtl::SameText(reCode, "000")) {
      // A separate output, because reMsg is an input of the same call.
      std::string translated;
      GetIMessageConvertService()->GetJsMessage(kUnlockTask, reCode, reMsg, translated);
      reMsg = translated;
    }
    return true;
  });
}

bool TSbfjnService::synSdqfxxJs(const std::string& djxh, const std::string& dzsphm, const std::string& skssswjgDm,
                                std::string& reCode, std::string& reMsg, std::string& kkztDm,
                                host::IProgressView* progress, int32_t step) {
  // Cleared here as well as in Parse10305Response, which is not reached when the post fails; the
  // caller then finds empty texts, not old ones.
  reCode.clear();
  reMsg.clear();
  kkztDm.clear();
  return GuardedWithPrefix(*this, Tag("synSdqfxxJs"), "欠费信息解锁失败：", [&] {
    const std::string serialNo = NewSerialNo();
    const std::string body = VoucherBody(serialNo, djxh, UnlockMessage(dzsphm, skssswjgDm));
    rtl::ComPtr<common::TRequest> request = Post(kUnlockTask, serialNo, body, progress, step);
    return request != nullptr && Parse10305Response(request->GetReplyData(), reCode, reMsg, kkztDm);
  });
}

// Sends a request per slip, then polls until the answers are in or the passes run out. True
// therefore does not mean that each slip was answered: compare the dzsphm values in the result
// with those sent.
bool TSbfjnService::synSdqfxxJs_multi(const std::string& djxh, const nlohmann::json& slips, nlohmann::json& result) {
  return Guarded(*this, Tag("synSdqfxxJs_multi"), [&] {
    rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
    nlohmann::json pending = nlohmann::json::array();
    // The choice between the argument and a temporary yields a copy, which lives as long as the
    // loop.
    for (const nlohmann::json& slip : slips.is_array() ? slips : nlohmann::json::array()) {
      const std::string serialNo = NewSerialNo();
      const std::string dzsphm = rtl::JsonMemberText(slip, "dzsphm");
      const std::string body = VoucherBody(serialNo, djxh, UnlockMessage(dzsphm, rtl::JsonMemberText(slip, "skssswjgDm")));
      // Slips already sent stay unanswered.
      if (!comm->asynRequestSend(kUnlockTask, LocalBytes(body))) {
        SetErrorMsg(comm->GetErrorMsg());
        return false;
      }
      // The serial number is the key for fetching the answer later; dzsphm is kept to label it in
      // the result.
      pending.push_back({{"yblsh", serialNo}, {"dzsphm", dzsphm}});
    }
    common::TCommonUtils::Delay(kFirstWaitMs);
    // Reset after the last send, so a failed send leaves the caller's value untouched.
    result = nlohmann::json::array();
    for (int pass = 0; pass < kPasses && !pending.empty(); ++pass) {
      // Last sent first.
      for (size_t i = pending.size(); i-- > 0;) {
        std::string data, failure;
        const int32_t answer = FetchLater(kUnlockTask, pending[i]["yblsh"].get<std::string>(), data, failure);
        // One failed fetch ends the whole batch, though answers gathered so far remain in the
        // result.
        if (answer == -1) {
          SetErrorMsg(failure);
          return false;
        }
        // Neither 0 (answered) nor -1 (failed): the slip stays pending and is asked for again in
        // the next pass.
        if (answer != 0) continue;
        std::string reCode, reMsg, kkztDm;
        if (!Parse10305Response(data, reCode, reMsg, kkztDm)) return false;
        result.push_back({{"reCode", reCode}, {"reMsg", reMsg}, {"kkztDm", kkztDm}, {"dzsphm", pending[i]["dzsphm"]}});
        // Going backwards makes this erase harmless to the loop: with three pending, removing
        // index 1 shifts the former index 2, already visited, and index 0 is still next. The
        // entry's dzsphm has to be read before this.
        pending.erase(i);
      }
      if (!pending.empty()) common::TCommonUtils::Delay(kPassWaitMs);
    }
    // Slips still unanswered are left out of the result.
    return true;
  });
}

}  // namespace carravel
