#pragma once
// What the test driver does with the group selector, as a person would: picking opens the tree, unfolds
// the branches above the group with that full name and clicks its name (vcl::driver::EDriverError when
// there is none); the box's caption for the "none" entry picks that entry. The selector's unit registers it.

#include <string>

namespace vcl::driver {
class TestDriver;
}  // namespace vcl::driver

namespace velquor {

class TPopGroupTree;

void PickGroup(vcl::driver::TestDriver& driver, TPopGroupTree& box, const std::string& fullName);

}  // namespace velquor
