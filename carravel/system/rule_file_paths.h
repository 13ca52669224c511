#pragma once
// Where the rule files lie: in folders of the sub-application that the host's platform manager names.
// The platform manager is reached through its accessor, which raises when the host offers none.

#include <string>

namespace carravel {

// The regional file: the folder of this plug-in's own sub-application + "AppComs\Difference\Differ.json".
std::string DifferFilePath();
// A rule dictionary: the folder of the host's current application + "Dictionary\" + name.
std::string DictionaryFilePath(const std::string& name);

}  // namespace carravel
