#pragma once
// Stand-ins made beside the scripted components without a member of their own: one per journal, kept
// for the life of the process, found again by the journal (tests and the scenario loader).

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "host/scripted/call_journal.h"
#include "rtl/com_ptr.h"
#include "rtl/interfaced_object.h"

namespace host {

template <class T>
class JournalRegistry {
public:
  static T& Make(const std::shared_ptr<CallJournal>& journal) {
    std::lock_guard lock(Mutex());
    auto& entry = Entries()[journal.get()];
    entry = {journal, rtl::MakeCom<T>(journal)};
    return *entry.second.Get();
  }
  // Null when none was made for the journal.
  static T* Of(const CallJournal& journal) {
    std::lock_guard lock(Mutex());
    auto found = Entries().find(&journal);
    return found != Entries().end() ? found->second.second.Get() : nullptr;
  }

private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::map<const CallJournal*, std::pair<std::shared_ptr<CallJournal>, rtl::ComPtr<T>>>& Entries() {
    static std::map<const CallJournal*, std::pair<std::shared_ptr<CallJournal>, rtl::ComPtr<T>>> entries;
    return entries;
  }
};

}  // namespace host
