#pragma once
// How business-object properties read and write as text and as values, by their type kind and type name
// (business_property.h). Type names compare ignoring letter case.
//
// Reading: integers in decimal; texts as they are; characters as the character; enumerations by the
// name of their value, Booleans as "1" / "0"; TDateTime "yyyy-MM-dd hh:mm:ss", TDate "yyyy-MM-dd",
// TTime "hh:mm:ss", other floats "#0.00"; sets as their member names joined by ","; an object as its
// address in decimal; an interface as "".
//
// Writing from text (nothing happens without a writer): see WritePropertyText. A value out of the
// type's range raises ERangeError "给[Class.Prop]属性赋值异常，[text]数据过大或者过小。"; a text that
// does not convert raises (in the category of the failure) "给[Class.Prop]属性赋值异常，[text]不是正确的
// <kind word>数据格式。"; the property keeps its old value either way.

#include <cstdint>
#include <string>

#include "common/business_property.h"
#include "rtl/exception.h"

namespace common {

// A value outside the range of the property's type.
class ERangeError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

int32_t PropKindCode(const BusinessProperty& property);
std::string ReadPropertyText(const BusinessProperty& property, TBusinessObject& object);
// className names the object's class in the failure messages.
void WritePropertyText(const BusinessProperty& property, TBusinessObject& object, const std::string& text,
                       const std::string& className);
// Resets a writable property: integers 0, texts and sets empty, Booleans false, three-state "ALL",
// dates 0100-01-01, other floats 0; other kinds stay.
void ClearProperty(const BusinessProperty& property, TBusinessObject& object);

// The value as another object's property of the same name takes it: enumerations and sets by name.
PropValue ReadPropertyValue(const BusinessProperty& property, TBusinessObject& object);
void WritePropertyValue(const BusinessProperty& property, TBusinessObject& object, const PropValue& value);

}  // namespace common
