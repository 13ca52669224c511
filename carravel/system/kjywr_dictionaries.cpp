/*
 * Offers two code tables as named dictionaries of the shared option service and looks up names in
 * such dictionaries. A static initialiser enlists the register and unregister procedures, which
 * run when services start and end. Each registered filler copies its table's rows into the item
 * list the service hands it. Without the service, registration does nothing and lookups give an
 * empty name.
 */
#include "carravel/system/kjywr_dictionaries.h"

#include <span>

#include "carravel/system/kjywr_tables.h"
#include "common/differ_service.h"
#include "common/service_procedures.h"
#include "rtl/interfaced_object.h"

namespace carravel {

namespace {

class TableFiller : public rtl::InterfacedObject<kelvane::IDifferDictFiller> {
public:
  explicit TableFiller(std::span<const CodeName> table) : table_(table) {}

  void Fill(kelvane::IDifferDictItems* items) override {
    for (const CodeName& row : table_) items->Add(std::string(row.code), std::string(row.name));
  }

private:
  // A view, not a copy: the table must outlive the filler.
  std::span<const CodeName> table_;
};

constexpr char kDictionarySection[] = "服务配置, 基础服务, 数据字典";

rtl::ComPtr<kelvane::IDifferService> Kelvane() {
  rtl::ComPtr<kelvane::IDifferService> service;
  common::GetDifferService("", service);
  return service;
}

// Kelvane outlives this plug-in: the fillers (code of this library) are taken back when the services end.
void UnregisterKjywrDictionaries() {
  rtl::ComPtr<kelvane::IDifferService> service = Kelvane();
  if (service == nullptr) return;
  rtl::ComPtr<kelvane::IDifferOptionCfg> group, section;
  service->GetOptionGroup("Carravel", group);
  group->GetSection(kDictionarySection, section);
  // Registering null under the same key and title withdraws the filler, so both must match those
  // in RegisterKjywrDictionaries.
  section->RegisterDictionary("dictBsrzt", "办税人状态", nullptr);
  section->RegisterDictionary("dictKzztdjlx", "课征主体登记类型", nullptr);
}

// Registered when the host starts Carravel's services, as the unit's initialisation did.
const bool dictionaryProcsAdded = (common::AddServiceInitProc(&RegisterKjywrDictionaries),
                                   common::AddServiceFinalProc(&UnregisterKjywrDictionaries), true);

}  // namespace

void RegisterKjywrDictionaries() {
  (void)dictionaryProcsAdded;
  rtl::ComPtr<kelvane::IDifferService> service = Kelvane();
  if (service == nullptr) return;
  rtl::ComPtr<kelvane::IDifferOptionCfg> group, section;
  service->GetOptionGroup("Carravel", group);
  group->GetSection(kDictionarySection, section);
  // The temporary pointer lets go at the end of the statement; afterwards the filler lives on
  // through the section's reference.
  section->RegisterDictionary("dictBsrzt", "办税人状态", rtl::MakeCom<TableFiller>(NsrztTable()).Get());
  section->RegisterDictionary("dictKzztdjlx", "课征主体登记类型", rtl::MakeCom<TableFiller>(KzztdjlxTable()).Get());
}

// An unknown key gives an empty string, the same result as a missing service.
std::string KelvaneDictionaryName(const std::string& key, const std::string& code) {
  std::string name;
  rtl::ComPtr<kelvane::IDifferService> service = Kelvane();
  if (service == nullptr) return name;
  rtl::ComPtr<kelvane::IDifferDictionary> dictionary;
  service->FindDictionary(key, dictionary);
  if (dictionary != nullptr) dictionary->GetName(code, name);
  return name;
}

}  // namespace carravel
