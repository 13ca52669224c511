#pragma once
// The names a declaration grid row shows for an item's codes, from the code tables fetched once per
// filling; each code's name is looked up once and then kept, as thousands of items share few codes. The
// rate's text is kept the same way, as they share few rates. The texts returned stay valid while the
// object lives.

#include <array>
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
  // The same names by their codes, for rows that stand for several items.
  const std::array<std::string, 3>& LevyNames(const std::string& zsxmDm, const std::string& zspmDm,
                                              const std::string& zszmDm);
  const std::string& AgencyName(const std::string& code);
  const std::string& TaxOfficeName(const std::string& code);
  const std::string& PaymentTypeName(const std::string& code);
  const std::string& InsuranceTypeName(const std::string& xzlxDm, const std::string& sylxDm);
  // The insurance type's name by its own code alone.
  const std::string& TypeName(const std::string& xzlxDm);
  // The rate as a percentage of up to six decimals ("16%").
  const std::string& Rate(host::IRcsbMx& item);
  const std::string& RateOf(double fraction);

private:
  using Names = std::map<std::string, std::string>;
  const std::string& Name(const common::DictTable& table, Names& kept, const std::string& code);
  // The item's code through the getter, in a buffer reused from row to row.
  const std::string& Code(host::IRcsbMx& item, void (host::IRcsbMx::*get)(std::string&), std::string& buffer);

  common::DictTable agencies_, offices_, categories_, paymentTypes_, insuranceTypeTable_;
  rtl::ComPtr<host::IZsxmTable> levyItems_;
  rtl::ComPtr<host::IXzlxTable> insuranceTypes_;
  Names agencyNames_, officeNames_, categoryNames_, paymentTypeNames_, insuranceNames_, typeNames_;
  std::map<std::string, std::array<std::string, 3>> levyNames_;
  std::map<double, std::string> rates_;
  std::string code_, secondCode_, thirdCode_, key_;
};

// A rate fraction as a percentage in the shortest decimal form, up to six decimals ("16%", "0.5%").
std::string RateText(double fraction);
// The item's text through one of its getters.
std::string ItemText(host::IRcsbMx& item, void (host::IRcsbMx::*get)(std::string&));

}  // namespace velquor
