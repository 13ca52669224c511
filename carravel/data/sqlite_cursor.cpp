/*
 * Runs one SQL statement and offers its rows one at a time, read by column index or name. The
 * constructor already steps to the first row, so callers test for the end before calling Next.
 * Every read of a value passes through Column, which refuses a bad index or a missing row, and the
 * ByName methods only add a FieldIndex lookup in front.
 */
#include "carravel/data/sqlite_cursor.h"

#include "carravel/core/ascii_upper_text.h"
#include "carravel/data/sqlcipher_api.h"
#include "common/my_data_vo.h"
#include "rtl/ascii_name.h"
#include "rtl/exception.h"

namespace carravel {

TSQLiteCursor::TSQLiteCursor(std::shared_ptr<sqlite3> db, const std::string& sql) : db_(std::move(db)) {
  if (sqlite3_prepare_v2(db_.get(), sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK) {
    throw rtl::Exception(sqlite3_errmsg(db_.get()));
  }
  // SQLite reports success but gives no statement for text that is empty or only a comment.
  if (statement_ == nullptr) throw rtl::Exception("No SQL statement in \"" + sql + "\"");
  for (int i = 0; i < sqlite3_column_count(statement_); ++i) {
    names_.push_back(AsciiUpperText(sqlite3_column_name(statement_, i)));
  }
  // This also executes statements without a result: an update is carried out here and leaves the
  // cursor at its end.
  Next();
}

// Runs before db_ is released, so the connection is still open when the statement is finalized.
TSQLiteCursor::~TSQLiteCursor() { sqlite3_finalize(statement_); }

// Stop once this returns false, because another sqlite3_step would start the statement over.
bool TSQLiteCursor::Next() {
  int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) {
    eof_ = false;
    ++row_;
    return true;
  }
  if (result == SQLITE_DONE) {
    eof_ = true;
    return false;
  }
  // Copied before the reset, which may change the connection's message.
  std::string message = sqlite3_errmsg(db_.get());
  sqlite3_reset(statement_);
  eof_ = true;
  throw rtl::Exception("Could not retrieve data: " + message);
}

int TSQLiteCursor::Column(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(names_.size())) {
    throw rtl::EOutOfRange("Column index out of range: " + std::to_string(index));
  }
  if (eof_) throw rtl::EOutOfRange("No current row");
  return index;
}

// Ignores ASCII case and returns the first match when two columns share a name. It needs no
// current row.
int32_t TSQLiteCursor::FieldIndex(const std::string& name) {
  if (names_.empty()) throw rtl::Exception("Field " + name + " Not found. Empty dataset");
  for (size_t i = 0; i < names_.size(); ++i) {
    if (rtl::SameAsciiName(names_[i], name)) return static_cast<int32_t>(i);
  }
  throw rtl::Exception("Field not found in dataset: " + name);
}

std::string TSQLiteCursor::FieldName(int32_t index) {
  if (index < 0 || index >= ColCount()) throw rtl::EOutOfRange("Column index out of range: " + std::to_string(index));
  return names_[static_cast<size_t>(index)];
}

std::string TSQLiteCursor::FieldAsWideString(int32_t index) {
  // The text is fetched before its byte count, so the count fits the UTF-8 form and embedded NUL
  // characters are kept. NULL reads as empty; FieldIsNull tells the two apart.
  const unsigned char* text = sqlite3_column_text(statement_, Column(index));
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                       static_cast<size_t>(sqlite3_column_bytes(statement_, index)))
                         : std::string();
}

std::string TSQLiteCursor::FieldAsString(int32_t index) { return common::InSystemCodePage(FieldAsWideString(index)); }

std::string TSQLiteCursor::FieldAsBlobText(int32_t index) {
  int32_t size = 0;
  const void* bytes = FieldAsBlobPtr(index, size);
  return bytes != nullptr ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
}

// The pointer belongs to SQLite and ends with the next step, the cursor itself, or a text read of
// the same column. An empty blob gives null with size 0.
const void* TSQLiteCursor::FieldAsBlobPtr(int32_t index, int32_t& size) {
  const void* bytes = sqlite3_column_blob(statement_, Column(index));
  size = sqlite3_column_bytes(statement_, index);
  return bytes;
}

std::unique_ptr<rtl::MemoryStream> TSQLiteCursor::FieldAsBlob(int32_t index) {
  return std::make_unique<rtl::MemoryStream>(FieldAsBlobText(index));
}

bool TSQLiteCursor::FieldIsNull(int32_t index) { return sqlite3_column_text(statement_, Column(index)) == nullptr; }
// SQLite converts other types: NULL gives 0 and the text "12abc" gives 12.
int64_t TSQLiteCursor::FieldAsInteger(int32_t index) { return sqlite3_column_int64(statement_, Column(index)); }
double TSQLiteCursor::FieldAsDouble(int32_t index) { return sqlite3_column_double(statement_, Column(index)); }

// Each ByName call searches the names again; in long loops, fetch the index once.
std::string TSQLiteCursor::FieldAsStringByName(const std::string& name) { return FieldAsString(FieldIndex(name)); }
int64_t TSQLiteCursor::FieldAsIntegerByName(const std::string& name) { return FieldAsInteger(FieldIndex(name)); }
std::unique_ptr<rtl::MemoryStream> TSQLiteCursor::FieldAsBlobByName(const std::string& name) {
  return FieldAsBlob(FieldIndex(name));
}
const void* TSQLiteCursor::FieldAsBlobPtrByName(const std::string& name, int32_t& size) {
  return FieldAsBlobPtr(FieldIndex(name), size);
}
std::string TSQLiteCursor::FieldAsBlobTextByName(const std::string& name) { return FieldAsBlobText(FieldIndex(name)); }
bool TSQLiteCursor::FieldIsNullByName(const std::string& name) { return FieldIsNull(FieldIndex(name)); }
std::string TSQLiteCursor::FieldAsWideStringByName(const std::string& name) {
  return FieldAsWideString(FieldIndex(name));
}
double TSQLiteCursor::FieldAsDoubleByName(const std::string& name) { return FieldAsDouble(FieldIndex(name)); }

}  // namespace carravel
