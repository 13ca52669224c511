#pragma once
// The root of every business object, list item, query condition and service object: its own interface
// reference count (optionally traced into the log), a free name, and access to its published properties
// (business_property.h) by index, by name and by dotted path.
//
// TBusinessObject holds the state and the behaviour; BusinessObject<Interfaces...> makes it an object
// that implements the interfaces (IBusinessObject or interfaces derived from it, and any others):
//   class TErrorInfo : public common::BusinessObject<common::IBusinessObject, IErrorInfo> { ... };
// Like every rtl interfaced object it is born with count 0; the first reference takes it to 1 and the
// last release frees it.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "common/business_property.h"
#include "common/intf/business_object_intf.h"
#include "rtl/interfaced_object.h"

namespace common {

class TBusinessObject {
public:
  using PropertyList = std::vector<const BusinessProperty*>;

  // TBusinessObject publishes no properties; a class that does names this table as its parent.
  static const BusinessPropertyTable<TBusinessObject>& Table();
  // The table of the object's class; a class with published properties overrides it.
  virtual const BusinessPropertyTableBase& PublishedProperties() const { return Table(); }
  const std::string& ClassName() const { return PublishedProperties().ClassName(); }

  // Sets one property from text (business_property_text.h).
  virtual void SetPropTextByInfo(const BusinessProperty& property, const std::string& text);
  virtual std::string GetName();
  virtual int32_t GetPropKind(int32_t index);
  virtual int32_t GetPropKindByPath(const std::string& path);
  virtual int32_t GetPropCount();
  virtual std::string GetPropName(int32_t index);
  virtual std::string GetPropText(int32_t index);
  virtual std::string GetPropTextByPath(const std::string& path);
  virtual void SetName(const std::string& name);
  virtual void SetPropText(int32_t index, const std::string& text);
  virtual void SetPropTextByPath(const std::string& path, const std::string& text);
  virtual void AssignFrom(IBusinessObject* source);
  virtual TBusinessObject* GetObject();
  virtual void ClearProps();
  virtual bool HasProp(const std::string& path);
  virtual int32_t IndexOfProp(const std::string& name);

  int32_t GetRefCount() const { return refCount_.load(); }
  bool Trace() const { return trace_; }
  // With trace on, every change of the reference count is logged.
  void SetTrace(bool trace) { trace_ = trace; }
  // Whether the property list is the object's own (built from its class) or a caller's.
  bool OwnsPropertyList() const { return ownsList_; }

protected:
  // The property list is built from the class's table on first use.
  TBusinessObject();
  // Uses the caller's list, which stays the caller's; a null list behaves as the default constructor.
  explicit TBusinessObject(const PropertyList* properties);
  virtual ~TBusinessObject();
  TBusinessObject(const TBusinessObject&) = delete;
  TBusinessObject& operator=(const TBusinessObject&) = delete;

  // Interlocked; both return the new count. The caller frees the object when Release reaches 0.
  uint32_t AddRefCount();
  uint32_t ReleaseCount();

private:
  struct PathStep;

  const PropertyList& Properties();
  // The property at index; rtl::EOutOfRange outside 0 .. count-1.
  const BusinessProperty& PropertyAt(int32_t index);
  PathStep Resolve(const std::string& path);

  bool ownsList_;
  std::atomic<int32_t> refCount_{0};
  const PropertyList* properties_ = nullptr;
  PropertyList ownList_;
  bool trace_ = false;
  std::string name_;
};

// TBusinessObject implementing Interfaces: reference counting and the operations of IBusinessObject go
// to TBusinessObject.
template <rtl::Interface... Interfaces>
class BusinessObject : public TBusinessObject, public rtl::InterfaceImplementation<Interfaces...> {
public:
  uint32_t AddRef() override { return AddRefCount(); }
  uint32_t Release() override {
    uint32_t left = ReleaseCount();
    if (left == 0) delete this;
    return left;
  }

  std::string GetName() override { return TBusinessObject::GetName(); }
  int32_t GetRefCount() { return TBusinessObject::GetRefCount(); }
  int32_t GetPropKind(int32_t index) override { return TBusinessObject::GetPropKind(index); }
  int32_t GetPropKindByPath(const std::string& path) override { return TBusinessObject::GetPropKindByPath(path); }
  int32_t GetPropCount() override { return TBusinessObject::GetPropCount(); }
  std::string GetPropName(int32_t index) override { return TBusinessObject::GetPropName(index); }
  std::string GetPropText(int32_t index) override { return TBusinessObject::GetPropText(index); }
  std::string GetPropTextByPath(const std::string& path) override { return TBusinessObject::GetPropTextByPath(path); }
  void SetName(const std::string& name) override { TBusinessObject::SetName(name); }
  void SetPropText(int32_t index, const std::string& text) override { TBusinessObject::SetPropText(index, text); }
  void SetPropTextByPath(const std::string& path, const std::string& text) override {
    TBusinessObject::SetPropTextByPath(path, text);
  }
  TBusinessObject* GetObject() override { return TBusinessObject::GetObject(); }
  void AssignFrom(IBusinessObject* source) override { TBusinessObject::AssignFrom(source); }
  void ClearProps() override { TBusinessObject::ClearProps(); }
  bool HasProp(const std::string& path) override { return TBusinessObject::HasProp(path); }
  int32_t IndexOfProp(const std::string& name) override { return TBusinessObject::IndexOfProp(name); }

protected:
  using TBusinessObject::TBusinessObject;
  ~BusinessObject() override = default;
};

// The reference's raw address, without touching the count.
inline void* InterfaceToPointer(rtl::IInterface* intf) { return intf; }

}  // namespace common
