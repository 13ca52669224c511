#pragma once
// The classes installed on this machine by program id ("Cryp_Ctl.CryptCtl"), as the registry's class
// entries are: an installed component registers its factory, uninstalling removes it. Program ids ignore
// ASCII case. Thread-safe.

#include <functional>
#include <string>

#include "ole/ole_object.h"

namespace ole {

// May give null: the class is installed but its server made no object.
using OleFactory = std::function<OleObjectPtr()>;

void RegisterProgId(const std::string& progId, OleFactory factory);
void UnregisterProgId(const std::string& progId);
bool IsProgIdRegistered(const std::string& progId);

// A new object of the class; EOleError ("Invalid class string") when no class has the id. A null factory
// answer is handed on as null.
OleObjectPtr CreateOleObject(const std::string& progId);

}  // namespace ole
