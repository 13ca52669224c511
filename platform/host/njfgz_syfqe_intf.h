#pragma once
// The first-month wage declaration (a smaller contribution wage for an employee's incomplete first
// month) by person and by insurance type: two kinds of the wage family (njfgz_intf.h). A staged row's
// OldWage is the person's declared first-month wage (-1: none yet) and its MonthFrom that first month,
// which never changes. The by-type kind answers QueryInterface for the by-type row operations
// (Injfgz_rc_axzRowsIntf, njfgz_type_rows_intf.h), which every by-type kind shares.

#include <string>

#include "host/njfgz_intf.h"
#include "host/njfgz_type_rows_intf.h"

namespace host {

// First month by person.
struct Injfgz_syfqe_aryIntf : Injfgz_ryIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{7DD2A5F7-829C-4BFE-8A54-C3A419ABA51D}");
  using BaseInterface = Injfgz_ryIntf;
};

// First month by insurance type.
struct Injfgz_syfqe_axzIntf : Injfgz_xzIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{0E989DAF-8CDF-4312-9C53-A732FA33B0B6}");
  using BaseInterface = Injfgz_xzIntf;

  // Writes the persons' rows into the file (a copy of the import template).
  virtual bool ExportTypeRows(const std::string& file, Injfgz_rykzItems* persons, IProgressView* progress) = 0;
};

}  // namespace host
