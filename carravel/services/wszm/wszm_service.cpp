/*
 * Registers the service class and carries out its sorting, its merging and three of its gateway
 * queries. The queries share one course: build a JSON body, post it, stop with false when no
 * request comes back, and otherwise parse the reply into the caller's result. Most of this keeps
 * no state; the exception is the row limit per tax office, which is remembered in rowLimits_ after
 * the first successful query.
 */
#include "carravel/services/wszm/wszm_service.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "carravel/services/reply_reading.h"
#include "carravel/services/wszm/wszm_call.h"
#include "carravel/services/wszm/wszm_merge.h"
#include "carravel/transport/business_call.h"
#include "common/code_name_items.h"
#include "common/error_info.h"
#include "common/log.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace carravel {

const host::ServiceClassRef kWszmServiceClass =
    host::MakeServiceClass<TWszmService, common::IWszmService>("TWszmService");

// The three objects exist from the start, so the getters have something to hand out before a check
// has run.
TWszmService::TWszmService()
    : error_(common::NewErrorInfo()), pzzlList_(common::NewCodeNameItems()), pzzgList_(common::NewCodeNameItems()) {}

const common::BusinessPropertyTableBase& TWszmService::PublishedProperties() const {
  // Built at the first call and then shared by all instances; it takes in the parent's table.
  static const common::BusinessPropertyTable<TWszmService> table("TWszmService", TBusinessObject::Table());
  return table;
}

void TWszmService::GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) { error = error_; }

void TWszmService::SortByKey(nlohmann::json& rows, const std::string& key) {
  if (!rows.is_array()) return;
  auto text = [&](const nlohmann::json& row) { return rtl::JsonMemberText(row, key.c_str()); };
  // An exchange sort that compares as text, so "10" comes before "9". It does not keep the order
  // of equal keys: with B1, B2, A, where B1 and B2 have the same key, the first pass swaps B1 and
  // A and leaves A, B2, B1.
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = i + 1; j < rows.size(); ++j) {
      if (rtl::CompareText(text(rows[j]), text(rows[i])) < 0) std::swap(rows[i], rows[j]);
    }
  }
}

bool TWszmService::queryZsswjgdms(const std::string& djxh, const std::string& dzsphm, nlohmann::json& result,
                                  std::string& error) {
  return wszm::Caught(error, "查询征收税务机关失败：", wszm::Tag("queryZsswjgdms"), [&] {
    // ordered_json keeps the members in the order written here, whereas plain nlohmann::json would
    // sort them by name.
    const nlohmann::ordered_json body = {{"yblsh", ""}, {"djxh", djxh}, {"dzsphm", dzsphm}};
    auto request = wszm::PostFinalOrdered("0120", body, nullptr, 0, error);
    if (request == nullptr) return false;
    const std::string data = request->GetReplyData();
    common::LogError("[TWszmService.queryZsswjgdms]返回：" + data);
    // Assigned only once parsing has succeeded, so a reply that makes ParseJsonData throw leaves
    // the caller's result as it was.
    result = ParseJsonData(data);
    return true;
  });
}

bool TWszmService::synCxYzfWszmXx(const std::string& djxh, const std::string& tokenDjxh, const std::string& kjrqq,
                                  const std::string& kjrqz, nlohmann::json& result, std::string& error,
                                  host::IProgressView* progress, int32_t step) {
  return wszm::Caught(error, "", wszm::Tag("synCxYzfWszmXx"), [&] {
    const nlohmann::json body = {{"djxh", djxh}, {"tokenDjxh", tokenDjxh}, {"kjrqq", kjrqq}, {"kjrqz", kjrqz}};
    auto request =
        PostSync({.taskId = "0171", .body = RequestBody::Sorted(body), .progress = progress, .range = step}, error);
    if (request == nullptr) return false;
    result = ParseJsonData(request->GetReplyData());
    return true;
  });
}

bool TWszmService::synGetWszmkjMxMaxCount(const std::string& djxh, const std::string& swjgDm,
                                          const std::string& pzzlDm, const std::string& lcswsxDm, int32_t& count,
                                          std::string& error) {
  // Set before anything can fail, so a false return leaves 0 and not a stale number.
  count = 0;
  return wszm::Caught(error, "", wszm::Tag("synGetWszmkjMxMaxCount"), [&] {
    const int cached = rowLimits_.IndexOfName(swjgDm);
    // A limit already known for the office is answered without a request.
    if (cached >= 0) {
      count = rtl::StrToIntDef(rowLimits_.ValueFromIndex(cached), 0);
      return true;
    }
    const nlohmann::json body = {{"djxh", djxh}, {"swjgDm", swjgDm}, {"pzzlDm", pzzlDm}, {"lcswsxDm", lcswsxDm}};
    auto request = PostSync({.taskId = "0253", .body = RequestBody::Sorted(body)}, error);
    if (request == nullptr) return false;
    const nlohmann::json limits = ParseJsonData(request->GetReplyData());
    if (!limits.is_array()) throw rtl::Exception("返回报文不是JSON数组");
    // An empty array means a limit of 0, and that 0 is remembered as well.
    const std::string limit = limits.empty() ? "0" : rtl::JsonMemberText(limits[0], "zddyts");
    // For the office "A" and the limit "50" the entry is "A=50", which IndexOfName finds under "A"
    // next time. Failed queries return or throw before this line and leave no entry.
    rowLimits_.Add(swjgDm + "=" + limit);
    count = rtl::StrToIntDef(limit, 0);
    return true;
  });
}

bool TWszmService::MergeWszmKj(const nlohmann::json& rows, nlohmann::json& merged, std::string& error) {
  try {
    // merged is assigned only after the merge has returned, so a date that raises leaves it
    // unchanged.
    merged = wszm::MergeFeeRows(rows);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool TWszmService::MergeWszmDy(const nlohmann::json& rows, nlohmann::json& merged, std::string& error) {
  return wszm::Caught(error, "", wszm::Tag("MergeWszmDy"), [&] {
    merged = wszm::MergeDetailRows(rows);
    return true;
  });
}

}  // namespace carravel
