/*
 * Keeps rows in memory and shows them through a filter. records_ holds the rows in storage order,
 * view_ the ascending indices of those that pass, and cursor_ a position in view_, so a change to
 * records_ or to the filter needs RebuildView before the cursor is used again. Edits go to buffer_
 * and reach records_ only in Post. A field reads through FieldData, which prefers the row a filter
 * or search is looking at, then buffer_ while editing, then the current row. CreateDataSet must
 * come first; moves and searches start with CheckBrowseMode, which settles a pending edit.
 */
#include "vcl/data/client_data_set.h"

#include <algorithm>
#include <utility>

#include "rtl/ascii_name.h"
#include "rtl/exception.h"
#include "rtl/strings.h"
#include "vcl/data/database_error.h"

namespace vcl {

namespace {

// FieldData returns a reference, so reading with no current record needs a null that outlives the
// call.
const FieldValue kNull;

// Points the fields at one record for as long as it lives (a filter or a search looking at it).
class ReadingRecord {
public:
  // slot is the dataset's filtering_. The destructor runs when a handler throws too, so the fields
  // do not stay on the borrowed record; it resets to null, not to an earlier value, so two
  // readings must not nest.
  ReadingRecord(const std::vector<FieldValue>*& slot, const std::vector<FieldValue>& record) : slot_(slot) {
    slot_ = &record;
  }
  ~ReadingRecord() { slot_ = nullptr; }
  ReadingRecord(const ReadingRecord&) = delete;
  ReadingRecord& operator=(const ReadingRecord&) = delete;

private:
  const std::vector<FieldValue>*& slot_;
};

std::vector<std::string> SplitFieldNames(std::string_view names) {
  std::vector<std::string> result;
  size_t start = 0;
  for (;;) {
    size_t end = names.find(';', start);
    result.push_back(rtl::Trim(names.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return result;
    start = end + 1;
  }
}

}  // namespace

TClientDataSet::TClientDataSet() = default;
TClientDataSet::~TClientDataSet() = default;

// --- opening and closing

void TClientDataSet::CreateDataSet() {
  if (Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
  if (fieldDefs_.Count() == 0) throw EDatabaseError("Cannot create a dataset without field definitions");
  // Built aside and moved in only after every definition has passed, so a bad one leaves the
  // dataset closed with no half-made fields.
  std::vector<std::unique_ptr<TField>> fields;
  for (int i = 0; i < fieldDefs_.Count(); ++i) {
    const TFieldDef& def = fieldDefs_[i];
    if (def.DataType == TFieldType::ftUnknown)
      throw EDatabaseError("Field '" + def.Name + "' is of an unknown type");
    if (def.DataType == TFieldType::ftString && def.Size <= 0)
      throw EDatabaseError("Invalid field size for field '" + def.Name + "'");
    fields.push_back(std::make_unique<TField>(*this, def, i));
  }
  fields_ = std::move(fields);
  records_.clear();
  state_ = TDataSetState::dsBrowse;
  RebuildView();
  cursor_ = 0;
  bof_ = eof_ = true;
}

void TClientDataSet::SetActive(bool active) {
  if (active) {
    Open();
  } else {
    Close();
  }
}

void TClientDataSet::Open() {
  if (!Active()) throw EDatabaseError("Missing data provider or data packet");
}

// The filter text, the Filtered flag and the field definitions survive, so a later CreateDataSet
// uses them again.
void TClientDataSet::Close() {
  state_ = TDataSetState::dsInactive;
  buffer_.clear();
  records_.clear();
  view_.clear();
  fields_.clear();
  cursor_ = 0;
  bof_ = eof_ = true;
}

void TClientDataSet::CheckActive() const {
  if (!Active()) throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

void TClientDataSet::CheckBrowseMode() {
  CheckActive();
  if (state_ == TDataSetState::dsBrowse) return;
  if (modified_) {
    Post();
  } else {
    Cancel();
  }
}

// --- fields

TField& TClientDataSet::Fields(int index) const {
  if (index < 0 || index >= FieldCount()) throw rtl::EOutOfRange("Field index " + std::to_string(index) + " out of range");
  return *fields_[static_cast<size_t>(index)];
}

TField* TClientDataSet::FindField(std::string_view name) const {
  for (const auto& field : fields_) {
    if (rtl::SameAsciiName(field->FieldName(), name)) return field.get();
  }
  return nullptr;
}

TField& TClientDataSet::FieldByName(std::string_view name) const {
  TField* field = FindField(name);
  if (!field) throw EDatabaseError("Field '" + std::string(name) + "' not found");
  return *field;
}

const TClientDataSet::Record* TClientDataSet::CurrentRecord() const {
  return view_.empty() ? nullptr : &records_[view_[cursor_]];
}

const FieldValue& TClientDataSet::FieldData(int index) const {
  const Record* record = filtering_;
  if (!record) record = state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert ? &buffer_ : CurrentRecord();
  return record ? (*record)[static_cast<size_t>(index)] : kNull;
}

void TClientDataSet::SetFieldData(int index, FieldValue value) {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
    throw EDatabaseError("Dataset not in edit or insert mode");
  buffer_[static_cast<size_t>(index)] = std::move(value);
  modified_ = true;
}

// --- editing

void TClientDataSet::BeginNewRecord(size_t storageIndex) {
  buffer_.assign(fields_.size(), FieldValue());
  editIndex_ = storageIndex;
  // The state changes before the event because SetFieldData refuses writes in dsBrowse; a handler
  // that throws puts it back, and no insert is left pending.
  state_ = TDataSetState::dsInsert;
  try {
    if (OnNewRecord) OnNewRecord(*this);
  } catch (...) {
    state_ = TDataSetState::dsBrowse;
    throw;
  }
  modified_ = false;
  Scrolled();
}

void TClientDataSet::Append() {
  CheckBrowseMode();
  BeginNewRecord(records_.size());
}

void TClientDataSet::Insert() {
  CheckBrowseMode();
  // Turns the position seen into a storage index: with view_ {0, 2, 5} and cursor_ 1 the new row
  // goes in at 2, directly before the current one and after hidden row 1.
  BeginNewRecord(view_.empty() ? records_.size() : view_[cursor_]);
}

void TClientDataSet::Edit() {
  CheckActive();
  if (state_ != TDataSetState::dsBrowse) return;
  if (view_.empty()) return Insert();
  editIndex_ = view_[cursor_];
  // The edit works on a copy, so Cancel has nothing to restore in records_.
  buffer_ = records_[editIndex_];
  state_ = TDataSetState::dsEdit;
  modified_ = false;
}

void TClientDataSet::Post() {
  CheckActive();
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
    throw EDatabaseError("Dataset not in edit or insert mode");
  // Runs ahead of the required-field check, so the handler can still fill a field. An exception
  // from either leaves state_ and buffer_ alone, and the edit goes on.
  if (BeforePost) BeforePost(*this);
  for (const auto& field : fields_) {
    if (field->Required() && field->IsNull())
      throw EDatabaseError("Field '" + field->FieldName() + "' must have a value");
  }
  if (state_ == TDataSetState::dsInsert) {
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(editIndex_), std::move(buffer_));
  } else {
    records_[editIndex_] = std::move(buffer_);
  }
  buffer_.clear();
  state_ = TDataSetState::dsBrowse;
  modified_ = false;
  // The saved row may no longer pass the filter, or may sit elsewhere in view_, so the view is
  // rebuilt before the cursor is looked up by storage index.
  RebuildView();
  MoveToStorageIndex(editIndex_);
  if (AfterPost) AfterPost(*this);
}

void TClientDataSet::Cancel() {
  CheckActive();
  if (state_ == TDataSetState::dsBrowse) return;
  state_ = TDataSetState::dsBrowse;
  buffer_.clear();
  modified_ = false;
}

void TClientDataSet::Delete() {
  CheckActive();
  if (state_ == TDataSetState::dsInsert) return Cancel();
  if (view_.empty()) throw EDatabaseError("Cannot perform this operation on an empty dataset");
  Cancel();
  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(view_[cursor_]));
  RebuildView();
  // The position stays and now names the following row; deleting the last of three (cursor_ 2)
  // clamps it to 1.
  cursor_ = std::min(cursor_, view_.empty() ? 0 : view_.size() - 1);
  bof_ = eof_ = view_.empty();
  Scrolled();
}

void TClientDataSet::EmptyDataSet() {
  CheckActive();
  Cancel();
  records_.clear();
  RebuildView();
  cursor_ = 0;
  bof_ = eof_ = true;
}

// --- moving

void TClientDataSet::Scrolled() {
  if (AfterScroll) AfterScroll(*this);
}

void TClientDataSet::First() {
  CheckBrowseMode();
  cursor_ = 0;
  bof_ = true;
  eof_ = view_.empty();
  Scrolled();
}

void TClientDataSet::Last() {
  CheckBrowseMode();
  cursor_ = view_.empty() ? 0 : view_.size() - 1;
  eof_ = true;
  bof_ = view_.empty();
  Scrolled();
}

void TClientDataSet::Next() {
  CheckBrowseMode();
  // Written as cursor_ + 1 because view_.size() - 1 would wrap around on an empty view. With three
  // rows, the third Next after First leaves cursor_ at 2, sets eof_ and raises no AfterScroll.
  if (cursor_ + 1 < view_.size()) {
    ++cursor_;
    bof_ = eof_ = false;
    Scrolled();
  } else {
    eof_ = true;
    bof_ = view_.empty();
  }
}

void TClientDataSet::Prior() {
  CheckBrowseMode();
  if (cursor_ > 0 && !view_.empty()) {
    --cursor_;
    bof_ = eof_ = false;
    Scrolled();
  } else {
    bof_ = true;
    eof_ = view_.empty();
  }
}

int TClientDataSet::RecordCount() const {
  CheckActive();
  return static_cast<int>(view_.size());
}

int TClientDataSet::RecNo() const {
  CheckActive();
  if (state_ == TDataSetState::dsInsert) return -1;
  return view_.empty() ? 0 : static_cast<int>(cursor_) + 1;
}

void TClientDataSet::SetRecNo(int recNo) {
  CheckBrowseMode();
  if (recNo < 1 || recNo > RecordCount())
    throw rtl::EOutOfRange("Record number " + std::to_string(recNo) + " out of range 1.." +
                           std::to_string(RecordCount()));
  if (static_cast<size_t>(recNo - 1) == cursor_) return;
  cursor_ = static_cast<size_t>(recNo - 1);
  bof_ = eof_ = false;
  Scrolled();
}

// Stands on the record at that index in records_, or on the next one seen when the filter hides it.
void TClientDataSet::MoveToStorageIndex(size_t storageIndex) {
  // The binary search relies on view_ being ascending. With view_ {0, 2, 5}, index 3 lands on row
  // 5 (cursor_ 2); index 6 is past the end and steps back to the last row.
  auto it = std::lower_bound(view_.begin(), view_.end(), storageIndex);
  if (it == view_.end() && !view_.empty()) --it;
  cursor_ = static_cast<size_t>(it - view_.begin());
  bof_ = eof_ = view_.empty();
}

bool TClientDataSet::Locate(std::string_view keyFields, const std::vector<FieldValue>& keyValues,
                            TLocateOptions options) {
  CheckBrowseMode();
  std::vector<TField*> fields;
  for (const std::string& name : SplitFieldNames(keyFields)) fields.push_back(&FieldByName(name));
  if (fields.size() != keyValues.size())
    throw EDatabaseError("Locate on " + std::to_string(fields.size()) + " fields with " +
                         std::to_string(keyValues.size()) + " values");
  for (size_t i = 0; i < view_.size(); ++i) {
    bool match = true;
    {
      // Aims the fields at the candidate without moving cursor_, so a failed search has nothing to
      // undo. The inner block ends the reading before Scrolled, whose handler must read the
      // current row.
      ReadingRecord reading(filtering_, records_[view_[i]]);
      for (size_t k = 0; k < fields.size() && match; ++k) match = fields[k]->Matches(keyValues[k], options);
    }
    if (match) {
      cursor_ = i;
      bof_ = eof_ = false;
      Scrolled();
      return true;
    }
  }
  return false;
}

// --- filtering

bool TClientDataSet::IsVisible(const Record& record) {
  if (!filtered_) return true;
  ReadingRecord reading(filtering_, record);
  // Both tests read the same borrowed record; the handler runs only for rows the filter text
  // accepts, with accept starting as true.
  if (!filter_.Accepts(*this)) return false;
  bool accept = true;
  if (OnFilterRecord) OnFilterRecord(*this, accept);
  return accept;
}

void TClientDataSet::RebuildView() {
  // Filled aside, so an exception from the filter or the handler leaves the old view_ in place.
  std::vector<size_t> view;
  for (size_t i = 0; i < records_.size(); ++i) {
    if (IsVisible(records_[i])) view.push_back(i);
  }
  view_ = std::move(view);
}

void TClientDataSet::SetFilter(const std::string& expression) {
  // Parsing comes first, so a malformed expression throws before a member changes. After the swap
  // the local filter holds the old terms for the rollback below. With Filtered off the new text is
  // just kept for later.
  DataSetFilter filter(expression);
  std::swap(filter_, filter);
  std::string previous = std::exchange(filterText_, expression);
  if (!Active() || !filtered_) return;
  try {
    CheckBrowseMode();
    RebuildView();
  } catch (...) {
    filter_ = std::move(filter);
    filterText_ = std::move(previous);
    throw;
  }
  First();
}

void TClientDataSet::SetFiltered(bool filtered) {
  if (filtered == filtered_) return;
  // Set before RebuildView because IsVisible reads it, which is why a failure has to flip it back.
  filtered_ = filtered;
  if (!Active()) return;
  try {
    CheckBrowseMode();
    RebuildView();
  } catch (...) {
    filtered_ = !filtered;
    throw;
  }
  First();
}

}  // namespace vcl
