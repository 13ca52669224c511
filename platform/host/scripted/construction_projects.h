#pragma once
// A company's construction projects as the company service's stand-in keeps them. Scenario data (member
// "companyService"): "constructionProjects", an array of whole project objects ("gcxmId", "gcxmMc",
// "gczzj", "jfbl", "jeList", "yqList", ...), and "projectCollectMode", the parameter P.
// The fee calculation writes one payment row into "ysbxxlist" for the open amounts (entries whose "sbrq"
// is empty or "null": "01"/"05" give their "zjje", or "gczzj" when "zjje" is "-1" or empty; "02"
// give their "zjje") over the project period "xmksrq".."xmjsrq", and one row per open delay over the
// delay's period with the project's "gczzj" as base: "jfjs" the base, "jfbl" the project's "jfbl"
// (0.005 when absent), "yjfe" and "ybtfe" base × rate rounded to cents, "jmje" "0.00". It fails when
// nothing is open or the added amounts come to 0 or less.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

class ConstructionProjects {
public:
  // rtl::Exception naming a member of the wrong type.
  void Load(const nlohmann::json& member, const std::string& memberPath);
  nlohmann::json List() const;
  // An array with a copy of the project, or empty.
  nlohmann::json Detail(const std::string& gcxmId) const;
  int32_t CollectMode() const { return collectMode_; }
  // False with the failure text.
  bool Calculate(nlohmann::json& project, std::string& error) const;

private:
  nlohmann::json projects_ = nlohmann::json::array();
  int32_t collectMode_ = 0;
};

}  // namespace host
