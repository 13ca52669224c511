#pragma once
// The retirees' wage stand-in's rows, persons, conditions and search results (hntxzggz_intf.h), kept as
// plain values the stand-in filters and stages.

#include <cstdint>
#include <string>
#include <vector>

#include "host/hntxzggz_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

// A retiree's wage line; rowId is the staged line's key (0 outside the staged list).
struct RetireeLine {
  int64_t rowId = 0;
  std::string name;
  std::string idType;
  std::string idNumber;
  std::string agency;
  std::string unitNumber;
  std::string personNumber;
  std::string typeCode;
  double wage = -1;
  std::string errorReason;
};

struct RetireeFilter {
  int32_t pageNo = -1;
  int32_t pageSize = -1;
  std::string name;
  std::string idType;
  std::string idNumber;
  std::string agency;
  std::string unitNumber;
  std::string yblsh;
};

bool SameRetiree(const RetireeLine& a, const RetireeLine& b);
// The same wage line: person, agency, unit, person number and type.
bool SameRetireeLine(const RetireeLine& a, const RetireeLine& b);
bool RetireeLineMatches(const RetireeLine& line, const RetireeFilter& filter);
// The matching lines of the filter's page (all of them without a page).
std::vector<RetireeLine> RetireePage(const std::vector<RetireeLine>& lines, const RetireeFilter& filter);

class RetireeItem : public rtl::InterfacedObject<Ihntxzggz_item> {
public:
  explicit RetireeItem(RetireeLine line = {}) : line_(std::move(line)) {}
  const RetireeLine& Line() const { return line_; }

  void Clone(rtl::ComPtr<Ihntxzggz_item>& copy) override { copy = rtl::MakeCom<RetireeItem>(line_); }
  void GetName(std::string& text) override { text = line_.name; }
  void GetIdTypeCode(std::string& code) override { code = line_.idType; }
  void GetIdNumber(std::string& text) override { text = line_.idNumber; }
  void GetAgencyCode(std::string& code) override { code = line_.agency; }
  void GetUnitNumber(std::string& text) override { text = line_.unitNumber; }
  void GetPersonNumber(std::string& text) override { text = line_.personNumber; }
  void GetInsuranceTypeCode(std::string& code) override { code = line_.typeCode; }
  double GetWage() override { return line_.wage; }
  void SetWage(double wage) override { line_.wage = wage; }
  void GetErrorReason(std::string& text) override { text = line_.errorReason; }

private:
  RetireeLine line_;
};

class RetireeItemList : public rtl::InterfacedObject<Ihntxzggz_items> {
public:
  RetireeItemList() = default;
  explicit RetireeItemList(const std::vector<RetireeLine>& lines);
  int32_t GetCount() override { return static_cast<int32_t>(items_.size()); }
  void GetItem(int32_t index, rtl::ComPtr<Ihntxzggz_item>& item) override;
  void Add(Ihntxzggz_item* item) override;

private:
  std::vector<rtl::ComPtr<Ihntxzggz_item>> items_;
};

// The lines of a list, read through the interface when an item is not one of ours (rowId 0 then).
std::vector<RetireeLine> RetireeLinesOf(Ihntxzggz_items* items);

class RetireePerson : public rtl::InterfacedObject<Ihntxzggz_ry3item> {
public:
  explicit RetireePerson(RetireeLine person) : person_(std::move(person)) {}
  void GetName(std::string& text) override { text = person_.name; }
  void GetIdTypeCode(std::string& code) override { code = person_.idType; }
  void GetIdNumber(std::string& text) override { text = person_.idNumber; }

private:
  RetireeLine person_;
};

class RetireePersonList : public rtl::InterfacedObject<Ihntxzggz_ry3list> {
public:
  RetireePersonList() = default;
  // One person per distinct retiree of the lines, in their order.
  explicit RetireePersonList(const std::vector<RetireeLine>& lines);
  int32_t GetCount() override { return static_cast<int32_t>(persons_.size()); }
  void GetItem(int32_t index, rtl::ComPtr<Ihntxzggz_ry3item>& person) override;

private:
  std::vector<rtl::ComPtr<Ihntxzggz_ry3item>> persons_;
};

class RetireeCondition : public rtl::InterfacedObject<Ihntxzggz_qc> {
public:
  void SetPageNo(int32_t page) override { filter.pageNo = page; }
  void SetPageSize(int32_t size) override { filter.pageSize = size; }
  void SetNameFilter(const std::string& text) override { filter.name = text; }
  void SetIdTypeFilter(const std::string& code) override { filter.idType = code; }
  void SetIdNumberFilter(const std::string& text) override { filter.idNumber = text; }
  void SetAgencyFilter(const std::string& code) override { filter.agency = code; }
  void SetUnitNumberFilter(const std::string& text) override { filter.unitNumber = text; }
  void SetSerialFilter(const std::string& yblsh) override { filter.yblsh = yblsh; }

  RetireeFilter filter;
};

// The filter of a condition; all rows for a null or foreign one.
RetireeFilter RetireeFilterOf(Ihntxzggz_qc* condition);

// A person search: the found retirees' lines, without wages.
class RetireeSearch : public rtl::InterfacedObject<Ihntxzggz_ry3items> {
public:
  explicit RetireeSearch(std::vector<RetireeLine> lines) : lines_(std::move(lines)) {}
  void GetPersons(rtl::ComPtr<Ihntxzggz_ry3list>& persons) override;
  void GetRowsOfPerson(Ihntxzggz_qc* condition, rtl::ComPtr<Ihntxzggz_items>& rows) override;

private:
  std::vector<RetireeLine> lines_;
};

}  // namespace host
