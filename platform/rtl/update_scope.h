#pragma once
// Work done inside one update of a list (BeginUpdate ... EndUpdate), so that its change events fire once.

namespace rtl {

// Runs work between list.BeginUpdate() and list.EndUpdate(), closing the update if work throws.
template <class List, class Work>
void WithinUpdate(List& list, Work&& work) {
  list.BeginUpdate();
  try {
    work();
  } catch (...) {
    list.EndUpdate();
    throw;
  }
  list.EndUpdate();
}

}  // namespace rtl
