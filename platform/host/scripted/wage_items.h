/*
 * Puts plain store structs behind the reference-counted interfaces that callers work with. Data
 * goes out as items gathered in lists, and comes back through RowsOf and RowOf for rows and
 * through FilterOf for query conditions. The getters and setters only read or write the object's
 * own struct, without checking or converting values, so any validation has to happen in the code
 * that uses them. Lists hold pointers to items, so an item taken from a list and the list's entry
 * are the same object.
 */
#pragma once
// The wage services' rows, lists, conditions and records as the stand-ins hand them out: each object
// holds a copy of its data (wage_store.h), so that a view's changes reach the store only through the
// service's operations.

#include <string>
#include <vector>

#include "host/njfgz_items_intf.h"
#include "host/scripted/wage_store.h"
#include "rtl/interfaced_object.h"

namespace host {

// A row that can be edited in part: the interface changes only the new wage and the two months,
// while the person's data and the old wage can only be read through it. An edit stays in this item
// until someone reads the row back, for example with RowOf.
class WageRowItem : public rtl::InterfacedObject<Injfgz_ryItem> {
public:
  // Copied or moved straight into place: a page of a large staging hands over thousands of rows.
  explicit WageRowItem(const WageRow& row) : row_(row) {}
  explicit WageRowItem(WageRow&& row) : row_(std::move(row)) {}
  const WageRow& Row() const { return row_; }
  // Gives direct access to the item's own row, so a change made here shows in the getters at once.
  // The reference is valid only as long as the item lives.
  WageRow& Row() { return row_; }

  // The copy takes the edits made so far and is independent afterwards: if the new wage is set to
  // 5000, the item cloned and the original then set to 6000, the clone still returns 5000.
  void Clone(rtl::ComPtr<Injfgz_ryItem>& copy) override { copy = rtl::MakeCom<WageRowItem>(row_); }
  void GetPersonId(std::string& text) override { text = row_.personId; }
  void GetName(std::string& text) override { text = row_.name; }
  void GetIdTypeCode(std::string& text) override { text = row_.idType; }
  void GetIdNumber(std::string& text) override { text = row_.idNumber; }
  void GetGroupName(std::string& text) override { text = row_.group; }
  double GetOldWage() override { return row_.oldWage; }
  double GetNewWage() override { return row_.newWage; }
  void GetMonthFrom(std::string& text) override { text = row_.monthFrom; }
  void GetMonthTo(std::string& text) override { text = row_.monthTo; }
  void GetErrorReason(std::string& text) override { text = row_.errorReason; }
  void GetCandidateWages(std::string& text) override { text = row_.candidateWages; }
  void SetNewWage(double amount) override { row_.newWage = amount; }
  void SetMonthFrom(const std::string& month) override { row_.monthFrom = month; }
  void SetMonthTo(const std::string& month) override { row_.monthTo = month; }

private:
  WageRow row_;
};

// An ordered list of rows, filled at construction or later through Add. The constructor that takes
// pointers needs each of them to be non-null, but only for the duration of the call, because the
// rows are copied.
class WageRowList : public rtl::InterfacedObject<Injfgz_ryItems> {
public:
  // Has to be declared, since the other constructors suppress the implicit one; it gives an empty
  // list for Add to fill.
  WageRowList() = default;
  // Each row moved into an item of its own.
  explicit WageRowList(std::vector<WageRow> rows);
  // Each row copied straight into an item of its own.
  explicit WageRowList(const std::vector<const WageRow*>& rows);

  int32_t GetCount() override { return static_cast<int32_t>(items_.size()); }
  void GetItem(int32_t index, rtl::ComPtr<Injfgz_ryItem>& item) override;
  // Appends the caller's own object, not a copy, so later edits to that item are visible through
  // the list. A null is ignored and does not change the count.
  void Add(Injfgz_ryItem* item) override;
  // Drops the list's pointers only; an item that is still referenced elsewhere lives on with its
  // edits.
  void Clear() override { items_.clear(); }

private:
  std::vector<rtl::ComPtr<Injfgz_ryItem>> items_;
};

// The rows of a list the caller handed in; rows of another make (not ours) are read through the
// interface.
std::vector<WageRow> RowsOf(Injfgz_ryItems* list);
// Returns a copy, so changing the result does not alter the item.
WageRow RowOf(Injfgz_ryItem* item);

// Collects the criteria of a query, one setter for each. A criterion that is not set keeps the
// default of WageFilter, and one that is set stays until it is overwritten, so a caller can page
// through results by changing only the page number. The interface reads back just the name, ID
// number, ID type, dates and state; the other criteria are reached through Filter.
class WageCondition : public rtl::InterfacedObject<Injfgz_qc> {
public:
  // Refers to the live filter, which later setter calls change; FilterOf returns a copy that they
  // do not affect.
  const WageFilter& Filter() const { return filter_; }

  void SetPageNo(int32_t page) override { filter_.pageNo = page; }
  void SetPageSize(int32_t size) override { filter_.pageSize = size; }
  void SetPersonId(const std::string& id) override { filter_.personId = id; }
  void SetGroupId(const std::string& id) override { filter_.groupId = id; }
  void SetNameFilter(const std::string& text) override { filter_.name = text; }
  void SetIdNumberFilter(const std::string& text) override { filter_.idNumber = text; }
  void SetIdTypeFilter(const std::string& code) override { filter_.idType = code; }
  void SetMonthFromFilter(const std::string& month) override { filter_.monthFrom = month; }
  void SetUnitNumber(const std::string& dwbh) override { filter_.dwbh = dwbh; }
  void SetSelectionMode(bool on) override { filter_.selectionMode = on; }
  void SetTypeFlag(bool on) override { filter_.typeFlag = on; }
  void SetStoppedFilter(int32_t value) override { filter_.stopped = value; }
  void SetNoWageFilter(int32_t value) override { filter_.noWage = value; }
  void SetNoAnnualWageFilter(int32_t value) override { filter_.noAnnualWage = value; }
  void SetDateFrom(const std::string& date) override { filter_.dateFrom = date; }
  void SetDateTo(const std::string& date) override { filter_.dateTo = date; }
  void SetStateFilter(int32_t state) override { filter_.state = state; }
  void SetYblsh(const std::string& yblsh) override { filter_.yblsh = yblsh; }
  void SetResultQueryFlag(bool on) override { filter_.resultQuery = on; }
  void GetNameFilter(std::string& text) override { text = filter_.name; }
  void GetIdNumberFilter(std::string& text) override { text = filter_.idNumber; }
  void GetIdTypeFilter(std::string& text) override { text = filter_.idType; }
  void GetDateFrom(std::string& date) override { date = filter_.dateFrom; }
  void GetDateTo(std::string& date) override { date = filter_.dateTo; }
  int32_t GetStateFilter() override { return filter_.state; }

private:
  WageFilter filter_;
};

// The filter of a condition of ours; an empty filter (every row) for none or another make.
WageFilter FilterOf(Injfgz_qc* condition);

// A declaration record of which the interface can change only the effective periods. Setting them
// alters this item's copy, so the new text is seen by holders of the same item and by clones made
// afterwards, but not by earlier clones.
class WageRecordItem : public rtl::InterfacedObject<Injfgz_jlItem> {
public:
  explicit WageRecordItem(WageRecord record) : record_(std::move(record)) {}
  const WageRecord& Record() const { return record_; }

  void Clone(rtl::ComPtr<Injfgz_jlItem>& copy) override { copy = rtl::MakeCom<WageRecordItem>(record_); }
  void GetYblsh(std::string& text) override { text = record_.yblsh; }
  void GetDeclareTime(std::string& text) override { text = record_.declareTime; }
  void GetEnableTime(std::string& text) override { text = record_.enableTime; }
  int32_t GetDeclareType() override { return record_.type; }
  int32_t GetDeclareMode() override { return record_.mode; }
  int32_t GetState() override { return record_.state; }
  int32_t GetEmployeeCount() override { return record_.employeeCount; }
  void GetEffectivePeriods(std::string& text) override { text = record_.periods; }
  void SetEffectivePeriods(const std::string& text) override { record_.periods = text; }

private:
  WageRecord record_;
};

// Starts empty and is filled through Add; the index of a record is its place in the order of
// adding. The objects are shared with whoever added them, so periods set on a record after it was
// added show up here too.
class WageRecordList : public rtl::InterfacedObject<Injfgz_jlItems> {
public:
  int32_t GetCount() override { return static_cast<int32_t>(items_.size()); }
  void GetItem(int32_t index, rtl::ComPtr<Injfgz_jlItem>& item) override;
  void Add(Injfgz_jlItem* item) override { items_.emplace_back(item); }

private:
  std::vector<rtl::ComPtr<Injfgz_jlItem>> items_;
};

// A read-only result line. The person, wages and months come from the row nested in the detail,
// while the result, the reason for failure, the type code and the two fees belong to the detail
// itself.
class WageDetailItem : public rtl::InterfacedObject<Injfgz_mxItem> {
public:
  explicit WageDetailItem(WageDetail detail) : detail_(std::move(detail)) {}

  void GetName(std::string& text) override { text = detail_.row.name; }
  void GetIdTypeCode(std::string& text) override { text = detail_.row.idType; }
  void GetIdNumber(std::string& text) override { text = detail_.row.idNumber; }
  double GetOldWage() override { return detail_.row.oldWage; }
  double GetNewWage() override { return detail_.row.newWage; }
  void GetMonthFrom(std::string& text) override { text = detail_.row.monthFrom; }
  void GetMonthTo(std::string& text) override { text = detail_.row.monthTo; }
  void GetResult(std::string& code) override { code = detail_.result; }
  void GetFailReason(std::string& text) override { text = detail_.failReason; }
  void GetTypeCode(std::string& code) override { code = detail_.typeCode; }
  double GetUnitFee() override { return detail_.unitFee; }
  double GetPersonalFee() override { return detail_.personalFee; }

private:
  WageDetail detail_;
};

class WageDetailList : public rtl::InterfacedObject<Injfgz_mxItems> {
public:
  // Copies each detail into an item in the given order, so the vector may be changed or destroyed
  // afterwards. The list has no Add, so its count stays fixed.
  explicit WageDetailList(const std::vector<WageDetail>& details);
  int32_t GetCount() override { return static_cast<int32_t>(items_.size()); }
  void GetItem(int32_t index, rtl::ComPtr<Injfgz_mxItem>& item) override;

private:
  std::vector<rtl::ComPtr<Injfgz_mxItem>> items_;
};

// Carries the settings of a batch change from the caller to the code that applies it; nothing is
// calculated here, and the kind and the value are stored independently, so they can be set in any
// order.
class WageBatchParams : public rtl::InterfacedObject<IWageBatchParams> {
public:
  void SetChangeKind(int32_t kind) override { kind_ = kind; }
  void SetChangeValue(double value) override { value_ = value; }
  void SetMonthFrom(const std::string& month) override { monthFrom_ = month; }
  void SetMonthTo(const std::string& month) override { monthTo_ = month; }
  int32_t GetChangeKind() override { return kind_; }
  double GetChangeValue() override { return value_; }
  void GetMonthFrom(std::string& month) override { month = monthFrom_; }
  void GetMonthTo(std::string& month) override { month = monthTo_; }

private:
  int32_t kind_ = 0;
  // GetChangeValue returns this marker until a value is set, whereas the kind starts at 0 and the
  // months start empty.
  double value_ = kNoAmount;
  std::string monthFrom_;
  std::string monthTo_;
};

// Holds the effective year as text, exactly as it was set; it is empty until SetEffectiveYear is
// called.
class WageDeclareContext : public rtl::InterfacedObject<IDeclareContext> {
public:
  void SetEffectiveYear(const std::string& year) override { year_ = year; }
  void GetEffectiveYear(std::string& year) override { year = year_; }

private:
  std::string year_;
};

}  // namespace host
