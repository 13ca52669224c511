#pragma once
// Published properties of business objects: per class a table of typed properties, chained to the
// parent class's table, listed ancestors first in the order they were added. Each property carries its
// type kind and type name, which decide how it reads and writes as text (business_property_text.h).
//
//   class TPerson : public common::BusinessObject<IPerson> {
//   public:
//     static const common::BusinessPropertyTable<TPerson>& Table();
//     const common::BusinessPropertyTableBase& PublishedProperties() const override { return Table(); }
//     ...
//   };
//   const common::BusinessPropertyTable<TPerson>& TPerson::Table() {
//     static const auto table = [] {
//       common::BusinessPropertyTable<TPerson> t("TPerson", common::TBusinessObject::Table());
//       t.AddString("Name", &TPerson::Name, &TPerson::SetName_)
//        .AddCurrency("Wage", &TPerson::Wage, &TPerson::SetWage)
//        .AddDate("Birthday", &TPerson::Birthday, &TPerson::SetBirthday);
//       return t;
//     }();
//     return table;
//   }

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace common {

class TBusinessObject;

// Kind codes answered by GetPropKind (7 is not used).
enum PropKindCode : int32_t {
  kPropKindInteger = 0,
  kPropKindText = 1,
  kPropKindFloat = 2,
  kPropKindCurrency = 3,
  kPropKindDate = 4,
  kPropKindTime = 5,
  kPropKindDateTime = 6,
  kPropKindEnumeration = 8,
  kPropKindSet = 9,
  kPropKindObject = 10,
  kPropKindMethod = 11,
  kPropKindArray = 12,
  kPropKindVariant = 13,
  kPropKindRecord = 14,
  kPropKindInterface = 15,
  kPropKindInt64 = 16,
  kPropKindDynArray = 17,
  kPropKindUnknown = 255,
};

// How a property's value is held.
enum class TypeKind {
  Integer, Int64, Char, WChar, String, WString, Float, Enumeration, Set,
  Class, Method, Array, Record, Variant, Interface, DynArray, Unknown
};

// A property's value: an ordinal (integers, characters, enumerations, set bits), a float, or a text.
using PropValue = std::variant<int64_t, double, std::string>;

struct BusinessProperty {
  std::string name;
  TypeKind kind = TypeKind::Unknown;
  std::string typeName;  // "Integer", "Currency", "TDate", "Boolean", "TriState", ...
  int64_t minValue = 0;  // ordinals: the type's range
  int64_t maxValue = 0;
  std::vector<std::string> valueNames;  // enumerations: the name of ordinal minValue + i; sets: of bit i
  std::function<PropValue(TBusinessObject&)> read;                 // null: no reader
  std::function<void(TBusinessObject&, const PropValue&)> write;  // null: no writer
  std::function<TBusinessObject*(TBusinessObject&)> object;        // Class: the object held, or null
  std::function<rtl::ComPtr<rtl::IInterface>(TBusinessObject&)> intf;  // Interface: the interface held

  bool HasReader() const { return read != nullptr || object != nullptr || intf != nullptr; }
  bool HasWriter() const { return write != nullptr; }
};

class BusinessPropertyTableBase {
public:
  BusinessPropertyTableBase(std::string className, const BusinessPropertyTableBase* parent)
      : className_(std::move(className)), parent_(parent) {}
  BusinessPropertyTableBase(const BusinessPropertyTableBase&) = delete;
  BusinessPropertyTableBase& operator=(const BusinessPropertyTableBase&) = delete;
  BusinessPropertyTableBase(BusinessPropertyTableBase&&) = default;

  const std::string& ClassName() const { return className_; }
  // Every property, ancestors' first.
  std::vector<const BusinessProperty*> Properties() const;

protected:
  void Add(BusinessProperty property) { own_.push_back(std::move(property)); }

private:
  std::string className_;
  const BusinessPropertyTableBase* parent_;
  std::vector<BusinessProperty> own_;
};

namespace business_property_detail {

template <class V>
std::string IntegerTypeName() {
  if constexpr (std::is_same_v<V, int8_t>) return "ShortInt";
  if constexpr (std::is_same_v<V, uint8_t>) return "Byte";
  if constexpr (std::is_same_v<V, int16_t>) return "SmallInt";
  if constexpr (std::is_same_v<V, uint16_t>) return "Word";
  if constexpr (std::is_same_v<V, int32_t>) return "Integer";
  if constexpr (std::is_same_v<V, uint32_t>) return "Cardinal";
  if constexpr (std::is_same_v<V, int64_t>) return "Int64";
  return "UInt64";
}

}  // namespace business_property_detail

template <class T>
class BusinessPropertyTable : public BusinessPropertyTableBase {
public:
  explicit BusinessPropertyTable(std::string className) : BusinessPropertyTableBase(std::move(className), nullptr) {}
  BusinessPropertyTable(std::string className, const BusinessPropertyTableBase& parent)
      : BusinessPropertyTableBase(std::move(className), &parent) {}

  // Any integral value type; its range is the type's, 64-bit types are Int64 properties.
  template <class Getter, class Setter = std::nullptr_t>
  BusinessPropertyTable& AddInteger(std::string name, Getter get, Setter set = nullptr) {
    using V = ValueOf<Getter>;
    static_assert(std::is_integral_v<V>, "an integer property needs an integral value");
    constexpr bool kWide = sizeof(V) == 8;
    int64_t max = std::in_range<int64_t>(std::numeric_limits<V>::max())
                      ? static_cast<int64_t>(std::numeric_limits<V>::max())
                      : std::numeric_limits<int64_t>::max();
    return AddOrdinal(std::move(name), kWide ? TypeKind::Int64 : TypeKind::Integer,
                      business_property_detail::IntegerTypeName<V>(), std::numeric_limits<V>::min(), max, {},
                      get, set);
  }
  // A character: char (8-bit, 0..255) or char16_t (wide).
  template <class Getter, class Setter = std::nullptr_t>
  BusinessPropertyTable& AddChar(std::string name, Getter get, Setter set = nullptr) {
    using V = ValueOf<Getter>;
    constexpr bool kWide = std::is_same_v<V, char16_t>;
    return AddOrdinal(std::move(name), kWide ? TypeKind::WChar : TypeKind::Char, kWide ? "WideChar" : "AnsiChar", 0,
                      kWide ? 0xFFFF : 0xFF, {}, get, set);
  }
  template <class Getter, class Setter = std::nullptr_t>
  BusinessPropertyTable& AddString(std::string name, Getter get, Setter set = nullptr) {
    BusinessProperty p = Make(std::move(name), TypeKind::String, "string");
    p.read = [get](TBusinessObject& o) -> PropValue { return std::string(std::invoke(get, Self(o))); };
    if constexpr (!std::is_null_pointer_v<Setter>) {
      p.write = [set](TBusinessObject& o, const PropValue& v) { std::invoke(set, Self(o), std::get<std::string>(v)); };
    }
    Add(std::move(p));
    return *this;
  }
  // A floating-point value of the given type name; AddCurrency, AddDate, AddTime and AddDateTime name
  // the types whose texts differ.
  template <class Getter, class Setter = std::nullptr_t>
  BusinessPropertyTable& AddFloat(std::string name, Getter get, Setter set = nullptr, std::string typeName = "Double") {
    BusinessProperty p = Make(std::move(name), TypeKind::Float, std::move(typeName));
    p.read = [get](TBusinessObject& o) -> PropValue { return static_cast<double>(std::invoke(get, Self(o))); };
    if constexpr (!std::is_null_pointer_v<Setter>) {
      p.write = [set](TBusinessObject& o, const PropValue& v) { std::invoke(set, Self(o), std::get<double>(v)); };
    }
    Add(std::move(p));
    return *this;
  }
  template <class Getter, class Setter = std::nullptr_t>
  BusinessPropertyTable& AddCurrency(std::string name, Getter get, Setter set = nullptr) {
    return AddFloat(std::move(name), get, set, "Currency");
  }
  template <class Getter, class Setter = std::nullptr_t>
  BusinessPropertyTable& AddDate(std::string name, Getter get, Setter set = nullptr) {
    return AddFloat(std::move(name), get, set, "TDate");
  }
  template <class Getter, class Setter = std::nullptr_t>
  BusinessPropertyTable& AddTime(std::string name, Getter get, Setter set = nullptr) {
    return AddFloat(std::move(name), get, set, "TTime");
  }
  template <class Getter, class Setter = std::nullptr_t>
  BusinessPropertyTable& AddDateTime(std::string name, Getter get, Setter set = nullptr) {
    return AddFloat(std::move(name), get, set, "TDateTime");
  }
  template <class Getter, class Setter = std::nullptr_t>
  BusinessPropertyTable& AddBoolean(std::string name, Getter get, Setter set = nullptr) {
    return AddOrdinal(std::move(name), TypeKind::Enumeration, "Boolean", 0, 1, {"False", "True"}, get, set);
  }
  // A three-state value: -1 "ALL", 0 "NO", 1 "YES".
  template <class Getter, class Setter = std::nullptr_t>
  BusinessPropertyTable& AddTriState(std::string name, Getter get, Setter set = nullptr) {
    return AddOrdinal(std::move(name), TypeKind::Enumeration, "TriState", -1, 1, {"ALL", "NO", "YES"}, get, set);
  }
  // An enumeration whose ordinal i is named names[i].
  template <class Getter, class Setter = std::nullptr_t>
  BusinessPropertyTable& AddEnum(std::string name, std::string typeName, std::vector<std::string> names, Getter get,
                                 Setter set = nullptr) {
    int64_t max = static_cast<int64_t>(names.size()) - 1;
    return AddOrdinal(std::move(name), TypeKind::Enumeration, std::move(typeName), 0, max, std::move(names), get, set);
  }
  // A set held as bits; bit i is named names[i].
  template <class Getter, class Setter = std::nullptr_t>
  BusinessPropertyTable& AddSet(std::string name, std::string typeName, std::vector<std::string> names, Getter get,
                                Setter set = nullptr) {
    return AddOrdinal(std::move(name), TypeKind::Set, std::move(typeName), 0, std::numeric_limits<int64_t>::max(),
                      std::move(names), get, set);
  }
  // An object-valued property: get returns a pointer to a business object, or null.
  template <class Getter>
  BusinessPropertyTable& AddObject(std::string name, std::string typeName, Getter get) {
    BusinessProperty p = Make(std::move(name), TypeKind::Class, std::move(typeName));
    p.object = [get](TBusinessObject& o) -> TBusinessObject* { return std::invoke(get, Self(o)); };
    Add(std::move(p));
    return *this;
  }
  // An interface-valued property: get returns an rtl::ComPtr of some interface, or null.
  template <class Getter>
  BusinessPropertyTable& AddInterface(std::string name, std::string typeName, Getter get) {
    BusinessProperty p = Make(std::move(name), TypeKind::Interface, std::move(typeName));
    p.intf = [get](TBusinessObject& o) -> rtl::ComPtr<rtl::IInterface> {
      auto held = std::invoke(get, Self(o));
      rtl::ComPtr<rtl::IInterface> result;
      if (held != nullptr) held->QueryInterface(rtl::IInterface::IID, result.ReleaseAndGetAddressOf());
      return result;
    };
    Add(std::move(p));
    return *this;
  }

private:
  template <class Getter>
  using ValueOf = std::remove_cvref_t<std::invoke_result_t<const Getter&, const T&>>;

  static T& Self(TBusinessObject& object) { return static_cast<T&>(object); }

  static BusinessProperty Make(std::string name, TypeKind kind, std::string typeName) {
    BusinessProperty p;
    p.name = std::move(name);
    p.kind = kind;
    p.typeName = std::move(typeName);
    return p;
  }

  template <class Getter, class Setter>
  BusinessPropertyTable& AddOrdinal(std::string name, TypeKind kind, std::string typeName, int64_t min, int64_t max,
                                    std::vector<std::string> names, Getter get, Setter set) {
    using V = ValueOf<Getter>;
    BusinessProperty p = Make(std::move(name), kind, std::move(typeName));
    p.minValue = min;
    p.maxValue = max;
    p.valueNames = std::move(names);
    p.read = [get](TBusinessObject& o) -> PropValue { return static_cast<int64_t>(std::invoke(get, Self(o))); };
    if constexpr (!std::is_null_pointer_v<Setter>) {
      p.write = [set](TBusinessObject& o, const PropValue& v) {
        std::invoke(set, Self(o), static_cast<V>(std::get<int64_t>(v)));
      };
    }
    Add(std::move(p));
    return *this;
  }
};

}  // namespace common
