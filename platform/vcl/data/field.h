#pragma once
// A field of a TClientDataSet: one column, read and written in the record the dataset stands on (or the
// record being edited). Conversions between types are those of field_convert.h. A string field keeps at
// most Size bytes of GBK: longer text is cut at a character boundary when assigned.
// Writing a field outside Edit/Insert raises EDatabaseError "Dataset not in edit or insert mode".

#include <string>
#include <string_view>

#include "rtl/date_time.h"
#include "vcl/data/field_defs.h"
#include "vcl/data/field_value.h"
#include "vcl/data/locate_options.h"

namespace vcl {

class TClientDataSet;
struct FieldSlot;

class TField {
public:
  TField(TClientDataSet& dataSet, const TFieldDef& def, int index);
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  const std::string& FieldName() const { return def_.Name; }
  TFieldType DataType() const { return def_.DataType; }
  int Size() const { return def_.Size; }
  bool Required() const { return def_.Required; }
  int Index() const { return index_; }
  TClientDataSet& DataSet() const { return dataSet_; }
  // The column title grids show; the field name unless set.
  const std::string& DisplayLabel() const { return displayLabel_.empty() ? def_.Name : displayLabel_; }
  void SetDisplayLabel(std::string label) { displayLabel_ = std::move(label); }

  bool IsNull() const { return Value().IsNull(); }
  void Clear() { Store(FieldValue()); }

  std::string AsString() const;
  void SetAsString(const std::string& value);
  int AsInteger() const;
  void SetAsInteger(int value);
  double AsFloat() const;
  void SetAsFloat(double value);
  // A float rounded to the original's currency precision, four decimals.
  double AsCurrency() const;
  void SetAsCurrency(double value);
  rtl::TDateTime AsDateTime() const;
  void SetAsDateTime(rtl::TDateTime value);
  bool AsBoolean() const;
  void SetAsBoolean(bool value);

  // The stored value, and the value given in any form the field converts from.
  const FieldValue& Value() const;
  void SetValue(const FieldValue& value);

  // Whether the value equals key, converted to this field's type (a key it cannot take matches nothing).
  // The options act on text fields: case ignored (ASCII), key a leading part of the value.
  bool Matches(const FieldValue& key, TLocateOptions options) const;

private:
  FieldSlot Slot() const;
  void Store(FieldValue stored);

  TClientDataSet& dataSet_;
  TFieldDef def_;
  int index_;
  std::string displayLabel_;
};

}  // namespace vcl
