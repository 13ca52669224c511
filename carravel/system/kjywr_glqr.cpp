// The unit insurance registrations associated with a stored company (tasks "0001", "0169", "0203") and
// the real-time fetch of insurance registrations and special payments ("0251"), alone or as a batch.
#include <exception>

#include <pugixml.hpp>
#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/default_progress_view.h"
#include "carravel/core/gateway_request.h"
#include "common/glqr_items.h"
#include "carravel/system/kjywr_batch.h"
#include "carravel/system/kjywr_call.h"
#include "carravel/system/kjywr_service.h"
#include "carravel/system/tax_ml.h"
#include "common/kjywr_entity_json.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/exception.h"
#include "rtl/format.h"
#include "rtl/string_list.h"

namespace carravel {

// One of the three registration queries of a company: its task, the elements of its reply and the kind
// of payer its items get.
struct GlqrQuery {
  // Goes out as the task of the call and, for every query but kEmployerUnits, also into the
  // opening of the taxML message.
  const char* taskId;
  const char* requestName;  // named by the error lines
  // The reply node whose children are the registrations; each of them carries the tax office of
  // its items.
  const char* registrations;
  // The child of a registration whose own children are the insurances; each valid one becomes an
  // item.
  const char* insurances;
  // The element of an insurance that is read into the item's Dwsbbm; its name differs between the
  // replies.
  const char* unitNumber;
  // Also the text searched for in the company's JFRLX to decide whether the query runs, so no kind
  // may be contained in another.
  const char* kind;
  const char* kindName;
};

namespace {

constexpr char kRealTimeFetch[] = "正在实时获取参保登记与特殊缴费信息，请稍等";

// QueryGlqr recognises this query by its address, not by its task, so pass this very object on by
// reference or pointer; a copy would get the taxML body of the other two.
constexpr GlqrQuery kEmployerUnits{"0001", "synDwDjCbxxXz", "dwDjxxList", "dwCbxxList", "dwsbbm", "3", "用人单位"};
constexpr GlqrQuery kProjectUnits{"0169", "synGcxmgsbxcbdjxxCx", "GcxmDjxxList", "GcxmCbxxList", "dwbh", "4", "承建单位"};
constexpr GlqrQuery kPlatformUnits{"0203", "synPtqyZyshbzCbdjxxCx", "PtqyDjxxList", "PtqyCbxxList", "dwbh", "C",
                                   "平台企业"};

std::string Text(const pugi::xml_node& node, const char* name) { return node.child(name).text().get(); }

// The company current while the scope lasts; the previous one comes back on every path out.
class StoredCompanyCurrent {
public:
  // The current company has to be saved before the given one is loaded over it, because the
  // destructor has only this copy to restore from.
  explicit StoredCompanyCurrent(const common::TKjywrEntity& company) : info_(common::GetIKjywrInfo()) {
    info_->SaveToJson(saved_);
    info_->LoadFromJson(common::KjywrEntityToJson(company));
  }
  // A destructor that lets an exception out ends the program, so a failed restore is only logged.
  ~StoredCompanyCurrent() {
    try {
      info_->LoadFromJson(saved_);
    } catch (const std::exception& e) {
      common::LogError(std::string("[TKjywrServiceImpl.synGlqrxxCx]") + e.what());
    }
  }
  StoredCompanyCurrent(const StoredCompanyCurrent&) = delete;
  StoredCompanyCurrent& operator=(const StoredCompanyCurrent&) = delete;

private:
  rtl::ComPtr<common::IKjywrInfo> info_;
  nlohmann::json saved_;
};

// The progress shown with the text, closed on every path out; unlike ShownProgress it leaves the position
// where it stands.
class ShownProgressKeepingPosition {
public:
  // Pass Get() on to the calls rather than the caller's own pointer, so that the steps reach the
  // same view that was opened here and is closed at the end.
  ShownProgressKeepingPosition(host::IProgressView* given, const std::string& text)
      : progress_(ProgressOrDefault(given)) {
    progress_->ShowProgress(text, 100, "进度");
  }
  ~ShownProgressKeepingPosition() { progress_->CloseProgress(); }
  ShownProgressKeepingPosition(const ShownProgressKeepingPosition&) = delete;
  ShownProgressKeepingPosition& operator=(const ShownProgressKeepingPosition&) = delete;
  host::IProgressView* Get() const { return progress_.Get(); }

private:
  rtl::ComPtr<host::IProgressView> progress_;
};

// The message of one real-time fetch.
std::string RealTimeMessage(const std::string& cxlx, const std::string& dwbh, const std::string& zjhm) {
  // Both "dwbh" and "zjhm" are written in each message, and the one not asked by stays empty: the
  // single fetch fills "zjhm", the batch fills "dwbh".
  return TaxMlData({TaxMlOpening("0251"), TaxMlElement("cxlx", cxlx), "<tyshxydm></tyshxydm>",
                    TaxMlElement("dwbh", dwbh), "<rybh></rybh>", TaxMlElement("zjhm", zjhm), "</taxML>"});
}

// "" when the reply's "cljgdm" is "000", else the text of the refusal or of the reading failure.
std::string RealTimeRefusal(const std::string& data) {
  // A refusal is never empty, even without code or reason, since the brackets remain; callers can
  // therefore take "" as success. Code "101" with the reason "x" gives "【101】x". An unreadable
  // reply becomes a text instead of an exception, so that one bad answer does not stop a batch.
  try {
    TaxMlReply reply(data);
    const std::string code = reply.Text("cljgdm");
    if (code == "000") return "";
    return rtl::Format("【%s】%s", {code, reply.Node("sbyy").text().get()});
  } catch (const std::exception& e) {
    return std::string("反馈报文异常：") + e.what();
  }
}

}  // namespace

void TKjywrServiceImpl::NewGlqrItem(rtl::ComPtr<common::IGlqrItem>& item) {
  item = rtl::MakeCom<common::TGlqrItem>();
}

void TKjywrServiceImpl::NewGlqrItems(rtl::ComPtr<common::IGlqrItems>& items) {
  items = rtl::MakeCom<common::TGlqrItems>();
}

// Asks for the company that is current in IKjywrInfo, which is why synGlqrxxCx swaps the stored
// company in first. Items are added to those already in the list, and failures are appended rather
// than set, because up to three queries run for one company.
bool TKjywrServiceImpl::QueryGlqr(const GlqrQuery& query, common::IGlqrItems& items, host::IProgressView* progress) {
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  KjywrCall call{.taskId = query.taskId, .progress = progress, .step = 100};
  call.body["djxh"] = djxh;
  // Task "0001" takes the djxh as plain body members; the other two take it wrapped in a taxML
  // text under "data".
  if (&query == &kEmployerUnits) {
    call.body["kjywrdjxh"] = djxh;
  } else {
    call.body["data"] = TaxMlData({TaxMlOpening(query.taskId), TaxMlElement("djxh", djxh), "</taxML>"});
  }
  KjywrPost post;
  try {
    post = PostKjywrCall(std::move(call));
  } catch (const std::exception& e) {
    AppendErrorMessage(e.what());
    LogKjywrFault(query.requestName, e);
    return false;
  }
  if (!post.AnsweredLater()) {
    AppendErrorMessage(post.transportError);
    return false;
  }
  try {
    TaxMlReply reply(post.request->GetReplyData());
    const std::string code = reply.Text("code");
    // The success code here has five zeros, unlike the "000" that the real-time fetch looks for in
    // "cljgdm".
    if (code != "00000") {
      AppendErrorMessage(rtl::Format("【%s】%s", {code, reply.Node("message").text().get()}));
      return false;
    }
    // The list comes out flat: a registration with two valid insurances gives two items that
    // repeat its tax office, and one without insurances gives none.
    for (const pugi::xml_node& unit : reply.Node(query.registrations).children()) {
      for (const pugi::xml_node& insurance : unit.child(query.insurances).children()) {
        // Only insurances marked exactly "Y" are kept; a missing mark reads as "" and drops the
        // insurance too.
        if (Text(insurance, "yxbz") != "Y") continue;
        rtl::ComPtr<common::TGlqrItem> item = rtl::MakeCom<common::TGlqrItem>();
        item->SetZgswjgDm(Text(unit, "zgswjgDm"));
        item->SetZgswjgMc(Text(unit, "zgswjgMc"));
        item->SetDwsbbm(Text(insurance, query.unitNumber));
        item->SetSbjbjgDm(Text(insurance, "sbjbjgDm"));
        item->SetSbjbjgMc(Text(insurance, "sbjbjgMc"));
        item->SetJfrlxDm(query.kind);
        item->SetJfrlxMc(query.kindName);
        items.Add(item.Get());
      }
    }
    // A readable reply without valid insurances also passes, so true does not mean that items were
    // added.
    return true;
  } catch (const std::exception& e) {
    AppendErrorMessage(std::string("反馈报文异常：") + e.what());
    // The suffix keeps a reply that could not be read apart in the log from a call that could not
    // be made.
    LogKjywrFault(std::string(query.requestName) + ".解析", e);
  }
  return false;
}

bool TKjywrServiceImpl::synGlqrxxCx(const std::string& djxh, rtl::ComPtr<common::IGlqrItems>& items,
                                    host::IProgressView* progress) {
  KjywrTraced traced("synGlqrxxCx");
  error_->SetMessage("");
  ShownProgressKeepingPosition shown(progress, "正在处理，请稍等");
  common::TKjywrEntityList stored;
  std::string error;
  // The outcome is judged by the list alone; the text in the local error is not passed on.
  getData(stored, error, djxh, "", "");
  // Only a stored company can be asked for: a caller that passes another learns it by the exception,
  // after the progress has moved on as on every other road.
  if (stored.empty()) {
    StepProgress(shown.Get(), 100);
    throw rtl::Exception("企业[" + djxh + "]未保存，无法获取关联参保信息");
  }
  bool result = false;
  {
    // The inner scope ends before the last progress step, so the previous company is current again
    // by then. Everything that reads IKjywrInfo for the stored company has to stay inside it.
    StoredCompanyCurrent current(stored.front());
    // A list passed in is emptied and reused, and a null one is replaced. This comes after the
    // check above, so a company that is not stored leaves the caller's list as it was.
    if (items != nullptr) {
      items->Clear();
    } else {
      items = rtl::MakeCom<common::TGlqrItems>();
    }
    const std::string kinds = common::GetIKjywrInfo()->GetJfrlx();
    // Without payer kinds only the employer query runs and its own result counts, so an empty list
    // can still return true.
    if (kinds.empty()) {
      result = QueryGlqr(kEmployerUnits, *items, shown.Get());
    } else {
      for (const GlqrQuery* query : {&kEmployerUnits, &kProjectUnits, &kPlatformUnits}) {
        // A JFRLX of "3,C" runs "0001" and "0203" and skips "0169". The single results are ignored
        // here: one failing query does not undo the items of another, and the list decides below.
        if (kinds.find(query->kind) != std::string::npos) QueryGlqr(*query, *items, shown.Get());
      }
      result = items->GetCount() > 0;
    }
  }
  StepProgress(shown.Get(), 100);
  return result;
}

bool TKjywrServiceImpl::synSzCbdjyTsjfsshq(const std::string& cxlx, const std::string& zjhm,
                                           host::IProgressView* progress) {
  KjywrTraced traced("synSzCbdjyTsjfsshq");
  ShownProgressKeepingPosition shown(progress, kRealTimeFetch);
  try {
    KjywrPost post = PostKjywrCall(KjywrCall{.taskId = "0251",
                                             .body = {{"data", RealTimeMessage(cxlx, "", zjhm)}},
                                             .progress = shown.Get(),
                                             .step = 100});
    if (!post.AnsweredLater()) {
      error_->SetMessage(post.transportError);
      return false;
    }
    // An answer from the gateway is not yet a success; the taxML inside it carries its own code,
    // which is checked here.
    const std::string refusal = RealTimeRefusal(post.request->GetReplyData());
    if (refusal.empty()) return true;
    error_->SetMessage(refusal);
  } catch (const std::exception& e) {
    error_->SetMessage(e.what());
    LogKjywrFault("synSzCbdjyTsjfsshq", e);
  }
  return false;
}

bool TKjywrServiceImpl::synSzCbdjyTsjfsshqBatch(const std::string& cxlx, common::IGlqrItems* units,
                                                int32_t& succeeded, host::IProgressView* progress) {
  KjywrTraced traced("synSzCbdjyTsjfsshqBatch");
  // Set before the first return, so that the caller never reads a stale count.
  succeeded = 0;
  const int32_t count = units == nullptr ? 0 : units->GetCount();
  // No units count as success without showing any progress; this also keeps the count from being
  // zero in the division below.
  if (count == 0) return true;
  KjywrBatch batch;
  // Sorted as the client's string lists sort, each message once.
  rtl::StringList messages;
  messages.SetDuplicates(rtl::Duplicates::Ignore);
  messages.SetSorted(true);
  ShownProgressKeepingPosition shown(progress, kRealTimeFetch);
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  for (int32_t i = 0; i < count; ++i) {
    rtl::ComPtr<common::IGlqrItem> unit;
    units->GetGlqrItem(i, unit);
    std::string serialNo;
    // The same number goes into the body and onto the request, so it has to exist before the body
    // text is built.
    common::GetIBaseFuncs()->NewUniqueId(serialNo);
    rtl::ComPtr<common::TRequest> request = NewTaskRequest(
        *GetINetCommIntf(), "0251",
        KjywrBodyText({{"djxh", djxh}, {"data", RealTimeMessage(cxlx, unit->GetDwsbbm(), "")}}, serialNo,
                      SerialInBody::First));
    request->SetSerialNo(serialNo);
    // An integer division: four units move the progress by 2 each, and sending takes no more than
    // 10 in all.
    StepProgress(shown.Get(), 10 / count);
    // The first request that cannot be added ends the whole operation before any answer is read,
    // so succeeded is still 0.
    if (!batch.Add(*request, i)) {
      error_->SetMessage("实时获取参保登记与特殊缴费信息失败！" + batch.ErrorMsg());
      return false;
    }
  }
  // Answers are counted one by one without relating them to their units, so their order does not
  // matter.
  while (rtl::ComPtr<common::TRequest> answered = batch.Next(true)) {
    const std::string code = answered->GetErrorCode();
    // An empty code and the text "null" count as no gateway error, just like "00000"; the reply
    // itself is still checked after that.
    if (!code.empty() && code != "00000" && code != "null") {
      std::string text;
      GetIMessageConvertService()->GetMessage(code, answered->GetErrorMessage(), text);
      messages.Add(text);
      continue;
    }
    const std::string refusal = RealTimeRefusal(answered->GetReplyData());
    if (refusal.empty()) {
      ++succeeded;
    } else {
      messages.Add(refusal);
    }
  }
  if (messages.Count() > 0) error_->SetMessage(messages.Text());
  // With five units and three successes this returns false while succeeded says 3 and the error
  // text holds the refusals.
  return succeeded == count;
}

}  // namespace carravel
