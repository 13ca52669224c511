/*
 * Converts a company record to and from JSON by walking one table that pairs each member name with
 * a pointer to its text field, so both directions use the same names. SFSSGS is an integer and
 * cannot be in that table, so each function handles it separately.
 */
#include "common/kjywr_entity_json.h"

#include <array>
#include <string>

#include "rtl/json_member_text.h"

namespace common {

namespace {

// The table's size is written out: raising it without adding a row leaves a null name, which must
// not be used as a key.
struct TextMember {
  const char* name;
  std::string TKjywrEntity::*field;
};

constexpr char kSfssgs[] = "SFSSGS";

// The text members in the order the company record lists them; "SFSSGS", the one integer, comes after "BSRXM".
constexpr std::array<TextMember, 33> kTextMembers{{
    {"DJXH", &TKjywrEntity::DJXH},
    {"KJYWRBM", &TKjywrEntity::KJYWRBM},
    {"KJYWRMC", &TKjywrEntity::KJYWRMC},
    {"ZGSWJG", &TKjywrEntity::ZGSWJG},
    {"ZGSWJGMC", &TKjywrEntity::ZGSWJGMC},
    {"ZGSWSKFJDM", &TKjywrEntity::ZGSWSKFJDM},
    {"ZGSWSKFJMC", &TKjywrEntity::ZGSWSKFJMC},
    {"LXDZ", &TKjywrEntity::LXDZ},
    {"LXDH", &TKjywrEntity::LXDH},
    {"YZBM", &TKjywrEntity::YZBM},
    {"DZXX", &TKjywrEntity::DZXX},
    {"CWFZR", &TKjywrEntity::CWFZR},
    {"FRDB", &TKjywrEntity::FRDB},
    {"HYDM", &TKjywrEntity::HYDM},
    {"HYMC", &TKjywrEntity::HYMC},
    {"DJZCLX", &TKjywrEntity::DJZCLX},
    {"DJZCLXMC", &TKjywrEntity::DJZCLXMC},
    {"BSRXM", &TKjywrEntity::BSRXM},
    {"XZQHDM", &TKjywrEntity::XZQHDM},
    {"LXR", &TKjywrEntity::LXR},
    {"DJRQ", &TKjywrEntity::DJRQ},
    {"BZ", &TKjywrEntity::BZ},
    {"KZZTDJLXDM", &TKjywrEntity::KZZTDJLXDM},
    {"KZZTDJLXMC", &TKjywrEntity::KZZTDJLXMC},
    {"NSRZTDM", &TKjywrEntity::NSRZTDM},
    {"NSRZTMC", &TKjywrEntity::NSRZTMC},
    {"GLQR", &TKjywrEntity::GLQR},
    {"FDDBRYDDH", &TKjywrEntity::FDDBRYDDH},
    {"CWFZRYDDH", &TKjywrEntity::CWFZRYDDH},
    {"shxydm", &TKjywrEntity::shxydm},
    {"JFRLX", &TKjywrEntity::JFRLX},
    {"SCJYDZ", &TKjywrEntity::SCJYDZ},
    {"JYFW", &TKjywrEntity::JYFW},
}};

}  // namespace

nlohmann::json KjywrEntityToJson(const TKjywrEntity& entity) {
  nlohmann::json object = nlohmann::json::object();
  for (const TextMember& member : kTextMembers) object[member.name] = entity.*member.field;
  object[kSfssgs] = entity.SFSSGS;
  return object;
}

void JsonToKjywrEntity(TKjywrEntity& entity, const nlohmann::json& object) {
  if (!object.is_object()) return;
  // This replaces and does not merge: reading {"DJXH": "1"} sets DJXH to "1" and clears the other
  // text fields.
  for (const TextMember& member : kTextMembers) entity.*member.field = rtl::JsonStringMember(object, member.name);

  auto sfssgs = object.find(kSfssgs);
  // The end check must precede the type test, which dereferences the iterator. A JSON 1 gives 1,
  // while "1", 1.0 and true give 0.
  entity.SFSSGS = sfssgs != object.end() && sfssgs->is_number_integer() ? sfssgs->get<int32_t>() : 0;
}

}  // namespace common
