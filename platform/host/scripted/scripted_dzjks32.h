#pragma once
// A working stand-in of the payment-document component, scripted from the scenario member
// "dzjks32Service": {"QueryDzjks": {"out": {"result": [...]}}, "PrintDzjks": {"result": false, "error":
// "..."}}. An unscripted print succeeds: the records are written as a one-table document through the
// report engine at the path given. Every call is recorded under "IDzjks32Service".

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/dzjks32_service_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedDzjks32 : public rtl::InterfacedObject<IDzjks32Service> {
public:
  explicit ScriptedDzjks32(std::shared_ptr<CallJournal> journal) : script_("IDzjks32Service", journal) {}
  ScriptedOperations& Script() { return script_; }

  bool QueryDzjks(const std::string& djxh, const std::string& kjywrbm, const std::string& first,
                  const std::string& last, nlohmann::json& result, IProgressView* progress, int32_t step) override;
  bool PrintDzjks(const nlohmann::json& records, const std::string& djxh, const std::string& pdfPath,
                  IProgressView* progress, int32_t step) override;
  void GetErrorText(std::string& text) override { text = script_.LastError(); }

private:
  ScriptedOperations script_;
};

}  // namespace host
