/*
 * Keeps refund applications as rows that hold the whole application object as JSON in sqxx, its
 * detail rows in mxxx, and copies of some members in columns for filtering and sorting. Operations
 * that touch the database run inside Guarded, which holds the mutex and turns an exception into
 * error_ and a fallback answer. They get their connection from Connection, which writes waiting
 * seed rows first. Changes to a stored application read it with StoredRow, alter the object and
 * write it back with UpdateRow.
 */
#include "host/refund_store/refund_store.h"

#include <exception>

#include "host/refund_store/refund_query.h"
#include "host/refund_store/refund_row.h"
#include "host/scripted/scenario_member.h"
#include "rtl/base64.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"

namespace host {

namespace {

// ListRow reads these columns, so a column added there must be added here too.
constexpr const char* kRefundColumns = "id, hyzt, tfzt, sqxx";

rtl::ComPtr<IField> ColumnField(IDataSet& rows, const char* column) {
  rtl::ComPtr<IFields> fields;
  rows.GetFields(fields);
  rtl::ComPtr<IField> field;
  fields->FieldByName(column, field);
  return field;
}

std::string FieldText(IDataSet& rows, const char* column) {
  std::string text;
  ColumnField(rows, column)->AsString(text);
  return text;
}

// The stored JSON of a column; an object (or array) that no longer parses reads as empty.
nlohmann::json FieldJson(IDataSet& rows, const char* column, const nlohmann::json& empty) {
  nlohmann::json value = rtl::ParseJsonOrDiscarded(FieldText(rows, column));
  // Comparing types also turns away valid JSON of the wrong shape, such as an array in sqxx, so
  // callers can use the result as the type they asked for.
  return value.type() == empty.type() ? value : empty;
}

void PutState(nlohmann::json& row, const char* key, IDataSet& rows) {
  rtl::ComPtr<IField> field = ColumnField(rows, key);
  // A null column becomes -1, which StateOf reads as nothing, so a row without a state can be read
  // and written back without gaining one.
  row[key] = field->IsNull() ? -1 : field->AsInteger();
}

// A row as the views read it: the stored object with the record id and the states of the columns.
nlohmann::json ListRow(IDataSet& rows) {
  nlohmann::json row = FieldJson(rows, "sqxx", nlohmann::json::object());
  // Set after the stored object is read, so the columns win over members of the same name in the
  // JSON.
  row["id"] = ColumnField(rows, "id")->AsInteger();
  PutState(row, "hyzt", rows);
  PutState(row, "tfzt", rows);
  return row;
}

SqlValue StateValue(const nlohmann::json& row, const char* key, int32_t highest) {
  std::optional<int32_t> state = StateOf(row, key, highest);
  return state ? SqlValue(*state) : SqlValue();
}

SqlParams InsertParams(const nlohmann::json& row, const nlohmann::json& details) {
  // The order must match the column list of kInsert, since the nine values are bound by position.
  return SqlParams{rtl::JsonStringMember(row, "tdsfuuid"),
                   rtl::JsonStringMember(row, "jfrlxDm"),
                   KindOf(row),
                   rtl::JsonStringMember(row, "lrrq"),
                   StateValue(row, "hyzt", kHighestReviewState),
                   StateValue(row, "tfzt", kHighestRefundState),
                   IsWorkflowApplication(row) ? "Y" : "N",
                   row.dump(),
                   details.is_array() ? details.dump() : std::string("[]")};
}

constexpr const char* kInsert =
    "insert into sb_dwtfsqb (tdsfuuid, jfrlxDm, tflx, lrrq, hyzt, tfzt, gzlbz, sqxx, mxxx) "
    "values (?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The entries of a status answer: the answer itself when it is an array, else the members of its arrays.
std::vector<nlohmann::json> StatusEntries(const nlohmann::json& result) {
  std::vector<nlohmann::json> entries;
  // Entries without a tdsfuuid are dropped, because that is the key by which the stored row is
  // found.
  auto take = [&entries](const nlohmann::json& list) {
    for (const nlohmann::json& entry : list) {
      if (entry.is_object() && !rtl::JsonStringMember(entry, "tdsfuuid").empty()) entries.push_back(entry);
    }
  };
  if (result.is_array()) take(result);
  if (result.is_object()) {
    // Looks one level deep only: in {"a": [entries], "b": "x"} the entries under "a" are taken and
    // "b" is passed over.
    for (const nlohmann::json& member : result) {
      if (member.is_array()) take(member);
    }
  }
  return entries;
}

// The state keys of an answer entry written into a stored row; a state that is no state keeps the old.
void ApplyStatus(nlohmann::json& row, const nlohmann::json& entry) {
  // States are stored as integers whatever form they came in: "02" becomes 2, while "07" is above
  // the highest state and leaves the old value.
  if (auto review = StateOf(entry, "hyzt", kHighestReviewState)) row["hyzt"] = *review;
  if (auto refund = StateOf(entry, "tfzt", kHighestRefundState)) row["tfzt"] = *refund;
  for (const char* key : {"hytgje_mx_hj", "sbbmhybtgyy"}) {
    if (entry.contains(key) && entry[key].is_string()) row[key] = entry[key];
  }
}

}  // namespace

// The mutex is not recursive, so an action must not call a public method that locks again. The
// error text is cleared first, so after a false answer an empty text means that nothing was found
// and a filled one that the operation failed.
template <class Result, class Action>
Result RefundStore::Guarded(Result fallback, Action&& action) {
  std::lock_guard lock(mutex_);
  try {
    error_.clear();
    return action();
  } catch (const std::exception& error) {
    error_ = error.what();
  }
  return fallback;
}

void RefundStore::Load(const nlohmann::json& member, const std::string& path) {
  RequireObject(member, path);
  std::lock_guard lock(mutex_);
  if (auto offset = member.find("offsetEnabled"); offset != member.end()) offsetEnabled_ = RowFlag(member, "offsetEnabled");
  if (auto applications = member.find("applications"); applications != member.end()) {
    // Checked before the assignment, so a list of the wrong type leaves the earlier seeds in
    // place.
    RequireArrayOfObjects(*applications, path + ".applications");
    seeds_ = *applications;
    seeded_ = false;
  }
}

// Call it with the mutex held, as Guarded does, because it reads and changes the seeding state.
rtl::ComPtr<IDBMechanism> RefundStore::Connection() {
  rtl::ComPtr<IDBMechanism> connection = connection_ ? connection_() : rtl::ComPtr<IDBMechanism>();
  if (connection == nullptr) throw EDatabaseError("没有打开的单位数据库");
  if (!seeded_) {
    WriteSeeds(*connection);
    // Set only after WriteSeeds returns, so an exception there makes the next operation try again.
    seeded_ = true;
  }
  return connection;
}

void RefundStore::WriteSeeds(IDBMechanism& connection) {
  rtl::ComPtr<IDataSet> rows;
  if (seeds_.empty() || !connection.OpenQuery("select count(*) as n from sb_dwtfsqb", rows)) return;
  if (ColumnField(*rows, "n")->AsInteger() > 0) return;
  // One transaction for all seeds: a failure half way leaves the table empty, and the next attempt
  // still passes the count test above.
  connection.BeginTransaction();
  try {
    for (const nlohmann::json& seed : seeds_) {
      nlohmann::json row = seed;
      nlohmann::json details = row.contains("sbftfmxGrid") ? row["sbftfmxGrid"] : nlohmann::json::array();
      // The detail rows move to mxxx, so they are not stored a second time inside sqxx.
      row.erase("sbftfmxGrid");
      connection.ExecSQLParams(kInsert, InsertParams(row, details));
    }
    connection.CommitTransaction();
  } catch (...) {
    connection.RollbackTransaction();
    throw;
  }
}

// The condition is joined into the statement as it stands, so pass fixed text with one question
// mark and give the value as the key. Only the first row found is used.
nlohmann::json RefundStore::StoredRow(IDBMechanism& connection, const char* where, const SqlValue& key) {
  rtl::ComPtr<IDataSet> rows;
  const std::string sql = std::string("select ") + kRefundColumns + " from sb_dwtfsqb where " + where;
  if (!connection.OpenQueryParams(sql, {key}, rows) || rows->Eof()) return nullptr;
  return ListRow(*rows);
}

// Expects a row made by ListRow, since it needs the id. Only the two states and sqxx are written;
// a change to jfrlxDm, tflx or lrrq in the object would not reach the columns that the filters
// use.
void RefundStore::UpdateRow(IDBMechanism& connection, const nlohmann::json& row) {
  nlohmann::json stored = row;
  const int32_t id = stored["id"].get<int32_t>();
  // The id lives in its own column and is put back by ListRow, so it is kept out of the stored
  // JSON.
  stored.erase("id");
  connection.ExecSQLParams("update sb_dwtfsqb set hyzt = ?, tfzt = ?, sqxx = ? where id = ?",
                           {StateValue(stored, "hyzt", kHighestReviewState),
                            StateValue(stored, "tfzt", kHighestRefundState), stored.dump(), id});
}

bool RefundStore::IsOffsetEnabled() {
  std::lock_guard lock(mutex_);
  return offsetEnabled_;
}

// A failure gives -1, which keeps it apart from a count of 0. The filter is the one
// GetApplicationPage uses, so count and pages cover the same rows.
int32_t RefundStore::CountApplications(const nlohmann::json& query) {
  return Guarded<int32_t>(-1, [&] {
    RefundFilter filter = ListFilter(query);
    rtl::ComPtr<IDataSet> rows;
    Connection()->OpenQueryParams("select count(*) as n from sb_dwtfsqb" + filter.where, filter.params, rows);
    return ColumnField(*rows, "n")->AsInteger();
  });
}

bool RefundStore::GetApplicationPage(const nlohmann::json& query, int32_t page, int32_t pageSize,
                                     nlohmann::json& rows) {
  rows = nlohmann::json::array();
  return Guarded(false, [&] {
    if (page < 1 || pageSize < 1) throw rtl::Exception("页码或每页条数无效");
    RefundFilter filter = ListFilter(query);
    // Limit and offset follow the filter's values because their question marks come last. Page 3
    // of 20 rows gives offset 40, and the product is formed in 64 bits so that a high page number
    // does not overflow. Sorting by id after lrrq gives rows of the same date a fixed order across
    // pages.
    filter.params.Add(pageSize).Add(static_cast<int64_t>(page - 1) * pageSize);
    rtl::ComPtr<IDataSet> found;
    Connection()->OpenQueryParams(std::string("select ") + kRefundColumns + " from sb_dwtfsqb" + filter.where +
                                      " order by lrrq desc, id desc limit ? offset ?",
                                  filter.params, found);
    for (found->First(); !found->Eof(); found->Next()) rows.push_back(ListRow(*found));
    return true;
  });
}

bool RefundStore::GetStatusQueryLists(nlohmann::json& gzlList, nlohmann::json& jblList, const std::string& jfrlxDm,
                                      int32_t tflx, int32_t) {
  gzlList = nlohmann::json::array();
  jblList = nlohmann::json::array();
  return Guarded(false, [&] {
    RefundFilter filter = OpenStatusFilter(jfrlxDm, tflx);
    rtl::ComPtr<IDataSet> found;
    Connection()->OpenQueryParams("select gzlbz, sqxx from sb_dwtfsqb" + filter.where + " order by id", filter.params,
                                  found);
    for (found->First(); !found->Eof(); found->Next()) {
      nlohmann::json row = FieldJson(*found, "sqxx", nlohmann::json::object());
      nlohmann::json entry = {{"tdsfuuid", rtl::JsonStringMember(row, "tdsfuuid")},
                              {"lcslid", rtl::JsonStringMember(row, "lcslid")},
                              {"hdslid", rtl::JsonStringMember(row, "hdslid")}};
      (FieldText(*found, "gzlbz") == "Y" ? gzlList : jblList).push_back(std::move(entry));
    }
    // With no open application the answer is false although nothing failed, and the error text
    // stays empty.
    return !gzlList.empty() || !jblList.empty();
  });
}

bool RefundStore::SaveStatusResult(const nlohmann::json& result) {
  return Guarded(false, [&] {
    const std::vector<nlohmann::json> entries = StatusEntries(result);
    if (entries.empty()) throw rtl::Exception("退费状态结果中没有申请");
    rtl::ComPtr<IDBMechanism> connection = Connection();
    // All entries are saved or none: an exception rolls back here and is thrown on for Guarded to
    // record.
    connection->BeginTransaction();
    try {
      for (const nlohmann::json& entry : entries) {
        nlohmann::json row = StoredRow(*connection, "tdsfuuid = ?", rtl::JsonStringMember(entry, "tdsfuuid"));
        // An application that is not stored here is passed over, so the answer can be true without
        // a row having changed.
        if (row.is_null()) continue;
        ApplyStatus(row, entry);
        UpdateRow(*connection, row);
      }
      connection->CommitTransaction();
    } catch (...) {
      connection->RollbackTransaction();
      throw;
    }
    return true;
  });
}

bool RefundStore::SaveAccountCorrection(const nlohmann::json& account) {
  return Guarded(false, [&] {
    rtl::ComPtr<IDBMechanism> connection = Connection();
    nlohmann::json row = StoredRow(*connection, "tdsfuuid = ?", rtl::JsonStringMember(account, "tdsfuuid"));
    if (row.is_null()) throw rtl::Exception("未找到要更正账户的退费申请");
    // All three members are overwritten, so the caller must give the complete account; one left
    // out does not keep its old value.
    for (const char* key : {"yhzh", "zhmc", "yhyywdDm"}) row[key] = rtl::JsonStringMember(account, key);
    UpdateRow(*connection, row);
    return true;
  });
}

void RefundStore::GetErrorMsg(std::string& text) {
  std::lock_guard lock(mutex_);
  text = error_;
}

bool RefundStore::GetApplicationDetails(int32_t id, nlohmann::json& details) {
  // Emptied first, so a failed call does not leave the caller with details from an earlier one.
  details = nlohmann::json::array();
  return Guarded(false, [&] {
    rtl::ComPtr<IDataSet> found;
    Connection()->OpenQueryParams("select mxxx from sb_dwtfsqb where id = ?", {id}, found);
    if (found->Eof()) throw rtl::Exception("未找到退费申请");
    details = FieldJson(*found, "mxxx", nlohmann::json::array());
    return true;
  });
}

bool RefundStore::GetLastHandler(std::string& name, std::string& idType, std::string& idNumber, std::string& phone) {
  return Guarded(false, [&] {
    rtl::ComPtr<IDataSet> found;
    Connection()->OpenQuery("select sqxx from sb_dwtfsqb order by id desc", found);
    for (found->First(); !found->Eof(); found->Next()) {
      nlohmann::json row = FieldJson(*found, "sqxx", nlohmann::json::object());
      // Walks from the newest id down to the first application that names a handler. If id 9 has
      // no blryxm and id 8 has one, all four texts come from 8. If none has one, they stay
      // untouched.
      if (rtl::JsonStringMember(row, "blryxm").empty()) continue;
      name = rtl::JsonStringMember(row, "blryxm");
      idType = rtl::JsonStringMember(row, "jbrsfzjlxDm");
      idNumber = rtl::JsonStringMember(row, "jbrsfzjhm");
      phone = rtl::JsonStringMember(row, "jbrlxdh");
      return true;
    }
    return false;
  });
}

int32_t RefundStore::SaveApplication(const nlohmann::json& form, const nlohmann::json& details, int32_t) {
  return Guarded<int32_t>(-1, [&] {
    if (!form.is_object() || rtl::JsonStringMember(form, "tdsfuuid").empty()) throw rtl::Exception("退费申请缺少申请编号");
    rtl::ComPtr<IDBMechanism> connection = Connection();
    connection->ExecSQLParams(kInsert, InsertParams(form, details));
    // Read under the same lock as the insert, so another save through this store cannot come
    // between them. This is the id that GetApplicationDetails and SetAttachmentState take.
    return static_cast<int32_t>(connection->LastInsertRowId());
  });
}

bool RefundStore::SetAttachmentState(int32_t id, const std::string& state, const nlohmann::json& attachments) {
  return Guarded(false, [&] {
    rtl::ComPtr<IDBMechanism> connection = Connection();
    nlohmann::json row = StoredRow(*connection, "id = ?", id);
    if (row.is_null()) throw rtl::Exception("未找到退费申请");
    // The state is stored as given, and both attachment members live only in sqxx, so no list
    // filter can select by them.
    row["fbzlscbz"] = state;
    // Kept as the list shows it: the Base64 text of the attachments JSON.
    row["fbzl"] = rtl::Base64Encode(attachments.dump());
    UpdateRow(*connection, row);
    return true;
  });
}

}  // namespace host
