#pragma once
// Paths the plug-ins build Windows-style ("AppComs\Difference\Differ.json", a folder ending in "\")
// turned into paths of this system. A relative path is taken under the given folder.
// Temporary: the window layer's path helper replaces this once it is available.

#include <string>
#include <string_view>

namespace host {

// Backslashes become slashes; a relative result is joined to base (which may end in either separator).
std::string ResolveHostPath(std::string_view base, std::string_view path);

// The folder with exactly one trailing slash.
std::string WithTrailingSlash(std::string_view folder);

}  // namespace host
