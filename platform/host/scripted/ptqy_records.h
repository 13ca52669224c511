#pragma once
// The occupational-injury declarations the platform enterprises' component keeps (records), for its
// stand-in. Scenario data (member "ptqyIntf"): "records", an array of record objects with "yblsh", "sbrq",
// "sbzt0", "jkzt", "yjfehj", "zgswjgDm", "yzpzxh", "dwbh", "sbjbjgDm", "sbmessage" and their detail in
// "mx". A condition holds "sbzt" and "jkzt" as lists of quoted codes ("'0'", "'2','0'"), each parsed into
// its codes and compared with the records' "sbzt0" and "jkzt", and the declaration dates "sbrqq" and
// "sbrqz" (compared with the first ten characters of "sbrq"); an absent member matches every record.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

// The codes of a list such as "'2','0'" (letters and digits between single quotes, joined by commas, blanks
// allowed around them); nothing for any other text.
std::optional<std::set<std::string>> ParseQuotedCodes(const std::string& text);

class PtqyRecords {
public:
  // rtl::Exception naming a member of the wrong type.
  void Load(const nlohmann::json& member, const std::string& memberPath);
  // Nothing for a malformed condition.
  std::optional<nlohmann::json> Query(const nlohmann::json& condition) const;
  void Append(nlohmann::json record) { records_.push_back(std::move(record)); }
  // The kept record of that serial number, or null.
  nlohmann::json* Find(const std::string& yblsh);

private:
  nlohmann::json records_ = nlohmann::json::array();
};

}  // namespace host
