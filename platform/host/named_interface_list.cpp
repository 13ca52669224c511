/*
 * Pairs a vector, which gives entries their order, with a hash map from name to index, so finding
 * a name needs no scan. Add fills both and Clear empties both. Entries are not removed singly, so
 * a stored index holds until Clear.
 */
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/named_interface_list_intf.h"
#include "rtl/exception.h"
#include "rtl/interfaced_object.h"

namespace host {

namespace {

class NamedInterfaceList : public rtl::InterfacedObject<INamedInterfaceList> {
public:
  int32_t Add(const std::string& name, rtl::IInterface* item) override {
    // Count() is read before the vector grows: with two entries, a new name gets index 2. For a
    // known name, item is ignored.
    auto [found, added] = indexes_.try_emplace(name, Count());
    if (added) entries_.emplace_back(name, rtl::ComPtr<rtl::IInterface>(item));
    return found->second;
  }
  int32_t IndexOf(const std::string& name) override {
    auto found = indexes_.find(name);
    return found == indexes_.end() ? -1 : found->second;
  }
  rtl::ComPtr<rtl::IInterface> InterfaceAt(int32_t index) override { return Entry(index).second; }
  std::string NameAt(int32_t index) override { return Entry(index).first; }
  int32_t Count() override { return static_cast<int32_t>(entries_.size()); }
  void Clear() override {
    entries_.clear();
    // A name left here would make Add return its old index without storing the entry.
    indexes_.clear();
  }

private:
  const std::pair<std::string, rtl::ComPtr<rtl::IInterface>>& Entry(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(entries_.size())) {
      throw rtl::EOutOfRange("List index out of bounds (" + std::to_string(index) + ")");
    }
    return entries_[static_cast<size_t>(index)];
  }

  std::vector<std::pair<std::string, rtl::ComPtr<rtl::IInterface>>> entries_;
  std::unordered_map<std::string, int32_t> indexes_;
};

}  // namespace

rtl::ComPtr<INamedInterfaceList> NewNamedInterfaceList() { return rtl::MakeCom<NamedInterfaceList>(); }

}  // namespace host
