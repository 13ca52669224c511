#pragma once
// How a field of each type turns what it is given into what it stores, and what it stores into what it
// is asked for, as the original's field classes did:
//   - a string field converts both ways (numbers through StrToInt/StrToFloat/FloatToStr, date-times
//     through StrToDateTime/DateTimeToStr, booleans as "T"/"F" in and "T"/"Y" as the first letter out);
//   - numeric fields take numbers and text; a float read as an integer rounds half to even;
//   - an empty text clears a field (a string field holding "" is null);
//   - memos and blobs are text only; date-times take date-times, floats and text; booleans take booleans
//     and "True"/"False" (any case, any leading part).
// A null value reads as "", 0, 0.0 or False. A text that is not a value of the type raises
// rtl::EConvertError naming the field; a conversion the type does not have raises EDatabaseError
// "Cannot access field 'X' as type Y".

#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/date_time.h"
#include "vcl/data/field_type.h"
#include "vcl/data/field_value.h"

namespace vcl {

struct FieldSlot {
  TFieldType type;
  std::string_view name;
};

// The stored form of an incoming value (text, integer, float or boolean); null stays null.
FieldValue FieldValueToStored(FieldSlot field, const FieldValue& incoming);
FieldValue DateTimeToStored(FieldSlot field, rtl::TDateTime value);

std::string StoredAsString(FieldSlot field, const FieldValue& stored);
int StoredAsInteger(FieldSlot field, const FieldValue& stored);
double StoredAsFloat(FieldSlot field, const FieldValue& stored);
rtl::TDateTime StoredAsDateTime(FieldSlot field, const FieldValue& stored);
bool StoredAsBoolean(FieldSlot field, const FieldValue& stored);

}  // namespace vcl
