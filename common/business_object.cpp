/*
 * Counts references to a business object and reaches its properties by index, by name or by dotted
 * path. The by-path methods let Resolve take one step, then use this object's index method or pass
 * the rest of the path to the held object, which does the same again. An unknown name ends in -1,
 * an empty text, false or no action, while an index out of range throws. Writes of text go through
 * SetPropTextByInfo; AssignFrom copies values without it.
 */
#include "common/business_object.h"

#include "common/business_property_text.h"
#include "common/log.h"
#include "rtl/exception.h"
#include "rtl/strings.h"

namespace common {

// Where a path leads: a property of this object, or the rest of the path on a held object or interface.
struct TBusinessObject::PathStep {
  int32_t index = -1;  // the property on this object, when the path has no "."
  std::string rest;    // after the first "."
  bool nested = false;
  TBusinessObject* object = nullptr;
  rtl::ComPtr<IBusinessObject> intf;
};

// Built on the first call, so a derived class's table can name it as parent whatever the order in
// which static objects are initialized.
const BusinessPropertyTable<TBusinessObject>& TBusinessObject::Table() {
  static const BusinessPropertyTable<TBusinessObject> table("TBusinessObject");
  return table;
}

TBusinessObject::TBusinessObject() : ownsList_(true) {}

TBusinessObject::TBusinessObject(const PropertyList* properties) : ownsList_(properties == nullptr), properties_(properties) {}

TBusinessObject::~TBusinessObject() = default;

uint32_t TBusinessObject::AddRefCount() {
  // The new count comes from this thread's own addition rather than a second read, which could
  // include another thread's change: from 2, fetch_add returns 2, and 3 is logged and returned.
  int32_t now = refCount_.fetch_add(1) + 1;
  if (trace_) LogInfoFmt("对象[%s]的引用计数[%d]加1，现在为[%d]", {ClassName(), now - 1, now});
  return static_cast<uint32_t>(now);
}

// The flag and the class name are read before the decrement: once it is done, another thread's last
// release may free the object. The name lives in the class's table, which outlives every object.
uint32_t TBusinessObject::ReleaseCount() {
  const std::string* traced = trace_ ? &ClassName() : nullptr;
  int32_t now = refCount_.fetch_sub(1) - 1;
  if (traced != nullptr) LogInfoFmt("对象[%s]的引用计数[%d]减1，现在为[%d]", {*traced, now + 1, now});
  return static_cast<uint32_t>(now);
}

const TBusinessObject::PropertyList& TBusinessObject::Properties() {
  // The list waits for first use because PublishedProperties() is virtual: called from this
  // class's constructor, it would give the base table instead of the derived one. The result is
  // then kept for the object's life, so a derived constructor must not trigger this before the
  // final class is in place. properties_ may point at ownList_ because the object can't be copied.
  if (properties_ == nullptr) {
    ownList_ = PublishedProperties().Properties();
    properties_ = &ownList_;
  }
  return *properties_;
}

const BusinessProperty& TBusinessObject::PropertyAt(int32_t index) {
  const PropertyList& list = Properties();
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    throw rtl::EOutOfRange("Property index out of bounds (" + std::to_string(index) + ")");
  }
  return *list[static_cast<size_t>(index)];
}

// Only the first dot splits the path: "A.B.C" looks up "A" here and leaves "B.C" for the object it
// holds. A nested step with neither object nor intf set means that the head is unknown, is not a
// readable object or interface, or holds nothing that can be followed.
TBusinessObject::PathStep TBusinessObject::Resolve(const std::string& path) {
  PathStep step;
  size_t dot = path.find('.');
  if (dot == std::string::npos) {
    step.index = IndexOfProp(path);
    return step;
  }
  step.nested = true;
  step.rest = path.substr(dot + 1);
  int32_t head = IndexOfProp(path.substr(0, dot));
  if (head < 0) return step;
  const BusinessProperty& property = PropertyAt(head);
  if (property.kind == TypeKind::Class && property.object) {
    step.object = property.object(*this);
  } else if (property.kind == TypeKind::Interface && property.intf) {
    rtl::ComPtr<rtl::IInterface> held = property.intf(*this);
    // The step keeps its own reference, so the interface stays alive while the caller forwards the
    // rest of the path; step.object is a plain pointer without one.
    step.intf = held.As<IBusinessObject>();
  }
  return step;
}

void TBusinessObject::SetPropTextByInfo(const BusinessProperty& property, const std::string& text) {
  WritePropertyText(property, *this, text, ClassName());
}

std::string TBusinessObject::GetName() { return name_; }

int32_t TBusinessObject::GetPropKind(int32_t index) { return PropKindCode(PropertyAt(index)); }

int32_t TBusinessObject::GetPropKindByPath(const std::string& path) {
  PathStep step = Resolve(path);
  if (!step.nested) return step.index < 0 ? -1 : GetPropKind(step.index);
  if (step.object != nullptr) return step.object->GetPropKindByPath(step.rest);
  if (step.intf != nullptr) return step.intf->GetPropKindByPath(step.rest);
  return -1;
}

int32_t TBusinessObject::GetPropCount() { return static_cast<int32_t>(Properties().size()); }

std::string TBusinessObject::GetPropName(int32_t index) { return PropertyAt(index).name; }

std::string TBusinessObject::GetPropText(int32_t index) { return ReadPropertyText(PropertyAt(index), *this); }

std::string TBusinessObject::GetPropTextByPath(const std::string& path) {
  PathStep step = Resolve(path);
  if (!step.nested) return step.index < 0 ? std::string() : GetPropText(step.index);
  if (step.object != nullptr) return step.object->GetPropTextByPath(step.rest);
  if (step.intf != nullptr) return step.intf->GetPropTextByPath(step.rest);
  return "";
}

void TBusinessObject::SetName(const std::string& name) { name_ = name; }

// Writes by path end here too, so a class that overrides SetPropTextByInfo sees both kinds.
void TBusinessObject::SetPropText(int32_t index, const std::string& text) { SetPropTextByInfo(PropertyAt(index), text); }

void TBusinessObject::SetPropTextByPath(const std::string& path, const std::string& text) {
  PathStep step = Resolve(path);
  if (!step.nested) {
    if (step.index >= 0) SetPropText(step.index, text);
  } else if (step.object != nullptr) {
    step.object->SetPropTextByPath(step.rest, text);
  } else if (step.intf != nullptr) {
    step.intf->SetPropTextByPath(step.rest, text);
  }
}

// Properties are paired by name, not position, so the source may be of another class. A property
// without a writer here or without a match there keeps its present value.
void TBusinessObject::AssignFrom(IBusinessObject* source) {
  if (source == nullptr || Properties().empty()) return;
  TBusinessObject* from = source->GetObject();
  if (from == nullptr) return;
  for (const BusinessProperty* property : Properties()) {
    if (!property->HasWriter()) continue;
    int32_t at = from->IndexOfProp(property->name);
    if (at < 0) continue;
    const BusinessProperty& sourceProperty = from->PropertyAt(at);
    // Held objects and interfaces are not copied, so the target keeps its own instead of sharing
    // the source's.
    if (!sourceProperty.read || sourceProperty.kind == TypeKind::Class || sourceProperty.kind == TypeKind::Interface) {
      continue;
    }
    WritePropertyValue(*property, *this, ReadPropertyValue(sourceProperty, *from));
  }
}

TBusinessObject* TBusinessObject::GetObject() { return this; }

void TBusinessObject::ClearProps() {
  for (const BusinessProperty* property : Properties()) ClearProperty(*property, *this);
}

// The path is followed through the objects held at this moment, so a nested property counts as
// absent while the object leading to it is null.
bool TBusinessObject::HasProp(const std::string& path) {
  if (path.empty()) return false;
  PathStep step = Resolve(path);
  if (!step.nested) return step.index >= 0;
  if (step.object != nullptr) return step.object->HasProp(step.rest);
  if (step.intf != nullptr) return step.intf->HasProp(step.rest);
  return false;
}

// A linear search in list order: if two entries match, the first one wins.
int32_t TBusinessObject::IndexOfProp(const std::string& name) {
  const PropertyList& list = Properties();
  for (size_t i = 0; i < list.size(); ++i) {
    if (rtl::SameText(list[i]->name, name)) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace common
