#pragma once
// A late-bound object: its methods and properties are reached by name (ASCII case ignored), as a script
// or the original's Variant calls reach an automation object. An unknown name raises EOleError.

#include <memory>
#include <string>
#include <vector>

#include "ole/ole_value.h"

namespace ole {

class OleObject {
public:
  virtual ~OleObject() = default;
  virtual OleValue Invoke(const std::string& method, const std::vector<OleValue>& args) = 0;
  virtual OleValue GetProperty(const std::string& name) = 0;
};

using OleObjectPtr = std::shared_ptr<OleObject>;

}  // namespace ole
