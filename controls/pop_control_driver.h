#pragma once
// What the test driver does with a pop-up button, as a person would: picking opens its list and clicks
// the row of the entry with that caption (vcl::driver::EDriverError when it has none). The button's unit
// registers it, so that every program holding the kit has it.

#include <string>

namespace vcl::driver {
class TestDriver;
}  // namespace vcl::driver

namespace controls {

class TPopControl;

void PickPopEntry(vcl::driver::TestDriver& driver, TPopControl& control, const std::string& item);

}  // namespace controls
