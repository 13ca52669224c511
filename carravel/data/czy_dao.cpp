/*
 * Reads and writes the rows of CZYXXB in two ways. Whole entities go through EntityOf and
 * WriteEntity, which must agree on the columns; single columns go through
 * UpdateFirstOperatorColumn, which builds one update statement for the row with the lowest rowid.
 * The database work of both runs inside GuardDaoCall, so what it raises comes back as false with
 * the message in error.
 */
#include "carravel/data/czy_dao.h"

#include "carravel/data/dao_failure.h"
#include "carravel/data/dao_transaction.h"
#include "carravel/data/db_connection.h"
#include "carravel/data/field_access.h"
#include "carravel/data/first_row_upsert.h"
#include "common/service_accessors.h"

namespace carravel {

namespace {

constexpr char kCzyDaoClassName[] = "TCzyDaoImpl";
// The first row is the operator; rowid order makes "first" the row written first.
constexpr char kSelectOperators[] = "select * from CZYXXB order by rowid";
// Picks the row that kSelectOperators lists first, so readers and single-column writes agree on
// the operator. On an empty table min(rowid) is null, the comparison holds for no row and nothing
// changes.
constexpr char kFirstOperator[] = " where rowid = (select min(rowid) from CZYXXB)";

bool SwitchOf(host::IDataSet& row, const char* column) {
  return common::GetIBaseFuncs()->TextToBool(std::to_string(FieldInteger(row, column)));
}

common::TCzyEntity EntityOf(host::IDataSet& row) {
  common::TCzyEntity entity;
  entity.xm = FieldText(row, "XM");
  entity.sj = FieldText(row, "SJ");
  entity.gddh = FieldText(row, "GDDH");
  entity.gw = FieldText(row, "GW");
  entity.lxdz = FieldText(row, "LXDZ");
  entity.mm = FieldText(row, "MM");
  entity.sfqy = SwitchOf(row, "SFQY");
  entity.sfjzmm = SwitchOf(row, "SFJZMM");
  return entity;
}

// Replaces all the columns that EntityOf reads. A column added to one of the two needs its
// counterpart in the other, or its value is lost between a read and a write.
void WriteEntity(host::IDataSet& row, const common::TCzyEntity& entity) {
  rtl::ComPtr<host::IBaseFuncs> baseFuncs = common::GetIBaseFuncs();
  SetFieldText(row, "XM", entity.xm);
  SetFieldText(row, "SJ", entity.sj);
  SetFieldText(row, "GDDH", entity.gddh);
  SetFieldText(row, "GW", entity.gw);
  SetFieldText(row, "LXDZ", entity.lxdz);
  SetFieldText(row, "MM", entity.mm);
  SetFieldInteger(row, "SFQY", baseFuncs->BoolToInt(entity.sfqy));
  SetFieldInteger(row, "SFJZMM", baseFuncs->BoolToInt(entity.sfjzmm));
}

// The column names are our own constants, never outside text.
bool UpdateFirstOperatorColumn(const char* operation, const std::string& column, const host::SqlValue& value,
                               const std::optional<std::string>& expected, std::string& error) {
  error.clear();
  return GuardDaoCall(kCzyDaoClassName, operation, error, [&]() -> bool {
    rtl::ComPtr<host::IDBMechanism> connection = GetMainConnection();
    // Declared after the connection, so it is destroyed first: its rollback still needs the
    // connection.
    DaoTransaction transaction(*connection);
    host::SqlParams params{value};
    std::string sql = "update CZYXXB set " + column + " = ?" + kFirstOperator;
    // The expected text is bound second, after the new value, in the order of the question marks:
    // "set MM = ? where rowid = (...) and MM = ?". Check and write are thus one statement.
    if (expected) {
      sql += " and " + column + " = ?";
      params.Add(*expected);
    }
    connection->ExecSQLParams(sql, params);
    // No changed row means an empty table or a column that no longer holds the expected text. That
    // is answered false with error left empty, unlike a failure that was raised.
    const bool changed = connection->ChangedRows() == 1;
    transaction.Commit();
    return changed;
  });
}

}  // namespace

const host::ServiceClassRef kCzyDaoImplClass = host::MakeServiceClass<TCzyDaoImpl, common::ICzyDao>(kCzyDaoClassName);

const common::BusinessPropertyTableBase& TCzyDaoImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TCzyDaoImpl> table(kCzyDaoClassName, TBusinessObject::Table());
  return table;
}

// A row that cannot be read is a failure, not an empty table: the service would otherwise write a fresh
// operator over it.
bool TCzyDaoImpl::getData(common::TCzyEntityList& list, std::string& error) {
  error.clear();
  list.clear();
  bool read = GuardDaoCall(kCzyDaoClassName, "getData", error, [&]() -> bool {
    rtl::ComPtr<host::IDataSet> rows;
    if (!GetMainConnection()->OpenQueryParams(kSelectOperators, {}, rows)) return false;
    for (; !rows->Eof(); rows->Next()) list.push_back(EntityOf(*rows));
    return true;
  });
  // A failure at a later row would leave the earlier ones in the list; a false answer must not
  // come with half a table.
  if (!read) list.clear();
  return read;
}

bool TCzyDaoImpl::addOrUpdateData(const common::TCzyEntity& entity, std::string& error) {
  error.clear();
  return GuardDaoCall(kCzyDaoClassName, "addOrUpdateData", error, [&]() -> bool {
    // The callback fills the row with the whole entity, so an entity read earlier also puts back
    // its old password and switches.
    return UpsertFirstRow(kSelectOperators, {}, DaoTransaction::Writes::kSeveralStatements,
                          [&](host::IDataSet& row) { WriteEntity(row, entity); });
  });
}

bool UpdateOperatorPassword(const std::string& digest, const std::optional<std::string>& expected, std::string& error) {
  return UpdateFirstOperatorColumn("UpdateOperatorPassword", "MM", digest, expected, error);
}

bool UpdateOperatorSwitch(OperatorSwitch which, bool on, std::string& error) {
  // Any value but LoginPwdEnabled selects SFJZMM, so a further enumerator needs its own case here.
  const char* column = which == OperatorSwitch::LoginPwdEnabled ? "SFQY" : "SFJZMM";
  return UpdateFirstOperatorColumn("UpdateOperatorSwitch", column, common::GetIBaseFuncs()->BoolToInt(on), std::nullopt,
                                   error);
}

}  // namespace carravel
