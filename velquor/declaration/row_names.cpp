/*
 * Turns the codes an item carries into the names shown for them, and its rate into percentage
 * text. The constructor fetches the dictionary tables; a code lookup then reads the item through
 * getter pointers, tries a map of names already found and asks the table only on a miss. The
 * buffers code_ and key_ are shared by these lookups and overwritten by them, so one object must
 * not serve two threads at once.
 */
#include "velquor/declaration/row_names.h"

#include <cmath>

#include "common/common_utils.h"
#include "rtl/number_text.h"

namespace velquor {

// Rounding after the multiplication removes binary noise: 0.07 * 100 gives 7.000000000000001 as a
// double, which would otherwise be shown in full instead of "7%".
std::string RateText(double fraction) {
  return rtl::FloatToStr(common::TCommonUtils::RoundHalfAwayFromZero(fraction * 100, 6)) + "%";
}

std::string ItemText(host::IRcsbMx& item, void (host::IRcsbMx::*get)(std::string&)) {
  std::string text;
  (item.*get)(text);
  return text;
}

HdsbRowNames::HdsbRowNames() {
  common::GetDictSbjbjg(agencies_);
  common::GetDictSwjg(offices_);
  common::GetDictRytslbGz(categories_);
  common::GetDictJhsxGz(paymentTypes_);
  common::DictTable table;
  common::GetDictZsxm(table);
  if (table) levyItems_ = table.As<host::IZsxmTable>();
  // Emptied so that a second fetch that sets nothing cannot leave the first table here to be
  // converted to the wrong interface.
  table = nullptr;
  common::GetDictXzlxBySylx(table);
  if (table) insuranceTypes_ = table.As<host::IXzlxTable>();
}

// Each code is closed by a line break, so the codes "1", "23" and "12", "3" give different keys.
// The result refers to key_ and holds only until the next call.
const std::string& HdsbRowNames::Key(host::IRcsbMx& item,
                                     std::initializer_list<void (host::IRcsbMx::*)(std::string&)> getters) {
  key_.clear();
  for (auto get : getters) {
    (item.*get)(code_);
    key_.append(code_).push_back('\n');
  }
  return key_;
}

// A miss is kept whatever the table answers, even an empty name, so a code is asked for once. Map
// entries do not move on later inserts, which keeps the returned references valid.
const std::string& HdsbRowNames::Name(const common::DictTable& table, Names& kept,
                                      void (host::IRcsbMx::*get)(std::string&), host::IRcsbMx& item) {
  static const std::string kNone;
  (item.*get)(code_);
  if (!table || code_.empty()) return kNone;
  auto found = kept.find(code_);
  if (found != kept.end()) return found->second;
  std::string name;
  table->GetName(code_, name);
  return kept[code_] = std::move(name);
}

const std::string& HdsbRowNames::Agency(host::IRcsbMx& item) {
  return Name(agencies_, agencyNames_, &host::IRcsbMx::GetSbjbjgDm, item);
}

const std::string& HdsbRowNames::TaxOffice(host::IRcsbMx& item) {
  return Name(offices_, officeNames_, &host::IRcsbMx::GetSwjgDm, item);
}

const std::string& HdsbRowNames::SpecialCategory(host::IRcsbMx& item) {
  return Name(categories_, categoryNames_, &host::IRcsbMx::GetTslbxx, item);
}

const std::string& HdsbRowNames::PaymentType(host::IRcsbMx& item) {
  return Name(paymentTypes_, paymentTypeNames_, &host::IRcsbMx::GetJhsx, item);
}

const std::string& HdsbRowNames::InsuranceType(host::IRcsbMx& item) {
  static const std::string kNone;
  if (!insuranceTypes_) return kNone;
  // The reference stays intact up to the insert below because ItemText reads into strings of its
  // own, not into key_.
  const std::string& key = Key(item, {&host::IRcsbMx::GetXzlxDm, &host::IRcsbMx::GetSylxDm});
  auto found = insuranceNames_.find(key);
  if (found != insuranceNames_.end()) return found->second;
  std::string name;
  insuranceTypes_->GetXzlxName(ItemText(item, &host::IRcsbMx::GetXzlxDm), ItemText(item, &host::IRcsbMx::GetSylxDm),
                               name);
  return insuranceNames_[key] = std::move(name);
}

const std::array<std::string, 3>& HdsbRowNames::LevyItems(host::IRcsbMx& item) {
  static const std::array<std::string, 3> kNone;
  if (!levyItems_) return kNone;
  const std::string& key =
      Key(item, {&host::IRcsbMx::GetZsxmDm, &host::IRcsbMx::GetZspmDm, &host::IRcsbMx::GetZszmDm});
  auto found = levyNames_.find(key);
  if (found != levyNames_.end()) return found->second;
  const std::string zsxm = ItemText(item, &host::IRcsbMx::GetZsxmDm);
  const std::string zspm = ItemText(item, &host::IRcsbMx::GetZspmDm);
  const std::string zszm = ItemText(item, &host::IRcsbMx::GetZszmDm);
  std::array<std::string, 3> names;
  // All three codes go into every call; only the level picks which of the names comes back.
  for (int level = 0; level < 3; ++level) levyItems_->GetZsxmName(zsxm, zspm, zszm, level, names[level]);
  return levyNames_[key] = std::move(names);
}

const std::string& HdsbRowNames::Rate(host::IRcsbMx& item) {
  const double fraction = item.GetFl();
  // NaN orders with nothing, so it cannot be a key.
  if (std::isnan(fraction)) {
    static const std::string kNotANumber = RateText(fraction);
    return kNotANumber;
  }
  // The exact double is the key, so two fractions that differ in the last bit get separate entries
  // with the same text.
  auto found = rates_.find(fraction);
  if (found != rates_.end()) return found->second;
  return rates_[fraction] = RateText(fraction);
}

}  // namespace velquor
