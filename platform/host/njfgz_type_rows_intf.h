#pragma once
// The by-type rows of the contribution-wage services: a person staged by insurance type, with one entry
// per insurance type of the unit, and the row operations of the new hires' by-type kind. A by-type
// service (Injfgz_rc_axzIntf, njfgz_intf.h) answers QueryInterface for Injfgz_rc_axzRowsIntf; the
// operations it shares with the by-person kinds (conditions, month checks, clearing, templates) stay on
// the family's common interface. Amounts -1 for none, months "yyyy-mm"; conventions in rcsb_mx_intf.h.

#include <cstdint>
#include <string>

#include "host/njfgz_items_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// The fee amounts a person may pick for one share (unit or personal) of one insurance type.
struct IWageFeeOption : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{4B1F7C2E-90A3-4E55-8D21-6C0E5A7B9F01}");

  virtual bool HasChoices() = 0;
  virtual int32_t GetChoiceCount() = 0;
  // False outside 0 .. count-1.
  virtual bool GetChoice(int32_t index, std::string& key, std::string& firstText, std::string& secondText) = 0;
  virtual void GetSelectedKey(std::string& key) = 0;
  virtual void SetSelectedKey(const std::string& key) = 0;
};

// One insurance type of a by-type person.
struct Injfgz_xzsxnyItem : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{4B1F7C2E-90A3-4E55-8D21-6C0E5A7B9F02}");

  virtual void Clone(rtl::ComPtr<Injfgz_xzsxnyItem>& copy) = 0;
  virtual void GetTypeCode(std::string& code) = 0;  // code table of the insurance types
  virtual int32_t GetInsured() = 0;                 // 1 when the person is insured in the type
  virtual double GetOldWage() = 0;
  virtual double GetWage() = 0;
  virtual void GetMonthFrom(std::string& month) = 0;
  virtual void GetMonthTo(std::string& month) = 0;
  virtual void SetWage(double amount) = 0;
  virtual void SetMonthFrom(const std::string& month) = 0;
  virtual void SetMonthTo(const std::string& month) = 0;
  virtual void GetUnitFeeOption(rtl::ComPtr<IWageFeeOption>& option) = 0;
  virtual void GetPersonalFeeOption(rtl::ComPtr<IWageFeeOption>& option) = 0;
};

struct Injfgz_xzsxnyItems : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{4B1F7C2E-90A3-4E55-8D21-6C0E5A7B9F03}");

  virtual int32_t GetCount() = 0;
  virtual void GetItem(int32_t index, rtl::ComPtr<Injfgz_xzsxnyItem>& item) = 0;
};

// A person staged by insurance type: its entries follow the unit's type codes (GetInsuranceTypeCodes).
struct Injfgz_rykzItem : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{4B1F7C2E-90A3-4E55-8D21-6C0E5A7B9F04}");

  virtual void Clone(rtl::ComPtr<Injfgz_rykzItem>& copy) = 0;
  virtual void GetPersonId(std::string& text) = 0;
  virtual void GetName(std::string& text) = 0;
  virtual void GetIdTypeCode(std::string& text) = 0;  // code table "zjlx"
  virtual void GetIdNumber(std::string& text) = 0;
  virtual void GetGroupName(std::string& text) = 0;
  virtual void GetErrorReason(std::string& text) = 0;  // error rows
  // The person's own entries: changes to them are the person's.
  virtual void GetTypeEntries(rtl::ComPtr<Injfgz_xzsxnyItems>& entries) = 0;
  // The person's declared first-month wage (-1: none) and that month (the first-month kind).
  virtual double GetOldWage() = 0;
  virtual void GetMonthFrom(std::string& month) = 0;
};

struct Injfgz_rykzItems : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{4B1F7C2E-90A3-4E55-8D21-6C0E5A7B9F05}");

  virtual int32_t GetCount() = 0;
  // Null outside 0 .. count-1.
  virtual void GetItem(int32_t index, rtl::ComPtr<Injfgz_rykzItem>& item) = 0;
  virtual void Add(Injfgz_rykzItem* item) = 0;
  virtual void Clear() = 0;
};

// The row operations of the new hires by insurance type.
struct Injfgz_rc_axzRowsIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{4B1F7C2E-90A3-4E55-8D21-6C0E5A7B9F06}");

  virtual void NewTypeItems(rtl::ComPtr<Injfgz_rykzItems>& items) = 0;
  // The unit's insurance-type codes, ";"-separated, in the grid's column order.
  virtual void GetInsuranceTypeCodes(std::string& codes) = 0;
  // Four grid rows a person (with the fee rows) when true, else two.
  virtual bool ShowsFeeAmounts() = 0;
  virtual bool QueryStagedTypeRows(Injfgz_qc* condition, rtl::ComPtr<Injfgz_rykzItems>& rows,
                                   IProgressView* progress) = 0;
  virtual int32_t CountStagedTypeRows(Injfgz_qc* condition) = 0;
  // The insured persons of the condition (search boxes), as by-type persons.
  virtual void QueryTypePersons(rtl::ComPtr<Injfgz_rykzItems>& persons, Injfgz_qc* condition,
                                IProgressView* progress) = 0;
  // The person (by its id) with its entries as a new staged row would have them.
  virtual void NewTypePerson(rtl::ComPtr<Injfgz_rykzItem>& person) = 0;
  // Adds the person, or replaces the person's staged row.
  virtual bool SaveSingleTypeRow(Injfgz_rykzItem* person) = 0;
  virtual bool UpdateStagedTypeRow(Injfgz_rykzItem* person) = 0;
  virtual bool DeleteStagedTypeRows(Injfgz_rykzItems* persons, IProgressView* progress) = 0;
  virtual void AddEmptyWageTypePersons(IProgressView* progress) = 0;
  virtual bool BatchAddTypePersons(Injfgz_qc* condition, IProgressView* progress) = 0;
  // The person as the service keeps it now (the staged row of the same person, when there is one).
  virtual void GetCurrentTypePerson(rtl::ComPtr<Injfgz_rykzItem>& person) = 0;
  // Takes the changed entry (of the same type code) into the person.
  virtual void ApplyTypeCellChange(rtl::ComPtr<Injfgz_rykzItem>& person, Injfgz_xzsxnyItem* entry) = 0;
  virtual bool CheckTypeWage(Injfgz_rykzItem* person, Injfgz_xzsxnyItem* entry) = 0;
  virtual bool ValidateTypePerson(Injfgz_rykzItem* person) = 0;
  virtual void PrepareTypeEntry(const std::string& personId, Injfgz_xzsxnyItem* entry) = 0;
  virtual void UpdateTypeEntry(const std::string& personId, Injfgz_xzsxnyItem* entry) = 0;
  virtual void RecalcTypeEntry(Injfgz_rykzItem* person, Injfgz_xzsxnyItem* entry, bool fees) = 0;
  // Drops the persons of the list who are no new hires.
  virtual bool FilterNewHires(rtl::ComPtr<Injfgz_rykzItems>& persons, std::string& information,
                              IProgressView* progress) = 0;
  virtual void ApplyTypeBatchModify(IWageBatchParams* params, rtl::ComPtr<Injfgz_rykzItems>& persons,
                                    IProgressView* progress) = 0;
  virtual bool SaveBatchModifiedTypeRows(Injfgz_rykzItems* persons, IProgressView* progress) = 0;
  // False with the refused persons (their ErrorReason set, as by-person rows) in errorRows, or with no
  // error rows and the reason kept.
  virtual bool CheckBeforeSubmit(Injfgz_rykzItems* persons, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                 IProgressView* progress) = 0;
  virtual bool CheckSubmitRules(Injfgz_rykzItems* persons, rtl::ComPtr<Injfgz_ryItems>& errorRows,
                                IProgressView* progress) = 0;
  // The accepted persons (the first ones) leave the staged list and form a declaration record by type.
  virtual void SubmitDeclaration(Injfgz_rykzItems* persons, int32_t& total, int32_t& accepted,
                                 IProgressView* progress) = 0;
};

}  // namespace host
