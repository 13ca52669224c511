/*
 * Converts between the forms a caller uses and the one form each field type stores: text for
 * string, memo and blob, an integer for ftInteger, a double for float, currency and date-time, a
 * boolean for ftBoolean. FieldValueToStored picks a helper by the kind of the incoming value, and
 * the helper then goes by field type; the StoredAs functions work the other way. A pair of types
 * with no conversion, or a number out of range, raises EDatabaseError; text that does not parse
 * raises EConvertError.
 */
#include "vcl/data/field_convert.h"

#include <cmath>
#include <limits>

#include "rtl/date_time_format.h"
#include "rtl/date_time_parse.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "vcl/data/database_error.h"

namespace vcl {

namespace {

using Kind = FieldValue::Kind;

// Dates are stored as doubles too but are left out here, so FromInteger and StoredAsInteger refuse
// them; the float functions name ftDateTime themselves.
bool IsReal(TFieldType type) { return type == TFieldType::ftFloat || type == TFieldType::ftCurrency; }

[[noreturn]] void ThrowAccess(FieldSlot field, std::string_view asType) {
  throw EDatabaseError("Cannot access field '" + std::string(field.name) + "' as type " + std::string(asType));
}

[[noreturn]] void ThrowInvalid(FieldSlot field, std::string_view text, std::string_view what) {
  throw rtl::EConvertError("'" + std::string(text) + "' is not a valid " + std::string(what) + " for field '" +
                           std::string(field.name) + "'");
}

int CheckedInteger(FieldSlot field, double value) {
  double rounded = std::nearbyint(value);  // half to even, as the original's Round
  // Tested after rounding: 2147483647.4 fits, while 2147483647.5 rounds to 2147483648 and is
  // refused. The negated form also catches NaN, which fails both comparisons and must not reach
  // the cast.
  if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
    throw EDatabaseError("Value " + rtl::FloatToStr(value) + " out of range for field '" + std::string(field.name) + "'");
  return static_cast<int>(rounded);
}

int CheckedInteger(FieldSlot field, int64_t value) {
  if (!std::in_range<int>(value))
    throw EDatabaseError("Value " + rtl::IntToStr(value) + " out of range for field '" + std::string(field.name) + "'");
  return static_cast<int>(value);
}

int64_t TextToInteger(FieldSlot field, const std::string& text) {
  int value = 0;
  // Parsed as an int, so the widened result still fits when StoredAsInteger casts it back.
  if (!rtl::TryStrToInt(text, value)) ThrowInvalid(field, text, "integer value");
  return value;
}

double TextToFloat(FieldSlot field, const std::string& text) {
  double value = 0;
  if (!rtl::TryStrToFloat(text, value)) ThrowInvalid(field, text, "floating point value");
  return value;
}

rtl::TDateTime TextToDateTime(FieldSlot field, const std::string& text) {
  rtl::TDateTime value = 0;
  if (!rtl::TryStrToDateTime(text, value)) ThrowInvalid(field, text, "date and time");
  return value;
}

// "T", "tr", "FALSE" ...: a leading part of True or False.
bool TextToBoolean(FieldSlot field, const std::string& text) {
  // The given text is the part and the word the whole, so "Tru" passes and "Truely" does not.
  // Empty text would count as a leading part as well, but FromText turns it into null first.
  if (rtl::StartsText(text, "True")) return true;
  if (rtl::StartsText(text, "False")) return false;
  ThrowInvalid(field, text, "boolean value");
}

FieldValue FromText(FieldSlot field, const std::string& text) {
  // Holds for string fields too: assigning "" stores null, which Post refuses in a required field.
  if (text.empty()) return {};
  switch (field.type) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftBlob: return text;
    case TFieldType::ftInteger: return TextToInteger(field, text);
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency: return TextToFloat(field, text);
    case TFieldType::ftDateTime: return TextToDateTime(field, text);
    case TFieldType::ftBoolean: return TextToBoolean(field, text);
    case TFieldType::ftUnknown: break;
  }
  ThrowAccess(field, "String");
}

FieldValue FromInteger(FieldSlot field, int64_t value) {
  if (field.type == TFieldType::ftString) return rtl::IntToStr(value);
  if (field.type == TFieldType::ftInteger) return CheckedInteger(field, value);
  if (IsReal(field.type)) return static_cast<double>(value);
  ThrowAccess(field, "Integer");
}

FieldValue FromFloat(FieldSlot field, double value) {
  if (field.type == TFieldType::ftString) return rtl::FloatToStr(value);
  if (field.type == TFieldType::ftInteger) return CheckedInteger(field, value);
  if (IsReal(field.type) || field.type == TFieldType::ftDateTime) return value;
  ThrowAccess(field, "Float");
}

FieldValue FromBoolean(FieldSlot field, bool value) {
  // One letter, which StoredAsBoolean reads back by its first character; StoredAsString returns it
  // as "T", not "True".
  if (field.type == TFieldType::ftString) return std::string(value ? "T" : "F");
  if (field.type == TFieldType::ftBoolean) return value;
  ThrowAccess(field, "Boolean");
}

}  // namespace

FieldValue FieldValueToStored(FieldSlot field, const FieldValue& incoming) {
  switch (incoming.GetKind()) {
    // Null needs no conversion and is accepted whatever the field type.
    case Kind::Null: return {};
    case Kind::Text: return FromText(field, incoming.Text());
    case Kind::Integer: return FromInteger(field, incoming.Integer());
    case Kind::Float: return FromFloat(field, incoming.Float());
    case Kind::Boolean: return FromBoolean(field, incoming.Boolean());
  }
  return {};
}

FieldValue DateTimeToStored(FieldSlot field, rtl::TDateTime value) {
  if (field.type == TFieldType::ftString) return rtl::DateTimeToStr(value);
  if (field.type == TFieldType::ftDateTime) return value;
  ThrowAccess(field, "DateTime");
}

std::string StoredAsString(FieldSlot field, const FieldValue& stored) {
  switch (stored.GetKind()) {
    case Kind::Null: return {};
    case Kind::Text: return stored.Text();
    case Kind::Integer: return rtl::IntToStr(stored.Integer());
    case Kind::Boolean: return stored.Boolean() ? "True" : "False";
    case Kind::Float:
      // A double alone does not tell a date from a number, so the field type decides the format.
      return field.type == TFieldType::ftDateTime ? rtl::DateTimeToStr(stored.Float()) : rtl::FloatToStr(stored.Float());
  }
  return {};
}

int StoredAsInteger(FieldSlot field, const FieldValue& stored) {
  // A null string field reads as 0, while text that is no integer raises EConvertError.
  if (field.type == TFieldType::ftString) return stored.IsNull() ? 0 : static_cast<int>(TextToInteger(field, stored.Text()));
  if (field.type == TFieldType::ftInteger) return static_cast<int>(stored.Integer());
  // Rounded by CheckedInteger, not truncated: 3.5 reads as 4, and 2.5 as 2.
  if (IsReal(field.type)) return stored.IsNull() ? 0 : CheckedInteger(field, stored.Float());
  ThrowAccess(field, "Integer");
}

double StoredAsFloat(FieldSlot field, const FieldValue& stored) {
  if (field.type == TFieldType::ftString) return stored.IsNull() ? 0 : TextToFloat(field, stored.Text());
  if (field.type == TFieldType::ftInteger) return static_cast<double>(stored.Integer());
  if (IsReal(field.type) || field.type == TFieldType::ftDateTime) return stored.Float();
  ThrowAccess(field, "Float");
}

rtl::TDateTime StoredAsDateTime(FieldSlot field, const FieldValue& stored) {
  if (field.type == TFieldType::ftString) return stored.IsNull() ? 0 : TextToDateTime(field, stored.Text());
  if (field.type == TFieldType::ftDateTime) return stored.Float();
  ThrowAccess(field, "DateTime");
}

bool StoredAsBoolean(FieldSlot field, const FieldValue& stored) {
  if (field.type == TFieldType::ftString) {
    // Looser than TextToBoolean: only the first letter counts and other text does not raise, so
    // "Yes" reads as true, "1" and empty text as false.
    char first = stored.Text().empty() ? '\0' : stored.Text()[0];
    return first == 'T' || first == 't' || first == 'Y' || first == 'y';
  }
  if (field.type == TFieldType::ftBoolean) return stored.Boolean();
  ThrowAccess(field, "Boolean");
}

}  // namespace vcl
