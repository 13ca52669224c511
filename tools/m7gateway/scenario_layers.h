#pragma once
// A scenario file may build on others: {"extends": ["demo.json", "startup_demo.json"], ...} names files
// (relative to its own folder, each of which may extend others) laid one over the other in order, the
// file's own members over them all, as a JSON merge patch: objects are merged member by member (a task
// URL of "gateway.tasks", an operation of a component), anything else is replaced, and a member set to
// null is taken away. The host program and the gateway simulator read the same composed scenario.

#include <string>

namespace m7scenario {

// The scenario text of the file with its layers laid in; a file without "extends" as it is, byte for byte.
// std::runtime_error naming the file when one cannot be read, is no JSON object where it extends, names
// a layer that is no list of texts, or extends itself through its layers.
std::string ComposedScenarioText(const std::string& path);

}  // namespace m7scenario
