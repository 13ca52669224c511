#pragma once
// The payment records the payment manager keeps, for its stand-in: one record per levy voucher detail,
// keyed by "yzpzxh" and "yzpzmxxh" (a record saved again replaces the kept one, in its place). A query's
// condition narrows by fee period ("skssqq" at or after, "skssqz" at or before, the records' own period
// texts) and by payment date ("jfrqq", "jfrqz" against the first ten characters of "jksj"; a record not
// paid yet has none and is left out by either bound). Absent or empty members narrow nothing.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

class PaymentRecords {
public:
  void Save(const nlohmann::json& records);
  int32_t Count(const nlohmann::json& condition) const;
  // Page from 1; page or size below 1 gives all matching records.
  nlohmann::json Query(const nlohmann::json& condition, int32_t page, int32_t size) const;
  // The records of that payment channel ("jkfs") whose state ("jkzt") is one of states.
  nlohmann::json WithStates(int32_t channel, const nlohmann::json& states) const;
  // False when no record has that e-tax-slip number (and levy authority, when one is given).
  bool SetState(const std::string& dzsphm, const std::string& zsjgDm, int32_t state, const std::string* message);

private:
  nlohmann::json Matching(const nlohmann::json& condition) const;

  nlohmann::json records_ = nlohmann::json::array();
};

}  // namespace host
