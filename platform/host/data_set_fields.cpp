/*
 * Gives typed access to a dataset's columns by position or name. A field stores no value: each
 * read converts what the dataset holds at that moment, and each setter goes through SetValue,
 * which demands a pending change. A field therefore follows the cursor as it moves.
 */
#include "host/data_set_fields.h"

#include <cmath>
#include <limits>

#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace host {

namespace {

// Null counts as 0. Floats round to the nearest integer with halves away from zero, so 2.5 gives 3
// and -2.5 gives -3. Text is trimmed before it is parsed.
int64_t ToInt64(const SqlValue& value) {
  switch (value.GetKind()) {
    case SqlValue::Kind::Null: return 0;
    case SqlValue::Kind::Integer: return value.Integer();
    case SqlValue::Kind::Float: return static_cast<int64_t>(std::llround(value.Float()));
    case SqlValue::Kind::Text: return rtl::StrToInt64(rtl::Trim(value.Text()));
  }
  return 0;
}

}  // namespace

void Field::GetFieldName(std::string& name) { name = dataSet_->Column(column_).name; }
bool Field::IsNull() { return dataSet_->Value(column_).IsNull(); }

int64_t Field::AsInt64() { return ToInt64(dataSet_->Value(column_)); }

int32_t Field::AsInteger() {
  int64_t value = AsInt64();
  // Raises an error instead of cutting off high bits: 2147483647 passes, 2147483648 does not.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw rtl::EConvertError("'" + std::to_string(value) + "' is not a valid integer value");
  }
  return static_cast<int32_t>(value);
}

void Field::AsString(std::string& text) {
  const SqlValue& value = dataSet_->Value(column_);
  switch (value.GetKind()) {
    // Null and empty text both come out as "", so only IsNull tells them apart.
    case SqlValue::Kind::Null: text.clear(); break;
    case SqlValue::Kind::Integer: text = std::to_string(value.Integer()); break;
    case SqlValue::Kind::Float: text = rtl::FloatToStr(value.Float()); break;
    case SqlValue::Kind::Text: text = value.Text(); break;
  }
}

double Field::AsFloat() {
  const SqlValue& value = dataSet_->Value(column_);
  switch (value.GetKind()) {
    case SqlValue::Kind::Null: return 0;
    // Integers beyond 2^53 in magnitude may lose their last digits here; AsInt64 returns them
    // exactly.
    case SqlValue::Kind::Integer: return static_cast<double>(value.Integer());
    case SqlValue::Kind::Float: return value.Float();
    case SqlValue::Kind::Text: return rtl::StrToFloat(rtl::Trim(value.Text()));
  }
  return 0;
}

void Field::SetInteger(int32_t value) { dataSet_->SetValue(column_, value); }
void Field::SetString(const std::string& text) { dataSet_->SetValue(column_, text); }
void Field::SetFloat(double value) { dataSet_->SetValue(column_, value); }
void Field::SetInt64(int64_t value) { dataSet_->SetValue(column_, value); }
void Field::SetNull() { dataSet_->SetValue(column_, SqlValue()); }

int32_t Fields::GetCount() { return dataSet_->ColumnCount(); }

void Fields::GetField(int32_t index, rtl::ComPtr<IField>& field) {
  if (index < 0 || index >= dataSet_->ColumnCount()) {
    throw rtl::EOutOfRange("Field index out of range: " + std::to_string(index));
  }
  field = rtl::MakeCom<Field>(dataSet_, index);
}

void Fields::FindField(const std::string& name, rtl::ComPtr<IField>& field) {
  int column = dataSet_->FindColumn(name);
  // Clearing first means an unknown name leaves no field from an earlier lookup, which FieldByName
  // relies on to detect a miss.
  field.Reset();
  if (column >= 0) field = rtl::MakeCom<Field>(dataSet_, column);
}

void Fields::FieldByName(const std::string& name, rtl::ComPtr<IField>& field) {
  FindField(name, field);
  if (!field) throw EDatabaseError("Field not found in dataset: " + name);
}

}  // namespace host
