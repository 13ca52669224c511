/*
 * Composes a scenario from the files it extends. The entry point returns the text untouched when
 * there is nothing to extend; otherwise a recursive step merges the layers in list order, each
 * composed first if it extends others, and then the file's own members. The chain of open files is
 * passed down through the recursion.
 */
#include "rtl/json_parse.h"
#include "scenario_layers.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace m7scenario {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr char kExtends[] = "extends";

std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read the scenario " + path.string());
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The file's members over its layers; the chain of files being composed guards against a cycle.
json Composed(const fs::path& path, const json& own, std::vector<fs::path>& chain) {
  const json& layers = own.at(kExtends);
  if (!layers.is_array()) throw std::runtime_error(path.string() + ": \"extends\" is not a list of files");
  json composed = json::object();
  for (const json& layer : layers) {
    if (!layer.is_string()) throw std::runtime_error(path.string() + ": \"extends\" is not a list of files");
    // The path is normalised so that two spellings of one file, such as "x/../a.json" and
    // "a.json", compare equal in the chain.
    const fs::path file = fs::weakly_canonical(path.parent_path() / layer.get<std::string>());
    for (const fs::path& open : chain) {
      if (open == file) throw std::runtime_error(path.string() + " extends itself through " + file.string());
    }
    const json layerJson = rtl::ParseJsonOrDiscarded(FileText(file));
    if (!layerJson.is_object()) throw std::runtime_error(file.string() + ": not a JSON object");
    chain.push_back(file);
    composed.merge_patch(layerJson.contains(kExtends) ? Composed(file, layerJson, chain) : layerJson);
    // Only files still being composed stay in the chain, so two branches may share a layer without
    // it counting as a cycle.
    chain.pop_back();
  }
  json members = own;
  // The list of layers must not reach the result, so it goes before the merge.
  members.erase(kExtends);
  composed.merge_patch(members);
  return composed;
}

}  // namespace

std::string ComposedScenarioText(const std::string& path) {
  const fs::path file = fs::weakly_canonical(path);
  std::string text = FileText(file);
  const json own = rtl::ParseJsonOrDiscarded(text);
  if (!own.is_object() || !own.contains(kExtends)) return text;
  std::vector<fs::path> chain = {file};
  return Composed(file, own, chain).dump();
}

}  // namespace m7scenario
