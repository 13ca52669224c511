#pragma once
// The JSON library's reference-counted value: objects and arrays hold their children as shared values,
// so that two holders of a child see each other's changes and identity (the same object, not an equal
// one) can be asked. Texts are parsed and printed through nlohmann::json; the lenient parse allows
// comments. Members print in ascending order of their names.

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace rtl {

enum class SuperType { kNull, kBoolean, kInteger, kDouble, kString, kObject, kArray };

struct ISuperObject : IInterface {
  static constexpr Guid IID = Guid::Parse("{4B86A9E3-E094-4E5A-954A-69048B7B6327}");

  virtual SuperType DataType() = 0;
  // The member of the name (an object's); null when absent or when this is no object.
  virtual ComPtr<ISuperObject> GetO(const std::string& name) = 0;
  // Sets the member (an object only); a null value removes it.
  virtual void SetO(const std::string& name, const ComPtr<ISuperObject>& value) = 0;
  // The member's text: a string as it is, a number or Boolean as its JSON text; "" when absent or null.
  virtual std::string GetS(const std::string& name) = 0;
  virtual void SetS(const std::string& name, const std::string& value) = 0;
  // The value as text: a string as it is, anything else as its JSON text.
  virtual std::string AsString() = 0;
  virtual std::string AsJson(bool indent, bool escape) = 0;
  // Array elements (an array's; 0 and null otherwise); a null element is JSON null.
  virtual int32_t Length() = 0;
  virtual ComPtr<ISuperObject> GetItem(int32_t index) = 0;
  virtual void PutItem(int32_t index, const ComPtr<ISuperObject>& value) = 0;
  virtual void InsertItem(int32_t index, const ComPtr<ISuperObject>& value) = 0;
  virtual void AddItem(const ComPtr<ISuperObject>& value) = 0;
  virtual void DeleteItem(int32_t index) = 0;
  // Bytes written; -1 when the file cannot be written.
  virtual int64_t SaveTo(const std::string& fileName, bool indent, bool escape) = 0;
};

// The value of the text; null when the text is no JSON. Lenient: comments are allowed.
ComPtr<ISuperObject> SuperParse(const std::string& text, bool strict = false);
// The same for a file's content; null when it cannot be read.
ComPtr<ISuperObject> SuperParseFile(const std::string& fileName, bool strict = false);
ComPtr<ISuperObject> NewSuperObject();  // "{}"
ComPtr<ISuperObject> NewSuperArray();   // "[]"
ComPtr<ISuperObject> NewSuperString(const std::string& text);

}  // namespace rtl
