/*
 * Maps a field type to its name as a view of a string literal, which stays valid for the whole
 * run, and gives "Unknown" for a value outside the enumeration too.
 */
#include "vcl/data/field_type.h"

namespace vcl {

std::string_view FieldTypeName(TFieldType type) {
  switch (type) {
    case TFieldType::ftString: return "String";
    case TFieldType::ftInteger: return "Integer";
    case TFieldType::ftFloat: return "Float";
    case TFieldType::ftCurrency: return "Currency";
    case TFieldType::ftDateTime: return "DateTime";
    case TFieldType::ftMemo: return "Memo";
    case TFieldType::ftBlob: return "Blob";
    case TFieldType::ftBoolean: return "Boolean";
    case TFieldType::ftUnknown: break;
  }
  return "Unknown";
}

}  // namespace vcl
