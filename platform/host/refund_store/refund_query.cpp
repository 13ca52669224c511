/*
 * Turns a refund query into a WHERE clause whose text is fixed and whose values are bound. Each
 * condition goes through FilterBuilder, and Build joins them with "and".
 */
#include "host/refund_store/refund_query.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "host/refund_store/refund_row.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

class FilterBuilder {
public:
  // The values must come in the order of the condition's question marks, because binding goes by
  // position across the whole clause.
  void Add(const char* condition, std::vector<SqlValue> values = {}) {
    conditions_.emplace_back(condition);
    for (SqlValue& value : values) values_.push_back(std::move(value));
  }

  // The employee-detail kind covers its offsets (4) too; the way then tells them apart.
  void AddKind(const std::string& jfrlxDm, int32_t tflx) {
    if (!jfrlxDm.empty()) Add("jfrlxDm = ?", {jfrlxDm});
    if (tflx == 3) {
      Add("tflx in (3, 4)");
    } else {
      // A query without a readable tflx arrives here as 0 and so matches only rows stored with 0.
      Add("tflx = ?", {tflx});
    }
  }

  RefundFilter Build() const {
    RefundFilter filter;
    for (size_t i = 0; i < conditions_.size(); ++i) filter.where += (i == 0 ? " where " : " and ") + conditions_[i];
    for (const SqlValue& value : values_) filter.params.Add(value);
    return filter;
  }

private:
  std::vector<std::string> conditions_;
  std::vector<SqlValue> values_;
};

void AddState(FilterBuilder& builder, const nlohmann::json& query, const char* key, int32_t highest,
              const char* condition) {
  if (!query.contains(key)) return;
  std::optional<int32_t> state = StateOf(query, key, highest);
  if (state) {
    builder.Add(condition, {*state});
  } else {
    // A key that is present but unreadable, such as hyzt 7, must not widen the list, so the
    // condition is one that no row meets.
    builder.Add("0 = 1");
  }
}

}  // namespace

RefundFilter ListFilter(const nlohmann::json& query) {
  FilterBuilder builder;
  if (!query.is_object()) return builder.Build();
  // Only the first ten characters are compared, so a row entered at "2024-05-31 16:20" still
  // passes an upper bound of "2024-05-31".
  if (std::string from = rtl::JsonStringMember(query, "sqrqq"); !from.empty()) builder.Add("substr(lrrq, 1, 10) >= ?", {from});
  if (std::string to = rtl::JsonStringMember(query, "sqrqz"); !to.empty()) builder.Add("substr(lrrq, 1, 10) <= ?", {to});
  AddState(builder, query, "hyzt", kHighestReviewState, "hyzt = ?");
  AddState(builder, query, "tfzt", kHighestRefundState, "tfzt = ?");
  builder.AddKind(rtl::JsonStringMember(query, "jfrlxDm"), KindOf(query));
  const std::string way = rtl::JsonStringMember(query, "tdffDm");
  if (way == "1") builder.Add("tflx <> 4");
  if (way == "2") builder.Add("tflx = 4");
  return builder.Build();
}

RefundFilter OpenStatusFilter(const std::string& jfrlxDm, int32_t tflx) {
  FilterBuilder builder;
  builder.AddKind(jfrlxDm, tflx);
  // In SQL a null is not in (0, 1), so rows without a state need their own test to count as open.
  builder.Add("(hyzt is null or hyzt in (0, 1))");
  builder.Add("(tfzt is null or tfzt = 0)");
  return builder.Build();
}

}  // namespace host
