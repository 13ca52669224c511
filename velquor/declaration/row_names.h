#pragma once
// The names a declaration grid row shows for an item's codes, from the code tables fetched once per
// filling; each code's name is looked up once and then kept, as thousands of items share few codes.

#include <map>
#include <string>

#include "host/rcsb_mx_intf.h"
#include "host/typed_tables_intf.h"
#include "common/dictionary_tables.h"

namespace velquor {

class HdsbRowNames {
public:
  HdsbRowNames();

  std::string Agency(host::IRcsbMx& item);
  std::string TaxOffice(host::IRcsbMx& item);
  std::string SpecialCategory(host::IRcsbMx& item);
  std::string PaymentType(host::IRcsbMx& item);
  std::string InsuranceType(host::IRcsbMx& item);
  // Level 0 the levy item, 1 its sub-item, 2 its sub-sub-item.
  std::string LevyItem(host::IRcsbMx& item, int level);

private:
  using Names = std::map<std::string, std::string>;
  std::string Name(const common::DictTable& table, Names& kept, const std::string& code);

  common::DictTable agencies_, offices_, categories_, paymentTypes_;
  rtl::ComPtr<host::IZsxmTable> levyItems_;
  rtl::ComPtr<host::IXzlxTable> insuranceTypes_;
  Names agencyNames_, officeNames_, categoryNames_, paymentTypeNames_, insuranceNames_, levyNames_;
};

// The item's text through one of its getters.
std::string ItemText(host::IRcsbMx& item, void (host::IRcsbMx::*get)(std::string&));

}  // namespace velquor
