/*
 * Keeps the host's shared service instances in a map keyed by interface id and folded name, and
 * creates new service objects from classes a lookup function finds. The calls without a name pass
 * on to the named ones with an empty name. One mutex guards the map, the lookup, the parameters
 * and the texts. References are let go and the lookup is called only after it is unlocked, because
 * that code may call back into the library. Creating an object does not file it; the caller
 * registers it separately.
 */
#include "host/service_library.h"

#include <exception>
#include <filesystem>
#include <fstream>

#include "rtl/ascii_name.h"

namespace host {

// Members are initialised in the order of their declaration, so classList_ must be declared ahead
// of objectFactory_, which is built from it.
ServiceLibrary::ServiceLibrary(DebuggerSettings debuggerSettings)
    : classList_(new NamedClassList()),
      objectFactory_(new ObjectFactory(classList_)),
      debugger_(new Debugger(std::move(debuggerSettings))) {}

ServiceLibrary::~ServiceLibrary() = default;

// Every access to the map has to build its key here, or the same name in another case would miss
// its entry.
ServiceLibrary::Key ServiceLibrary::MakeKey(const rtl::Guid& iid, const std::string& name) {
  return {iid, rtl::AsciiNameKey(name)};
}

void ServiceLibrary::GetObjectFactory(rtl::ComPtr<IObjectFactory>& factory) {
  factory.Reset(objectFactory_.Get());
}

void ServiceLibrary::GetDebugger(rtl::ComPtr<IDebugger>& debugger) { debugger.Reset(debugger_.Get()); }

void ServiceLibrary::Query(const rtl::Guid& iid, rtl::ComPtr<rtl::IInterface>& instance) {
  NamedQuery(iid, "", instance);
}

void ServiceLibrary::NamedQuery(const rtl::Guid& iid, const std::string& name,
                                rtl::ComPtr<rtl::IInterface>& instance) {
  // The reference is copied under the lock, so the instance stays alive even if another thread
  // unregisters it at once. Assigning to the caller's pointer waits until after the lock, as that
  // can release what it held before.
  rtl::ComPtr<rtl::IInterface> found;
  {
    std::lock_guard lock(mutex_);
    auto entry = instances_.find(MakeKey(iid, name));
    if (entry != instances_.end()) found = entry->second;
  }
  instance = std::move(found);
}

void ServiceLibrary::Register(const rtl::Guid& iid, rtl::IInterface* instance) {
  NamedRegister(iid, "", instance);
}

void ServiceLibrary::NamedRegister(const rtl::Guid& iid, const std::string& name, rtl::IInterface* instance) {
  // Declared outside the locked block so that the old instance is released after unlocking. It
  // also keeps an object alive that is registered again under its own key.
  rtl::ComPtr<rtl::IInterface> replaced;
  {
    std::lock_guard lock(mutex_);
    Key key = MakeKey(iid, name);
    auto entry = instances_.find(key);
    if (entry != instances_.end()) {
      replaced = std::move(entry->second);
      instances_.erase(entry);
    }
    if (instance != nullptr) instances_.emplace(std::move(key), rtl::ComPtr<rtl::IInterface>(instance));
  }
}

bool ServiceLibrary::Unregister(const rtl::Guid& iid) { return NamedUnregister(iid, ""); }

bool ServiceLibrary::NamedUnregister(const rtl::Guid& iid, const std::string& name) {
  // Outlives the lock for the same reason as in NamedRegister: the last release may run a
  // destructor that uses the library.
  rtl::ComPtr<rtl::IInterface> removed;
  {
    std::lock_guard lock(mutex_);
    auto entry = instances_.find(MakeKey(iid, name));
    if (entry == instances_.end()) return false;
    removed = std::move(entry->second);
    instances_.erase(entry);
  }
  return true;
}

bool ServiceLibrary::Create(const std::string& guidText, const rtl::Guid& iid,
                            rtl::ComPtr<rtl::IInterface>& instance) {
  return NamedCreate(guidText, iid, "", instance);
}

bool ServiceLibrary::NamedCreate(const std::string& guidText, const rtl::Guid& iid, const std::string& /*name*/,
                                 rtl::ComPtr<rtl::IInterface>& instance) {
  // Cleared first, so that a failure does not leave the caller with an older object.
  instance.Reset();
  const rtl::ClassRef* cls = FindServiceClass(guidText);
  if (cls == nullptr) {
    debugger_->ErrorA("No loaded plug-in hands out the service " + guidText, "", 0);
    return false;
  }
  instance = Instantiate(*cls, guidText, iid);
  return instance != nullptr;
}

const rtl::ClassRef* ServiceLibrary::FindServiceClass(const std::string& guidText) {
  ServiceClassLookup lookup;
  {
    std::lock_guard lock(mutex_);
    // The function is copied and then called without the lock, so it may use the library itself,
    // and SetServiceClassLookup may swap it meanwhile. With no lookup set, no class is found.
    lookup = lookup_;
  }
  return lookup ? lookup(guidText) : nullptr;
}

// Each failure is logged and gives null. An object that lacks the interface is released again when
// its pointer goes out of scope.
rtl::ComPtr<rtl::IInterface> ServiceLibrary::Instantiate(const rtl::ClassRef& cls, const std::string& guidText,
                                                         const rtl::Guid& iid) {
  const auto* serviceClass = cls.As<rtl::IInterface>();
  if (serviceClass == nullptr || serviceClass->IsAbstract()) {
    debugger_->ErrorA("The class " + cls.ClassName() + " filed under " + guidText + " is no service class", "", 0);
    return nullptr;
  }
  try {
    rtl::ComPtr<rtl::IInterface> object(serviceClass->Create());
    void* asked = nullptr;
    if (object == nullptr || object->QueryInterface(iid, &asked) != rtl::S_OK || asked == nullptr) {
      debugger_->ErrorA("The class " + cls.ClassName() + " does not implement " + iid.ToString(), "", 0);
      return nullptr;
    }
    // An interface's IInterface part starts the interface, so the pointer QueryInterface gave is one.
    rtl::ComPtr<rtl::IInterface> result;
    // QueryInterface has already counted a reference for the caller, so Attach takes it over;
    // adding another would keep the object alive for good. The one held by object ends with the
    // block.
    result.Attach(static_cast<rtl::IInterface*>(asked));
    return result;
  } catch (const std::exception& error) {
    debugger_->ErrorA("Creating " + cls.ClassName() + " failed: " + error.what(), "", 0);
    return nullptr;
  }
}

bool ServiceLibrary::LoadServiceConfig(const std::string& path, rtl::IInterface* /*reserved*/) {
  std::error_code error;
  // The file is opened only to see that it can be read, and just its path is kept. On failure the
  // path set earlier remains.
  if (!std::filesystem::is_regular_file(path, error) || !std::ifstream(path).good()) {
    debugger_->ErrorA("Service configuration not readable: " + path, "", 0);
    return false;
  }
  std::lock_guard lock(mutex_);
  serviceConfigPath_ = path;
  return true;
}

void ServiceLibrary::SetSubAppCode(const std::string& code) {
  std::lock_guard lock(mutex_);
  subAppCode_ = code;
}

std::string ServiceLibrary::GetSubAppCode() {
  std::lock_guard lock(mutex_);
  return subAppCode_;
}

std::string ServiceLibrary::GetParamByName(const std::string& name) {
  std::lock_guard lock(mutex_);
  const auto found = params_.find(rtl::AsciiNameKey(name));
  return found == params_.end() ? std::string() : found->second;
}

void ServiceLibrary::SetParams(const std::map<std::string, std::string>& params) {
  std::lock_guard lock(mutex_);
  params_.clear();
  // The whole set is replaced. When two names differ only in case, the first in map order wins:
  // "PORT" sorts before "Port", so its value stays.
  for (const auto& [name, value] : params) params_.emplace(rtl::AsciiNameKey(name), value);
}

void ServiceLibrary::SetServiceClassLookup(ServiceClassLookup lookup) {
  std::lock_guard lock(mutex_);
  lookup_ = std::move(lookup);
}

ServiceRegistrar ServiceLibrary::Registrar() {
  // The function holds a counted reference, so the library lives as long as any copy of it. A
  // filed instance that keeps a copy forms a cycle, which lasts until its entry is removed.
  rtl::ComPtr<ServiceLibrary> self(this);
  return [self](const rtl::Guid& iid, const std::string& name, rtl::IInterface* instance) {
    self->NamedRegister(iid, name, instance);
  };
}

std::string ServiceLibrary::ServiceConfigPath() {
  std::lock_guard lock(mutex_);
  return serviceConfigPath_;
}

int ServiceLibrary::InstanceCount() {
  std::lock_guard lock(mutex_);
  return static_cast<int>(instances_.size());
}

void ServiceLibrary::ReleaseInstances() {
  // Swapping empties the map under the lock, and the instances are released after it. A destructor
  // that queries the library finds these entries gone, and one it registers meanwhile stays filed.
  std::map<Key, rtl::ComPtr<rtl::IInterface>> released;
  {
    std::lock_guard lock(mutex_);
    released.swap(instances_);
  }
}

}  // namespace host
