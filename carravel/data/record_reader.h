#pragma once
// Reading a query's rows into records: the fields of the record's columns are looked up once per
// query (a name that is no column raises host::EDatabaseError) and read again for every row.
//
//   RecordReader<Foo> reader(*rows);
//   reader.Text("NAME", &Foo::name).Integer("SIZE", &Foo::size);
//   for (; !rows->Eof(); rows->Next()) reader.Read(foo);

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/db_mechanism_intf.h"
#include "rtl/com_ptr.h"

namespace carravel {

template <class Record>
class RecordReader {
public:
  explicit RecordReader(host::IDataSet& rows) { rows.GetFields(fields_); }

  RecordReader& Text(const char* column, std::string Record::*member) {
    texts_.emplace_back(member, Field(column));
    return *this;
  }
  RecordReader& Integer(const char* column, int32_t Record::*member) {
    integers_.emplace_back(member, Field(column));
    return *this;
  }

  // The current row's values into the record's members.
  void Read(Record& record) const {
    for (const auto& [member, field] : texts_) field->AsString(record.*member);
    for (const auto& [member, field] : integers_) record.*member = field->AsInteger();
  }

private:
  rtl::ComPtr<host::IField> Field(const char* column) {
    rtl::ComPtr<host::IField> field;
    fields_->FieldByName(column, field);
    return field;
  }

  rtl::ComPtr<host::IFields> fields_;
  std::vector<std::pair<std::string Record::*, rtl::ComPtr<host::IField>>> texts_;
  std::vector<std::pair<int32_t Record::*, rtl::ComPtr<host::IField>>> integers_;
};

}  // namespace carravel
