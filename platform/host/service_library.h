#pragma once
// The host's service library (see service_factory_intf.h): filed service instances, the object factory
// with its named class list, the log sink, and creation of the plug-ins' service classes by GUID text.
// Thread-safe. Instances are released outside the library's lock, so an instance's destructor may call
// the library again.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "host/debugger.h"
#include "host/named_class_list.h"
#include "host/object_factory.h"
#include "host/service_factory_intf.h"
#include "rtl/class_ref.h"
#include "rtl/com_ptr.h"
#include "rtl/interfaced_object.h"

namespace host {

// Where Create looks for the class filed under a service name: the loaded plug-ins, in load order.
using ServiceClassLookup = std::function<const rtl::ClassRef*(const std::string& serviceName)>;

// Files an instance in the library under (interface id, instance name); the empty name is the unnamed
// entry. This is what the host's own services are registered through.
using ServiceRegistrar =
    std::function<void(const rtl::Guid& iid, const std::string& name, rtl::IInterface* instance)>;

class ServiceLibrary : public rtl::InterfacedObject<IServiceFactory> {
public:
  explicit ServiceLibrary(DebuggerSettings debuggerSettings);
  ~ServiceLibrary() override;

  void GetObjectFactory(rtl::ComPtr<IObjectFactory>& factory) override;
  void GetDebugger(rtl::ComPtr<IDebugger>& debugger) override;
  void Query(const rtl::Guid& iid, rtl::ComPtr<rtl::IInterface>& instance) override;
  void NamedQuery(const rtl::Guid& iid, const std::string& name, rtl::ComPtr<rtl::IInterface>& instance) override;
  void Register(const rtl::Guid& iid, rtl::IInterface* instance) override;
  void NamedRegister(const rtl::Guid& iid, const std::string& name, rtl::IInterface* instance) override;
  bool Create(const std::string& guidText, const rtl::Guid& iid, rtl::ComPtr<rtl::IInterface>& instance) override;
  bool NamedCreate(const std::string& guidText, const rtl::Guid& iid, const std::string& name,
                   rtl::ComPtr<rtl::IInterface>& instance) override;
  bool Unregister(const rtl::Guid& iid) override;
  bool NamedUnregister(const rtl::Guid& iid, const std::string& name) override;
  bool LoadServiceConfig(const std::string& path, rtl::IInterface* reserved) override;
  void SetSubAppCode(const std::string& code) override;
  std::string GetSubAppCode() override;
  std::string GetParamByName(const std::string& name) override;

  // The host's parameters (name to value), answered by GetParamByName.
  void SetParams(const std::map<std::string, std::string>& params);

  void SetServiceClassLookup(ServiceClassLookup lookup);
  // A registrar filing into this library; it keeps the library alive.
  ServiceRegistrar Registrar();
  NamedClassList& ClassList() { return *classList_.Get(); }
  Debugger& Log() { return *debugger_.Get(); }
  // The path of the last service configuration read, "" before.
  std::string ServiceConfigPath();
  int InstanceCount();
  // Releases every filed instance; the host does this before unloading the plug-ins whose code they run.
  void ReleaseInstances();

private:
  using Key = std::pair<rtl::Guid, std::string>;  // iid, instance name as filed by AsciiNameKey

  static Key MakeKey(const rtl::Guid& iid, const std::string& name);
  const rtl::ClassRef* FindServiceClass(const std::string& guidText);
  // The object of the class as interface iid; null (with an error line) when that cannot be had.
  rtl::ComPtr<rtl::IInterface> Instantiate(const rtl::ClassRef& cls, const std::string& guidText,
                                           const rtl::Guid& iid);

  rtl::ComPtr<NamedClassList> classList_;
  rtl::ComPtr<ObjectFactory> objectFactory_;
  rtl::ComPtr<Debugger> debugger_;

  std::mutex mutex_;
  std::map<Key, rtl::ComPtr<rtl::IInterface>> instances_;
  ServiceClassLookup lookup_;
  std::string subAppCode_;
  std::string serviceConfigPath_;
  std::map<std::string, std::string> params_;  // AsciiNameKey of the name -> value
};

}  // namespace host
