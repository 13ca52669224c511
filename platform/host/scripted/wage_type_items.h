#pragma once
// The by-type persons, their insurance-type entries and fee options as the stand-ins hand them out
// (njfgz_type_rows_intf.h). Each object holds a copy of its data; an entry handed out by a person is the
// person's own, so that changing it changes the person. A person hands out the same entry objects every
// time and an entry the same fee options, as the service's lists keep their items: a grid page asks for
// them for every cell.

#include <memory>
#include <string>
#include <vector>

#include "host/njfgz_annual_intf.h"
#include "host/njfgz_type_rows_intf.h"
#include "host/scripted/wage_store.h"
#include "rtl/interfaced_object.h"

namespace host {

class WageTypeEntryItem;

// The fee amounts of one share of an entry, a part of the entry: a reference to the options is one to the
// entry, so that a page's thousands of options are no objects of their own to make, find and count apart.
class WageFeeOption : public rtl::InterfaceImplementation<IWageFeeOption> {
public:
  WageFeeOption(WageTypeEntryItem& entry, bool unitShare) : entry_(entry), unitShare_(unitShare) {}
  WageFeeOption(const WageFeeOption&) = delete;
  WageFeeOption& operator=(const WageFeeOption&) = delete;

  uint32_t AddRef() override;
  uint32_t Release() override;
  bool HasChoices() override { return !Fee().choices.empty(); }
  int32_t GetChoiceCount() override { return static_cast<int32_t>(Fee().choices.size()); }
  bool GetChoice(int32_t index, std::string& key, std::string& firstText, std::string& secondText) override;
  void GetSelectedKey(std::string& key) override { key = Fee().selected; }
  void SetSelectedKey(const std::string& key) override { Fee().selected = key; }

private:
  WageFee& Fee();

  WageTypeEntryItem& entry_;
  bool unitShare_;
};

// An entry of a person (shared data) or a loose copy (Clone: a person of its own holding the one entry).
class WageTypeEntryItem final : public rtl::InterfacedObject<Injfgz_xzsxnyItem, IWageLimits> {
public:
  WageTypeEntryItem(std::shared_ptr<WageTypePerson> owner, size_t entry) : owner_(std::move(owner)), entry_(entry) {}
  WageTypeEntryItem(const WageTypeEntryItem&) = delete;
  WageTypeEntryItem& operator=(const WageTypeEntryItem&) = delete;
  const WageTypeEntry& Entry() const { return owner_->entries[entry_]; }

  void Clone(rtl::ComPtr<Injfgz_xzsxnyItem>& copy) override;
  void GetTypeCode(std::string& code) override { code = Entry().typeCode; }
  int32_t GetInsured() override { return Entry().insured; }
  double GetOldWage() override { return Entry().oldWage; }
  double GetWage() override { return Entry().wage; }
  void GetMonthFrom(std::string& month) override { month = Entry().monthFrom; }
  void GetMonthTo(std::string& month) override { month = Entry().monthTo; }
  void SetWage(double amount) override { Mutable().wage = amount; }
  void SetMonthFrom(const std::string& month) override { Mutable().monthFrom = month; }
  void SetMonthTo(const std::string& month) override { Mutable().monthTo = month; }
  void GetUnitFeeOption(rtl::ComPtr<IWageFeeOption>& option) override { option = &unitFee_; }
  void GetPersonalFeeOption(rtl::ComPtr<IWageFeeOption>& option) override { option = &personalFee_; }
  bool Contains(double amount) override;
  double GetLowerLimit() override { return Entry().lowerLimit; }
  double GetUpperLimit() override { return Entry().upperLimit; }

private:
  friend class WageFeeOption;
  WageTypeEntry& Mutable() { return owner_->entries[entry_]; }

  std::shared_ptr<WageTypePerson> owner_;
  size_t entry_;
  WageFeeOption unitFee_{*this, true};
  WageFeeOption personalFee_{*this, false};
};

// Inline: a page's fee cells read it several times each.
inline WageFee& WageFeeOption::Fee() {
  WageTypeEntry& entry = entry_.Mutable();
  return unitShare_ ? entry.unitFee : entry.personalFee;
}

class WageTypePersonItem : public rtl::InterfacedObject<Injfgz_rykzItem, IOrganWageEntries> {
public:
  explicit WageTypePersonItem(WageTypePerson person)
      : person_(std::make_shared<WageTypePerson>(std::move(person))) {}
  const WageTypePerson& Person() const { return *person_; }

  void Clone(rtl::ComPtr<Injfgz_rykzItem>& copy) override { copy = rtl::MakeCom<WageTypePersonItem>(*person_); }
  void GetPersonId(std::string& text) override { text = person_->person.personId; }
  void GetName(std::string& text) override { text = person_->person.name; }
  void GetIdTypeCode(std::string& text) override { text = person_->person.idType; }
  void GetIdNumber(std::string& text) override { text = person_->person.idNumber; }
  void GetGroupName(std::string& text) override { text = person_->person.group; }
  void GetErrorReason(std::string& text) override { text = person_->person.errorReason; }
  void GetTypeEntries(rtl::ComPtr<Injfgz_xzsxnyItems>& entries) override;
  double GetOldWage() override { return person_->person.oldWage; }
  void GetMonthFrom(std::string& month) override { month = person_->person.monthFrom; }
  // Copies: the organ wages are only shown.
  void GetOrganWageEntries(rtl::ComPtr<Injfgz_xzsxnyItems>& entries) override;

private:
  std::shared_ptr<WageTypePerson> person_;
  rtl::ComPtr<Injfgz_xzsxnyItems> entries_;  // made when first asked for
};

class WageTypePersonList : public rtl::InterfacedObject<Injfgz_rykzItems> {
public:
  WageTypePersonList() = default;
  explicit WageTypePersonList(const std::vector<WageTypePerson>& persons);

  int32_t GetCount() override { return static_cast<int32_t>(items_.size()); }
  void GetItem(int32_t index, rtl::ComPtr<Injfgz_rykzItem>& item) override;
  void Add(Injfgz_rykzItem* item) override {
    if (item != nullptr) items_.emplace_back(item);
  }
  void Clear() override { items_.clear(); }

private:
  std::vector<rtl::ComPtr<Injfgz_rykzItem>> items_;
};

// The data of persons and entries the caller handed in; those of another make count as none.
std::vector<WageTypePerson> TypePersonsOf(Injfgz_rykzItems* list);
bool TypePersonOf(Injfgz_rykzItem* item, WageTypePerson& person);
bool TypeEntryOf(Injfgz_xzsxnyItem* item, WageTypeEntry& entry);

}  // namespace host
