/*
 * Answers service requests from plain maps and keeps counters and a log of them for the test to
 * read. A test fills the maps, then hands the library to PublishedLibrary, which registers a
 * window class whose procedure field carries the address of a binding. Code that finds the class
 * can call the binding's getter and receives the library held in one static slot. The debugger and
 * class list stay public, so a test can inspect the same objects the code was given.
 */
#pragma once
// Test support: a service library the tests control, published to the code under test through the
// host's window class exactly as the host publishes its own. It records what it is asked.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/debugger_intf.h"
#include "host/named_class_list.h"
#include "host/object_factory.h"
#include "host/service_factory_intf.h"
#include "host/service_library_binding.h"
#include "rtl/interfaced_object.h"
#include "win/window_class.h"

namespace common::testing {

struct LogLine {
  std::string kind;  // Enter, Leave, Information, ErrorA, ErrorW
  std::string text;
  std::string detail;
  int32_t level = 0;
  friend bool operator==(const LogLine&, const LogLine&) = default;
};

class FakeDebugger : public rtl::InterfacedObject<host::IDebugger> {
public:
  // The count rises whatever the answer is. Setting enabled to false does not stop the methods
  // below from recording, so a line logged in spite of it still shows up in lines.
  bool IsEnabled() override {
    ++enabledQueries;
    return enabled;
  }
  void Enter(const std::string& routine, const std::string& detail) override { Add("Enter", routine, detail, 0); }
  void Leave(const std::string& routine, const std::string& detail) override { Add("Leave", routine, detail, 0); }
  void Information(const std::string& text, const std::string& detail, int32_t level) override {
    Add("Information", text, detail, level);
  }
  void ErrorA(const std::string& text, const std::string& detail, int32_t level) override {
    Add("ErrorA", text, detail, level);
  }
  void ErrorW(const std::string& text, const std::string& detail, int32_t level) override {
    Add("ErrorW", text, detail, level);
  }

  bool enabled = true;
  int enabledQueries = 0;
  std::vector<LogLine> lines;

private:
  void Add(std::string kind, const std::string& text, const std::string& detail, int32_t level) {
    lines.push_back(LogLine{std::move(kind), text, detail, level});
  }
};

class FakeServiceLibrary : public rtl::InterfacedObject<host::IServiceFactory> {
public:
  using Maker = std::function<rtl::ComPtr<rtl::IInterface>()>;

  // The factory is built on the same classList the tests see. Members are built in declaration
  // order, so classList must stay declared before objectFactory_.
  FakeServiceLibrary()
      : debugger(rtl::MakeCom<FakeDebugger>()), classList(rtl::MakeCom<host::NamedClassList>()),
        objectFactory_(rtl::MakeCom<host::ObjectFactory>(classList)) {}

  void GetObjectFactory(rtl::ComPtr<host::IObjectFactory>& factory) override { factory = objectFactory_; }
  void GetDebugger(rtl::ComPtr<host::IDebugger>& out) override { out = debugger; }
  void Query(const rtl::Guid& iid, rtl::ComPtr<rtl::IInterface>& instance) override {
    NamedQuery(iid, "", instance);
  }
  // An unknown pair sets the caller's pointer to null instead of leaving an old value in it. Query
  // comes through here with an empty name and so is counted once.
  void NamedQuery(const rtl::Guid& iid, const std::string& name, rtl::ComPtr<rtl::IInterface>& instance) override {
    ++queries;
    auto found = instances.find({iid, name});
    instance = found != instances.end() ? found->second : nullptr;
  }
  void Register(const rtl::Guid& iid, rtl::IInterface* instance) override { NamedRegister(iid, "", instance); }
  void NamedRegister(const rtl::Guid& iid, const std::string& name, rtl::IInterface* instance) override {
    ++registers;
    instances[{iid, name}] = instance;
  }
  bool Create(const std::string& guidText, const rtl::Guid& iid, rtl::ComPtr<rtl::IInterface>& instance) override {
    return NamedCreate(guidText, iid, "", instance);
  }
  // The name is ignored: makers are found by the GUID text alone, compared character by character.
  // The output is reset first, so an unknown GUID or a maker that returns null ends with a null
  // instance and false.
  bool NamedCreate(const std::string& guidText, const rtl::Guid& iid, const std::string&,
                   rtl::ComPtr<rtl::IInterface>& instance) override {
    ++creates;
    instance.Reset();
    auto maker = makers.find(guidText);
    if (maker == makers.end()) return false;
    rtl::ComPtr<rtl::IInterface> made = maker->second();
    if (made != nullptr) made->QueryInterface(iid, instance.ReleaseAndGetAddressOf());
    return instance != nullptr;
  }
  bool Unregister(const rtl::Guid& iid) override { return instances.erase({iid, ""}) > 0; }
  bool NamedUnregister(const rtl::Guid& iid, const std::string& name) override {
    return instances.erase({iid, name}) > 0;
  }
  bool LoadServiceConfig(const std::string&, rtl::IInterface*) override { return false; }
  void SetSubAppCode(const std::string&) override {}
  std::string GetSubAppCode() override { return "M7"; }
  std::string GetParamByName(const std::string& name) override {
    auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
  }

  // Unregistering and fetching the debugger or the object factory are not counted.
  int Calls() const { return queries + creates + registers; }

  rtl::ComPtr<FakeDebugger> debugger;
  rtl::ComPtr<host::NamedClassList> classList;
  std::map<std::pair<rtl::Guid, std::string>, rtl::ComPtr<rtl::IInterface>> instances;
  std::map<std::string, Maker> makers;  // by GUID text: what Create makes
  std::map<std::string, std::string> params;  // the host's parameters by name
  int queries = 0;
  int creates = 0;
  int registers = 0;

private:
  rtl::ComPtr<host::ObjectFactory> objectFactory_;  // the host's own: its containers are plain memory
};

// Publishes a library through the host's window class for as long as it lives.
class PublishedLibrary {
public:
  // The slot is filled before the class is registered, so whoever finds the class also finds a
  // library. Slot and class name are shared, so two of these objects must not live at once: the
  // end of either would empty the slot for both.
  explicit PublishedLibrary(rtl::ComPtr<FakeServiceLibrary> library) {
    Current() = std::move(library);
    win::WNDCLASS wc;
    wc.style = win::CS_GLOBALCLASS;
    // The field holds the address of data, not of a function, so a reader must cast it back to the
    // binding and never call it.
    wc.lpfnWndProc = reinterpret_cast<win::WNDPROC>(const_cast<host::ServiceLibraryBinding*>(&kBinding));
    wc.lpszClassName = host::kServiceLibraryClassName;
    win::RegisterClass(wc);
  }
  ~PublishedLibrary() {
    // The class goes first, so that it cannot be found while the slot is already empty.
    win::UnregisterClass(host::kServiceLibraryClassName, 0);
    Current().Reset();
  }
  PublishedLibrary(const PublishedLibrary&) = delete;
  PublishedLibrary& operator=(const PublishedLibrary&) = delete;

private:
  static rtl::ComPtr<FakeServiceLibrary>& Current() {
    static rtl::ComPtr<FakeServiceLibrary> current;
    return current;
  }
  static void Getter(rtl::ComPtr<host::IServiceFactory>* library) { *library = Current(); }
  static constexpr host::ServiceLibraryBinding kBinding{&PublishedLibrary::Getter, nullptr};
};

}  // namespace common::testing
