#pragma once
// The regional wage adjustment service (code 3300, outside component): this year's declared wages of the
// unit's employees are staged as adjustment rows, one per employee and effective period, given new wages
// and submitted. A public institution's establishment staff and retirees carry a social-insurance and a
// medical-insurance wage, other employees one monthly wage. Amounts are currency values in
// ten-thousandths (four decimals in 64 bits); a negative amount is no amount (the service uses -1.0000).
// A failing operation keeps its reason for GetLastError. Conventions in rcsb_mx_intf.h.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/host_error_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

inline constexpr int64_t kRegionalNoAmount = -10000;  // -1.0000

// The wage parts of a row: a single monthly wage, the social-insurance and the medical-insurance wage.
enum class RegionalWagePart { Total = 0, Social = 1, Medical = 2 };

struct RegionalWageFigures {
  std::string part;            // not empty: the row carries this wage
  std::string declared;        // empty: this year's wage of the part was not declared
  int64_t oldWage = kRegionalNoAmount;
  int64_t newWage = kRegionalNoAmount;
  int32_t feeDeclared = 0;     // 1: the part's fee is declared, the wage may only be raised
  bool adjustable = false;     // the new wage may be edited
};

// One staged (or declared) row of one employee and one effective period.
struct RegionalAdjustRow {
  std::string personKey;
  std::string monthFrom, monthTo;  // "yyyy-mm"
  std::string name, idNumber, idTypeCode;
  RegionalWageFigures wages[3];    // indexed by RegionalWagePart
  bool disabilityAllowance = false;  // never edited, never submitted
  bool retiree = false;

  RegionalWageFigures& Wage(RegionalWagePart part) { return wages[static_cast<int>(part)]; }
  const RegionalWageFigures& Wage(RegionalWagePart part) const { return wages[static_cast<int>(part)]; }
};

using RegionalAdjustRows = std::vector<RegionalAdjustRow>;
// Person key -> that person's declared rows of this year, in key order.
using RegionalPickMap = std::map<std::string, RegionalAdjustRows>;

struct RegionalPerson {
  std::string name, idNumber, idTypeCode;
};

struct IJfgztz_Nd_3300_ServiceIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2B81D9D2-5C94-4B4E-8C7C-E80A73B91FE5}");

  virtual void GetLastError(rtl::ComPtr<IHostError>& error) = 0;
  // Every staged row.
  virtual bool LoadRows(RegionalAdjustRows& rows, IProgressView* progress) = 0;
  // Replaces the staged row of the same person and period.
  virtual bool SaveRow(const RegionalAdjustRow& row, IProgressView* progress) = 0;
  virtual bool AddRows(const RegionalAdjustRows& rows, IProgressView* progress) = 0;
  virtual bool DeleteRows(const RegionalAdjustRows& rows, IProgressView* progress) = 0;
  // Mode 0: single monthly wages, 1: social and medical wages.
  virtual bool SubmitRows(const RegionalAdjustRows& rows, int32_t mode, IProgressView* progress) = 0;
  // Reads this year's declared wages from the tax side.
  virtual bool PrepareDeclaredWages(IProgressView* progress) = 0;
  virtual bool LoadPickMaps(RegionalPickMap& establishment, RegionalPickMap& nonEstablishment,
                            RegionalPickMap& retirees, int32_t flags, IProgressView* progress) = 0;
  // False when the key names no insured person.
  virtual bool GetPerson(const std::string& personKey, RegionalPerson& person) = 0;
  // Whether this year's social-insurance fee is already declared (wages may only be raised then).
  virtual bool IsFeeDeclaredRule() = 0;
  // The workbook an export of the mode starts from.
  virtual void GetExportTemplatePath(int32_t mode, std::string& path) = 0;
  // Writes the rows into the workbook at file (a copy of the template); the filter and the person-type
  // text describe the list they came from.
  virtual bool ExportRows(const std::string& file, int32_t mode, const RegionalAdjustRows& rows,
                          const std::string& filter, const std::string& personType, IProgressView* progress) = 0;
  // Reads the workbook at file (the layout of the mode's export) into the rows of current, the list the
  // user sees, and stores the rows it changed. imported gets those rows, second and third the lines that
  // were not imported; errorFile names a workbook that lists why, "" when there is none. False when the
  // file cannot be read at all.
  virtual bool ImportRows(const std::string& file, int32_t mode, const RegionalAdjustRows& current,
                          RegionalAdjustRows& imported, RegionalAdjustRows& second, RegionalAdjustRows& third,
                          std::string& errorFile, IProgressView* progress) = 0;
};

// The regional configuration.
struct IXjSyspzxxIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A93A5992-EC69-4EF0-8D00-1A92393783F5}");

  virtual void GetLastError(rtl::ComPtr<IHostError>& error) = 0;
  virtual bool Load(IProgressView* progress) = 0;
  // "" when the item is not configured.
  virtual void GetValue(const std::string& name, std::string& value) = 0;
  // The configured value, else fallback.
  virtual std::string GetValueOrDefault(const std::string& name, const std::string& fallback) = 0;
  // The first month from which an employee counts as newly insured, as a text for the hint.
  virtual std::string GetNewHireStart() = 0;
};

}  // namespace host
