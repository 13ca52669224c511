#pragma once
// An in-memory dataset, as the original's client dataset: views fill one for printing and for grids.
//
//   TClientDataSet data;
//   data.FieldDefs().Add("NAME", TFieldType::ftString, 20);
//   data.CreateDataSet();
//   data.Append();
//   data.FieldByName("name").SetAsString("李四");
//   data.Post();
//
// States: dsInactive (closed), dsBrowse, dsEdit (Edit), dsInsert (Insert/Append). Moving to another
// record, Append, Insert, Locate and EmptyDataSet leave Edit/Insert first: a changed record is posted, an
// unchanged one cancelled. Records are numbered from 1 (RecNo); Bof and Eof are set by the moves that
// reach the ends, as in the original. With Filtered on, the Filter text and OnFilterRecord both decide
// which records are seen; RecordCount and RecNo count only those.
// Closing discards the records and the fields; a closed dataset has no data to Open again.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/data/data_set_filter.h"
#include "vcl/data/field.h"
#include "vcl/data/field_defs.h"
#include "vcl/data/field_value.h"
#include "vcl/data/locate_options.h"

namespace vcl {

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

class TClientDataSet {
public:
  using TDataSetNotifyEvent = std::function<void(TClientDataSet&)>;
  using TFilterRecordEvent = std::function<void(TClientDataSet&, bool& accept)>;

  TClientDataSet();
  ~TClientDataSet();
  TClientDataSet(const TClientDataSet&) = delete;
  TClientDataSet& operator=(const TClientDataSet&) = delete;

  TFieldDefs& FieldDefs() { return fieldDefs_; }

  // Makes the fields from FieldDefs and opens the dataset with no records. EDatabaseError when the
  // dataset is open, there are no definitions, or a string field has no size.
  void CreateDataSet();
  bool Active() const { return state_ != TDataSetState::dsInactive; }
  void SetActive(bool active);
  void Open();   // EDatabaseError "Missing data provider or data packet" unless already open
  void Close();  // cancels an edit, drops records and fields
  TDataSetState State() const { return state_; }

  // Every operation below raises EDatabaseError on a closed dataset.
  void Append();  // a new record after the last
  void Insert();  // a new record before the current one
  void Edit();    // on an empty dataset, Insert
  void Post();    // EDatabaseError outside Edit/Insert, or when a required field is null
  void Cancel();  // drops the changes; nothing in dsBrowse
  void Delete();  // the current record; in dsInsert, Cancel; EDatabaseError on an empty dataset
  void EmptyDataSet();

  void First();
  void Next();
  void Prior();
  void Last();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const { return RecordCount() == 0; }
  int RecordCount() const;
  // 1-based; 0 when there are no records, -1 for a record being inserted.
  int RecNo() const;
  // Moves to that record; rtl::EOutOfRange outside 1 .. RecordCount.
  void SetRecNo(int recNo);

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField& Fields(int index) const;  // rtl::EOutOfRange outside 0 .. FieldCount - 1
  TField* FindField(std::string_view name) const;  // ignoring ASCII case; null if none
  TField& FieldByName(std::string_view name) const;  // EDatabaseError "Field 'x' not found"

  // Moves to the first record whose fields (';'-separated names) match the values, one per field:
  // Locate("CITY;AGE", {"Beijing", 41}). False, staying put, when none does.
  bool Locate(std::string_view keyFields, const std::vector<FieldValue>& keyValues, TLocateOptions options = {});

  const std::string& Filter() const { return filterText_; }
  void SetFilter(const std::string& expression);  // EDatabaseError for a text data_set_filter.h does not read
  bool Filtered() const { return filtered_; }
  void SetFiltered(bool filtered);

  // Controls showing the data do not follow it while disabled (calls nest).
  void DisableControls() { ++disableCount_; }
  void EnableControls() {
    if (disableCount_ > 0) --disableCount_;
  }
  bool ControlsDisabled() const { return disableCount_ > 0; }

  TDataSetNotifyEvent AfterScroll;
  TDataSetNotifyEvent BeforePost;  // raise (e.g. rtl::Abort) to keep the record in Edit/Insert
  TDataSetNotifyEvent AfterPost;
  TDataSetNotifyEvent OnNewRecord;  // set default values; they do not count as changes
  TFilterRecordEvent OnFilterRecord;

private:
  friend class TField;
  using Record = std::vector<FieldValue>;

  const FieldValue& FieldData(int index) const;
  void SetFieldData(int index, FieldValue value);

  void CheckActive() const;
  void CheckBrowseMode();
  void BeginNewRecord(size_t storageIndex);
  bool IsVisible(const Record& record);
  void RebuildView();
  void MoveToStorageIndex(size_t storageIndex);
  void Scrolled();
  const Record* CurrentRecord() const;

  TFieldDefs fieldDefs_;
  std::vector<std::unique_ptr<TField>> fields_;
  std::vector<Record> records_;  // in the order of the records
  std::vector<size_t> view_;     // indices in records_ of the records seen (all, or those the filter passes)
  size_t cursor_ = 0;            // index in view_
  bool bof_ = true;
  bool eof_ = true;
  TDataSetState state_ = TDataSetState::dsInactive;
  Record buffer_;          // the record in Edit/Insert
  size_t editIndex_ = 0;   // Edit: its index in records_; Insert: where it will go
  bool modified_ = false;
  const Record* filtering_ = nullptr;  // the record a filter is looking at
  std::string filterText_;
  DataSetFilter filter_;
  bool filtered_ = false;
  int disableCount_ = 0;
};

}  // namespace vcl
