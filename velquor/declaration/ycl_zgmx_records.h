#pragma once
// The employees of the undeclared-details dialog: every detail of the loaded items grouped by employee and
// period (name, document type and number, period start and end, compared exactly), with their amounts per
// agency, unit and insurance type; and the search that keeps the employees passing the filters, their
// amounts added per insurance type over the entries the unit and agency filters leave.

#include <cstddef>
#include <string>
#include <vector>

#include "host/rcsb_mx_intf.h"

namespace velquor {

struct YclAmounts {
  double ybtfe = 0;  // due or refundable
  double yjfe = 0;   // payable
  double jmfe = 0;   // reduction
  void Add(const YclAmounts& other);
};

struct YclRyxzMx {
  std::string sbjbjgDm, xzlxDm, dwbh;
  YclAmounts amounts;
};

struct MergedYclRyxzMx {
  std::string xzlxDm;
  YclAmounts amounts;
};

struct YclRyMx {
  std::string xm, zjlx, zjhm, ssqq, ssqz;
  std::vector<YclRyxzMx> agencies;
  std::vector<MergedYclRyxzMx> merged;  // filled by the search
};

// One loaded item: its codes and its employee details.
struct YclZgmxSource {
  std::string sbjbjgDm, dwbh, xzlxDm;
  const host::TSbRymxList* details = nullptr;
};

// The employees, sorted by name, type, number, start and end joined (plain text order).
std::vector<YclRyMx> LoadYclRecords(const std::vector<YclZgmxSource>& items);

// Empty fields do not filter; the months apply only when both are given.
struct YclZgmxFilter {
  std::string xm{}, zjlx{}, zjhm{}, ssqq{}, ssqz{}, dwbh{}, sbjbjgDm{};
};

// The indexes of the records that pass, in order; each record's merged list is rebuilt.
std::vector<size_t> SearchYclRecords(std::vector<YclRyMx>& records, const YclZgmxFilter& filter);

}  // namespace velquor
