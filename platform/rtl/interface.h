#pragma once
// Reference-counted interfaces passed between plug-ins. An interface is an abstract struct deriving from
// IInterface (directly or through another interface) that
//   - names its identifier:  static constexpr rtl::Guid IID = rtl::Guid::Parse("{...}");
//   - when it extends another interface, names it:  using BaseInterface = IParent;
//     (implementations then answer QueryInterface for the parent as well)
//   - declares its operations in the order of their positions, all pure virtual, and nothing else virtual.
// Plug-ins are built with hidden visibility, so an interface is recognised by its GUID, never by RTTI.

#include <concepts>
#include <cstdint>

#include "rtl/guid.h"

namespace rtl {

using HResult = int32_t;

constexpr HResult S_OK = 0;
constexpr HResult S_FALSE = 1;
constexpr HResult E_NOTIMPL = static_cast<HResult>(0x80004001u);
constexpr HResult E_NOINTERFACE = static_cast<HResult>(0x80004002u);
constexpr HResult E_POINTER = static_cast<HResult>(0x80004003u);
constexpr HResult E_ABORT = static_cast<HResult>(0x80004004u);
constexpr HResult E_FAIL = static_cast<HResult>(0x80004005u);
constexpr HResult E_UNEXPECTED = static_cast<HResult>(0x8000FFFFu);
constexpr HResult E_OUTOFMEMORY = static_cast<HResult>(0x8007000Eu);
constexpr HResult E_INVALIDARG = static_cast<HResult>(0x80070057u);

constexpr bool Succeeded(HResult result) { return result >= 0; }
constexpr bool Failed(HResult result) { return result < 0; }

struct IInterface {
  static constexpr Guid IID = Guid::Parse("{00000000-0000-0000-C000-000000000046}");

  // On success *out holds the requested interface with one reference added; otherwise *out is null.
  virtual HResult QueryInterface(const Guid& iid, void** out) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

protected:
  // Not virtual, so the three operations above keep the first positions; an object's lifetime ends
  // through Release (or its owner), never by deleting an interface pointer.
  ~IInterface() = default;
};

template <class T>
concept Interface = std::derived_from<T, IInterface> && requires {
  { T::IID } -> std::convertible_to<const Guid&>;
};

template <Interface T>
constexpr const Guid& IidOf() {
  return T::IID;
}

}  // namespace rtl
