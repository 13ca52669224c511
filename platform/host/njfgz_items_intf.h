#pragma once
// The rows, conditions and records of the contribution-wage services (njfgz_intf.h). Amounts are
// currency values, -1 for no amount; effective months "yyyy-mm", dates "yyyy-mm-dd". Conventions in
// rcsb_mx_intf.h.

#include <cstdint>
#include <string>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// One person's staged wage row (by person).
struct Injfgz_ryItem : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6A0E0B57-3B1C-4E51-9E0B-2C8F3D51A001}");

  virtual void Clone(rtl::ComPtr<Injfgz_ryItem>& copy) = 0;
  virtual void GetPersonId(std::string& text) = 0;
  virtual void GetName(std::string& text) = 0;
  virtual void GetIdTypeCode(std::string& text) = 0;  // code table "zjlx"
  virtual void GetIdNumber(std::string& text) = 0;
  virtual void GetGroupName(std::string& text) = 0;
  virtual double GetOldWage() = 0;
  virtual double GetNewWage() = 0;
  virtual void GetMonthFrom(std::string& text) = 0;
  virtual void GetMonthTo(std::string& text) = 0;     // may be empty
  virtual void GetErrorReason(std::string& text) = 0;  // error rows
  // The wages the person may keep (the reuse dialog), ";"-separated amounts.
  virtual void GetCandidateWages(std::string& text) = 0;
  virtual void SetNewWage(double amount) = 0;
  virtual void SetMonthFrom(const std::string& month) = 0;
  virtual void SetMonthTo(const std::string& month) = 0;
};

struct Injfgz_ryItems : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6A0E0B57-3B1C-4E51-9E0B-2C8F3D51A002}");

  virtual int32_t GetCount() = 0;
  // Null outside 0 .. count-1.
  virtual void GetItem(int32_t index, rtl::ComPtr<Injfgz_ryItem>& item) = 0;
  virtual void Add(Injfgz_ryItem* item) = 0;
  virtual void Clear() = 0;
};

// A query condition. Without page number and size it selects every row; -1 in a tri-state filter
// selects all.
struct Injfgz_qc : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5CDD35B8-8EFB-420C-8D54-F719B9FDDE1F}");

  virtual void SetPageNo(int32_t page) = 0;
  virtual void SetPageSize(int32_t size) = 0;
  virtual void SetPersonId(const std::string& id) = 0;
  virtual void SetGroupId(const std::string& id) = 0;
  virtual void SetNameFilter(const std::string& text) = 0;
  virtual void SetIdNumberFilter(const std::string& text) = 0;
  virtual void SetIdTypeFilter(const std::string& code) = 0;
  virtual void SetMonthFromFilter(const std::string& month) = 0;
  virtual void SetUnitNumber(const std::string& dwbh) = 0;
  virtual void SetSelectionMode(bool on) = 0;
  virtual void SetTypeFlag(bool on) = 0;
  virtual void SetStoppedFilter(int32_t value) = 0;
  virtual void SetNoWageFilter(int32_t value) = 0;
  virtual void SetNoAnnualWageFilter(int32_t value) = 0;
  virtual void SetDateFrom(const std::string& date) = 0;
  virtual void SetDateTo(const std::string& date) = 0;
  virtual void SetStateFilter(int32_t state) = 0;
  virtual void SetYblsh(const std::string& yblsh) = 0;
  virtual void SetResultQueryFlag(bool on) = 0;
  virtual void GetNameFilter(std::string& text) = 0;
  virtual void GetIdNumberFilter(std::string& text) = 0;
  virtual void GetIdTypeFilter(std::string& text) = 0;
  virtual void GetDateFrom(std::string& date) = 0;
  virtual void GetDateTo(std::string& date) = 0;
  virtual int32_t GetStateFilter() = 0;
};

// One submitted declaration. State 1 in process, 4 all accepted, 5 partly, 6 all refused.
struct Injfgz_jlItem : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6A0E0B57-3B1C-4E51-9E0B-2C8F3D51A003}");

  virtual void Clone(rtl::ComPtr<Injfgz_jlItem>& copy) = 0;
  virtual void GetYblsh(std::string& text) = 0;
  virtual void GetDeclareTime(std::string& text) = 0;
  virtual void GetEnableTime(std::string& text) = 0;
  virtual int32_t GetDeclareType() = 0;  // 4 retired employees
  virtual int32_t GetDeclareMode() = 0;  // 1 by insurance type
  virtual int32_t GetState() = 0;
  virtual int32_t GetEmployeeCount() = 0;  // negative until the details are synchronised
  virtual void GetEffectivePeriods(std::string& text) = 0;
  virtual void SetEffectivePeriods(const std::string& text) = 0;
};

struct Injfgz_jlItems : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6A0E0B57-3B1C-4E51-9E0B-2C8F3D51A004}");

  virtual int32_t GetCount() = 0;
  virtual void GetItem(int32_t index, rtl::ComPtr<Injfgz_jlItem>& item) = 0;
  virtual void Add(Injfgz_jlItem* item) = 0;
};

// One row of a declaration's details: a person, or (type details) a person's insurance type.
struct Injfgz_mxItem : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6A0E0B57-3B1C-4E51-9E0B-2C8F3D51A005}");

  virtual void GetName(std::string& text) = 0;
  virtual void GetIdTypeCode(std::string& text) = 0;
  virtual void GetIdNumber(std::string& text) = 0;
  virtual double GetOldWage() = 0;
  virtual double GetNewWage() = 0;
  virtual void GetMonthFrom(std::string& text) = 0;
  virtual void GetMonthTo(std::string& text) = 0;
  virtual void GetResult(std::string& code) = 0;  // DetailResultText gives its text
  virtual void GetFailReason(std::string& text) = 0;
  virtual void GetTypeCode(std::string& code) = 0;  // "" in person details
  virtual double GetUnitFee() = 0;
  virtual double GetPersonalFee() = 0;
};

struct Injfgz_mxItems : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6A0E0B57-3B1C-4E51-9E0B-2C8F3D51A006}");

  virtual int32_t GetCount() = 0;
  virtual void GetItem(int32_t index, rtl::ComPtr<Injfgz_mxItem>& item) = 0;
};

// What a batch change applies to the rows: the kind (1 the wage, 2 the months) and its value, and the
// effective months.
struct IWageBatchParams : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6A0E0B57-3B1C-4E51-9E0B-2C8F3D51A007}");

  virtual void SetChangeKind(int32_t kind) = 0;
  virtual void SetChangeValue(double value) = 0;
  virtual void SetMonthFrom(const std::string& month) = 0;
  virtual void SetMonthTo(const std::string& month) = 0;
  virtual int32_t GetChangeKind() = 0;
  virtual double GetChangeValue() = 0;
  virtual void GetMonthFrom(std::string& month) = 0;
  virtual void GetMonthTo(std::string& month) = 0;
};

struct IDeclareContext : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6A0E0B57-3B1C-4E51-9E0B-2C8F3D51A008}");

  virtual void SetEffectiveYear(const std::string& year) = 0;
  virtual void GetEffectiveYear(std::string& year) = 0;
};

struct IAdjustYearInfo : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6A0E0B57-3B1C-4E51-9E0B-2C8F3D51A009}");

  virtual void GetYear(std::string& year) = 0;
};

// Fetches the results of the declarations in process once.
struct IResultSyncTask : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6A0E0B57-3B1C-4E51-9E0B-2C8F3D51A00A}");

  virtual void RunOnce() = 0;
};

}  // namespace host
