/*
 * Gives typed access to one column. A field holds no value itself: reads go to the dataset's
 * FieldData with index_ and writes through Store to SetFieldData, so the same object follows the
 * dataset from record to record, while the field_convert functions do the type work in between.
 */
#include "vcl/data/field.h"

#include <cmath>

#include "rtl/exception.h"
#include "rtl/gbk_text.h"
#include "rtl/strings.h"
#include "vcl/data/client_data_set.h"
#include "vcl/data/field_convert.h"

namespace vcl {

TField::TField(TClientDataSet& dataSet, const TFieldDef& def, int index) : dataSet_(dataSet), def_(def), index_(index) {}

FieldSlot TField::Slot() const { return FieldSlot{def_.DataType, def_.Name}; }

const FieldValue& TField::Value() const { return dataSet_.FieldData(index_); }

void TField::Store(FieldValue stored) {
  // The cut applies to what the conversion produced, so numbers are cut too: 12345 set on a string
  // field of Size 3 is stored as "123".
  if (def_.DataType == TFieldType::ftString && stored.GetKind() == FieldValue::Kind::Text) {
    stored = rtl::CutAtGbkByteLimit(stored.Text(), def_.Size);
  }
  dataSet_.SetFieldData(index_, std::move(stored));
}

std::string TField::AsString() const { return StoredAsString(Slot(), Value()); }
void TField::SetAsString(const std::string& value) { Store(FieldValueToStored(Slot(), value)); }
int TField::AsInteger() const { return StoredAsInteger(Slot(), Value()); }
void TField::SetAsInteger(int value) { Store(FieldValueToStored(Slot(), value)); }
double TField::AsFloat() const { return StoredAsFloat(Slot(), Value()); }
void TField::SetAsFloat(double value) { Store(FieldValueToStored(Slot(), value)); }
// 1.23456 becomes 12345.6, then 12346, then 1.2346; SetAsCurrency passes its value on unrounded.
double TField::AsCurrency() const { return std::nearbyint(AsFloat() * 10000) / 10000; }
void TField::SetAsCurrency(double value) { SetAsFloat(value); }
rtl::TDateTime TField::AsDateTime() const { return StoredAsDateTime(Slot(), Value()); }
// FieldValueToStored has no case for dates and would put a plain number into a string field
// instead of a formatted date.
void TField::SetAsDateTime(rtl::TDateTime value) { Store(DateTimeToStored(Slot(), value)); }
bool TField::AsBoolean() const { return StoredAsBoolean(Slot(), Value()); }
void TField::SetAsBoolean(bool value) { Store(FieldValueToStored(Slot(), value)); }
void TField::SetValue(const FieldValue& value) { Store(FieldValueToStored(Slot(), value)); }

bool TField::Matches(const FieldValue& givenKey, TLocateOptions options) const {
  const FieldValue& value = Value();
  // Empty text is stored as null, so an empty key has to count as null too; null matches only
  // null.
  bool emptyText = givenKey.GetKind() == FieldValue::Kind::Text && givenKey.Text().empty();
  const FieldValue& key = emptyText ? FieldValue() : givenKey;
  if (key.IsNull() || value.IsNull()) return key.IsNull() && value.IsNull();
  if (value.GetKind() == FieldValue::Kind::Text) {
    std::string keyText = StoredAsString(FieldSlot{TFieldType::ftString, def_.Name}, key);
    bool ignoreCase = options.Contains(loCaseInsensitive);
    if (options.Contains(loPartialKey)) {
      return ignoreCase ? rtl::StartsText(keyText, value.Text()) : value.Text().starts_with(keyText);
    }
    return ignoreCase ? rtl::SameText(keyText, value.Text()) : keyText == value.Text();
  }
  try {
    // The key is converted the way an assigned value would be, so the text "41" equals a stored
    // integer 41.
    return FieldValueToStored(Slot(), key) == value;
  } catch (const rtl::Exception&) {
    return false;  // a key this field cannot hold equals none of its values
  }
}

}  // namespace vcl
