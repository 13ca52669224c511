#pragma once
// The construction declarations the special-payer component keeps (records), for its stand-in. Scenario
// data (member "cjdwSbfSbIntf"): "records", an array of record objects with a numeric "id", "sbrq",
// "sbzt", "jkzt", "zje", "zgswjgDm", "yzpzxh" ... and their detail rows in "mxList".
// A query's filter holds code lists ("sbzt": "0,3", "jkzt": "2,0"), parsed into codes and compared with
// the records' values, and a declaration-date range ("sbrqq", "sbrqz", compared with the first ten
// characters of "sbrq") and a voucher number ("yzpzxh", compared whole); an absent member matches every
// record.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

class CjdwRecords {
public:
  // rtl::Exception naming a member of the wrong type.
  void Load(const nlohmann::json& member, const std::string& memberPath);
  // The matching records without their details, in id order.
  nlohmann::json Query(const nlohmann::json& filter) const;
  // The voucher numbers of the matching records that have one.
  nlohmann::json Vouchers(const nlohmann::json& filter) const;
  // False when no record has that id.
  bool Details(int64_t id, nlohmann::json& rows) const;
  // The record's members written by the component (status, payment state, answer) kept.
  void Update(const nlohmann::json& record);
  // The payment state of the records of that voucher; false when none has it.
  bool SetPaymentState(const std::string& yzpzxh, const nlohmann::json& answer);

private:
  nlohmann::json records_ = nlohmann::json::array();
};

}  // namespace host
