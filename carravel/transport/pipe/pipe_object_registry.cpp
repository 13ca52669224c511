/*
 * Finds a method by the text "object.method" and runs it. Both ways of registering fill entries_
 * under mutex_; Resolve looks up the object, then the method in its class's table. Invoke makes
 * the call after Resolve has released the lock, so a method may use the registry itself.
 */
#include "carravel/transport/pipe/pipe_object_registry.h"

#include "rtl/exception.h"

namespace carravel {

namespace {

constexpr size_t kLongestMethodName = 1024;

}  // namespace

bool TRttiObjectMgnt::Register(uint8_t flag, const std::string& objectName, PipeCallable& instance) {
  std::lock_guard lock(mutex_);
  // An existing entry is left untouched, so the first registration of a name wins.
  auto [entry, inserted] = entries_.try_emplace(objectName);
  if (!inserted) return false;
  entry->second.flag = flag;
  entry->second.instance = &instance;
  entry->second.pipeClass = &instance.Class();
  return true;
}

bool TRttiObjectMgnt::RegisterClass(uint8_t flag, const std::string& objectName, const PipeClass& pipeClass) {
  std::lock_guard lock(mutex_);
  auto [entry, inserted] = entries_.try_emplace(objectName);
  if (!inserted) return false;
  entry->second.flag = flag;
  entry->second.pipeClass = &pipeClass;
  return true;
}

PipeCallableMethod TRttiObjectMgnt::Resolve(const std::string& fullName, PipeCallable** instance) {
  *instance = nullptr;
  // The first dot splits the name: "a.b.c" is method "b.c" of object "a".
  const size_t dot = fullName.find('.');
  if (dot == std::string::npos) return nullptr;
  const std::string methodName = fullName.substr(dot + 1, kLongestMethodName);
  if (methodName.empty()) return nullptr;
  std::lock_guard lock(mutex_);
  auto entry = entries_.find(fullName.substr(0, dot));
  if (entry == entries_.end()) return nullptr;
  Entry& object = entry->second;
  auto method = object.pipeClass->methods->find(methodName);
  if (method == object.pipeClass->methods->end()) return nullptr;
  // Still under the lock, so two first calls share one object. The mutex is not recursive: create
  // must not call this registry.
  if (!object.instance && object.pipeClass->create) {
    object.owned = object.pipeClass->create();
    object.instance = object.owned.get();
  }
  *instance = object.instance;
  return object.instance ? method->second : nullptr;
}

bool TRttiObjectMgnt::Invoke(const std::string& fullName, PipeRecord& header, std::string& result,
                             rtl::MemoryStream& stream) {
  PipeCallable* instance = nullptr;
  PipeCallableMethod method = Resolve(fullName, &instance);
  if (!method) return false;
  try {
    method(*instance, header, stream, result);
  } catch (const rtl::Exception& e) {
    // A derived error such as EPipeReplyError goes on as a plain rtl::Exception with the same
    // text.
    throw rtl::Exception(e.what());
  }
  return true;
}

TRttiObjectMgnt& GlobalPipeObjects() {
  static TRttiObjectMgnt* registry = new TRttiObjectMgnt;  // lives as long as the process
  return *registry;
}

}  // namespace carravel
