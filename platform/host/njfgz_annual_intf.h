#pragma once
// The annual and adjustment kinds of the contribution-wage services (the family in njfgz_intf.h): the
// annual declaration by person and the adjustment by person, each with its own staged rows. Their rows
// carry no effective months: an annual wage applies to the whole year the service decides, an adjusted
// wage to the effective year the declaration was prepared for (IDeclareContext). Conventions in
// rcsb_mx_intf.h.

#include <cstdint>
#include <string>

#include "host/njfgz_intf.h"
#include "host/njfgz_type_files_intf.h"
#include "host/njfgz_type_rows_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// The months an adjustment takes effect in, per insurance type, for one year.
struct IWageEffectivePeriods : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{31759932-4070-4EF6-A7A7-B22DA3308396}");

  virtual int32_t GetCount() = 0;
  // False outside 0 .. count-1. Months "yyyy-mm", shown as they are.
  virtual bool GetItem(int32_t index, std::string& typeCode, std::string& monthFrom, std::string& monthTo) = 0;
};

// Annual wages by person.
struct Injfgz_nd_aryIntf : Injfgz_ryIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{9B2F61B4-7F53-4428-8B81-64BE7FE9EA15}");
  using BaseInterface = Injfgz_ryIntf;
};

// Wage adjustment by person.
struct Injfgztz_nd_aryIntf : Injfgz_ryIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{4BEC100C-5434-4FC8-A6C5-929D87816823}");
  using BaseInterface = Injfgz_ryIntf;

  virtual void GetTypeEffectivePeriods(const std::string& year, rtl::ComPtr<IWageEffectivePeriods>& periods) = 0;
};

// The wage range of an insurance-type entry of the annual by-type kinds: their entries answer
// QueryInterface for it. A limit of -1 is no limit on that side.
struct IWageLimits : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5C0D2E71-3B84-4F1A-9E6C-27A4D8B15F30}");

  virtual bool Contains(double amount) = 0;
  virtual double GetLowerLimit() = 0;
  virtual double GetUpperLimit() = 0;
};

// Annual wages by insurance type; its by-type rows are those of Injfgz_rc_axzRowsIntf (QueryInterface),
// without the month operations, which this kind ignores.
struct Injfgz_nd_axzIntf : Injfgz_xzIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{05D92BAE-C940-445E-A578-C975AF636094}");
  using BaseInterface = Injfgz_xzIntf;

  virtual bool ChecksWageLimits() = 0;
  // False when a wage of an insured entry of the persons lies outside that entry's limits.
  virtual bool RowsWithinWageLimits(Injfgz_rykzItems* persons) = 0;
  // 0: nothing read, -1: failed (GetLastError), else the number of lines read. confirm (may be null)
  // decides whether lines outside the limits are taken.
  virtual int32_t ImportTypeWageFile(const std::string& file, std::string& errorFile, int32_t& total,
                                     int32_t& imported, IProgressView* progress, WageImportConfirm confirm,
                                     void* data) = 0;
};

// The organ code-table wages of a person of the adjustment by type (QueryInterface on the person):
// entries with Insured and Wage only, one per code of GetSecondTypeCodes.
struct IOrganWageEntries : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{0F6B3D82-E715-4A9C-8B24-5D1C7E09A3B6}");

  virtual void GetOrganWageEntries(rtl::ComPtr<Injfgz_xzsxnyItems>& entries) = 0;
};

// Wage adjustment by insurance type; by-type rows as Injfgz_nd_axzIntf.
struct Injfgztz_nd_axzIntf : Injfgz_xzIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{30B8DFF3-5771-4E54-8EC7-A964204A79ED}");
  using BaseInterface = Injfgz_xzIntf;

  // The organ code-table codes, ";"-separated, in the grid's column order.
  virtual void GetSecondTypeCodes(std::string& codes) = 0;
};

}  // namespace host
