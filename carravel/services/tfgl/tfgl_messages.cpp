// The refund service's messages of payment records by voucher ("0192"), fee-basis confirmation ("0267")
// and late-fee details of registered items ("0321"): written in the local code page, read from
// TaxML replies into JSON arrays.
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/services/reply_reading.h"
#include "carravel/services/service_guard.h"
#include "carravel/services/tax_ml_message.h"
#include "carravel/services/tfgl/tfgl_service.h"
#include "carravel/system/tax_ml.h"
#include "common/intf/request_intf.h"
#include "rtl/json_member_text.h"

namespace carravel {

namespace {

// Used by both the blocking query and the later fetch, so a reply that cannot be read is logged
// alike on either path.
constexpr char kPaymentRecordsTag[] = "[TTfglServiceImpl.parse_SBFZS_ZS_10287_Response]异常：";

// Holds references, not copies, so it must not outlive the strings it was built from; both callers
// build it as a local and use it at once. It is filled by position from nine strings of one type,
// so a swapped pair would compile and send wrong values.
struct Voucher {
  const std::string& djxh;
  const std::string& pzzgDm;
  const std::string& pzzlDm;
  const std::string& skssqq;
  const std::string& skssqz;
  const std::string& pzhm;
  const std::string& ttsjlxDm;
  // Sent with "%" appended: "14403" goes out as "14403%", and an empty value as a bare "%".
  // Callers therefore pass the value without the sign.
  const std::string& skssswjg;
  const std::string& xtgnDm;
};

// Shared by the blocking query and the send, which keeps their messages identical for the same
// voucher.
std::string PaymentRecordsMessage(const Voucher& v) {
  TaxMlMessage message({.type = "SBFZSZS10287Request", .schemaFile = "TaxMLBw_SBFZS_ZS_10287_Request_V1.0.xsd"});
  message.Line("<ZSSBFTytscxVO>");
  message.Element("djxh", v.djxh);
  message.Element("pzzgDm", v.pzzgDm);
  message.Element("pzzlDm", v.pzzlDm);
  message.Element("skssqq", v.skssqq);
  message.Element("skssqz", v.skssqz);
  message.Element("pzhm", v.pzhm);
  message.Element("ttsjlxDm", v.ttsjlxDm);
  // The gateway matches the levying office by prefix: the value ends in "%".
  message.Element("skssswjg", v.skssswjg + "%");
  message.Element("xtgnDm", v.xtgnDm);
  message.Line("</ZSSBFTytscxVO>");
  message.Close();
  return message.LocalData();
}

// The temporary reply lives until the end of the full expression, so it still exists while
// RecordsToJson walks the node.
nlohmann::json PaymentRecords(const std::string& data) {
  return RecordsToJson(TaxMlReply(data).Node("rkspxxGrid"));
}

// Writes sxny first and then the list, whose element is present even when it has no items.
std::string FeeBasisMessage(const nlohmann::json& request) {
  // This message opens through OneLineOpening with two layout flags switched off, unlike the other
  // two messages here, which use the plain constructor.
  TaxMlMessage message = TaxMlMessage::OneLineOpening({.type = "SbfXzjfjsQrfsRequest",
                                                       .schemaFile = "TaxMLBw_SBFGL_SB_00130_Request_V1.0.xsd",
                                                       .xmlbhFirst = false,
                                                       .blankBeforeFile = false});
  message.Element("sxny", rtl::JsonMemberText(request, "sxny"));
  message.Line("<xzInfoList>");
  const auto list = request.find("xzInfoList");
  // find gives end() for a missing member and also when request is not an object, so both cases,
  // like a member that is not an array, leave xzInfoList empty instead of failing.
  if (list != request.end() && list->is_array()) {
    for (const nlohmann::json& item : *list) {
      message.Line("<xzInfo>");
      // The order of this list is the order of the elements within xzInfo.
      for (const char* key : {"sbjbjgDm", "jfrlxDm", "zsxmDm", "zspmDm", "zszmDm", "dwtslb", "rycbtslb"}) {
        message.Element(key, rtl::JsonMemberText(item, key));
      }
      message.Line("</xzInfo>");
    }
  }
  message.Line("</xzInfoList>");
  message.Close();
  return message.LocalData();
}

// Puts the company and dwbh first, then one ZSSBFZGDJXX block per item straight under the message,
// with no grid element around them.
std::string LateFeeMessage(const nlohmann::json& items, const std::string& dwbh) {
  TaxMlMessage message({.type = "SBFZSZS10418Request", .schemaFile = "TaxMLBw_SBFZS_ZS_10418_Request_V1.0.xsd"});
  // The number is read here for the message and again by synCxzgdjznjxx for the body, so both name
  // the current company and the caller cannot choose another.
  message.Element("djxh", CurrentDjxh());
  message.Element("dwbh", dwbh);
  // Anything but an array counts as no items, and the message then ends after dwbh.
  for (const nlohmann::json& item : items.is_array() ? items : nlohmann::json::array()) {
    message.Line("<ZSSBFZGDJXX>");
    // Member and element names differ here: the item's "id" is written as djId.
    message.Element("djId", rtl::JsonMemberText(item, "id"));
    message.Element("yzpzxh", rtl::JsonMemberText(item, "yzpzxh"));
    message.Element("hzmxxh", rtl::JsonMemberText(item, "yzmxxh"));
    message.Element("dzsphm", rtl::JsonMemberText(item, "dzsphm"));
    message.Element("tdfje", rtl::JsonMemberText(item, "tdfje"));
    message.Line("</ZSSBFZGDJXX>");
  }
  message.Close();
  return message.LocalData();
}

}  // namespace

// Waits for the answer and reads it in the same call. zgswksDm travels in the body and not in the
// message, and result is assigned after the reply has been read, so a failed post leaves it as it
// was.
bool TTfglServiceImpl::synSbfcxnsrrkxxjmrkzcrk(const std::string& djxh, const std::string& pzzgDm,
                                               const std::string& pzzlDm, const std::string& skssqq,
                                               const std::string& skssqz, const std::string& pzhm,
                                               const std::string& ttsjlxDm, const std::string& skssswjg,
                                               const std::string& xtgnDm, nlohmann::json& result,
                                               host::IProgressView* progress, int32_t range,
                                               const std::string& zgswksDm) {
  return Guarded(*this, Tag("synSbfcxnsrrkxxjmrkzcrk"), [&] {
    // The order must follow the fields of Voucher exactly, since the compiler cannot tell these
    // strings apart.
    const Voucher voucher{djxh, pzzgDm, pzzlDm, skssqq, skssqz, pzhm, ttsjlxDm, skssswjg, xtgnDm};
    const nlohmann::json body = {{"djxh", djxh}, {"data", PaymentRecordsMessage(voucher)}, {"zgswksDm", zgswksDm}};
    std::string failure;
    auto request =
        PostSync({.taskId = "0192", .body = RequestBody::Sorted(body), .progress = progress, .range = range}, failure);
    // No reply object exists on failure, so this check has to come before GetReplyData.
    if (request == nullptr) {
      SetErrorMsg(failure);
      return false;
    }
    // Reading has its own tag, the one the fetch below also uses.
    return Guarded(*this, kPaymentRecordsTag, [&] {
      result = PaymentRecords(request->GetReplyData());
      return true;
    });
  });
}

// Sends the same message as the blocking query but returns at once with a serial number for
// SBFZS_ZS_10287_Response. The body has no zgswksDm here.
bool TTfglServiceImpl::SBFZS_ZS_10287_Request(const std::string& djxh, const std::string& pzzgDm,
                                              const std::string& pzzlDm, const std::string& skssqq,
                                              const std::string& skssqz, const std::string& pzhm,
                                              const std::string& ttsjlxDm, const std::string& skssswjg,
                                              const std::string& xtgnDm, std::string& serialNo) {
  // Written out because it ends in "；", while Tag ends in "：".
  const std::string tag = "[TTfglServiceImpl.SBFZS_ZS_10287_Request]异常；";
  // Send has a guard of its own, but its arguments are evaluated before it starts. The outer guard
  // covers the building of the message.
  return Guarded(*this, tag, [&] {
    const Voucher voucher{djxh, pzzgDm, pzzlDm, skssqq, skssqz, pzhm, ttsjlxDm, skssswjg, xtgnDm};
    return Send(tag, "0192", {{"djxh", djxh}, {"data", PaymentRecordsMessage(voucher)}}, BodyEncoding::Local, serialNo);
  });
}

// Takes the serial number handed out by the request above. The task number must stay the same in
// both, and result changes when data arrived and could be read.
int32_t TTfglServiceImpl::SBFZS_ZS_10287_Response(const std::string& serialNo, nlohmann::json& result) {
  return Fetch(kPaymentRecordsTag, "0192", serialNo,
               [&](const std::string& data) { result = PaymentRecords(data); });
}

// The message is built inside the outer guard for the same reason as in SBFZS_ZS_10287_Request:
// the arguments of Send are evaluated outside its guard.
bool TTfglServiceImpl::SBFGL_SB_00130_Request(const nlohmann::json& request, std::string& serialNo) {
  return Guarded(*this, Tag("SBFGL_SB_00130_Request"), [&] {
    return Send(Tag("SBFGL_SB_00130_Request"), "0267",
                {{"djxh", CurrentDjxh()}, {"data", FeeBasisMessage(request)}}, BodyEncoding::Local, serialNo);
  });
}

// Two results are combined: whether the data could be fetched, and whether the reply itself
// reports a failure.
int32_t TTfglServiceImpl::SBFGL_SB_00130_Response(const std::string& serialNo, nlohmann::json& result) {
  // The reader passed to Fetch returns nothing, so it reports a failure code in the reply through
  // this variable.
  int32_t answer = 0;
  const int32_t fetched =
      Fetch("[TTfglServiceImpl.SBFGL_SB_00130_Response.parseXml]异常：", "0267", serialNo, [&](const std::string& data) {
        const TaxMlReply reply(data);
        // An empty text means the reply's code reports no failure. It is checked before the node
        // is looked up, so a refusal is told in the reply's own words and result stays as it was.
        const std::string failure = TaxMlCodeFailure(reply);
        if (!failure.empty()) {
          SetErrorMsg(failure);
          answer = -1;
          return;
        }
        // Two names are passed along with the node here; the other readers in these messages pass
        // the node alone.
        result = RecordsToJson(reply.Node("xzDetailList"), {"dcInfoList", "gdfeInfoList"});
      });
  // A fetch other than 0 wins. If the fetch gives 0 but the reply carries a failure code, answer
  // is -1 and the caller gets -1; if both are 0, result holds the records.
  return fetched == 0 ? answer : fetched;
}

// Starts the late-fee query; the serial number it gives out belongs to synCxzgdjznjxxFk, which
// uses the same task number.
bool TTfglServiceImpl::synCxzgdjznjxx(const nlohmann::json& items, const std::string& dwbh, std::string& serialNo) {
  return Guarded(*this, Tag("synCxzgdjznjxx"), [&] {
    return Send(Tag("synCxzgdjznjxx"), "0321", {{"djxh", CurrentDjxh()}, {"data", LateFeeMessage(items, dwbh)}},
                BodyEncoding::Local, serialNo);
  });
}

// Unlike SBFGL_SB_00130_Response, this reader does not look at the reply's code itself; it goes
// straight to the znjspxxGrid node.
int32_t TTfglServiceImpl::synCxzgdjznjxxFk(const std::string& serialNo, nlohmann::json& result) {
  return Fetch("[TTfglServiceImpl.synCxzgdjznjxxFk.parse]异常：", "0321", serialNo,
               [&](const std::string& data) { result = RecordsToJson(TaxMlReply(data).Node("znjspxxGrid")); });
}

}  // namespace carravel
