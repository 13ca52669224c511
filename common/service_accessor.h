#pragma once
// The accessor of a service interface: hands out the instance that the host's service library keeps for
// the interface, creating and filing it there on first use, and caches it for the rest of the plug-in's
// life. A failed call leaves the cache empty, so the next call tries again.
//
//   rtl::ComPtr<IFoo> GetIFoo() {
//     static common::ServiceAccessor<IFoo> accessor("创建Foo接口失败！");
//     return accessor.Get();
//   }
//
// ServiceAccessor files the instance under the interface's id and holds a counted reference, given back
// when the accessor goes (the plug-in unloads). DefaultServiceAccessor files it under the instance name
// "Default" and holds it uncounted: the service library keeps it alive, and the accessor only forgets it.

#include <string>

#include "common/service_locator.h"
#include "rtl/com_ptr.h"
#include "rtl/exception.h"
#include "rtl/interface.h"

namespace common {

// The service library cannot be reached or cannot create the instance; the message is the accessor's
// failure text.
class EServiceAccessError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

// An instance filed under an interface's id does not support that interface.
class EIntfCastError : public rtl::EConvertError {
public:
  using rtl::EConvertError::EConvertError;
};

inline constexpr char kDefaultInstanceName[] = "Default";

namespace accessor_detail {

rtl::ComPtr<host::IServiceFactory> RequireLibrary(const char* failureText);

template <rtl::Interface I>
rtl::ComPtr<I> Convert(const rtl::ComPtr<rtl::IInterface>& instance) {
  rtl::ComPtr<I> converted = instance.As<I>();
  if (converted == nullptr) throw EIntfCastError("Interface not supported: " + I::IID.ToString());
  return converted;
}

}  // namespace accessor_detail

template <rtl::Interface I>
class ServiceAccessor {
public:
  explicit ServiceAccessor(const char* failureText) : failureText_(failureText) {}
  ServiceAccessor(const ServiceAccessor&) = delete;
  ServiceAccessor& operator=(const ServiceAccessor&) = delete;

  rtl::ComPtr<I> Get() {
    if (cache_ != nullptr) return cache_;
    rtl::ComPtr<rtl::IInterface> instance;
    accessor_detail::RequireLibrary(failureText_)->Query(I::IID, instance);
    if (instance != nullptr) {
      cache_ = accessor_detail::Convert<I>(instance);
      return cache_;
    }
    if (!accessor_detail::RequireLibrary(failureText_)->Create(I::IID.ToString(), I::IID, instance)) {
      throw EServiceAccessError(failureText_);
    }
    rtl::ComPtr<I> created = accessor_detail::Convert<I>(instance);
    accessor_detail::RequireLibrary(failureText_)->Register(I::IID, created.Get());
    cache_ = created;
    return cache_;
  }

  // Gives the reference back (the plug-in unloads).
  void Clear() { cache_.Reset(); }

private:
  const char* failureText_;
  rtl::ComPtr<I> cache_;
};

template <rtl::Interface I>
class DefaultServiceAccessor {
public:
  explicit DefaultServiceAccessor(const char* failureText) : failureText_(failureText) {}
  DefaultServiceAccessor(const DefaultServiceAccessor&) = delete;
  DefaultServiceAccessor& operator=(const DefaultServiceAccessor&) = delete;

  rtl::ComPtr<I> Get() {
    if (cache_ != nullptr) return rtl::ComPtr<I>(cache_);
    rtl::ComPtr<rtl::IInterface> instance;
    accessor_detail::RequireLibrary(failureText_)->NamedQuery(I::IID, kDefaultInstanceName, instance);
    rtl::ComPtr<I> found;
    if (instance != nullptr) {
      found = accessor_detail::Convert<I>(instance);
    } else {
      if (!accessor_detail::RequireLibrary(failureText_)->NamedCreate(I::IID.ToString(), I::IID,
                                                                     kDefaultInstanceName, instance)) {
        throw EServiceAccessError(failureText_);
      }
      found = accessor_detail::Convert<I>(instance);
      accessor_detail::RequireLibrary(failureText_)->NamedRegister(I::IID, kDefaultInstanceName, found.Get());
    }
    cache_ = found.Get();  // the library's reference keeps it alive
    return found;
  }

  // Forgets the instance without releasing it.
  void Clear() { cache_ = nullptr; }

private:
  const char* failureText_;
  I* cache_ = nullptr;
};

// Looks up like ServiceAccessor (by the interface's id, no instance name) but keeps the instance
// uncounted, as DefaultServiceAccessor does, and is never emptied: the service library's registration
// keeps the instance alive.
template <rtl::Interface I>
class UncountedServiceAccessor {
public:
  explicit UncountedServiceAccessor(const char* failureText) : lookup_(failureText) {}
  UncountedServiceAccessor(const UncountedServiceAccessor&) = delete;
  UncountedServiceAccessor& operator=(const UncountedServiceAccessor&) = delete;

  rtl::ComPtr<I> Get() {
    if (cache_ == nullptr) {
      rtl::ComPtr<I> found = lookup_.Get();
      lookup_.Clear();
      cache_ = found.Get();
      return found;
    }
    return rtl::ComPtr<I>(cache_);
  }

private:
  ServiceAccessor<I> lookup_;
  I* cache_ = nullptr;
};

}  // namespace common
