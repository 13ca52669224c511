#pragma once
// Published properties: per class a table of properties that can be read and written as text by name,
// chained to the parent class's table (a lookup walks up). Layout files set properties through it
// ("Left = 10", "Align = alClient", "Font.Style = [fsBold]"), and business objects use it for property
// access by name. Names ignore ASCII case; text forms are those of property_text.h.
//
//   static const rtl::PropertyTable<Control> kControlProperties = [] {
//     rtl::PropertyTable<Control> table("TControl");
//     table.AddInteger("Left", &Control::Left, &Control::SetLeft)
//          .AddEnum("Align", {"alNone", "alTop", "alClient"}, &Control::Align, &Control::SetAlign);
//     return table;
//   }();
//   rtl::PropertyTable<Button> kButtonProperties("TButton", kControlProperties);
//
// A getter is anything invocable with (const T&) (a member function, a lambda); a setter anything
// invocable with (T&, value), or nullptr for a read-only property. Tables are filled once, before use;
// reading them afterwards is thread-safe. A table must stay where it is once another table names it as
// parent (keep tables in statics, as above).

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rtl/exception.h"
#include "rtl/property_text.h"

namespace rtl {

enum class PropertyKind { String, Integer, Float, Boolean, Enum, DateTime, Set, Object, Event };

std::string_view PropertyKindName(PropertyKind kind);

// A property that does not exist, cannot be read or written, or has no sub-properties.
class EPropertyError : public Exception {
public:
  using Exception::Exception;
};

struct PropertyInfo {
  std::string name;
  PropertyKind kind = PropertyKind::String;
  std::vector<std::string> valueNames;  // Enum: the name of each ordinal; Set: the name of each bit
  bool readable = false;
  bool writable = false;
  bool hasSubProperties = false;  // an object whose own properties are reached as "Name.Sub"
};

namespace property_detail {

// Converters between a property's value and its text, for the getter's value type V. Reading text back
// into V refuses a number that does not fit V rather than cutting it.
template <class V>
using Underlying =
    typename std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>, std::type_identity<V>>::type;

template <class V, class N>
V Narrow(N value, std::string_view text) {
  if (!std::in_range<V>(value)) property_text::ThrowOutOfRange(text);
  return static_cast<V>(value);
}

struct StringText {
  template <class V>
  static std::string From(const V& value, const PropertyInfo&) { return std::string(value); }
  template <class V>
  static V To(std::string_view text, const PropertyInfo&) { return V(std::string(text)); }
};

struct IntegerText {
  template <class V>
  static std::string From(const V& value, const PropertyInfo&) {
    return property_text::FromInteger(static_cast<int64_t>(value));
  }
  template <class V>
  static V To(std::string_view text, const PropertyInfo&) {
    return Narrow<V>(property_text::ToInteger(text), text);
  }
};

struct FloatText {
  template <class V>
  static std::string From(const V& value, const PropertyInfo&) {
    return property_text::FromFloat(static_cast<double>(value));
  }
  template <class V>
  static V To(std::string_view text, const PropertyInfo&) { return static_cast<V>(property_text::ToFloat(text)); }
};

struct BooleanText {
  template <class V>
  static std::string From(const V& value, const PropertyInfo&) {
    return property_text::FromBoolean(static_cast<bool>(value));
  }
  template <class V>
  static V To(std::string_view text, const PropertyInfo&) { return static_cast<V>(property_text::ToBoolean(text)); }
};

struct EnumText {
  template <class V>
  static std::string From(const V& value, const PropertyInfo& info) {
    return property_text::FromEnum(static_cast<int64_t>(value), info.valueNames);
  }
  template <class V>
  static V To(std::string_view text, const PropertyInfo& info) {
    return static_cast<V>(Narrow<Underlying<V>>(property_text::ToEnum(text, info.valueNames), text));
  }
};

struct SetText {
  template <class V>
  static std::string From(const V& value, const PropertyInfo& info) {
    return property_text::FromSet(static_cast<uint64_t>(value), info.valueNames);
  }
  template <class V>
  static V To(std::string_view text, const PropertyInfo& info) {
    return static_cast<V>(Narrow<Underlying<V>>(property_text::ToSet(text, info.valueNames), text));
  }
};

}  // namespace property_detail

class PropertyTarget;

// The untyped part of a table. Objects are passed as void* that always point at the class the table
// describes; PropertyTable<T> is the only way in, so that holds.
class PropertyTableBase {
public:
  PropertyTableBase(const PropertyTableBase&) = delete;
  PropertyTableBase& operator=(const PropertyTableBase&) = delete;

  const std::string& ClassName() const { return className_; }
  const PropertyTableBase* Parent() const { return parent_; }

  // The property as published by this class or its nearest ancestor that publishes it; null if none.
  const PropertyInfo* Find(std::string_view name) const;
  // Every property, ancestors' first; a property republished by a descendant is listed once, as the
  // descendant publishes it.
  std::vector<const PropertyInfo*> Properties() const;

protected:
  using Upcast = void* (*)(void*);  // an object of this class as an object of the parent's class
  using Reader = std::function<std::string(const void*, const PropertyInfo&)>;
  using Writer = std::function<void(void*, const PropertyInfo&, std::string_view)>;
  struct SubObject {
    std::function<void*(void*)> get;  // null result: the property holds no object at the moment
    const PropertyTableBase* table = nullptr;
  };

  PropertyTableBase(std::string className, const PropertyTableBase* parent, Upcast toParent);
  PropertyTableBase(PropertyTableBase&&) noexcept;
  ~PropertyTableBase();

  void AddProperty(PropertyInfo info, Reader read, Writer write, SubObject sub);
  std::string ReadText(const void* object, std::string_view path) const;
  void WriteText(void* object, std::string_view path, std::string_view text) const;

private:
  friend class PropertyTarget;
  struct Entry;
  struct Located {
    const Entry* entry;
    void* object;  // as an object of the class whose table holds the entry
  };

  Located Locate(void* object, std::string_view path) const;
  Located LocateInChain(void* object, std::string_view name) const;

  std::string className_;
  const PropertyTableBase* parent_;
  Upcast toParent_;
  std::vector<std::unique_ptr<Entry>> entries_;      // in the order published
  std::unordered_map<std::string, size_t> byName_;  // AsciiNameKey(name) -> index in entries_
};

// One object together with its class's table, for code that knows the object only by a base type:
// a class hands out Properties().Bind(*this) from a virtual function.
class PropertyTarget {
public:
  std::string GetText(std::string_view path) const { return table_->ReadText(object_, path); }
  void SetText(std::string_view path, std::string_view text) const { table_->WriteText(object_, path, text); }
  const PropertyTableBase& Table() const { return *table_; }

private:
  template <class T>
  friend class PropertyTable;
  PropertyTarget(const PropertyTableBase& table, void* object) : table_(&table), object_(object) {}

  const PropertyTableBase* table_;
  void* object_;
};

template <class T>
class PropertyTable : public PropertyTableBase {
public:
  explicit PropertyTable(std::string className) : PropertyTableBase(std::move(className), nullptr, nullptr) {}
  template <class Parent>
    requires std::derived_from<T, Parent>
  PropertyTable(std::string className, const PropertyTable<Parent>& parent)
      : PropertyTableBase(std::move(className), &parent, &UpcastTo<Parent>) {}
  PropertyTable(PropertyTable&&) noexcept = default;

  // "Name" or "Object.Name"; unknown names raise EPropertyError, malformed text EConvertError.
  std::string GetText(const T& object, std::string_view path) const { return ReadText(&object, path); }
  void SetText(T& object, std::string_view path, std::string_view text) const { WriteText(&object, path, text); }
  PropertyTarget Bind(T& object) const { return PropertyTarget(*this, &object); }

  template <class Getter, class Setter = std::nullptr_t>
  PropertyTable& AddString(std::string name, Getter get, Setter set = nullptr) {
    return AddValue(std::move(name), PropertyKind::String, {}, get, set, property_detail::StringText{});
  }
  template <class Getter, class Setter = std::nullptr_t>
  PropertyTable& AddInteger(std::string name, Getter get, Setter set = nullptr) {
    return AddValue(std::move(name), PropertyKind::Integer, {}, get, set, property_detail::IntegerText{});
  }
  template <class Getter, class Setter = std::nullptr_t>
  PropertyTable& AddFloat(std::string name, Getter get, Setter set = nullptr) {
    return AddValue(std::move(name), PropertyKind::Float, {}, get, set, property_detail::FloatText{});
  }
  // Days since 1899-12-30, written as a number.
  template <class Getter, class Setter = std::nullptr_t>
  PropertyTable& AddDateTime(std::string name, Getter get, Setter set = nullptr) {
    return AddValue(std::move(name), PropertyKind::DateTime, {}, get, set, property_detail::FloatText{});
  }
  template <class Getter, class Setter = std::nullptr_t>
  PropertyTable& AddBoolean(std::string name, Getter get, Setter set = nullptr) {
    return AddValue(std::move(name), PropertyKind::Boolean, {}, get, set, property_detail::BooleanText{});
  }
  // The value is an enumeration (or integer) whose ordinal i is named names[i].
  template <class Getter, class Setter = std::nullptr_t>
  PropertyTable& AddEnum(std::string name, std::vector<std::string> names, Getter get, Setter set = nullptr) {
    return AddValue(std::move(name), PropertyKind::Enum, std::move(names), get, set, property_detail::EnumText{});
  }
  // The value is an unsigned bit mask whose bit i is named names[i] (at most 64).
  template <class Getter, class Setter = std::nullptr_t>
  PropertyTable& AddSet(std::string name, std::vector<std::string> names, Getter get, Setter set = nullptr) {
    if (names.size() > 64) throw EPropertyError("Set property " + name + " has more than 64 elements");
    return AddValue(std::move(name), PropertyKind::Set, std::move(names), get, set, property_detail::SetText{});
  }
  // A property whose text the class forms itself: an object reference by name, an event by its handler's
  // name (both need the owner to resolve), or any value with a text form of its own.
  // read: (const T&) -> std::string; write: (T&, std::string_view), or nullptr.
  template <class Reader, class Writer = std::nullptr_t>
  PropertyTable& AddText(std::string name, PropertyKind kind, Reader read, Writer write = nullptr) {
    PropertyTableBase::Writer writeText;
    if constexpr (!std::is_null_pointer_v<Writer>) {
      writeText = [write](void* object, const PropertyInfo&, std::string_view text) {
        std::invoke(write, *static_cast<T*>(object), text);
      };
    }
    AddProperty(PropertyInfo{std::move(name), kind, {}, true, !std::is_null_pointer_v<Writer>, false},
                [read](const void* object, const PropertyInfo&) -> std::string {
                  return std::invoke(read, *static_cast<const T*>(object));
                },
                std::move(writeText), SubObject{});
    return *this;
  }
  // An object the class owns (a font, a list of items), reached as "Name.SubName" through its own table.
  // get: (T&) -> Sub* or Sub&.
  template <class Sub, class Getter>
  PropertyTable& AddObject(std::string name, const PropertyTable<Sub>& subTable, Getter get) {
    SubObject sub{[get](void* object) -> void* {
                    decltype(auto) held = std::invoke(get, *static_cast<T*>(object));
                    if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(held)>>) {
                      return static_cast<Sub*>(held);
                    } else {
                      return static_cast<Sub*>(&held);
                    }
                  },
                  &subTable};
    AddProperty(PropertyInfo{std::move(name), PropertyKind::Object, {}, false, false, true}, nullptr, nullptr,
                std::move(sub));
    return *this;
  }

private:
  template <class Parent>
  static void* UpcastTo(void* object) {
    return static_cast<Parent*>(static_cast<T*>(object));
  }

  // A property whose value the getter returns and the setter takes, converted by Text (property_detail).
  template <class Getter, class Setter, class Text>
  PropertyTable& AddValue(std::string name, PropertyKind kind, std::vector<std::string> names, Getter get,
                          Setter set, Text) {
    using Value = std::remove_cvref_t<std::invoke_result_t<const Getter&, const T&>>;
    PropertyTableBase::Writer write;
    if constexpr (!std::is_null_pointer_v<Setter>) {
      write = [set](void* object, const PropertyInfo& info, std::string_view text) {
        std::invoke(set, *static_cast<T*>(object), Text::template To<Value>(text, info));
      };
    }
    constexpr bool kWritable = !std::is_null_pointer_v<Setter>;
    AddProperty(PropertyInfo{std::move(name), kind, std::move(names), true, kWritable, false},
                [get](const void* object, const PropertyInfo& info) {
                  return Text::template From<Value>(std::invoke(get, *static_cast<const T*>(object)), info);
                },
                std::move(write), SubObject{});
    return *this;
  }
};

}  // namespace rtl
