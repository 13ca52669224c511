/*
 * Imports a workbook of employees and their insurance types, checks it and saves the records that
 * pass. ImportBook checks layout and size first, then loads the office's data, reads the insurance
 * rows and goes through the employees, whose checks use both. A fault of the file or a service
 * ends the import with result.error, while a fault of a row only adds it to the refused ones.
 * Saving waits until the last row because a later row can still turn an earlier good record into a
 * duplicate.
 */
#include "velquor/employee/registration_import.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/service_accessors.h"
#include "host/company_service_intf.h"
#include "host/employee_service_intf.h"
#include "host/progress_view_intf.h"
#include "host/ui_service_intf.h"
#include "host/zgjfdj_mgr_intf.h"
#include "office/workbook.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/ordered_json.h"
#include "rtl/strings.h"
#include "vcl/kernel/application.h"
#include "velquor/employee/base_info_changes.h"
#include "velquor/employee/employee_row.h"
#include "velquor/employee/employee_row_addition.h"
#include "velquor/employee/employee_row_change.h"
#include "velquor/employee/employee_row_stops.h"
#include "velquor/employee/import_cells.h"
#include "velquor/employee/insurance_rows.h"
#include "velquor/employee/person_key.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/registration_sheet_headers.h"
#include "common/wait_hint.h"

namespace velquor {

namespace {

constexpr char kWrongFormat[] = "导入文件格式不正确";
constexpr char kDuplicateText[] = "存在重复人员";
// Rows count from zero: the employee sheet has a title, an office line and headers above its data,
// the insurance sheet only a title and headers.
constexpr int kFirstEmployeeRow = 3;
constexpr int kFirstInsuranceRow = 2;
// What one import takes: a batch of a company's staff, each with a few insurance types. Rows beyond are
// refused before any is read rather than read for minutes.
constexpr int kMostEmployeeRows = 20000;
constexpr int kMostInsuranceRows = 100000;

std::string Cell(const office::Sheet& sheet, int column, int row) { return rtl::Trim(sheet.CellText(column, row)); }

bool HasLayout(office::Workbook& book) {
  // The count is tested before both sheets are dereferenced; sheets after the second are ignored.
  if (book.SheetCount() < 2) return false;
  const office::Sheet& employees = *book.GetSheet(0);
  const office::Sheet& insurance = *book.GetSheet(1);
  if (Cell(employees, 0, 0) != "职工个人社会保险费缴费登记基本信息" || Cell(employees, 0, 1) != "*主管税务机关：")
    return false;
  for (int column = 0; column < static_cast<int>(std::size(kEmployeeHeaders)); ++column)
    if (Cell(employees, column, 2) != kEmployeeHeaders[column]) return false;
  if (Cell(insurance, 0, 0) != "职工个人社会保险费缴费登记险种信息") return false;
  for (int column = 0; column < static_cast<int>(std::size(kInsuranceHeaders)); ++column)
    if (Cell(insurance, column, 1) != kInsuranceHeaders[column]) return false;
  return true;
}

bool IsCompanyOffice(const std::string& code) {
  nlohmann::json codes;
  common::GetICompanyService()->GetTaxOfficeCodes(codes);
  // Both sides are put in upper case, so letter case does not matter; a list left null has no
  // elements and matches no office.
  const std::string wanted = rtl::UpperCase(code);
  return std::any_of(codes.begin(), codes.end(), [&wanted](const nlohmann::json& office) {
    return office.is_string() && rtl::UpperCase(office.get<std::string>()) == wanted;
  });
}

// The progress window closed on every path.
class ReadProgress {
public:
  explicit ReadProgress(int total) {
    common::GetIUIService()->GetProgress(progress_);
    progress_->ShowProgress("读取数据", total, "进度");
  }
  ~ReadProgress() { progress_->CloseProgress(); }
  ReadProgress(const ReadProgress&) = delete;
  ReadProgress& operator=(const ReadProgress&) = delete;
  void Step() {
    // Messages are processed at each step so the window can repaint during a long read, which
    // means other handlers may run in the middle of the import.
    progress_->StepIt();
    vcl::Application->ProcessMessages();
  }

private:
  rtl::ComPtr<host::IProgressView> progress_;
};

// What the import knows of the office before it reads the rows.
struct OfficeData {
  std::string swjgDm;
  std::string state;
  nlohmann::json unitRegistrations = nlohmann::json::array();
  std::unordered_set<std::string> stagedKeys;
  std::unordered_map<std::string, nlohmann::json> employees;  // by person key
};

// The person keys of the registrations already staged under the office; false with the manager's reason.
bool ReadStagedKeys(OfficeData& office, std::string& error) {
  auto manager = common::GetIZgjfdjMgr();
  nlohmann::json keys;
  if (!manager->GetRegistrationKeys(office.swjgDm, keys)) {
    manager->GetLastError(error);
    return false;
  }
  if (keys.is_array())
    for (const auto& key : keys)
      if (key.is_string()) office.stagedKeys.insert(key.get<std::string>());
  return true;
}

// The company's employees under the office by person key, their base information in the registration's
// keys with their registration number; false with the service's reason.
bool ReadEmployeeIndex(OfficeData& office, std::string& error) {
  nlohmann::json index;
  if (!common::GetIEmployeeService()->GetEmployeeIndex(office.swjgDm, index, error)) return false;
  // An answer that is no object leaves the index empty but still succeeds; the operation checks
  // then get a null employee for each person.
  if (!index.is_object()) return true;
  for (const auto& [key, info] : index.items()) {
    nlohmann::json record = RegistrationBaseOfInfo(info);
    record["zgdjxh"] = RecordText(info, "zgdjxh");
    office.employees[key] = std::move(record);
  }
  return true;
}

// The tax office and unit number of the first sheet; false with the reason.
bool ReadOffice(const office::Sheet& sheet, RegistrationImport& result, OfficeData& office) {
  result.taxOfficeText = Cell(sheet, 2, 1);
  // The comma expression stores the reason and returns false in one statement; the same form is
  // used below.
  if (result.taxOfficeText.empty()) return result.error = "主管税务机关为空", false;
  // The full cell text is kept for messages, while the code alone goes to the services.
  office.swjgDm = CellCode(result.taxOfficeText);
  if (!IsCompanyOffice(office.swjgDm)) return result.error = "主管税务机关不在本单位参保登记范围内", false;
  auto company = common::GetICompanyService();
  company->GetTaxpayerState(office.swjgDm, office.state);
  if (office.state.find("07") != std::string::npos)
    return result.error = result.taxOfficeText + "已经注销，不可导入。", false;
  company->GetUnitRegistrations(office.swjgDm, office.unitRegistrations);
  // The unit number is optional. Without the label in F2 all registrations of the office stay in
  // use and unitNumber is ""; with it, H2 must hold a number, and only that unit's registrations
  // are kept.
  if (Cell(sheet, 5, 1) != "*单位编号") return true;
  result.unitNumber = Cell(sheet, 7, 1);
  if (result.unitNumber.empty()) return result.error = "单位编号为空", false;
  nlohmann::json ofUnit = nlohmann::json::array();
  for (const auto& registration : office.unitRegistrations)
    if (RecordText(registration, "dwbh") == result.unitNumber) ofUnit.push_back(registration);
  if (ofUnit.empty()) return result.error = result.taxOfficeText + "不存在单位编号：" + result.unitNumber, false;
  office.unitRegistrations = std::move(ofUnit);
  return true;
}

// Runs only on records that passed CheckEmployeeRowCommon. The employee pointer leads into
// office.employees, which must not change while rows are checked; it is null for a person not
// found there.
bool CheckByOperation(nlohmann::json& record, const OfficeData& office, const std::string& unitNumber,
                      const std::string& currentMonth, TInsuranceRows& rows) {
  const auto found = office.employees.find(PersonKey(record));
  const nlohmann::json* employee = found == office.employees.end() ? nullptr : &found->second;
  switch (RecordInt(record, "czlx", -1)) {
    case kEmployeeAddition:
      return CheckEmployeeAddition(record, {employee, office.state, office.unitRegistrations}, rows);
    case kEmployeeChange: {
      // The registrations are fetched from the service only when the check calls this function. It
      // captures by reference, so the setting must not outlive this call.
      const ChangeSetting setting{employee, office.state, office.unitRegistrations,
                                  [&office, &unitNumber](const std::string& zgdjxh) {
                                    nlohmann::json registrations;
                                    common::GetIEmployeeService()->GetEmployeeXzList(zgdjxh, office.swjgDm,
                                                                                     unitNumber, registrations);
                                    return registrations;
                                  }};
      return CheckEmployeeChange(record, setting, rows);
    }
    case kEmployeeReduction: return CheckEmployeeReduction(record, employee, currentMonth);
    // Any other operation code lands here, as does a missing one, read as -1.
    default: return CheckEmployeeRevocation(record, employee);
  }
}

// Good records by person: the first stays until a second arrives; then both and every later one are
// refused as duplicates, and so are their insurance rows without an error of their own.
class DuplicateFilter {
public:
  DuplicateFilter(size_t expected, TInsuranceRows& rows, RegistrationImport& result) : rows_(rows), result_(result) {
    // Room for 1.4 times the expected records, at least 256: 1000 gives 1400, and 100 gives 256.
    seen_.reserve(std::max<size_t>(expected * 14 / 10, 256));
    good_.reserve(expected);
  }

  void Add(nlohmann::json record) {
    const std::string key = PersonKey(record);
    // For a new person the stored value is the position the record takes in good_ just below.
    auto [found, first] = seen_.try_emplace(key, good_.size());
    if (first) {
      good_.push_back(std::move(record));
      return;
    }
    // With three rows of one person, the second refuses the first and then itself, and the third
    // finds the mark and refuses only itself, so none is saved.
    if (found->second != kDuplicated) {
      Refuse(*good_[found->second]);
      // The slot is emptied rather than erased, because erasing would shift the positions seen_
      // holds for other persons.
      good_[found->second].reset();
      found->second = kDuplicated;
    }
    Refuse(record);
  }

  // The good records, moved out in the manager's kind: the filter is done with them.
  nlohmann::ordered_json TakeGood() {
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    records.get_ref<nlohmann::ordered_json::array_t&>().reserve(good_.size());
    // Emptied slots are skipped and the rest keep their sheet order. seen_ still holds the old
    // positions afterwards, so Add must not be called again.
    for (auto& record : good_)
      if (record) records.push_back(rtl::ToOrderedJson(std::move(*record)));
    good_.clear();
    return records;
  }

private:
  // The largest size_t, which no real position in good_ can reach.
  static constexpr size_t kDuplicated = static_cast<size_t>(-1);

  void Refuse(nlohmann::json record) {
    record["msg"] = kDuplicateText;
    if (record.contains("xzidList") && record["xzidList"].is_array()) {
      // xzidList holds positions in rows_.Rows(), so those rows must keep their order from reading
      // until the last Add.
      for (const auto& position : record["xzidList"]) {
        TCbxzClass& row = rows_.Rows()[position.get<int>()];
        if (row.msg.empty()) row.msg = kDuplicateText;
      }
    }
    result_.refusedEmployees.push_back(std::move(record));
  }

  TInsuranceRows& rows_;
  RegistrationImport& result_;
  std::unordered_map<std::string, size_t> seen_;
  std::vector<std::optional<nlohmann::json>> good_;
};

bool Save(const nlohmann::ordered_json& records, RegistrationImport& result) {
  auto manager = common::GetIZgjfdjMgr();
  // Declared outside the condition so that it lasts through the save. With no good records it
  // stays unshown, yet the manager is still called and saved becomes 0.
  common::TWaitHint hint{common::TWaitHint::NotShownYet{}};
  if (!records.empty()) hint.Show("正在保存");
  if (!manager->SaveRegistrations(records)) {
    manager->GetLastError(result.error);
    return false;
  }
  result.saved = static_cast<int>(records.size());
  return true;
}

// The last rows holding data in the sheets' columns; false with the reason when there are none or too many.
bool FindLastRows(const office::Sheet& employees, const office::Sheet& insurance, int& lastEmployee,
                  int& lastInsurance, std::string& error) {
  lastEmployee = employees.LastRowWithText(0, static_cast<int>(std::size(kEmployeeHeaders)) - 1);
  if (lastEmployee < kFirstEmployeeRow) return error = "导入文件为空", false;
  // Rows are counted by position, blank ones included: a last row of 20002 makes exactly 20000 and
  // passes, 20003 is refused.
  if (lastEmployee - kFirstEmployeeRow + 1 > kMostEmployeeRows)
    return error = "职工信息超过" + std::to_string(kMostEmployeeRows) + "行，请分批导入", false;
  lastInsurance = insurance.LastRowWithText(0, static_cast<int>(std::size(kInsuranceHeaders)) - 1);
  // An insurance sheet with headers only is no error: a last row of 1 gives a count of 0.
  if (lastInsurance - kFirstInsuranceRow + 1 > kMostInsuranceRows)
    return error = "险种信息超过" + std::to_string(kMostInsuranceRows) + "行，请分批导入", false;
  return true;
}

bool ImportBook(office::Workbook& book, const std::string& currentMonth, RegistrationImport& result) {
  if (!HasLayout(book)) return result.error = kWrongFormat, false;
  const office::Sheet& employees = *book.GetSheet(0);
  const office::Sheet& insurance = *book.GetSheet(1);
  int lastRow = 0;
  int lastInsurance = 0;
  if (!FindLastRows(employees, insurance, lastRow, lastInsurance, result.error)) return false;
  OfficeData office;
  if (!ReadOffice(employees, result, office)) return false;
  {
    // The inner scope ends the hint before the progress window opens.
    common::TWaitHint hint("数据初始化");
    if (!ReadStagedKeys(office, result.error) || !ReadEmployeeIndex(office, result.error)) return false;
  }
  TInsuranceRows rows;
  DuplicateFilter duplicates(static_cast<size_t>(lastRow) + 1, rows, result);
  {
    // The total matches the steps of both loops: last rows 21 for insurance and 12 for employees
    // give 20 + 10 = 30. max keeps a sheet without insurance rows from making its part negative.
    ReadProgress progress(std::max(lastInsurance - kFirstInsuranceRow + 1, 0) + lastRow - kFirstEmployeeRow + 1);
    // Insurance rows come first because the employee checks below are given them.
    rows.Read(insurance, result.unitNumber, lastInsurance, [&progress] { progress.Step(); });
    for (int row = kFirstEmployeeRow; row <= lastRow; ++row) {
      progress.Step();
      nlohmann::json record;
      // A row turned down here is neither counted nor refused, so total is the number of good and
      // refused records together.
      if (!ReadEmployeeRow(employees, row, record)) continue;
      ++result.total;
      // The office comes from the sheet's head, not the row; set before the checks, it is also
      // present in refused records.
      record["swjgDm"] = office.swjgDm;
      if (CheckEmployeeRowCommon(record, office.stagedKeys) &&
          CheckByOperation(record, office, result.unitNumber, currentMonth, rows)) {
        duplicates.Add(std::move(record));
      } else {
        result.refusedEmployees.push_back(std::move(record));
      }
    }
  }
  // Taken only after the loop, since the duplicate filter can mark insurance rows until the last
  // employee is added.
  result.refusedInsuranceRows = rows.RefusedRows();
  return Save(duplicates.TakeGood(), result);
}

}  // namespace

// The month is fixed when the object is made, so an object kept past the month's end goes on
// checking reductions against the old one.
TImportQznry::TImportQznry() : currentMonth_(rtl::FormatDateTime("yyyy-mm", rtl::Now())) {}

TImportQznry::TImportQznry(std::string currentMonth) : currentMonth_(std::move(currentMonth)) {}

bool TImportQznry::Import(const std::string& file, RegistrationImport& result) const {
  // Starts from an empty result, so nothing of an earlier import remains in a reused object.
  result = RegistrationImport();
  try {
    auto book = office::OpenWorkbook(file, result.error);
    if (book == nullptr) return false;
    return ImportBook(*book, currentMonth_, result);
  } catch (const std::exception& e) {
    // Counts and refused rows gathered before the exception stay in result beside the error.
    result.error = e.what();
    return false;
  }
}

}  // namespace velquor
