#pragma once
// TDataVO: an ordered list of named, typed values that carries loosely structured data between the
// plug-ins and the host. Names are found ignoring the case of ASCII letters; the first entry of a name
// wins. A name is kept to 255 bytes of its 8-bit (GBK) form. Setting an existing name replaces its
// value in place; setting a new one appends it.
//
// Every value sits in one value record: a text, a variant and an 8-byte scalar. A setter fills the field
// of its kind in a fresh record; a getter reads the field of its own kind without looking at the stored
// kind (an integer read of a text entry reads the zero scalar), as the host's readers of this layout do.
// References (kinds Ref and Ref2) are not owned.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace common {

using DataVariant = std::variant<std::monostate, int64_t, double, bool, std::string>;

enum class DataKind : uint8_t {
  String = 0,
  Integer = 1,
  Float = 2,
  Boolean = 3,
  Float2 = 4,
  Integer2 = 5,
  Variant = 6,
  Ref = 7,
  Ref2 = 8,
};

inline constexpr int kDataNameMaxBytes = 255;

class TDataVO {
public:
  TDataVO() = default;
  TDataVO(const TDataVO&) = delete;
  TDataVO& operator=(const TDataVO&) = delete;

  std::string GetString(const std::string& name, const std::string& defaultValue) const;
  int32_t GetInteger(const std::string& name, int32_t defaultValue) const;
  int32_t GetInteger2(const std::string& name, int32_t defaultValue) const;
  double GetFloat(const std::string& name, double defaultValue) const;
  double GetFloat2(const std::string& name, double defaultValue) const;
  bool GetBoolean(const std::string& name, bool defaultValue) const;
  void* GetRef(const std::string& name, void* defaultValue) const;
  void* GetRef2(const std::string& name, void* defaultValue) const;
  // The integer 0 when there is no entry of the name.
  DataVariant GetVariant(const std::string& name) const;

  void SetString(const std::string& name, const std::string& value);
  void SetInteger(const std::string& name, int32_t value);
  void SetInteger2(const std::string& name, int32_t value);
  void SetFloat(const std::string& name, double value);
  void SetFloat2(const std::string& name, double value);
  void SetBoolean(const std::string& name, bool value);
  void SetRef(const std::string& name, void* value);
  void SetRef2(const std::string& name, void* value);
  void SetVariant(const std::string& name, const DataVariant& value);

  // Remove the first entry of the name; nothing when there is none.
  void Delete(const std::string& name);
  void Remove(const std::string& name) { Delete(name); }

  // The name at the 0-based index; "" past the last entry; rtl::EOutOfRange for a negative index.
  std::string GetName(int32_t index) const;
  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }
  // The stored kind of the first entry of the name; false when there is none.
  bool GetKind(const std::string& name, DataKind& kind) const;

private:
  struct Value {
    std::string text;
    DataVariant variant;
    std::array<unsigned char, 8> scalar{};
  };
  struct Entry {
    std::string name;
    DataKind kind = DataKind::String;
    std::unique_ptr<Value> value;
  };

  const Value* Find(const std::string& name) const;
  void Store(const std::string& name, DataKind kind, std::unique_ptr<Value> value);
  template <class T>
  void StoreScalar(const std::string& name, DataKind kind, T value);
  template <class T>
  T ReadScalar(const std::string& name, T defaultValue) const;

  std::vector<Entry> entries_;
};

}  // namespace common
