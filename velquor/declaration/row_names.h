#pragma once
// The names a declaration grid row shows for an item's codes, from the code tables fetched once per
// filling; each code's name is looked up once and then kept, as thousands of items share few codes. The
// rate's text is kept the same way, as they share few rates. The texts returned stay valid while the
// object lives.

#include <array>
#include <initializer_list>
#include <map>
#include <string>

#include "host/rcsb_mx_intf.h"
#include "host/typed_tables_intf.h"
#include "common/dictionary_tables.h"

namespace velquor {

class HdsbRowNames {
public:
  HdsbRowNames();

  const std::string& Agency(host::IRcsbMx& item);
  const std::string& TaxOffice(host::IRcsbMx& item);
  const std::string& SpecialCategory(host::IRcsbMx& item);
  const std::string& PaymentType(host::IRcsbMx& item);
  const std::string& InsuranceType(host::IRcsbMx& item);
  // The levy item, its sub-item and its sub-sub-item (levels 0, 1, 2).
  const std::array<std::string, 3>& LevyItems(host::IRcsbMx& item);
  // The rate as a percentage of up to six decimals ("16%").
  const std::string& Rate(host::IRcsbMx& item);

private:
  using Names = std::map<std::string, std::string>;
  const std::string& Name(const common::DictTable& table, Names& kept, void (host::IRcsbMx::*get)(std::string&),
                          host::IRcsbMx& item);
  // The codes of an item joined into key_, reusing its buffer from row to row.
  const std::string& Key(host::IRcsbMx& item, std::initializer_list<void (host::IRcsbMx::*)(std::string&)> getters);

  common::DictTable agencies_, offices_, categories_, paymentTypes_;
  rtl::ComPtr<host::IZsxmTable> levyItems_;
  rtl::ComPtr<host::IXzlxTable> insuranceTypes_;
  Names agencyNames_, officeNames_, categoryNames_, paymentTypeNames_, insuranceNames_;
  std::map<std::string, std::array<std::string, 3>> levyNames_;
  std::map<double, std::string> rates_;
  std::string key_, code_;
};

// A rate fraction as a percentage in the shortest decimal form, up to six decimals ("16%", "0.5%").
std::string RateText(double fraction);
// The item's text through one of its getters.
std::string ItemText(host::IRcsbMx& item, void (host::IRcsbMx::*get)(std::string&));

}  // namespace velquor
