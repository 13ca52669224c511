#include "velquor/declaration/row_names.h"

#include <cmath>

#include "common/common_utils.h"
#include "rtl/number_text.h"

namespace velquor {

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
  table = nullptr;
  common::GetDictXzlxBySylx(table);
  if (table) insuranceTypes_ = table.As<host::IXzlxTable>();
}

std::string HdsbRowNames::Name(const common::DictTable& table, Names& kept, const std::string& code) {
  if (!table || code.empty()) return "";
  auto found = kept.find(code);
  if (found != kept.end()) return found->second;
  std::string name;
  table->GetName(code, name);
  return kept[code] = name;
}

std::string HdsbRowNames::Agency(host::IRcsbMx& item) {
  return Name(agencies_, agencyNames_, ItemText(item, &host::IRcsbMx::GetSbjbjgDm));
}

std::string HdsbRowNames::TaxOffice(host::IRcsbMx& item) {
  return Name(offices_, officeNames_, ItemText(item, &host::IRcsbMx::GetSwjgDm));
}

std::string HdsbRowNames::SpecialCategory(host::IRcsbMx& item) {
  return Name(categories_, categoryNames_, ItemText(item, &host::IRcsbMx::GetTslbxx));
}

std::string HdsbRowNames::PaymentType(host::IRcsbMx& item) {
  return Name(paymentTypes_, paymentTypeNames_, ItemText(item, &host::IRcsbMx::GetJhsx));
}

std::string HdsbRowNames::InsuranceType(host::IRcsbMx& item) {
  if (!insuranceTypes_) return "";
  const std::string xzlx = ItemText(item, &host::IRcsbMx::GetXzlxDm);
  const std::string sylx = ItemText(item, &host::IRcsbMx::GetSylxDm);
  const std::string key = xzlx + '\n' + sylx;
  auto found = insuranceNames_.find(key);
  if (found != insuranceNames_.end()) return found->second;
  std::string name;
  insuranceTypes_->GetXzlxName(xzlx, sylx, name);
  return insuranceNames_[key] = name;
}

const std::array<std::string, 3>& HdsbRowNames::LevyItems(host::IRcsbMx& item) {
  static const std::array<std::string, 3> kNone;
  if (!levyItems_) return kNone;
  const std::string zsxm = ItemText(item, &host::IRcsbMx::GetZsxmDm);
  const std::string zspm = ItemText(item, &host::IRcsbMx::GetZspmDm);
  const std::string zszm = ItemText(item, &host::IRcsbMx::GetZszmDm);
  const std::string key = zsxm + '\n' + zspm + '\n' + zszm;
  auto found = levyNames_.find(key);
  if (found != levyNames_.end()) return found->second;
  std::array<std::string, 3> names;
  for (int level = 0; level < 3; ++level) levyItems_->GetZsxmName(zsxm, zspm, zszm, level, names[level]);
  return levyNames_[key] = names;
}

std::string HdsbRowNames::Rate(host::IRcsbMx& item) {
  const double fraction = item.GetFl();
  // NaN orders with nothing, so it cannot be a key.
  if (std::isnan(fraction)) return RateText(fraction);
  auto found = rates_.find(fraction);
  if (found != rates_.end()) return found->second;
  return rates_[fraction] = RateText(fraction);
}

}  // namespace velquor
