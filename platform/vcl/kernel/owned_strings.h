#pragma once
// A string list that belongs to a control (a box's items, a memo's lines) and tells it of every change,
// inside BeginUpdate as well, so that the control keeps its selection or text in step. The list is not
// copied along with the control: Assign copies its lines into it.

#include <functional>
#include <utility>

#include "rtl/string_list.h"

namespace vcl {

class TOwnedStrings : public rtl::StringList {
public:
  explicit TOwnedStrings(std::function<void()> changed) : changed_(std::move(changed)) {}
  TOwnedStrings(const TOwnedStrings&) = delete;
  TOwnedStrings& operator=(const TOwnedStrings&) = delete;

protected:
  void Changed() override {
    rtl::StringList::Changed();
    if (changed_) changed_();
  }

private:
  std::function<void()> changed_;
};

}  // namespace vcl
