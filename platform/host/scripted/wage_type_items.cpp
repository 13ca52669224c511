#include "host/scripted/wage_type_items.h"

namespace host {

namespace {

class WageTypeEntryList : public rtl::InterfacedObject<Injfgz_xzsxnyItems> {
public:
  explicit WageTypeEntryList(std::shared_ptr<WageTypePerson> owner) : owner_(std::move(owner)) {}
  int32_t GetCount() override { return static_cast<int32_t>(owner_->entries.size()); }
  void GetItem(int32_t index, rtl::ComPtr<Injfgz_xzsxnyItem>& item) override {
    item = nullptr;
    if (index >= 0 && index < GetCount()) item = rtl::MakeCom<WageTypeEntryItem>(owner_, static_cast<size_t>(index));
  }

private:
  std::shared_ptr<WageTypePerson> owner_;
};

}  // namespace

WageFee& WageFeeOption::Fee() {
  WageTypeEntry& entry = owner_->entries[entry_];
  return unitShare_ ? entry.unitFee : entry.personalFee;
}

bool WageFeeOption::GetChoice(int32_t index, std::string& key, std::string& firstText, std::string& secondText) {
  if (index < 0 || index >= GetChoiceCount()) return false;
  const WageFeeChoice& choice = Fee().choices[static_cast<size_t>(index)];
  key = choice.key;
  firstText = choice.firstText;
  secondText = choice.secondText;
  return true;
}

void WageTypeEntryItem::Clone(rtl::ComPtr<Injfgz_xzsxnyItem>& copy) {
  auto loose = std::make_shared<WageTypePerson>();
  loose->entries.push_back(Entry());
  copy = rtl::MakeCom<WageTypeEntryItem>(loose, 0);
}

void WageTypeEntryItem::GetUnitFeeOption(rtl::ComPtr<IWageFeeOption>& option) {
  option = rtl::MakeCom<WageFeeOption>(owner_, entry_, true);
}

void WageTypeEntryItem::GetPersonalFeeOption(rtl::ComPtr<IWageFeeOption>& option) {
  option = rtl::MakeCom<WageFeeOption>(owner_, entry_, false);
}

bool WageTypeEntryItem::Contains(double amount) {
  return (Entry().lowerLimit < 0 || amount >= Entry().lowerLimit) &&
         (Entry().upperLimit < 0 || amount <= Entry().upperLimit);
}

void WageTypePersonItem::GetOrganWageEntries(rtl::ComPtr<Injfgz_xzsxnyItems>& entries) {
  auto organs = std::make_shared<WageTypePerson>();
  organs->entries = person_->organEntries;
  entries = rtl::MakeCom<WageTypeEntryList>(organs);
}

void WageTypePersonItem::GetTypeEntries(rtl::ComPtr<Injfgz_xzsxnyItems>& entries) {
  entries = rtl::MakeCom<WageTypeEntryList>(person_);
}

WageTypePersonList::WageTypePersonList(const std::vector<WageTypePerson>& persons) {
  for (const WageTypePerson& person : persons) items_.emplace_back(rtl::MakeCom<WageTypePersonItem>(person));
}

void WageTypePersonList::GetItem(int32_t index, rtl::ComPtr<Injfgz_rykzItem>& item) {
  item = nullptr;
  if (index >= 0 && index < GetCount()) item = items_[static_cast<size_t>(index)];
}

bool TypePersonOf(Injfgz_rykzItem* item, WageTypePerson& person) {
  auto* ours = dynamic_cast<WageTypePersonItem*>(item);
  if (ours == nullptr) return false;
  person = ours->Person();
  return true;
}

bool TypeEntryOf(Injfgz_xzsxnyItem* item, WageTypeEntry& entry) {
  auto* ours = dynamic_cast<WageTypeEntryItem*>(item);
  if (ours == nullptr) return false;
  entry = ours->Entry();
  return true;
}

std::vector<WageTypePerson> TypePersonsOf(Injfgz_rykzItems* list) {
  std::vector<WageTypePerson> persons;
  for (int32_t i = 0; list != nullptr && i < list->GetCount(); ++i) {
    rtl::ComPtr<Injfgz_rykzItem> item;
    list->GetItem(i, item);
    WageTypePerson person;
    if (TypePersonOf(item.Get(), person)) persons.push_back(std::move(person));
  }
  return persons;
}

}  // namespace host
