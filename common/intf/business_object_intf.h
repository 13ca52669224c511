#pragma once
// The interface of every business object, list item, query condition and service object: a name, the
// reference count, and access to the object's published properties by index, by name and by dotted path
// ("Company.Name"). Paths and names ignore letter case.

#include <cstdint>
#include <string>

#include "rtl/interface.h"

namespace common {

class TBusinessObject;

struct IBusinessObject : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{925E9B5F-73A0-40C5-BA2A-36DFC8282801}");

  virtual std::string GetName() = 0;
  virtual int32_t GetRefCount() = 0;
  // The kind code of the property (see PropKindCode in business_property.h).
  virtual int32_t GetPropKind(int32_t index) = 0;
  // -1 when the path does not resolve.
  virtual int32_t GetPropKindByPath(const std::string& path) = 0;
  virtual int32_t GetPropCount() = 0;
  virtual std::string GetPropName(int32_t index) = 0;
  virtual std::string GetPropText(int32_t index) = 0;
  // "" when the path does not resolve.
  virtual std::string GetPropTextByPath(const std::string& path) = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual void SetPropText(int32_t index, const std::string& text) = 0;
  // Nothing happens when the path does not resolve.
  virtual void SetPropTextByPath(const std::string& path, const std::string& text) = 0;
  virtual TBusinessObject* GetObject() = 0;
  // Copies the properties of the same names from the source.
  virtual void AssignFrom(IBusinessObject* source) = 0;
  virtual void ClearProps() = 0;
  virtual bool HasProp(const std::string& path) = 0;
  // -1 when absent.
  virtual int32_t IndexOfProp(const std::string& name) = 0;
};

}  // namespace common
