#pragma once
// Typed views over JSON values: a binding wraps one JSON object and holds no copy of it; a list binding
// wraps an array and hands its elements out as new bindings of its item class on every access. A query
// for an interface the binding lacks goes to the wrapped object, so a binding answers the JSON object's
// own interface with that very object.

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/interfaced_object.h"
#include "rtl/super_object.h"

namespace ostrane::appsetup {

struct IJsonDataBinding : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{AEBBFBC1-5753-41B6-B718-228FA3A9C809}");

  virtual void* GetSelf() = 0;
  virtual void Clear() = 0;
  virtual void SetJson(const rtl::ComPtr<rtl::ISuperObject>& json) = 0;
  virtual void LoadFromText(const std::string& text) = 0;
  virtual void LoadFromFile(const std::string& fileName, bool strict) = 0;
  virtual std::string ToText() = 0;
  virtual std::string ToJsonText(bool indent, bool escape) = 0;
  virtual bool SaveToFile(const std::string& fileName, bool indent, bool escape) = 0;
  // The wrapped object; "{}" is made and kept when none is held.
  virtual rtl::ComPtr<rtl::ISuperObject> GetJson() = 0;
};

using BindingRef = rtl::ComPtr<IJsonDataBinding>;
using JsonRef = rtl::ComPtr<rtl::ISuperObject>;
// The item class of a list: makes a binding of the class over a JSON value.
using TJsonDataBindingClass = std::function<BindingRef(const JsonRef& json)>;

struct IJsonDataBindingList : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5CBF7F08-3F9B-464E-A305-BF89FBD2A2EC}");

  virtual int32_t Count() = 0;
  virtual BindingRef Items(int32_t index) = 0;
  virtual BindingRef FindByKey(const std::string& key, const std::string& value) = 0;
  virtual void Put(int32_t index, const BindingRef& item) = 0;
  virtual void PutByKey(const std::string& key, const std::string& value, const BindingRef& item) = 0;
  virtual BindingRef Wrap(const JsonRef& json) = 0;
  virtual BindingRef First() = 0;
  virtual BindingRef Last() = 0;
  virtual BindingRef Add() = 0;
  virtual BindingRef Insert(int32_t index) = 0;
  virtual void Delete(int32_t index) = 0;
  virtual int32_t IndexOf(const BindingRef& item) = 0;
  virtual int32_t IndexOfJson(const JsonRef& json) = 0;
  virtual int32_t IndexOfKey(const std::string& key, const std::string& value) = 0;
  virtual int32_t Remove(const BindingRef& item) = 0;
  virtual int32_t RemoveJson(const JsonRef& json) = 0;
  virtual int32_t RemoveByKey(const std::string& key, const std::string& value) = 0;
};

// The binding operations for a class whose first interface is IJsonDataBinding or extends it.
template <class First, class... Rest>
class JsonBindingOf : public rtl::InterfacedObject<First, Rest...> {
public:
  explicit JsonBindingOf(JsonRef json = nullptr) : json_(std::move(json)) {}

  rtl::HResult QueryInterface(const rtl::Guid& iid, void** out) override {
    const rtl::HResult own = rtl::InterfacedObject<First, Rest...>::QueryInterface(iid, out);
    if (own != rtl::E_NOINTERFACE) return own;
    return GetJson()->QueryInterface(iid, out);
  }

  void* GetSelf() override { return this; }
  void Clear() override { json_ = nullptr; }
  void SetJson(const JsonRef& json) override {
    this->Clear();
    json_ = json;
  }
  void LoadFromText(const std::string& text) override {
    this->Clear();
    json_ = rtl::SuperParse(text);
  }
  void LoadFromFile(const std::string& fileName, bool strict) override {
    this->Clear();
    json_ = rtl::SuperParseFile(fileName, strict);
  }
  std::string ToText() override { return GetJson()->AsString(); }
  std::string ToJsonText(bool indent, bool escape) override { return GetJson()->AsJson(indent, escape); }
  bool SaveToFile(const std::string& fileName, bool indent, bool escape) override {
    return GetJson()->SaveTo(fileName, indent, escape) > 0;
  }
  JsonRef GetJson() override {
    if (!json_) json_ = rtl::SuperParse("{}");
    return json_;
  }

protected:
  JsonRef json_;
};

class TJsonDataBinding : public JsonBindingOf<IJsonDataBinding> {
public:
  using JsonBindingOf::JsonBindingOf;
  static BindingRef Create(const JsonRef& json);
};

class TJsonDataBindingList : public JsonBindingOf<IJsonDataBinding, IJsonDataBindingList> {
public:
  // Without an item class, items are plain TJsonDataBinding objects.
  explicit TJsonDataBindingList(JsonRef array = nullptr, TJsonDataBindingClass itemClass = nullptr);

  int32_t Count() override;
  BindingRef Items(int32_t index) override;
  BindingRef FindByKey(const std::string& key, const std::string& value) override;
  void Put(int32_t index, const BindingRef& item) override;
  void PutByKey(const std::string& key, const std::string& value, const BindingRef& item) override;
  BindingRef Wrap(const JsonRef& json) override;
  BindingRef First() override;
  BindingRef Last() override;
  BindingRef Add() override;
  BindingRef Insert(int32_t index) override;
  void Delete(int32_t index) override;
  int32_t IndexOf(const BindingRef& item) override;
  int32_t IndexOfJson(const JsonRef& json) override;
  int32_t IndexOfKey(const std::string& key, const std::string& value) override;
  int32_t Remove(const BindingRef& item) override;
  int32_t RemoveJson(const JsonRef& json) override;
  int32_t RemoveByKey(const std::string& key, const std::string& value) override;

private:
  TJsonDataBindingClass itemClass_;
};

// The JSON interface's identity of a value: the pointer a query for IInterface answers.
const void* JsonIdentity(const JsonRef& json);

}  // namespace ostrane::appsetup
