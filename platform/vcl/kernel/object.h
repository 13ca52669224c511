#pragma once
// The root classes. TObject knows its class (name, parent, factory) and is made and freed in two steps,
// as the original's objects were: Create<T> runs AfterConstruction once the most derived constructor has
// finished (forms load their layout there), and Free runs BeforeDestruction while the whole object still
// lives (forms fire OnDestroy there). Objects of these classes live on the heap.
// TPersistent adds Assign and published properties read and written as text by name.

#include <string>
#include <string_view>
#include <utility>

#include "rtl/class_ref.h"
#include "rtl/exception.h"
#include "rtl/property_table.h"

namespace vcl {

class LayoutValue;

class TObject {
public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  static const rtl::ClassRef& StaticClass();
  virtual const rtl::ClassRef& ClassType() const { return StaticClass(); }
  const std::string& ClassName() const { return ClassType().ClassName(); }
  bool InheritsFrom(const rtl::ClassRef& ancestor) const { return ClassType().InheritsFrom(ancestor); }
  bool InheritsFrom(std::string_view ancestorName) const { return ClassType().InheritsFrom(ancestorName); }

  // Called by Create<T> after the constructors, and by Free before the destructors.
  virtual void AfterConstruction() {}
  virtual void BeforeDestruction() {}
  // BeforeDestruction (once), then delete.
  void Free();

private:
  bool beforeDestructionDone_ = false;
};

// A new T: constructed, then AfterConstruction. An exception from AfterConstruction frees the object.
template <class T, class... Args>
T* Create(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  try {
    object->AfterConstruction();
  } catch (...) {
    object->Free();
    throw;
  }
  return object;
}

template <class T>
void FreeAndNil(T*& object) {
  T* doomed = object;
  object = nullptr;
  if (doomed) doomed->Free();
}

// For std::unique_ptr<T, Freer>.
struct Freer {
  void operator()(TObject* object) const {
    if (object) object->Free();
  }
};

class TPersistent : public TObject {
public:
  static const rtl::ClassRef& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TPersistent>& StaticProperties();

  // Copies source into this object; the base asks source to AssignTo this, and fails with
  // "Cannot assign a <source class> to a <this class>" (rtl::EConvertError) when neither side knows the other.
  virtual void Assign(const TPersistent& source);

  // This object with its class's published properties.
  virtual rtl::PropertyTarget Properties() { return StaticProperties().Bind(*this); }
  std::string GetPropText(std::string_view path) { return Properties().GetText(path); }
  void SetPropText(std::string_view path, std::string_view text) { Properties().SetText(path, text); }

  // A layout file sets path to value: a class whose property has no text form (a list of strings, a
  // collection of items, binary data) or needs more than its text reads it here. True when it took the
  // value; otherwise the value goes through the property table.
  virtual bool ReadLayoutProperty(std::string_view /*path*/, const LayoutValue& /*value*/) { return false; }

protected:
  virtual void AssignTo(TPersistent& dest) const;
};

}  // namespace vcl
