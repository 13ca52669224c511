// The withholding client's companies offered for import, as company records.
#include <nlohmann/json.hpp>

#include "carravel/system/dkdj_manager.h"
#include "carravel/system/kjywr_service.h"
#include "carravel/system/kjywr_tables.h"
#include "rtl/json_member_text.h"

namespace carravel {

namespace {

using common::TKjywrEntity;

// Pairs a member of the answer with the record field it fills; the loop in getDKDJData walks this
// list, so another text member needs just one more row. The names on the two sides often differ:
// "nsrsbh" fills KJYWRBM and "address" fills LXDZ.
constexpr std::pair<const char*, std::string TKjywrEntity::*> kCompanyMembers[] = {
    {"djxh", &TKjywrEntity::DJXH},
    {"nsrsbh", &TKjywrEntity::KJYWRBM},
    {"kjywrmc", &TKjywrEntity::KJYWRMC},
    {"zgswjg", &TKjywrEntity::ZGSWJG},
    {"zgswjgmc", &TKjywrEntity::ZGSWJGMC},
    {"zgswskfj_dm", &TKjywrEntity::ZGSWSKFJDM},
    {"zgswskfj_mc", &TKjywrEntity::ZGSWSKFJMC},
    {"address", &TKjywrEntity::LXDZ},
    {"lxdh", &TKjywrEntity::LXDH},
    {"yzbm", &TKjywrEntity::YZBM},
    {"dzyx", &TKjywrEntity::DZXX},
    {"cwfzr", &TKjywrEntity::CWFZR},
    {"fddbr", &TKjywrEntity::FRDB},
    {"hy", &TKjywrEntity::HYDM},
    {"hymc", &TKjywrEntity::HYMC},
    {"jjlx", &TKjywrEntity::DJZCLX},
    {"jjlxmc", &TKjywrEntity::DJZCLXMC},
    {"djrq", &TKjywrEntity::DJRQ},
    {"kzztdjlx_dm", &TKjywrEntity::KZZTDJLXDM},
    {"kzztdjlx_mc", &TKjywrEntity::KZZTDJLXMC},
};

}  // namespace

// The list is emptied first, so a false return leaves it without old companies. An empty
// "companyList" array still gives true, with an empty list.
bool TKjywrServiceImpl::getDKDJData(common::TKjywrEntityList& list) {
  list.clear();
  std::string folder;
  if (!GetDKDPath(folder)) return false;
  const nlohmann::json answer = GetDKDJCompanyList({{"dkdjPath", {{"path", folder}}}});
  auto companies = answer.find("companyList");
  // find also gives end() when the answer is no JSON object, so such an answer ends here too.
  if (companies == answer.end() || !companies->is_array()) return false;
  // Read once before the loop: the records share the platform's area code, which does not come
  // from the answer.
  const std::string areaCode = CurrentAreaCode();
  for (const nlohmann::json& company : *companies) {
    TKjywrEntity entity;
    for (const auto& [member, field] : kCompanyMembers) entity.*field = rtl::JsonMemberText(company, member);
    entity.XZQHDM = areaCode;
    list.push_back(std::move(entity));
  }
  return true;
}

}  // namespace carravel
