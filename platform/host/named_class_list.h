#pragma once
// The host's named class list (see named_class_list_intf.h). One list serves every plug-in of the
// process; it is thread-safe.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/named_class_list_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class NamedClassList : public rtl::InterfacedObject<INamedClassList> {
public:
  const rtl::ClassRef* ClassAt(int32_t index) override;
  void ReplaceClass(int32_t index, const rtl::ClassRef* cls) override;
  int32_t Add(const std::string& name, const rtl::ClassRef* cls) override;
  int32_t IndexOf(const std::string& name) override;
  void Delete(int32_t index) override;
  int32_t Count() override;
  std::string NameAt(int32_t index) override;

  // Drops every entry whose class matches; the host uses it so that no entry outlives the plug-in that
  // holds its class. Returns how many went.
  int RemoveClassesIf(const std::function<bool(const rtl::ClassRef*)>& matches);

private:
  struct Entry {
    std::string name;
    const rtl::ClassRef* cls;
  };

  Entry& EntryAt(int32_t index);  // caller holds mutex_

  std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace host
