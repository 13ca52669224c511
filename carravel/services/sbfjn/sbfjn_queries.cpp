// The fee-payment service's queries: bank-side payment vouchers ("0115"), the deduction state of assessed
// items ("0116"), e-tax-slip numbers ("0117"), payment details ("0148") and arrears by voucher ("0295").
#include <cmath>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/common_utils.h"
#include "carravel/core/default_progress_view.h"
#include "carravel/core/shown_progress.h"
#include "carravel/services/reply_reading.h"
#include "carravel/services/sbfjn/sbfjn_records.h"
#include "carravel/services/sbfjn/sbfjn_service.h"
#include "carravel/services/service_guard.h"
#include "carravel/services/tax_ml_message.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/business_call.h"
#include "common/log.h"
#include "rtl/base64.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

// Shared by the enter and leave log lines of synYhdjfpzyxxCx, so the two can be paired in the log.
constexpr char kVoucherRoutine[] = "TSbfjnService.synYhdjfpzyxxCx";
// Serves twice: as the error text set before the voucher reply is read, and, with a colon added,
// as the prefix for an exception during that reading.
constexpr char kVoucherReplyFailure[] = "[银行端缴费凭证有效性查询]解析反馈报文失败";

// Lets callers loop over a value that may be null, an object or a scalar: anything but an array
// counts as no rows. The fallback is static because the function returns a reference, which would
// dangle on a local; for an array the reference is the argument itself, so that must outlive the
// loop.
const nlohmann::json& ArrayOrEmpty(const nlohmann::json& value) {
  static const nlohmann::json empty = nlohmann::json::array();
  return value.is_array() ? value : empty;
}

// Truncates toward zero, so the shares may add up to less than the span: a span of 7 gives 1 for
// 0.2 and 4 for 0.6, and 1 + 4 + 1 moves the bar 6 of 7 steps. A span of 100 splits exactly into
// 20, 60 and 20.
int32_t Part(int32_t span, double share) { return static_cast<int32_t>(std::trunc(span * share)); }

// The JSON array of the reply data; a reply of another JSON value raises.
nlohmann::json JsonArrayData(const std::string& data) {
  nlohmann::json parsed = ParseJsonData(data);
  if (!parsed.is_array()) throw rtl::Exception("返回数据不是JSON数组");
  return parsed;
}

// Wraps each voucher number in its own yzpzxhGridlb row, in list order. A list that is empty or
// not an array still produces a message, with an empty yzpzxhGrid.
std::string DeductionStateMessage(const std::string& djxh, const nlohmann::json& yzpzxhList) {
  std::string rows;
  for (const nlohmann::json& number : ArrayOrEmpty(yzpzxhList)) {
    rows += "<yzpzxhGridlb>" + TaxMlElement("yzpzxh", rtl::JsonValueText(number)) + "</yzpzxhGridlb>";
  }
  return OneLineTaxMl({.type = "SBFZS10300CxyzmxkkztRequest",
                       .schemaFile = "TaxMLBw_SBFZS_ZS_10300_CxyzmxkkztRequest_V1.0.xsd"},
                      TaxMlElement("djxh", djxh) + "<yzpzxhGrid>" + rows + "</yzpzxhGrid>");
}

// One {"yzpzxh", "mxlist"} per row of the grid, the row's deductions as records.
nlohmann::json DeductionStates(const pugi::xml_node& grid) {
  nlohmann::json states = nlohmann::json::array();
  for (const pugi::xml_node& row : grid.children()) {
    // Comments and stray text between rows are child nodes too; without this test each would add
    // an entry with an empty number.
    if (row.type() != pugi::node_element) continue;
    // The list is an array, so the two braced pairs are appended as one object. A row without a
    // yzpzxh child gives an empty string, since pugixml reads a null node as empty text.
    states.push_back({{"yzpzxh", row.child("yzpzxh").text().get()},
                      {"mxlist", RecordsToJson(row.child("kkmxxxGrid"), {}, ListComments::Skipped)}});
  }
  return states;
}

// The vouchers of the gzipped data into the list (emptied first; a new one when there is none); false
// when the data holds no JSON.
bool ReadVouchers(const std::string& data, rtl::ComPtr<common::IJfpzyxxCxjgItems>& items) {
  // The parse marks bad JSON as discarded instead of throwing, which lets the caller tell "no
  // JSON" (false) from JSON of the wrong kind (an exception).
  const nlohmann::json vouchers = rtl::ParseJsonOrDiscarded(TCommonUtils::DecodeZipBase64(data, false));
  if (vouchers.is_discarded()) return false;
  // Raised before the list is created or emptied, so a bad reply leaves the caller's list as it
  // was.
  if (!vouchers.is_array()) throw rtl::Exception("返回数据不是JSON数组");
  // A list handed in is refilled in place, so other holders of the same object see the new
  // vouchers too.
  if (items == nullptr) items = rtl::MakeCom<TJfpzyxxCxjgItems>();
  items->Clear();
  for (const nlohmann::json& voucher : vouchers) {
    auto item = rtl::MakeCom<TJfpzyxxCxjgItem>();
    item->Set_dzsphm(rtl::JsonMemberText(voucher, "dzsphm"));
    item->Set_tzlx_dm(rtl::JsonMemberText(voucher, "tzlx_dm"));
    items->Add(item.Get());
  }
  return true;
}

}  // namespace

// The message is converted to the local code page before it is Base64-coded, so the encoded bytes
// are the converted ones. Post converts the finished body again, which leaves the Base64 part
// unchanged because it is plain ASCII.
std::string TSbfjnService::VoucherBody(const std::string& serialNo, const std::string& djxh,
                                       const std::string& message) {
  return RequestBody::InOrder(
             {{"yblsh", serialNo}, {"djxh", djxh}, {"data", rtl::Base64Encode(LocalBytes(message))}},
             BodyBlanks::AfterColon)
      .Text();
}

// Posts the date range for the current company and fills the list from the gzipped reply. Two
// guards are nested: the outer one covers the whole call, the inner one just the reading of the
// reply, with its own log tag and message prefix.
bool TSbfjnService::synYhdjfpzyxxCx(const std::string& kjrqq, const std::string& kjrqz,
                                    rtl::ComPtr<common::IJfpzyxxCxjgItems>& items, host::IProgressView* progress) {
  common::LogEnter(kVoucherRoutine);
  bool returnedEarly = false;  // the call or its reply failed: no leave line
  const bool done = GuardedWithPrefix(*this, Tag("synYhdjfpzyxxCx"), "银行端缴费凭证有效性查询失败：", [&] {
    // Held until the lambda ends, so it covers both the post and the reading of the reply.
    const ShownProgress shown(progress, "正在处理，请稍等");
    const nlohmann::json body = {{"djxh", CurrentDjxh()}, {"kjrqq", kjrqq}, {"kjrqz", kjrqz}};
    rtl::ComPtr<common::TRequest> request = PostObject("0115", body, shown.Get(), 0);
    returnedEarly = request == nullptr;
    // PostObject has already set the transport's error text, so nothing is added here.
    if (returnedEarly) return false;
    // Set in advance because ReadVouchers returns false without a text of its own when the data
    // holds no JSON; this is then the message the caller finds.
    SetErrorMsg(kVoucherReplyFailure);
    returnedEarly = !GuardedWithPrefix(*this, "[TSbfjnService.synYhdjfpzyxxCx.ParseResponse]异常：",
                                       std::string(kVoucherReplyFailure) + "：",
                                       [&] { return ReadVouchers(request->GetReplyData(), items); });
    if (returnedEarly) return false;
    // Removes the text set in advance; otherwise a successful query would leave a failure message
    // behind.
    SetErrorMsg("");
    return true;
  });
  // The flag is still false when an exception leaves PostObject, so if the outer guard absorbs it,
  // the leave line is written on that path as well as on success.
  if (!returnedEarly) common::LogLeave(kVoucherRoutine);
  return done;
}

// Spends the progress span in three parts: 0.2 before the message is built, 0.6 during the post
// and 0.2 once the reply has been read, so a failed query stops short of the full span. The result
// is assigned at the very end, and a failure leaves the caller's value alone.
bool TSbfjnService::synYzkkztCx(const std::string& djxh, const nlohmann::json& yzpzxhList, nlohmann::json& result,
                                host::IProgressView* progress, int32_t span) {
  try {
    StepProgress(progress, Part(span, 0.2));
    // One number goes both into the body as "yblsh" and to Post; the two must agree.
    const std::string serialNo = NewSerialNo();
    const std::string body = VoucherBody(serialNo, djxh, DeductionStateMessage(djxh, yzpzxhList));
    rtl::ComPtr<common::TRequest> request = Post("0116", serialNo, body, progress, Part(span, 0.6));
    if (request == nullptr) return false;
    return GuardedWithPrefix(*this, "[TSbfjnService.synYzkkztCx.ParseResponse]异常：", "反馈报文异常：", [&] {
      const TaxMlReply reply(request->GetReplyData());
      const std::string cljg = ReplyText(reply, "cljg");
      // "01" is the code for success. With another code the message service turns the code and the
      // reply's cwxx into the text shown, filed under task "0116".
      if (!rtl::SameText(cljg, "01")) {
        std::string text;
        GetIMessageConvertService()->GetJsMessage("0116", cljg, ReplyText(reply, "cwxx"), text);
        SetErrorMsg(text);
        return false;
      }
      const pugi::xml_node grid = reply.Node("yzpzxhGrid");
      // A missing grid is an error, but a grid without rows is not: it gives an empty array and
      // success.
      if (!grid) {
        SetErrorMsg("反馈报文缺少<yzpzxhGrid>。");
        return false;
      }
      result = DeductionStates(grid);
      StepProgress(progress, Part(span, 0.2));
      return true;
    });
  } catch (const std::exception& e) {
    // Reached when building or posting throws. The user gets this general text, while the
    // exception's own words go to the log.
    SetErrorMsg("查询应征明细扣款状态异常。");
    common::LogError(Tag("synYzkkztCx") + e.what());
    return false;
  }
}

// Sends the voucher numbers as plain comma-separated text in "data", without the TaxML message or
// Base64 coding used by the deduction query. An empty list is still posted, with empty data.
bool TSbfjnService::synDzsphmCx(const std::string& djxh, const nlohmann::json& yzpzxhList, nlohmann::json& result,
                                host::IProgressView* progress, int32_t step) {
  (void)djxh;  // the body names the current company
  return GuardedWithPrefix(*this, Tag("synDzsphmCx"), "电子税票号码查询失败：", [&] {
    std::string numbers;
    for (const nlohmann::json& number : ArrayOrEmpty(yzpzxhList)) {
      // The comma goes before each number once some text is there, so [1, 2, 3] becomes "1,2,3"
      // with none at the end.
      numbers += (numbers.empty() ? "" : ",") + rtl::JsonValueText(number);
    }
    const std::string serialNo = NewSerialNo();
    const std::string body =
        RequestBody::InOrder({{"yblsh", serialNo}, {"djxh", CurrentDjxh()}, {"data", numbers}}, BodyBlanks::AfterColon)
            .Text();
    rtl::ComPtr<common::TRequest> request = Post("0117", serialNo, body, progress, step);
    if (request == nullptr) return false;
    // The parsed value is passed on whatever its JSON kind; unlike the agency query, no array is
    // demanded here.
    result = ParseJsonData(request->GetReplyData());
    return true;
  });
}

// Uses the caller's djxh, not the current company's as synDzsphmCx does. The jflxDmlb value goes
// into the body as JSON, not as text.
bool TSbfjnService::synJfmxCx(const std::string& djxh, const std::string& fkssqq, const std::string& fkssqz,
                              const std::string& jfrqq, const std::string& jfrqz, const nlohmann::json& jflxDmlb,
                              nlohmann::json& result, host::IProgressView* progress, int32_t step) {
  return Guarded(*this, Tag("synJfmxCx"), [&] {
    const std::string serialNo = NewSerialNo();
    const std::string body = RequestBody::InOrder({{"yblsh", serialNo},
                                                   {"djxh", djxh},
                                                   {"fkssqq", fkssqq},
                                                   {"fkssqz", fkssqz},
                                                   {"jfrqq", jfrqq},
                                                   {"jfrqz", jfrqz},
                                                   {"jflxDmlb", jflxDmlb}},
                                                  BodyBlanks::AfterColon)
                                 .Text();
    rtl::ComPtr<common::TRequest> request = Post("0148", serialNo, body, progress, step);
    if (request == nullptr) return false;
    result = ParseJsonData(request->GetReplyData());
    return true;
  });
}

// Hands the reply text back unparsed, so reading it is up to the caller. It runs without progress.
bool TSbfjnService::synQfCxByYzpzxh(const nlohmann::json& yzpzxhList, const nlohmann::json& zgswskfjdmList,
                                    std::string& reply, const std::string& isbhykpwjk, const std::string& sfjsznj) {
  return Guarded(*this, Tag("synQfCxByYzpzxh"), [&] {
    const nlohmann::json body = {{"djxh", CurrentDjxh()},
                                 {"zgswskfjdmList", zgswskfjdmList},
                                 {"isbhykpwjk", isbhykpwjk},
                                 {"sfjsznj", sfjsznj},
                                 {"yzpzxhList", yzpzxhList}};
    rtl::ComPtr<common::TRequest> request = PostObject("0295", body, nullptr, 0);
    if (request == nullptr) return false;
    reply = request->GetReplyData();
    return true;
  });
}

// Answers from the cache where it can and asks the gateway for the rest in a single request. The
// result lists cached accounts first and fetched ones after, not in the order asked: with B
// cached, asking for [A, B] gives [B, A].
bool TSbfjnService::synZynjgjzhxxCx(const nlohmann::json& agencies, nlohmann::json& result) {
  return Guarded(*this, Tag("synZynjgjzhxxCx"), [&] {
    // Emptied before the agencies are read, so the two arguments must not be the same object. If
    // the request then fails, the cached accounts found so far stay in the result.
    result = nlohmann::json::array();
    nlohmann::json ask = nlohmann::json::array();
    // Must come before the loop, because CachedAgencyAccount dereferences the cache without a null
    // test.
    if (agencyCache_ == nullptr) agencyCache_ = std::make_unique<nlohmann::json>(nlohmann::json::array());
    for (const nlohmann::json& agency : ArrayOrEmpty(agencies)) {
      const nlohmann::json* cached = CachedAgencyAccount(agency);
      if (cached != nullptr) {
        // Copied at once: the pointer leads into the cache array and may dangle after the cache
        // grows further down.
        result.push_back(*cached);
      } else {
        // A pair given twice while not cached is also asked for twice.
        ask.push_back(agency);
      }
    }
    // Saves the round trip when the cache answered everything, and also covers an empty list of
    // agencies.
    if (ask.empty()) return true;
    rtl::ComPtr<common::TRequest> request = PostObject("0312", {{"djxh", CurrentDjxh()}, {"cxList", ask}}, nullptr, 0);
    if (request == nullptr) return false;
    // A reply that is not an array raises before the first account is stored, so the cache gains
    // nothing from it.
    for (const nlohmann::json& account : JsonArrayData(request->GetReplyData())) {
      result.push_back(account);
      agencyCache_->push_back(account);
    }
    return true;
  });
}

// Compares across two naming schemes: the agency's swjgDm with the account's skssswjg_dm, and
// sbjbjgDm with sbjbjg_dm. Both must match, and the first hit wins. The cache must exist by now.
const nlohmann::json* TSbfjnService::CachedAgencyAccount(const nlohmann::json& agency) const {
  const std::string swjgDm = rtl::JsonMemberText(agency, "swjgDm");
  const std::string sbjbjgDm = rtl::JsonMemberText(agency, "sbjbjgDm");
  for (const nlohmann::json& account : *agencyCache_) {
    if (rtl::JsonMemberText(account, "skssswjg_dm") == swjgDm && rtl::JsonMemberText(account, "sbjbjg_dm") == sbjbjgDm) {
      return &account;
    }
  }
  return nullptr;
}

}  // namespace carravel
