/*
 * Looks up display names for the codes of declaration items and keeps each result in a map. The
 * constructor fetches the tables; the item methods read codes into reused member buffers and pass
 * them to the methods that work by code, which search the map before they ask the table. Because
 * buffers and maps are shared members changed by the lookups, one object must not be used from two
 * threads at once.
 */
#include "velquor/core/row_names.h"

#include <cmath>

#include "common/common_utils.h"
#include "rtl/number_text.h"

namespace velquor {

namespace {

// Gives the lookups something lasting to return a reference to when there is no table or no code.
const std::string kNoName;

}  // namespace

std::string RateText(double fraction) {
  // Rounding to six decimals drops binary noise: 0.07 * 100 is 7.000000000000001 as a double and
  // becomes "7%".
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
  // The typed interface offers the lookup by several codes that the plain table lacks. It stays
  // null if the table is missing, which the lookups check.
  if (table) levyItems_ = table.As<host::IZsxmTable>();
  common::GetDictXzlxBySylx(insuranceTypeTable_);
  if (insuranceTypeTable_) insuranceTypes_ = insuranceTypeTable_.As<host::IXzlxTable>();
}

// The reference returned is to the buffer itself, so it holds only until the next read into that
// same buffer.
const std::string& HdsbRowNames::Code(host::IRcsbMx& item, void (host::IRcsbMx::*get)(std::string&),
                                      std::string& buffer) {
  (item.*get)(buffer);
  return buffer;
}

const std::string& HdsbRowNames::Name(const common::DictTable& table, Names& kept, const std::string& code) {
  if (!table || code.empty()) return kNoName;
  auto found = kept.find(code);
  if (found != kept.end()) return found->second;
  std::string name;
  table->GetName(code, name);
  // An empty name is kept too, so a code without a name is not looked up again. References handed
  // out earlier survive the insertion, since std::map does not move its elements.
  return kept[code] = std::move(name);
}

const std::string& HdsbRowNames::Agency(host::IRcsbMx& item) {
  return AgencyName(Code(item, &host::IRcsbMx::GetSbjbjgDm, code_));
}
const std::string& HdsbRowNames::AgencyName(const std::string& code) { return Name(agencies_, agencyNames_, code); }

const std::string& HdsbRowNames::TaxOffice(host::IRcsbMx& item) {
  return TaxOfficeName(Code(item, &host::IRcsbMx::GetSwjgDm, code_));
}
const std::string& HdsbRowNames::TaxOfficeName(const std::string& code) { return Name(offices_, officeNames_, code); }

const std::string& HdsbRowNames::SpecialCategory(host::IRcsbMx& item) {
  return Name(categories_, categoryNames_, Code(item, &host::IRcsbMx::GetTslbxx, code_));
}

const std::string& HdsbRowNames::PaymentType(host::IRcsbMx& item) {
  return PaymentTypeName(Code(item, &host::IRcsbMx::GetJhsx, code_));
}
const std::string& HdsbRowNames::PaymentTypeName(const std::string& code) {
  return Name(paymentTypes_, paymentTypeNames_, code);
}

const std::string& HdsbRowNames::InsuranceType(host::IRcsbMx& item) {
  // Both references are in use at the same time, so each code needs its own buffer; with code_ for
  // both, the two arguments would be the same text.
  return InsuranceTypeName(Code(item, &host::IRcsbMx::GetXzlxDm, code_),
                           Code(item, &host::IRcsbMx::GetSylxDm, secondCode_));
}

const std::string& HdsbRowNames::TypeName(const std::string& xzlxDm) {
  return Name(insuranceTypeTable_, typeNames_, xzlxDm);
}

const std::string& HdsbRowNames::InsuranceTypeName(const std::string& xzlx, const std::string& sylx) {
  if (!insuranceTypes_) return kNoName;
  // The line break keeps pairs apart: "1" with "23" and "12" with "3" would otherwise share the
  // key "123".
  key_.assign(xzlx).append(1, '\n').append(sylx);
  auto found = insuranceNames_.find(key_);
  if (found != insuranceNames_.end()) return found->second;
  std::string name;
  insuranceTypes_->GetXzlxName(xzlx, sylx, name);
  return insuranceNames_[key_] = std::move(name);
}

const std::array<std::string, 3>& HdsbRowNames::LevyItems(host::IRcsbMx& item) {
  static const std::array<std::string, 3> kNone;
  if (!levyItems_) return kNone;
  const std::string& zsxm = Code(item, &host::IRcsbMx::GetZsxmDm, code_);
  const std::string& zspm = Code(item, &host::IRcsbMx::GetZspmDm, secondCode_);
  const std::string& zszm = Code(item, &host::IRcsbMx::GetZszmDm, thirdCode_);
  return LevyNames(zsxm, zspm, zszm);
}

const std::array<std::string, 3>& HdsbRowNames::LevyNames(const std::string& zsxm, const std::string& zspm,
                                                          const std::string& zszm) {
  static const std::array<std::string, 3> kNone;
  if (!levyItems_) return kNone;
  key_.assign(zsxm).append(1, '\n').append(zspm).append(1, '\n').append(zszm);
  auto found = levyNames_.find(key_);
  if (found != levyNames_.end()) return found->second;
  std::array<std::string, 3> names;
  // One call per level fills the three names, which are then kept together under the joined key.
  for (int level = 0; level < 3; ++level) levyItems_->GetZsxmName(zsxm, zspm, zszm, level, names[level]);
  return levyNames_[key_] = std::move(names);
}

const std::string& HdsbRowNames::Rate(host::IRcsbMx& item) { return RateOf(item.GetFl()); }

const std::string& HdsbRowNames::RateOf(double fraction) {
  // NaN orders with nothing, so it cannot be a key.
  if (std::isnan(fraction)) {
    static const std::string kNotANumber = RateText(fraction);
    return kNotANumber;
  }
  auto found = rates_.find(fraction);
  if (found != rates_.end()) return found->second;
  return rates_[fraction] = RateText(fraction);
}

}  // namespace velquor
