#pragma once
// A stand-in for the declaration manager's arrived-fee operations (scenario member "arrivedFees"). It
// keeps the arrived-fee records ("records", each with its "fkssqq"); QueryDzxx answers those whose first
// fee month lies in the span, ExportDzxx writes the given records under a caption row into the first
// sheet of the .xls at the path and replaces the file by the written copy, 0600. An operation the
// scenario scripts answers from its script instead; every call is recorded.

#include <memory>

#include <nlohmann/json.hpp>

#include "host/arrived_fee_query_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedArrivedFees : public rtl::InterfacedObject<IArrivedFeeQuery> {
public:
  explicit ScriptedArrivedFees(std::shared_ptr<CallJournal> journal) : script_("IArrivedFeeQuery", journal) {}
  ScriptedOperations& Script() { return script_; }
  // Scripts and the data member "records".
  void Load(const nlohmann::json& member, const std::string& memberPath);
  nlohmann::json& Records() { return records_; }

  bool QueryDzxx(const std::string& firstMonth, const std::string& lastMonth, int32_t reserved1, int32_t reserved2,
                 nlohmann::json& records, int32_t reserved3, int32_t reserved4) override;
  bool ExportDzxx(const std::string& path, const nlohmann::json& records) override;
  void GetErrorText(std::string& text) override { text = script_.LastError(); }

private:
  ScriptedOperations script_;
  nlohmann::json records_ = nlohmann::json::array();
};

}  // namespace host
