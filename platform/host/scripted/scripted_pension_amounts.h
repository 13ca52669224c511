#pragma once
// The stand-in of the retirees' pension-amount service ("IjxyltxjIntf"), seeded from the scenario member
// "jxyltxjIntf":
//   {"items": [{"name": "...", "idType": "201", "idNumber": "...", "agency": "...", "amount": "3200.00",
//               "monthFrom": "2025-01", "monthTo": "", "handlingTime": "2025-01-05 10:00:00",
//               "revocable": "Y"}],
//    "Query": {"result": false, "error": "..."}}
// Query lists the items of the person with that name, document type and number. Submit "1" adds the item
// (an amount above 0, a first month, a last month not before it) as revocable, handled now; "6" removes a
// revocable item of the same person, first month and handling time. Operation scripts (scripted_operations.h)
// may fail either. Every call is recorded with the operation code and months, never names, numbers or
// amounts.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/jxyltxj_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

struct PensionItem {
  std::string handlingTime;
  std::string revocable;
  std::string amount;
  std::string agency;
  std::string reserved;
  std::string name;
  std::string monthFrom;
  std::string monthTo;
  std::string idNumber;
  std::string idType;
};

class ScriptedPensionAmounts : public rtl::InterfacedObject<IjxyltxjIntf> {
public:
  explicit ScriptedPensionAmounts(std::shared_ptr<CallJournal> journal) : script_("IjxyltxjIntf", std::move(journal)) {}
  ScriptedOperations& Script() { return script_; }
  // Replaces the items when the member names them; a wrong type raises rtl::Exception naming it.
  void Load(const nlohmann::json& member, const std::string& memberPath);
  const std::vector<PensionItem>& Items() const { return items_; }

  void GetLastError(rtl::ComPtr<IHostError>& error) override;
  void NewItem(rtl::ComPtr<Ijxyltxj_item>& item) override;
  void NewItems(rtl::ComPtr<Ijxyltxj_items>& items) override;
  void NewCondition(rtl::ComPtr<Ijxyltxj_qc>& condition) override;
  bool Query(Ijxyltxj_qc* condition, Ijxyltxj_items* items, IProgressView* progress) override;
  bool Submit(const std::string& operation, Ijxyltxj_item* item, IProgressView* progress) override;

private:
  bool Fail(std::string reason);
  bool Add(PensionItem item);
  bool Revoke(const PensionItem& item);

  ScriptedOperations script_;
  std::vector<PensionItem> items_;
  std::string lastError_;
};

}  // namespace host
