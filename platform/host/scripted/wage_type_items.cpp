/*
 * Wraps by-type persons in reference-counted objects for callers, and reads the data back out of
 * such objects. A person object copies the data it is made from, then shares that copy with its
 * entry list and entries, so a setter on an entry changes the person but not the store.
 * TypePersonsOf and its helpers go the other way and return copies.
 */
#include "host/scripted/wage_type_items.h"

namespace host {

namespace {

// The entries of a person, each made when first asked for and handed out again after.
class WageTypeEntryList : public rtl::InterfacedObject<Injfgz_xzsxnyItems> {
public:
  // The slots are sized once, so the person's entries must not grow or shrink afterwards. The
  // count is read through owner_, which is declared first and therefore already set.
  explicit WageTypeEntryList(std::shared_ptr<WageTypePerson> owner)
      : owner_(std::move(owner)), items_(owner_->entries.size()) {}
  int32_t GetCount() override { return static_cast<int32_t>(items_.size()); }
  void GetItem(int32_t index, rtl::ComPtr<Injfgz_xzsxnyItem>& item) override {
    item = nullptr;
    if (index < 0 || index >= GetCount()) return;
    rtl::ComPtr<Injfgz_xzsxnyItem>& made = items_[static_cast<size_t>(index)];
    if (!made) made = rtl::MakeCom<WageTypeEntryItem>(owner_, static_cast<size_t>(index));
    item = made;
  }

private:
  std::shared_ptr<WageTypePerson> owner_;
  std::vector<rtl::ComPtr<Injfgz_xzsxnyItem>> items_;
};

}  // namespace

// Counting on the entry keeps it, and the person data it shares, alive while a caller holds just
// the option.
uint32_t WageFeeOption::AddRef() { return entry_.AddRef(); }

uint32_t WageFeeOption::Release() { return entry_.Release(); }

bool WageFeeOption::GetChoice(int32_t index, std::string& key, std::string& firstText, std::string& secondText) {
  const std::vector<WageFeeChoice>& choices = Fee().choices;
  if (index < 0 || static_cast<size_t>(index) >= choices.size()) return false;
  const WageFeeChoice& choice = choices[static_cast<size_t>(index)];
  key = choice.key;
  firstText = choice.firstText;
  secondText = choice.secondText;
  return true;
}

void WageTypeEntryItem::Clone(rtl::ComPtr<Injfgz_xzsxnyItem>& copy) {
  // The copy gets a person of its own with one entry, hence index 0, and changes to it do not
  // reach the original.
  auto loose = std::make_shared<WageTypePerson>();
  loose->entries.push_back(Entry());
  copy = rtl::MakeCom<WageTypeEntryItem>(loose, 0);
}

bool WageTypeEntryItem::Contains(double amount) {
  // Limits are inclusive and a negative one is off: with 4000 and -1, 4000 passes and 3999 does
  // not.
  return (Entry().lowerLimit < 0 || amount >= Entry().lowerLimit) &&
         (Entry().upperLimit < 0 || amount <= Entry().upperLimit);
}

void WageTypePersonItem::GetOrganWageEntries(rtl::ComPtr<Injfgz_xzsxnyItems>& entries) {
  // The list reads a person's entries, so the organ entries are copied into that place of a new
  // person.
  auto organs = std::make_shared<WageTypePerson>();
  organs->entries = person_->organEntries;
  entries = rtl::MakeCom<WageTypeEntryList>(organs);
}

void WageTypePersonItem::GetTypeEntries(rtl::ComPtr<Injfgz_xzsxnyItems>& entries) {
  if (!entries_) entries_ = rtl::MakeCom<WageTypeEntryList>(person_);
  entries = entries_;
}

WageTypePersonList::WageTypePersonList(const std::vector<WageTypePerson>& persons) {
  for (const WageTypePerson& person : persons) items_.emplace_back(rtl::MakeCom<WageTypePersonItem>(person));
}

void WageTypePersonList::GetItem(int32_t index, rtl::ComPtr<Injfgz_rykzItem>& item) {
  item = nullptr;
  if (index >= 0 && index < GetCount()) item = items_[static_cast<size_t>(index)];
}

bool TypePersonOf(Injfgz_rykzItem* item, WageTypePerson& person) {
  // A null item or one of another class fails the cast, and the output is left as it was.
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
