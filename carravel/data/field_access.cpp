/*
 * Reaches one column of a dataset's current row by going from the row to its field list and from
 * there to the named field. Each access looks the field up again, and the setters post nothing:
 * the caller positions the row and posts it.
 */
#include "carravel/data/field_access.h"

namespace carravel {

namespace {

rtl::ComPtr<host::IField> FieldOf(host::IDataSet& row, const std::string& column) {
  rtl::ComPtr<host::IFields> fields;
  row.GetFields(fields);
  rtl::ComPtr<host::IField> field;
  fields->FieldByName(column, field);
  return field;
}

}  // namespace

std::string FieldText(host::IDataSet& row, const std::string& column) {
  std::string text;
  FieldOf(row, column)->AsString(text);
  return text;
}

int32_t FieldInteger(host::IDataSet& row, const std::string& column) { return FieldOf(row, column)->AsInteger(); }

void SetFieldText(host::IDataSet& row, const std::string& column, const std::string& value) {
  FieldOf(row, column)->SetString(value);
}

void SetFieldInteger(host::IDataSet& row, const std::string& column, int32_t value) {
  FieldOf(row, column)->SetInteger(value);
}

}  // namespace carravel
