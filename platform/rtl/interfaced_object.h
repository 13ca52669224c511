#pragma once
// Base classes for objects that implement interfaces.
//   class Store : public rtl::InterfacedObject<IReader, IWriter> { ... };
// answers QueryInterface for IInterface, IReader, IWriter (and the interfaces they extend) by GUID.
// InterfacedObject counts references: it is born with count 0, the first ComPtr takes it to 1 and the
// last Release deletes it. UncountedObject is for objects owned elsewhere: AddRef and Release do nothing.

#include <atomic>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace rtl {

namespace interface_detail {

template <class I>
concept ExtendsInterface = requires { typename I::BaseInterface; };

// self as interface I, or as an interface I extends, when that one has the GUID iid; else null.
template <class I, class Self>
void* FindIn(Self* self, const Guid& iid) {
  static_assert(std::is_same_v<I, IInterface> || I::IID != IInterface::IID, "an interface must declare its IID");
  I* asInterface = static_cast<I*>(self);
  if (I::IID == iid) return asInterface;
  if constexpr (ExtendsInterface<I>) {
    using Base = typename I::BaseInterface;
    static_assert(std::derived_from<I, Base>, "BaseInterface must be a base of the interface");
    static_assert(Base::IID != I::IID, "an interface must declare its own IID");
    return FindIn<Base>(asInterface, iid);
  }
  return nullptr;
}

}  // namespace interface_detail

// QueryInterface over the listed interfaces; reference counting is left to the classes below.
// List IInterface only when it is the sole interface.
template <Interface First, Interface... Rest>
class InterfaceImplementation : public First, public Rest... {
public:
  HResult QueryInterface(const Guid& iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = FindInterface(iid);
    if (*out == nullptr) return E_NOINTERFACE;
    AsFirst()->AddRef();
    return S_OK;
  }

protected:
  InterfaceImplementation() = default;
  // Virtual here, after the interfaces' operations, so that deleting through the implementation runs the
  // most derived destructor without moving any operation's position.
  virtual ~InterfaceImplementation() = default;

  First* AsFirst() { return static_cast<First*>(this); }

private:
  void* FindInterface(const Guid& iid) {
    // Every request for IInterface gets the same pointer: that is the object's identity.
    if (iid == IInterface::IID) return static_cast<IInterface*>(AsFirst());
    void* found = interface_detail::FindIn<First>(this, iid);
    ((found = found != nullptr ? found : interface_detail::FindIn<Rest>(this, iid)), ...);
    return found;
  }
};

template <Interface... Interfaces>
class InterfacedObject : public InterfaceImplementation<Interfaces...> {
public:
  uint32_t AddRef() override { return refCount_.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t Release() override {
    uint32_t left = refCount_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
  }
  uint32_t RefCount() const { return refCount_.load(std::memory_order_relaxed); }

protected:
  InterfacedObject() = default;

private:
  std::atomic<uint32_t> refCount_{0};
};

template <Interface... Interfaces>
class UncountedObject : public InterfaceImplementation<Interfaces...> {
public:
  // What AddRef and Release answer: the original's -1 for a component-owned object.
  static constexpr uint32_t kNotCounted = 0xFFFFFFFFu;

  uint32_t AddRef() override { return kNotCounted; }
  uint32_t Release() override { return kNotCounted; }
  ~UncountedObject() override = default;  // public: the owner deletes the object
};

// Creates a reference-counted object and holds the first reference to it.
template <class Impl, class... Args>
ComPtr<Impl> MakeCom(Args&&... args) {
  return ComPtr<Impl>(new Impl(std::forward<Args>(args)...));
}

}  // namespace rtl
