/*
 * Converts business-object properties between their held value and text, choosing the format by
 * type kind and, for floats and enumerations, by type name too. Incoming text passes through
 * ValueFromText, which parses it and range-checks ordinals before the property's writer runs;
 * outgoing text starts from the property's reader. A second pair of functions carries values as
 * variants, with enumerations and sets as names, and lets conversion failures through unreworded.
 * A variant handed to a writer must hold the alternative that writer unpacks: int64_t for
 * ordinals, double for floats, string for texts.
 */
#include "common/business_property_text.h"

#include <cmath>
#include <limits>
#include <optional>

#include "common/text_to_date_time.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/format_float.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "rtl/utf8.h"

namespace common {

namespace {

bool TypeIs(const BusinessProperty& property, const char* typeName) { return rtl::SameText(property.typeName, typeName); }

bool IsBoolean(const BusinessProperty& p) { return p.kind == TypeKind::Enumeration && TypeIs(p, "Boolean"); }
bool IsTriState(const BusinessProperty& p) { return p.kind == TypeKind::Enumeration && TypeIs(p, "TriState"); }
bool IsDateKind(const BusinessProperty& p) {
  return p.kind == TypeKind::Float && (TypeIs(p, "TDateTime") || TypeIs(p, "TDate") || TypeIs(p, "TTime"));
}

// Kinds whose writer unpacks an int64_t, so a float or a numeral must be turned into one first.
bool IsOrdinal(TypeKind kind) {
  return kind == TypeKind::Integer || kind == TypeKind::Int64 || kind == TypeKind::Char || kind == TypeKind::WChar ||
         kind == TypeKind::Enumeration || kind == TypeKind::Set;
}

// The word naming the expected format in conversion messages.
std::string KindWord(const BusinessProperty& p) {
  switch (p.kind) {
    case TypeKind::Integer:
    case TypeKind::Int64:
      return "整型";
    case TypeKind::Char:
    case TypeKind::WChar:
    case TypeKind::String:
    case TypeKind::WString:
      return "文本";
    case TypeKind::Enumeration:
      return IsBoolean(p) ? "布尔" : IsTriState(p) ? "三态" : "枚举";
    case TypeKind::Float:
      if (TypeIs(p, "TDateTime")) return "日期/时间";
      if (TypeIs(p, "TDate")) return "日期";
      if (TypeIs(p, "TTime")) return "时间";
      return "金额";
    default:
      return "";
  }
}

// Both bounds are inclusive: a Byte property (0..255) takes 255 and rejects 256 and -1.
int64_t CheckRange(const BusinessProperty& p, int64_t value) {
  if (value < p.minValue || value > p.maxValue) throw ERangeError("Range check error");
  return value;
}

// A number rounded to the nearest integer, halves to even.
int64_t RoundToOrdinal(double value) {
  // nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives
  // 4.
  double rounded = std::nearbyint(value);
  // The upper bound is exclusive because 2^63 does not fit int64_t. The negated form also rejects
  // NaN, which fails both comparisons; casting either value would be undefined.
  if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) throw ERangeError("Range check error");
  return static_cast<int64_t>(rounded);
}

int64_t NumberToOrdinal(const std::string& text) {
  int64_t whole = 0;
  // Whole numbers are parsed directly, since a detour through double would lose digits above 2^53.
  // Other text is read as a float and rounded.
  if (rtl::TryStrToInt64(text, whole)) return whole;
  return RoundToOrdinal(rtl::StrToFloat(text));
}

// The ordinal of a value name, ignoring case.
std::optional<int64_t> OrdinalOfName(const BusinessProperty& p, const std::string& name) {
  for (size_t i = 0; i < p.valueNames.size(); ++i) {
    // Positions are offset by the type's minimum: "YES" is at index 2 of TriState, so -1 + 2 gives
    // 1. With duplicate names the first one wins.
    if (rtl::SameText(p.valueNames[i], name)) return p.minValue + static_cast<int64_t>(i);
  }
  return std::nullopt;
}

// Inverse of OrdinalOfName: TriState 0 is at position 0 - (-1) = 1, "NO". An ordinal without a
// name comes back in decimal instead of failing.
std::string NameOfOrdinal(const BusinessProperty& p, int64_t ordinal) {
  int64_t at = ordinal - p.minValue;
  if (at >= 0 && at < static_cast<int64_t>(p.valueNames.size())) return p.valueNames[static_cast<size_t>(at)];
  return rtl::IntToStr(ordinal);
}

std::string SetNames(const BusinessProperty& p, uint64_t bits) {
  std::string text;
  // Stops at 64 because a wider shift of a 64-bit value is undefined. With names A, B, C the bits
  // 5 (binary 101) give "A,C"; bits without a name are dropped.
  for (size_t bit = 0; bit < p.valueNames.size() && bit < 64; ++bit) {
    if ((bits >> bit) & 1u) text += (text.empty() ? "" : ",") + p.valueNames[bit];
  }
  return text;
}

// Inverse of SetNames: "A, ,C" gives 1 + 4 = 5. Blank items are skipped and repeats change
// nothing, but an unknown name raises EConvertError.
uint64_t SetBits(const BusinessProperty& p, const std::string& names) {
  uint64_t bits = 0;
  size_t start = 0;
  while (start <= names.size()) {
    size_t end = names.find(',', start);
    std::string name = rtl::Trim(names.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (!name.empty()) {
      std::optional<int64_t> bit = OrdinalOfName(p, name);
      if (!bit || *bit < 0 || *bit >= 64) throw rtl::EConvertError("Invalid set element " + name);
      bits |= uint64_t{1} << *bit;
    }
    if (end == std::string::npos) break;
    // After a trailing comma start equals the size, where substr still yields an empty item, which
    // is skipped before the loop ends.
    start = end + 1;
  }
  return bits;
}

std::string CharacterText(int64_t code) {
  std::string text;
  rtl::AppendUtf8(text, static_cast<char32_t>(code));
  return text;
}

int64_t BooleanOrdinal(const std::string& text) {
  if (text == "1" || rtl::SameText(text, "TRUE")) return 1;
  if (text == "0" || rtl::SameText(text, "FALSE")) return 0;
  // Other numerals pass through for the caller to range-check, so "2" ends as a range error, not a
  // format error.
  return rtl::StrToInt64(text);
}

int64_t TriStateOrdinal(const std::string& text) {
  for (const char* name : {"ALL", "NO", "YES"}) {
    // The first letter is enough to pick the ordinal, as the three names begin differently.
    if (rtl::SameText(text, name)) return name[0] == 'A' ? -1 : name[0] == 'N' ? 0 : 1;
  }
  return rtl::StrToInt64(text);
}

int64_t EnumOrdinal(const BusinessProperty& p, const std::string& text) {
  int64_t ordinal = 0;
  // A numeral is taken as the ordinal before any name is tried, so a value name made of digits
  // cannot be reached by text.
  if (rtl::TryStrToInt64(text, ordinal)) return ordinal;
  return OrdinalOfName(p, text).value_or(-1);  // an unknown name then fails the range check
}

// An amount as typed: "￥1,234.50 " is 1234.5; the empty text is 0. Kept to four decimals.
double AmountValue(const std::string& text) {
  std::string plain = rtl::StringReplace(text, ",", "", rtl::ReplaceAll);
  // Trimming comes after the sign is removed, so that blanks between the sign and the digits go
  // too.
  plain = rtl::Trim(rtl::StringReplace(plain, "￥", "", rtl::ReplaceAll));
  if (plain.empty()) plain = "0.0";
  double value = rtl::StrToFloat(plain);
  if (std::fabs(value) > 922337203685477.0) throw ERangeError("Range check error");
  // Scaling, rounding and scaling back keeps four decimals: 1.23456 becomes 12345.6, then 12346,
  // then 1.2346.
  return std::nearbyint(value * 10000.0) / 10000.0;
}

PropValue ValueFromText(const BusinessProperty& p, const std::string& text) {
  switch (p.kind) {
    case TypeKind::Integer:
    case TypeKind::Int64:
    case TypeKind::Char:
    case TypeKind::WChar:
      return CheckRange(p, NumberToOrdinal(text));
    case TypeKind::String:
    case TypeKind::WString:
      return text;
    case TypeKind::Enumeration:
      if (IsBoolean(p)) return CheckRange(p, BooleanOrdinal(text));
      if (IsTriState(p)) return CheckRange(p, TriStateOrdinal(text));
      return CheckRange(p, EnumOrdinal(p, text));
    case TypeKind::Float:
      // Every float that is not a date kind is parsed as an amount, so a "Double" property set
      // from text is also kept to four decimals.
      return IsDateKind(p) ? TextToDateTime(text) : AmountValue(text);
    default:
      return PropValue{};
  }
}

// Sets are left out, so WritePropertyText ignores them; they are written through
// WritePropertyValue.
bool TakesText(TypeKind kind) {
  return kind == TypeKind::Integer || kind == TypeKind::Int64 || kind == TypeKind::Char || kind == TypeKind::WChar ||
         kind == TypeKind::String || kind == TypeKind::WString || kind == TypeKind::Enumeration ||
         kind == TypeKind::Float;
}

}  // namespace

// This function hides the enum of the same name, which must be written as enum PropKindCode
// wherever both are declared. Characters and strings share one code, while floats are split by
// type name and fall back to the plain float code.
int32_t PropKindCode(const BusinessProperty& p) {
  switch (p.kind) {
    case TypeKind::Integer:
      return kPropKindInteger;
    case TypeKind::Char:
    case TypeKind::WChar:
    case TypeKind::String:
    case TypeKind::WString:
      return kPropKindText;
    case TypeKind::Float:
      if (TypeIs(p, "Currency")) return kPropKindCurrency;
      if (TypeIs(p, "TDate")) return kPropKindDate;
      if (TypeIs(p, "TTime")) return kPropKindTime;
      if (TypeIs(p, "TDateTime")) return kPropKindDateTime;
      return kPropKindFloat;
    case TypeKind::Enumeration:
      return kPropKindEnumeration;
    case TypeKind::Set:
      return kPropKindSet;
    case TypeKind::Class:
      return kPropKindObject;
    case TypeKind::Method:
      return kPropKindMethod;
    case TypeKind::Array:
      return kPropKindArray;
    case TypeKind::Variant:
      return kPropKindVariant;
    case TypeKind::Record:
      return kPropKindRecord;
    case TypeKind::Interface:
      return kPropKindInterface;
    case TypeKind::Int64:
      return kPropKindInt64;
    case TypeKind::DynArray:
      return kPropKindDynArray;
    default:
      return kPropKindUnknown;
  }
}

std::string ReadPropertyText(const BusinessProperty& p, TBusinessObject& object) {
  // These kinds are answered before the reader is checked, because object properties fill in
  // p.object and leave p.read null. A null object reads as "0".
  switch (p.kind) {
    case TypeKind::Class: {
      TBusinessObject* held = p.object ? p.object(object) : nullptr;
      return rtl::IntToStr(reinterpret_cast<uintptr_t>(held));
    }
    case TypeKind::Method:
      return p.typeName;
    case TypeKind::Interface:
      return "";
    default:
      break;
  }
  if (!p.read) return "";
  PropValue value = p.read(object);
  switch (p.kind) {
    case TypeKind::Integer:
    case TypeKind::Int64:
      return rtl::IntToStr(std::get<int64_t>(value));
    case TypeKind::Char:
    case TypeKind::WChar:
      return CharacterText(std::get<int64_t>(value));
    case TypeKind::String:
    case TypeKind::WString:
      return std::get<std::string>(value);
    case TypeKind::Enumeration: {
      std::string name = NameOfOrdinal(p, std::get<int64_t>(value));
      // Only the two named Boolean values are mapped; an ordinal such as 5 has no name and stays
      // "5".
      if (IsBoolean(p) && rtl::SameText(name, "TRUE")) return "1";
      if (IsBoolean(p) && rtl::SameText(name, "FALSE")) return "0";
      return name;
    }
    case TypeKind::Set:
      return SetNames(p, static_cast<uint64_t>(std::get<int64_t>(value)));
    case TypeKind::Float: {
      double number = std::get<double>(value);
      if (TypeIs(p, "TDateTime")) return rtl::FormatDateTime("yyyy-MM-dd hh:mm:ss", number);
      if (TypeIs(p, "TDate")) return rtl::FormatDateTime("yyyy-MM-dd", number);
      if (TypeIs(p, "TTime")) return rtl::FormatDateTime("hh:mm:ss", number);
      return rtl::FormatFloat("#0.00", number);
    }
    default:
      return "";
  }
}

void WritePropertyText(const BusinessProperty& p, TBusinessObject& object, const std::string& text,
                       const std::string& className) {
  if (!p.write || !TakesText(p.kind)) return;
  std::string qualified = className + "." + p.name;
  try {
    // Conversion finishes before the writer is called, so text that fails to convert never reaches
    // the object. "300" for a Byte property exceeds 255 and raises ERangeError here.
    PropValue value = ValueFromText(p, text);
    p.write(object, value);
  } catch (const ERangeError&) {
    throw ERangeError(rtl::Format("给[%s]属性赋值异常，[%s]数据过大或者过小。", {qualified, text}));
  } catch (const rtl::EConvertError&) {
    throw rtl::EConvertError(
        rtl::Format("给[%s]属性赋值异常，[%s]不是正确的%s数据格式。", {qualified, text, KindWord(p)}));
  } catch (const std::exception&) {
    throw rtl::Exception(rtl::Format("给[%s]属性赋值异常，[%s]不是正确的%s数据格式。", {qualified, text, KindWord(p)}));
  }
}

void ClearProperty(const BusinessProperty& p, TBusinessObject& object) {
  if (!p.write) return;
  switch (p.kind) {
    case TypeKind::Integer:
    case TypeKind::Int64:
    case TypeKind::Char:
    case TypeKind::WChar:
    case TypeKind::Set:
      // The explicit int64_t selects the variant alternative the writer unpacks; for a set, zero
      // bits mean no members.
      p.write(object, int64_t{0});
      break;
    case TypeKind::String:
    case TypeKind::WString:
      p.write(object, std::string());
      break;
    case TypeKind::Enumeration:
      // Any other enumeration matches neither test and keeps its value.
      if (IsBoolean(p)) p.write(object, int64_t{0});
      if (IsTriState(p)) p.write(object, int64_t{-1});
      break;
    case TypeKind::Float:
      p.write(object, IsDateKind(p) ? rtl::EncodeDate(100, 1, 1) : 0.0);
      break;
    default:
      break;
  }
}

PropValue ReadPropertyValue(const BusinessProperty& p, TBusinessObject& object) {
  // Without a reader the value is the variant's first alternative, int64_t 0, whatever the kind;
  // an enumeration then yields the name of ordinal 0.
  PropValue value = p.read ? p.read(object) : PropValue{};
  // Names let the value move between types that number their members differently. A Boolean gives
  // "True" or "False" here, not the "1" or "0" of ReadPropertyText.
  if (p.kind == TypeKind::Enumeration) return NameOfOrdinal(p, std::get<int64_t>(value));
  if (p.kind == TypeKind::Set) return SetNames(p, static_cast<uint64_t>(std::get<int64_t>(value)));
  return value;
}

void WritePropertyValue(const BusinessProperty& p, TBusinessObject& object, const PropValue& value) {
  if (!p.write) return;
  // One of these three pointers is set, so each chain below may dereference the last one without
  // testing it.
  const auto* ordinal = std::get_if<int64_t>(&value);
  const auto* number = std::get_if<double>(&value);
  const auto* text = std::get_if<std::string>(&value);
  if (p.kind == TypeKind::String || p.kind == TypeKind::WString) {
    p.write(object, text != nullptr ? *text : ordinal != nullptr ? rtl::IntToStr(*ordinal) : rtl::FloatToStr(*number));
  } else if (p.kind == TypeKind::Float) {
    // Text goes straight to StrToFloat: unlike AmountValue, it strips no commas or currency signs
    // and does not round.
    p.write(object, number != nullptr ? *number : ordinal != nullptr ? static_cast<double>(*ordinal) : rtl::StrToFloat(*text));
  } else if (p.kind == TypeKind::Set) {
    p.write(object, text != nullptr ? static_cast<int64_t>(SetBits(p, *text)) : ordinal != nullptr ? *ordinal : RoundToOrdinal(*number));
  } else if (p.kind == TypeKind::Enumeration && text != nullptr) {
    // Names are tried before numerals here, the reverse of EnumOrdinal. Text that is neither fails
    // in the numeric conversion.
    std::optional<int64_t> found = OrdinalOfName(p, *text);
    p.write(object, CheckRange(p, found ? *found : NumberToOrdinal(*text)));
  } else if (IsOrdinal(p.kind)) {
    p.write(object, CheckRange(p, ordinal != nullptr ? *ordinal : number != nullptr ? RoundToOrdinal(*number) : NumberToOrdinal(*text)));
  }
}

}  // namespace common
