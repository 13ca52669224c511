#pragma once
// Class references: a class's name, its parent and (for classes that can be made) a factory, so that a
// class can be registered under a name and an object of it created later from that name alone.
//   static const auto kEditFormClass = rtl::MakeClassRef<EditForm, Form, Component*>("TEditForm", &kFormClass);
//   Form* form = kEditFormClass.Create(owner);

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "rtl/exception.h"

namespace rtl {

// A class that cannot be found, made, or registered as asked.
class EClassError : public Exception {
public:
  using Exception::Exception;
};

class EClassNotFound : public EClassError {
public:
  using EClassError::EClassError;
};

template <class Base, class... Args>
class TypedClassRef;

namespace class_ref_detail {

// Names the factory's shape (result and argument types). Plug-ins are built with hidden visibility, so
// the shape is compared by this text rather than by RTTI or the address of a per-type object.
template <class Base, class... Args>
constexpr std::string_view FactorySignature() {
  return __PRETTY_FUNCTION__;
}

}  // namespace class_ref_detail

class ClassRef {
public:
  ClassRef(std::string name, const ClassRef* parent) : ClassRef(std::move(name), parent, {}) {}
  virtual ~ClassRef() = default;
  ClassRef(const ClassRef&) = delete;
  ClassRef& operator=(const ClassRef&) = delete;

  const std::string& ClassName() const { return name_; }
  const ClassRef* ClassParent() const { return parent_; }

  // True for this class itself and for every class it descends from.
  bool InheritsFrom(const ClassRef& ancestor) const;
  // The same by name (ASCII case ignored), for class references that exist once per plug-in.
  bool InheritsFrom(std::string_view ancestorName) const;

  // The typed view of this class when its objects are made as Base from Args; null otherwise.
  template <class Base, class... Args>
  const TypedClassRef<Base, Args...>* As() const {
    if (signature_.empty() || signature_ != class_ref_detail::FactorySignature<Base, Args...>()) return nullptr;
    return static_cast<const TypedClassRef<Base, Args...>*>(this);
  }
  // As As, raising EClassError when the class is not made that way.
  template <class Base, class... Args>
  const TypedClassRef<Base, Args...>& Typed() const {
    if (auto typed = As<Base, Args...>()) return *typed;
    ThrowNotTyped();
  }

protected:
  ClassRef(std::string name, const ClassRef* parent, std::string_view signature)
      : name_(std::move(name)), parent_(parent), signature_(signature) {}

private:
  [[noreturn]] void ThrowNotTyped() const;

  std::string name_;
  const ClassRef* parent_;
  std::string_view signature_;  // empty for a class with no factory of its own
};

template <class Base, class... Args>
class TypedClassRef : public ClassRef {
public:
  using Factory = std::function<Base*(Args...)>;

  // An empty factory makes an abstract class: it has a name and a place in the hierarchy, but Create fails.
  TypedClassRef(std::string name, const ClassRef* parent, Factory factory)
      : ClassRef(std::move(name), parent, class_ref_detail::FactorySignature<Base, Args...>()),
        factory_(std::move(factory)) {}

  bool IsAbstract() const { return !factory_; }

  // A new object of this class; the caller (or the owner passed in) owns it.
  Base* Create(Args... args) const {
    if (!factory_) throw EClassError("Cannot create an instance of abstract class " + ClassName());
    return factory_(std::forward<Args>(args)...);
  }

private:
  Factory factory_;
};

// The class reference of T, whose objects are made as Base by `new T(args...)`.
template <class T, class Base, class... Args>
TypedClassRef<Base, Args...> MakeClassRef(std::string name, const ClassRef* parent) {
  static_assert(std::is_convertible_v<T*, Base*>, "T must derive from Base");
  return TypedClassRef<Base, Args...>(std::move(name), parent, [](Args... args) -> Base* {
    return new T(std::forward<Args>(args)...);
  });
}

}  // namespace rtl
