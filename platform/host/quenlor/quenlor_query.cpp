/*
 * Runs SQL text against a SQLCipher file and hands out the result as detached rows, fields and
 * converted values. A connection must be opened before a query runs; the run then reads the whole
 * result into memory, and the query merely moves an index over it. Row and field objects hold
 * copies, so they stay usable after the query moves on or closes.
 */
#include "host/quenlor/quenlor_query.h"

#include <cstdio>

#include <sqlcipher/sqlite3.h>

#include "host/sqlite_open.h"
#include "rtl/date_time.h"
#include "rtl/exception.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace quenlor {

namespace {

// Undoes the escaping of one value, "a&eq%b&lim%c" giving "a=b;c"; call it only after the text is
// split at its separators.
std::string Unescaped(const std::string& value) {
  return rtl::StringReplace(rtl::StringReplace(value, "&eq%", "=", rtl::ReplaceAll), "&lim%", ";", rtl::ReplaceAll);
}

double DateOfText(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  const int read = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
  rtl::TDateTime value = 0;
  // Three numbers suffice, the time parts staying 0: "1899-12-31" gives 1 and "1899-12-31
  // 12:00:00" gives 1.5. A bare number in text, such as "45000", fills only the year and so gives
  // 0.
  if (read < 3 || !rtl::TryEncodeDateTime(year, month, day, hour, minute, second, 0, value)) return 0;
  return value;
}

class Field : public rtl::InterfacedObject<IField> {
public:
  explicit Field(Cell cell) : cell_(std::move(cell)) {}

  double AsDateTime() override {
    if (cell_.kind == Cell::Text) return DateOfText(cell_.text);
    return AsFloat();
  }
  double AsFloat() override {
    switch (cell_.kind) {
      case Cell::Integer: return static_cast<double>(cell_.integer);
      case Cell::Real: return cell_.real;
      case Cell::Text: return rtl::StrToFloatDef(rtl::Trim(cell_.text), 0);
      default: return 0;
    }
  }
  int32_t AsInteger() override {
    if (cell_.kind == Cell::Text) return rtl::StrToIntDef(rtl::Trim(cell_.text), 0);
    // A real loses its fraction toward zero, 2.9 giving 2; a null cell falls to the integer
    // member, which is still 0.
    return static_cast<int32_t>(cell_.kind == Cell::Real ? static_cast<long long>(cell_.real) : cell_.integer);
  }
  void AsString(std::string& text) override {
    switch (cell_.kind) {
      case Cell::Integer: text = std::to_string(cell_.integer); break;
      case Cell::Real: text = rtl::FloatToStr(cell_.real); break;
      case Cell::Text: text = cell_.text; break;
      default: text.clear();
    }
  }

private:
  Cell cell_;
};

class Fields : public rtl::InterfacedObject<IFields> {
public:
  Fields(const std::vector<std::string>& columns, const std::vector<Cell>& row) : columns_(columns), row_(row) {}

  void GetField(int32_t index, rtl::ComPtr<IField>& field) override {
    if (index < 0 || static_cast<size_t>(index) >= row_.size()) throw rtl::Exception("No column " + std::to_string(index));
    field = rtl::MakeCom<Field>(row_[static_cast<size_t>(index)]);
  }
  void FieldByName(const std::string& name, rtl::ComPtr<IField>& field) override {
    // The first match wins, so of two result columns with the same name the later is reachable
    // only by index.
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (rtl::SameText(columns_[i], name)) {
        field = rtl::MakeCom<Field>(row_[i]);
        return;
      }
    }
    throw rtl::Exception("No column " + name);
  }

private:
  std::vector<std::string> columns_;
  std::vector<Cell> row_;
};

Cell CellOf(sqlite3_stmt* statement, int column) {
  Cell cell;
  // The type is asked before any value is read, because SQLite's conversions can change what it
  // reports.
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      cell.kind = Cell::Integer;
      cell.integer = sqlite3_column_int64(statement, column);
      break;
    case SQLITE_FLOAT:
      cell.kind = Cell::Real;
      cell.real = sqlite3_column_double(statement, column);
      break;
    case SQLITE_NULL:
      break;
    default:
      cell.kind = Cell::Text;
      // Blobs land here too; the explicit byte count keeps embedded zero bytes.
      cell.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
  }
  return cell;
}

}  // namespace

Database::~Database() {
  if (handle != nullptr) sqlite3_close_v2(handle);
}

// Splits at ";" first and unescapes afterwards, so an escaped separator inside a value can't cut
// it short. In "Database=a.db;Password=p&eq%1" the key "password" gives "p=1". Keys are trimmed
// and compared without case, values keep their blanks, and the first matching key wins.
std::string ConnectionValue(const std::string& text, const std::string& key) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    const size_t equals = pair.find('=');
    if (equals != std::string::npos && rtl::SameText(rtl::Trim(pair.substr(0, equals)), key)) {
      return Unescaped(pair.substr(equals + 1));
    }
    start = end + 1;
  }
  return "";
}

void Connection::SetConnected(int32_t connected) {
  // The old file is let go before anything else, so if opening throws, the connection is left
  // closed and Run answers false.
  database_.reset();
  if (connected == 0) return;
  auto database = std::make_shared<Database>();
  database->handle =
      host::OpenKeyedDatabase(ConnectionValue(*connectionText_, "Database"), ConnectionValue(*connectionText_, "Password"));
  database_ = std::move(database);
}

bool Connection::Run(const std::string& sql, Rows& rows) {
  rows = {};
  if (database_ == nullptr) return false;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(database_->handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return false;
  }
  const int count = sqlite3_column_count(statement);
  for (int i = 0; i < count; ++i) rows.columns.emplace_back(sqlite3_column_name(statement, i));
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    std::vector<Cell> row;
    for (int i = 0; i < count; ++i) row.push_back(CellOf(statement, i));
    rows.rows.push_back(std::move(row));
  }
  sqlite3_finalize(statement);
  // An error midway through stepping discards the rows already read, so a caller never sees a
  // partial result.
  if (step != SQLITE_DONE) rows = {};
  return step == SQLITE_DONE;
}

void Query::GetFields(rtl::ComPtr<IFields>& fields) {
  if (Eof()) throw rtl::Exception("The query has no current row");
  fields = rtl::MakeCom<Fields>(rows_.columns, rows_.rows[current_]);
}

bool Query::Open() {
  // A failed run leaves no rows, so Eof is true at once and RecordCount is 0.
  current_ = 0;
  return connection_->Run(sql_, rows_);
}

bool Query::OpenSQL(const std::string& sql) {
  sql_ = sql;
  return Open();
}

}  // namespace quenlor
