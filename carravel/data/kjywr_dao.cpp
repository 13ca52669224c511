/*
 * Reads and writes the company table through the main connection, using one column list for both
 * directions, so a select row and a stored row cover the same fields. The methods that report an
 * error text do their work inside GuardDaoCall, which turns a thrown database error into false
 * plus its message; getDataByDjxh has no error text and answers with an empty object instead. Both
 * storing methods check the key first and then go through Upsert, which finds the row by a select
 * and fills it with WriteCompany.
 */
#include "carravel/data/kjywr_dao.h"

#include <nlohmann/json.hpp>

#include "carravel/data/dao_failure.h"
#include "carravel/data/dao_transaction.h"
#include "carravel/data/db_connection.h"
#include "carravel/data/field_access.h"
#include "carravel/data/first_row_upsert.h"
#include "carravel/data/kjywr_columns.h"
#include "carravel/data/record_reader.h"
#include "common/log.h"

namespace carravel {

namespace {

constexpr char kKjywrDaoClassName[] = "TKjywrDaoImpl";
constexpr char kNotMatched[] = "企业与单位编号不匹配。";

// Looks up every listed column once, so the returned reader can be applied to each row of the same
// query. A column missing from the result raises host::EDatabaseError here, before any row is
// read.
RecordReader<common::TKjywrEntity> CompanyReaderOf(host::IDataSet& rows) {
  RecordReader<common::TKjywrEntity> reader(rows);
  for (const KjywrColumn& column : kKjywrColumns) {
    if (column.text != nullptr) {
      reader.Text(column.name, column.text);
    } else {
      reader.Integer(column.name, column.integer);
    }
  }
  return reader;
}

// Overwrites every listed column, including DJXH itself, and stores empty members as empty text.
// The entity must therefore be complete: a caller that fills only some members wipes the others in
// an existing row. DXDL is not in the list and stays as it was.
void WriteCompany(host::IDataSet& row, const common::TKjywrEntity& entity) {
  rtl::ComPtr<host::IFields> fields;
  row.GetFields(fields);
  for (const KjywrColumn& column : kKjywrColumns) {
    rtl::ComPtr<host::IField> field;
    fields->FieldByName(column.name, field);
    if (column.text != nullptr) {
      field->SetString(entity.*column.text);
    } else {
      field->SetInteger(entity.*column.integer);
    }
  }
}

// The filter as a LIKE pattern that matches it as a literal substring ('\' escapes).
std::string ContainsPattern(const std::string& filter) {
  // The escapes make wildcards in the filter literal: 5%_a becomes %5\%\_a%, which finds the text
  // 5%_a anywhere in the column. This works only together with the escape clause in getData's
  // conditions.
  std::string pattern = "%";
  for (char c : filter) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

// A company row without its key could never be found again by it.
void RefuseEmptyDjxh(const std::string& djxh) {
  if (djxh.empty()) throw host::EDatabaseError("A company is stored only under its registration serial number");
}

// SQLite ends a pattern at a NUL character, so a filter holding one would match every company. The
// filter itself is not repeated: it may be a company's name.
void RefuseNul(const std::string& filter) {
  if (filter.find('\0') != std::string::npos) throw host::EDatabaseError("A search filter holds a NUL character");
}

// One statement writes the row: it joins a caller's transaction without a savepoint.
bool Upsert(const std::string& select, const host::SqlParams& keys, const common::TKjywrEntity& entity) {
  // The select decides which row is meant, while the values written come from the entity alone,
  // the key columns included.
  return UpsertFirstRow(select, keys, DaoTransaction::Writes::kOneStatement,
                        [&](host::IDataSet& row) { WriteCompany(row, entity); });
}

}  // namespace

const host::ServiceClassRef kKjywrDaoImplClass =
    host::MakeServiceClass<TKjywrDaoImpl, common::IKjywrDao>(kKjywrDaoClassName);

const common::BusinessPropertyTableBase& TKjywrDaoImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TKjywrDaoImpl> table(kKjywrDaoClassName, TBusinessObject::Table());
  return table;
}

// The three filters are combined with "and", and each matches a substring. With all three empty,
// every company is returned.
bool TKjywrDaoImpl::getData(common::TKjywrEntityList& list, std::string& error, const std::string& djxh,
                            const std::string& kjywrbm, const std::string& kjywrmc) {
  error.clear();
  list.clear();
  return GuardDaoCall(kKjywrDaoClassName, "getData", error, [&]() -> bool {
    // The always true condition lets each filter be appended as " and ..." without knowing whether
    // it is the first.
    std::string sql = "select * from KJYWRXXB where 1 = 1";
    host::SqlParams params;
    const std::pair<const char*, const std::string*> filters[] = {
        {" and DJXH like ? escape '\\'", &djxh},
        {" and KJYWRBM like ? escape '\\'", &kjywrbm},
        {" and KJYWRMC like ? escape '\\'", &kjywrmc}};
    for (const auto& [condition, value] : filters) {
      // Checked before the empty test and before any SQL runs, so a refused filter ends the whole
      // call with false.
      RefuseNul(*value);
      if (value->empty()) continue;
      sql += condition;
      params.Add(ContainsPattern(*value));
    }
    rtl::ComPtr<host::IDataSet> rows;
    if (!GetMainConnection()->OpenQueryParams(sql, params, rows)) return false;
    common::TKjywrEntityList found;
    found.reserve(static_cast<size_t>(rows->GetRecordCount()));
    // With no rows the column lookup is skipped and the answer is true with an empty list.
    if (!rows->Eof()) {
      RecordReader<common::TKjywrEntity> reader = CompanyReaderOf(*rows);
      for (; !rows->Eof(); rows->Next()) reader.Read(found.emplace_back());
    }
    // The caller's list is filled only after the last row was read, so a failure midway leaves it
    // empty rather than partly filled.
    list = std::move(found);
    return true;
  });
}

bool TKjywrDaoImpl::addOrUpdateData(common::TKjywrEntity& entity, std::string& error) {
  error.clear();
  return GuardDaoCall(kKjywrDaoClassName, "addOrUpdateData", error, [&]() -> bool {
    RefuseEmptyDjxh(entity.DJXH);
    return Upsert("select * from KJYWRXXB where djxh = ?", {entity.DJXH}, entity);
  });
}

// Takes the exact key, unlike the substring filters of getData.
bool TKjywrDaoImpl::delData(const std::string& djxh, std::string& error) {
  error.clear();
  return GuardDaoCall(kKjywrDaoClassName, "delData", error, [&]() -> bool {
    return GetMainConnection()->ExecSQLParams("delete from KJYWRXXB where djxh = ?", {djxh});
  });
}

bool TKjywrDaoImpl::checkDwbh(const std::string& djxh, const std::string& dwsbbm, std::string& error) {
  // Set before the query, so finding no row answers false with this text already in place. Callers
  // must go by the return value, since the text is also there when the answer is true.
  error = kNotMatched;
  return GuardDaoCall(kKjywrDaoClassName, "checkDwbh", error, [&]() -> bool {
    rtl::ComPtr<host::IDataSet> rows;
    return GetMainConnection()->OpenQueryParams("select * from sb_dwcbjgxxb where djxh = ? and dwsbbm = ?",
                                                {djxh, dwsbbm}, rows) &&
           !rows->Eof();
  });
}

bool TKjywrDaoImpl::addOrUpdateByNsrsbh(const std::string& kjywrbm, const std::string& djxh,
                                        const common::TKjywrEntity& entity, std::string& error) {
  error.clear();
  return GuardDaoCall(kKjywrDaoClassName, "addOrUpdateByNsrsbh", error, [&]() -> bool {
    RefuseEmptyDjxh(djxh);
    // Both keys are needed: djxh finds the row and entity.DJXH is what gets written into it, so an
    // empty one would leave a row without its key.
    RefuseEmptyDjxh(entity.DJXH);
    return Upsert("select * from KJYWRXXB where KJYWRBM = ? and DJXH = ?", {kjywrbm, djxh}, entity);
  });
}

void TKjywrDaoImpl::getDataByDjxh(const std::string& djxh, nlohmann::json& offices) {
  // Set first, so that an unknown company or a failed query still hands back a JSON object, never
  // null.
  offices = nlohmann::json::object();
  try {
    rtl::ComPtr<host::IDataSet> rows;
    if (!GetMainConnection()->OpenQueryParams("select * from KJYWRXXB where DJXH = ?", {djxh}, rows) || rows->Eof()) {
      return;
    }
    for (const char* column : {"ZGSWJG", "ZGSWJGMC", "ZGSWSKFJDM"}) offices[column] = FieldText(*rows, column);
  } catch (...) {
    // Logging builds strings and may throw itself; the inner try keeps that from reaching the
    // caller.
    try {
      common::LogError("[TKjywrDaoImpl.getDataByDjxh]异常：" + CurrentExceptionMessage());
    } catch (...) {
      // The answer stands even when the log cannot take the line.
    }
  }
}

}  // namespace carravel
