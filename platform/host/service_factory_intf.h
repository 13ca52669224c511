#pragma once
// The host's service library: service instances filed by interface id (and optionally by instance name),
// and creation of service classes that plug-ins hand out by the GUID text of their interface.
// Conventions: debugger_intf.h. Plug-ins find the library as service_library_binding.h says.
//
// Instances are filed under (interface id, name); the operations without a name use the empty name, so
// Query(iid) and NamedQuery(iid, "Default") are different entries. Names compare ignoring ASCII case.
// What Query hands out is the instance exactly as it was registered (callers convert it with As<T>()).

#include <string>

#include "host/debugger_intf.h"
#include "host/object_factory_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

struct IServiceFactory : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B822F3A3-8EEF-4176-A790-35A9112982E5}");

  virtual void GetObjectFactory(rtl::ComPtr<IObjectFactory>& factory) = 0;  // 3
  virtual void GetDebugger(rtl::ComPtr<IDebugger>& debugger) = 0;           // 4
  // The instance filed under iid, or null.
  virtual void Query(const rtl::Guid& iid, rtl::ComPtr<rtl::IInterface>& instance) = 0;  // 15
  virtual void NamedQuery(const rtl::Guid& iid, const std::string& name,
                          rtl::ComPtr<rtl::IInterface>& instance) = 0;                   // 17
  // Files the instance under iid, keeping a reference; one filed before under the same key is released.
  // A null instance removes the entry.
  virtual void Register(const rtl::Guid& iid, rtl::IInterface* instance) = 0;            // 19
  virtual void NamedRegister(const rtl::Guid& iid, const std::string& name,
                             rtl::IInterface* instance) = 0;                             // 23
  // Asks the loaded plug-ins, in load order, for the class filed under guidText, creates an object of it
  // and hands out its interface iid. False (and null) when no plug-in has the class, the class is not a
  // service class, its construction fails or the object lacks iid. The new object is not filed.
  virtual bool Create(const std::string& guidText, const rtl::Guid& iid,
                      rtl::ComPtr<rtl::IInterface>& instance) = 0;                       // 35
  // As Create; the name is the instance name the caller will file it under.
  virtual bool NamedCreate(const std::string& guidText, const rtl::Guid& iid, const std::string& name,
                           rtl::ComPtr<rtl::IInterface>& instance) = 0;                  // 36

  // Removes the entry and releases its instance; false when there was none.
  virtual bool Unregister(const rtl::Guid& iid) = 0;
  virtual bool NamedUnregister(const rtl::Guid& iid, const std::string& name) = 0;
  // Reads the service configuration file; true when it exists and can be read. reserved is passed as null.
  virtual bool LoadServiceConfig(const std::string& path, rtl::IInterface* reserved) = 0;
  virtual void SetSubAppCode(const std::string& code) = 0;
  virtual std::string GetSubAppCode() = 0;
  // The host's parameter of that name (ASCII case ignored); "" when it is not set.
  virtual std::string GetParamByName(const std::string& name) = 0;
};

}  // namespace host
