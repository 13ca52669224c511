#pragma once
// Routines whose failure the user does not see: an exception is written to the error log as the routine's
// class-qualified name in brackets followed by its message ("unknown exception" for one that carries
// none); nothing is raised further.

#include <functional>
#include <string>

namespace velquor {

void RunLogged(const std::string& qualifiedName, const std::function<void()>& routine);

}  // namespace velquor
