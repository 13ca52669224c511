#pragma once
// The data types of dataset fields. Strings, memos and blobs store text; integers an integer; floats,
// currency and date-times a floating-point number; booleans a boolean.

#include <string_view>

namespace vcl {

enum class TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftCurrency, ftDateTime, ftMemo, ftBlob, ftBoolean };

std::string_view FieldTypeName(TFieldType type);  // "String", "Integer" ...

}  // namespace vcl
