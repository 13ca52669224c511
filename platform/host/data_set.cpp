/*
 * Keeps a query's rows in memory with a cursor and at most one pending change. Append and Edit
 * fill a buffer that SetValue alters and Value reads; Post writes it to the database and then to
 * the rows, while Cancel drops it. Moving the cursor posts a pending change first.
 */
#include "host/data_set.h"

#include "host/data_set_fields.h"
#include "host/row_writer.h"

namespace host {

DataSet::DataSet(std::shared_ptr<SqliteConnection> connection, QueryResult result)
    : connection_(std::move(connection)), data_(std::move(result)) {
  First();
}

const SqlValue& DataSet::Value(int column) const {
  static const SqlValue kNull;
  // While a change is pending the buffer hides the current row, so a field reads back what was
  // just set.
  if (state_ != kBrowsing) return buffer_[static_cast<size_t>(column)];
  if (index_ < 0) return kNull;
  return data_.rows[static_cast<size_t>(index_)][static_cast<size_t>(column)];
}

void DataSet::SetValue(int column, SqlValue value) {
  if (state_ == kBrowsing) throw EDatabaseError("Dataset not in edit or insert mode");
  // Expressions have no source table, so they can be read but not set, even in an otherwise
  // writable dataset.
  if (Column(column).table.empty() || Column(column).table != data_.columns->Table()) {
    throw EDatabaseError("Field " + Column(column).name + " cannot be modified");
  }
  buffer_[static_cast<size_t>(column)] = std::move(value);
  modified_[static_cast<size_t>(column)] = true;
}

int32_t DataSet::GetRecordCount() { return static_cast<int32_t>(data_.rows.size()); }
int32_t DataSet::GetRecNo() { return index_ + 1; }

void DataSet::GetFields(rtl::ComPtr<IFields>& fields) { fields = rtl::MakeCom<Fields>(rtl::ComPtr<DataSet>(this)); }

bool DataSet::Eof() { return state_ == kBrowsing && eof_; }
bool DataSet::Bof() { return state_ == kBrowsing && bof_; }

void DataSet::First() {
  // Posting comes first because a pending insert adds a row, which decides whether the dataset is
  // empty below.
  PostIfChanging();
  index_ = data_.rows.empty() ? -1 : 0;
  eof_ = data_.rows.empty();
  bof_ = true;
}

void DataSet::Next() {
  PostIfChanging();
  if (index_ + 1 < GetRecordCount()) {
    ++index_;
    bof_ = false;
  } else {
    // The cursor stays on the last row: with 3 rows, the third Next leaves index_ at 2 and only
    // sets eof_.
    eof_ = true;
  }
}

void DataSet::Prior() {
  PostIfChanging();
  if (index_ > 0) {
    --index_;
    eof_ = false;
  } else {
    bof_ = true;
  }
}

void DataSet::CheckWritable() const {
  if (data_.columns->Table().empty()) throw EDatabaseError("Cannot modify a read-only dataset");
}

void DataSet::StartChange(DataSetState state, std::vector<SqlValue> buffer) {
  buffer_ = std::move(buffer);
  modified_.assign(data_.columns->Size(), false);
  state_ = state;
}

void DataSet::Append() {
  CheckWritable();
  PostIfChanging();
  StartChange(kInserting, std::vector<SqlValue>(data_.columns->Size()));
}

void DataSet::Edit() {
  CheckWritable();
  // A repeated Edit keeps the values already set; after Append, the new row is posted and then
  // edited.
  if (state_ == kEditing) return;
  PostIfChanging();
  if (index_ < 0) throw EDatabaseError("Cannot edit: the dataset has no current row");
  StartChange(kEditing, data_.rows[static_cast<size_t>(index_)]);
}

void DataSet::Cancel() {
  state_ = kBrowsing;
  buffer_.clear();
  modified_.clear();
}

void DataSet::Post() {
  if (state_ == kBrowsing) throw EDatabaseError("Dataset not in edit or insert mode");
  RowEdit edit{*data_.columns, buffer_, modified_};
  if (state_ == kInserting) {
    // If the write throws, Cancel below is not reached, so the change stays pending and can be
    // corrected or cancelled.
    data_.rows.push_back(InsertRow(*connection_, edit));
    index_ = GetRecordCount() - 1;
  } else {
    auto& row = data_.rows[static_cast<size_t>(index_)];
    UpdateRow(*connection_, edit, row);
    row = std::move(buffer_);  // Cancel drops the buffer next
  }
  eof_ = false;
  bof_ = false;
  Cancel();
}

void DataSet::PostIfChanging() {
  if (state_ != kBrowsing) Post();
}

int32_t DataSet::GetState() { return state_; }

}  // namespace host
