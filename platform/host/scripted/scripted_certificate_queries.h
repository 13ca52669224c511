#pragma once
// Scriptable stand-ins for the side interfaces that the payment certificates ask: the payment manager's
// person queries, the employee service's look-ups and the company service's unit query. Each answers from
// the operations of its component's scenario member ("paymentMgr", "employeeService", "companyService")
// that carry its operation names, records every call under the component's name and answers an
// unscripted operation with a failure naming it. Out values: "serial", "records", "persons" (each may carry
// "xmpy", the pinyin initials of its name, as the employee store keeps them), "person".

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/company_payment_record_query_intf.h"
#include "host/employee_insured_lookup_intf.h"
#include "host/payment_record_query_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedPaymentRecordQuery : public rtl::InterfacedObject<IPaymentRecordQuery> {
public:
  explicit ScriptedPaymentRecordQuery(std::shared_ptr<CallJournal> journal) : script_("IPaymentMgr", journal) {}
  ScriptedOperations& Script() { return script_; }
  void Load(const nlohmann::json& member, const std::string& memberPath);

  void GetErrorText(std::string& text) override { text = script_.LastError(); }
  bool StartJfjlQuery(const std::string& personId, const std::string& fkssqq, const std::string& fkssqz,
                      std::string& serial) override;
  int32_t FetchJfjlResult(const std::string& serial, nlohmann::json& records) override;
  bool StartLsJfjlQuery(const std::string& personId, const std::string& first, const std::string& last,
                        std::string& serial) override;
  int32_t FetchLsJfjlResult(const std::string& serial, nlohmann::json& records) override;

private:
  ScriptedOperations script_;
};

class ScriptedEmployeeInsuredLookup : public rtl::InterfacedObject<IEmployeeInsuredLookup> {
public:
  explicit ScriptedEmployeeInsuredLookup(std::shared_ptr<CallJournal> journal)
      : script_("IEmployeeService", journal) {}
  ScriptedOperations& Script() { return script_; }
  void Load(const nlohmann::json& member, const std::string& memberPath);

  bool QueryYgcbxx(const std::string& djxh, const std::string& zjhm, const std::string& xm, nlohmann::json& persons,
                   std::string& error) override;
  // The scripted "person" members are merged into the person asked about.
  bool QueryYgDjxx(const std::string& djxh, nlohmann::json& person, std::string& error) override;

private:
  ScriptedOperations script_;
};

class ScriptedCompanyPaymentRecordQuery : public rtl::InterfacedObject<ICompanyPaymentRecordQuery> {
public:
  explicit ScriptedCompanyPaymentRecordQuery(std::shared_ptr<CallJournal> journal)
      : script_("ICompanyService", journal) {}
  ScriptedOperations& Script() { return script_; }
  void Load(const nlohmann::json& member, const std::string& memberPath);

  void GetErrorText(std::string& text) override { text = script_.LastError(); }
  bool StartDwJfjlQuery(const std::string& fkssqq, const std::string& fkssqz, const std::string& jfrqq,
                        const std::string& jfrqz, const std::string& history, const nlohmann::json& kinds,
                        std::string& serial) override;
  int32_t FetchDwJfjlResult(const std::string& serial, nlohmann::json& records) override;

private:
  ScriptedOperations script_;
};

}  // namespace host
