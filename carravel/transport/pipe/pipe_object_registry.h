#pragma once
// Objects that the peer of a pipe calls by name, "object.method": each registered object's class gives
// a table of methods callable by name, which take the request header, the message stream (after the
// header) and the result text that becomes the reply.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "carravel/transport/pipe/pipe_record.h"
#include "rtl/memory_stream.h"
#include "rtl/strings.h"

namespace carravel {

class PipeCallable;

using PipeCallableMethod = void (*)(PipeCallable& self, PipeRecord& header, rtl::MemoryStream& stream,
                                    std::string& result);

struct TextLess {
  bool operator()(const std::string& a, const std::string& b) const { return rtl::CompareText(a, b) < 0; }
};
// Method names are found without regard to case, as a class's published methods are.
using PipeMethodTable = std::map<std::string, PipeCallableMethod, TextLess>;

// A class whose methods the pipe may call: its table and its plain constructor.
struct PipeClass {
  const PipeMethodTable* methods;
  std::function<std::unique_ptr<PipeCallable>()> create;  // may be empty for classes that need arguments
};

class PipeCallable {
public:
  virtual ~PipeCallable() = default;
  virtual const PipeClass& Class() const = 0;
};

// TRttiObjectMgnt: the registered objects by name (case-sensitive).
class TRttiObjectMgnt {
public:
  // False when the name is registered already. The instance stays its owner's.
  bool Register(uint8_t flag, const std::string& objectName, PipeCallable& instance);
  // An object of the class is made on the first call and kept.
  bool RegisterClass(uint8_t flag, const std::string& objectName, const PipeClass& pipeClass);

  // The method and its object for "object.method"; nullptr for no dot, an empty method name, an
  // unknown object or method.
  PipeCallableMethod Resolve(const std::string& fullName, PipeCallable** instance);
  // False when Resolve finds nothing; otherwise the method's result. An error the method raises reaches
  // the caller.
  bool Invoke(const std::string& fullName, PipeRecord& header, std::string& result, rtl::MemoryStream& stream);

private:
  struct Entry {
    uint8_t flag = 0;
    PipeCallable* instance = nullptr;
    const PipeClass* pipeClass = nullptr;
    std::unique_ptr<PipeCallable> owned;
  };
  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

// The registry of the whole process, made on first use.
TRttiObjectMgnt& GlobalPipeObjects();

}  // namespace carravel
