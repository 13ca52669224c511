#pragma once
// The filter of a refund list query as a WHERE clause of fixed text and its bound values.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/sql_value.h"

namespace host {

struct RefundFilter {
  std::string where;  // " where ..." or ""
  SqlParams params;
};

// Query members (dwtfgl_dao_intf.h): "sqrqq", "sqrqz", "hyzt", "tfzt", "jfrlxDm", "tflx", "tdffDm". A
// status that is no state of its kind matches nothing.
RefundFilter ListFilter(const nlohmann::json& query);

// The applications of a payer kind and kind whose review is not refused and whose refund is not settled.
RefundFilter OpenStatusFilter(const std::string& jfrlxDm, int32_t tflx);

}  // namespace host
