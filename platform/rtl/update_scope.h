#pragma once
// One update of a list, grid or tree (BeginUpdate ... EndUpdate), so that its change events and repaints
// happen once; the update is closed on every way out of the scope, an exception included.

#include <exception>

namespace rtl {

// Opens the update when made and closes it by End or at the latest when the scope ends. A failure to close
// the update while an exception already leaves the scope is dropped: the exception in flight is the one the
// caller must see.
template <class List>
class UpdateScope {
public:
  explicit UpdateScope(List& list) : list_(list), exceptionsBefore_(std::uncaught_exceptions()) { list_.BeginUpdate(); }
  ~UpdateScope() noexcept(false) {
    if (!open_) return;
    if (std::uncaught_exceptions() == exceptionsBefore_) {
      End();
      return;
    }
    try {
      End();
    } catch (...) {  // unwinding already: a second exception here would end the process
    }
  }
  UpdateScope(const UpdateScope&) = delete;
  UpdateScope& operator=(const UpdateScope&) = delete;

  // Closes the update before the scope ends, for work that must see the list updated.
  void End() {
    if (!open_) return;
    open_ = false;
    list_.EndUpdate();
  }

private:
  List& list_;
  int exceptionsBefore_;
  bool open_ = true;
};

// Runs work inside one update of the list.
template <class List, class Work>
void WithinUpdate(List& list, Work&& work) {
  UpdateScope<List> update(list);
  work();
}

}  // namespace rtl
