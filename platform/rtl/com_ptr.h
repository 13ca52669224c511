#pragma once
// A smart pointer holding one reference to an interface, as the original's interface variables did:
// taking a pointer adds a reference, letting go releases it.

#include <concepts>
#include <cstddef>
#include <utility>

#include "rtl/interface.h"

namespace rtl {

template <class T>
class ComPtr {
public:
  ComPtr() noexcept = default;
  ComPtr(std::nullptr_t) noexcept {}
  // Adds a reference: an object created with count 0 reaches 1 here.
  ComPtr(T* pointer) noexcept : pointer_(pointer) { AddRefHeld(); }
  ComPtr(const ComPtr& other) noexcept : ComPtr(other.pointer_) {}
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  ComPtr(const ComPtr<U>& other) noexcept : ComPtr(other.Get()) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  ComPtr(ComPtr<U>&& other) noexcept : pointer_(other.Detach()) {}
  ~ComPtr() { ReleaseHeld(); }

  ComPtr& operator=(ComPtr other) noexcept {
    Swap(other);
    return *this;
  }

  T* Get() const noexcept { return pointer_; }
  T* operator->() const noexcept { return pointer_; }
  T& operator*() const noexcept { return *pointer_; }
  explicit operator bool() const noexcept { return pointer_ != nullptr; }

  void Reset() noexcept { ComPtr().Swap(*this); }
  void Reset(T* pointer) noexcept { ComPtr(pointer).Swap(*this); }
  // Takes over a reference the caller already owns (no AddRef).
  void Attach(T* pointer) noexcept {
    ReleaseHeld();
    pointer_ = pointer;
  }
  // Gives up the reference without releasing it; the caller now owns it.
  T* Detach() noexcept { return std::exchange(pointer_, nullptr); }
  // Releases what is held and returns the slot for an out parameter such as QueryInterface's.
  void** ReleaseAndGetAddressOf() noexcept {
    Reset();
    return reinterpret_cast<void**>(&pointer_);
  }
  void Swap(ComPtr& other) noexcept { std::swap(pointer_, other.pointer_); }

  // The same object's interface U, or null when it does not support U.
  template <Interface U>
  ComPtr<U> As() const {
    ComPtr<U> result;
    if (pointer_ != nullptr) pointer_->QueryInterface(U::IID, result.ReleaseAndGetAddressOf());
    return result;
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) noexcept { return a.pointer_ == b.pointer_; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) noexcept { return a.pointer_ == nullptr; }
  friend bool operator==(const ComPtr& a, const T* b) noexcept { return a.pointer_ == b; }

private:
  void AddRefHeld() {
    if (pointer_ != nullptr) pointer_->AddRef();
  }
  void ReleaseHeld() {
    if (T* held = std::exchange(pointer_, nullptr)) held->Release();
  }

  T* pointer_ = nullptr;
};

// Asks object for the interface iid; on success *out holds it with a reference added.
template <class T>
bool Supports(T* object, const Guid& iid, void** out) {
  if (out == nullptr) return false;
  *out = nullptr;
  return object != nullptr && object->QueryInterface(iid, out) == S_OK && *out != nullptr;
}

template <class T, Interface U>
bool Supports(T* object, ComPtr<U>& out) {
  return Supports(object, U::IID, out.ReleaseAndGetAddressOf());
}

template <class T, Interface U>
bool Supports(const ComPtr<T>& object, ComPtr<U>& out) {
  return Supports(object.Get(), out);
}

// Whether object supports iid, without keeping the interface.
template <class T>
bool Supports(T* object, const Guid& iid) {
  void* found = nullptr;
  if (!Supports(object, iid, &found)) return false;
  object->Release();  // the reference QueryInterface added, taken back through the same object
  return true;
}

}  // namespace rtl
