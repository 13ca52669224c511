// The registration queries of the insurance-registration service: the employing unit's tree from a
// TaxML reply ("0001") or from flat JSON rows ("0254"), the construction project's ("0169") and the
// platform enterprise's ("0203").

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_call.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_dw_items.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_gcxm_items.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_message.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_ptqy_items.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_service.h"
#include "carravel/system/tax_ml.h"

namespace carravel {

namespace {

using common::IDjxxItem;
using common::IDwcbxxItem;
using common::IDwcbxzItem;
using common::IDwdjxxItem;
using common::IGcxmcbxxItem;
using common::IGcxmcbxzItem;
using common::IGcxmcbxzjeItem;
using common::IPtqycbxxItem;
using common::IPtqycbxzItem;

constexpr char kDwProgressText[] = "正在查询用人单位登记及参保信息，请稍等";
// Compared exactly by the two readers that filter on yxbz, so "y" does not pass there, although
// IsValidFlag accepts either case.
constexpr char kValid[] = "Y";

// Works on the base interface, so the employing unit, construction project and platform enterprise
// readers can all pass their own item class. Fields that only one kind has, such as dwlxDm, are
// set by that reader afterwards.
void FillDjxxHeader(IDjxxItem& item, const pugi::xml_node& entry) {
  FillFromEntry<IDjxxItem>(item, entry,
                           {{"zgswjgDm", &IDjxxItem::SetZgswjgDm},
                            {"zgswjgMc", &IDjxxItem::SetZgswjgMc},
                            {"zgswksDm", &IDjxxItem::SetZgswksDm},
                            {"zgswksMc", &IDjxxItem::SetZgswksMc},
                            {"jfrztDm", &IDjxxItem::SetJfrztDm}});
}

// Appends a new item of the class to the list and hands it back.
template <class ItemClass, class ListIntf>
rtl::ComPtr<ItemClass> AddNew(ListIntf& list) {
  // Returned as the concrete class, while the list takes it through its interface.
  auto item = rtl::MakeCom<ItemClass>();
  // The item joins the list while still blank and callers fill it afterwards, so this depends on
  // the list keeping this very object. A caller must therefore decide whether to skip an entry
  // before calling, because nothing here takes the item out again.
  list.Add(item.Get());
  return item;
}

// --- "0001": registrations, their valid insurance registrations and insurance types.

void ReadDwCbxz(const pugi::xml_node& list, common::IDwcbxzItems& types) {
  // Takes every insurance type without a validity test; the filter sits one level up in
  // ReadDwCbxx. This reply sets neither XzlxDm nor CbxzId, which are filled only when the tree is
  // built from rows by RowInsuranceType.
  ForEachEntry(list, [&](const pugi::xml_node& entry) {
    FillFromEntry<IDwcbxzItem>(*AddNew<TDwcbxzItem>(types), entry,
                               {{"zsxmDm", &IDwcbxzItem::SetZsxmDm},
                                {"zspmDm", &IDwcbxzItem::SetZspmDm},
                                {"zszmDm", &IDwcbxzItem::SetZszmDm},
                                {"tcqBm", &IDwcbxzItem::SetTcqBm},
                                {"tcqMc", &IDwcbxzItem::SetTcqMc},
                                {"dwcbjfztDm", &IDwcbxzItem::SetDwcbjfztDm},
                                {"dwcbjfztMc", &IDwcbxzItem::SetDwcbjfztMc},
                                {"dwcbtslbDm", &IDwcbxzItem::SetDwcbtslbDm},
                                {"dwcbtslbMc", &IDwcbxzItem::SetDwcbtslbMc},
                                {"jsbzDm", &IDwcbxzItem::SetJsbzDm},
                                {"ksjfyf", &IDwcbxzItem::SetKsjfyf},
                                {"tzjfyf", &IDwcbxzItem::SetTzjfyf}});
  });
}

// Keeps only valid insurance registrations. With entries flagged "Y", "N" and "Y", two items are
// added, and the types below the "N" entry are never read.
void ReadDwCbxx(const pugi::xml_node& list, common::IDwcbxxItems& registrations) {
  ForEachEntry(list, [&](const pugi::xml_node& entry) {
    // Leaves the lambda for this one entry only. It has to come before AddNew, or a blank item
    // would stay in the list for each skipped entry.
    if (ChildText(entry, "yxbz") != kValid) return;
    auto item = AddNew<TDwcbxxItem>(registrations);
    FillFromEntry<IDwcbxxItem>(*item, entry,
                               {{"yxbz", &IDwcbxxItem::SetYxbz},
                                {"sbjbjgDm", &IDwcbxxItem::SetSbjbjgDm},
                                {"sbjbjgMc", &IDwcbxxItem::SetSbjbjgMc},
                                {"dwsbbm", &IDwcbxxItem::SetDwsbbm},
                                {"xzqhDm", &IDwcbxxItem::SetXzqhDm},
                                {"xzqhMc", &IDwcbxxItem::SetXzqhMc},
                                {"lxrxm", &IDwcbxxItem::SetLxrxm},
                                {"lxdh", &IDwcbxxItem::SetLxdh},
                                {"lxdz", &IDwcbxxItem::SetLxdz},
                                {"yzbm", &IDwcbxxItem::SetYzbm},
                                {"dwcbztDm", &IDwcbxxItem::SetDwcbztDm},
                                {"dwcbztMc", &IDwcbxxItem::SetDwcbztMc},
                                {"tsdwlbDm", &IDwcbxxItem::SetTsdwlbDm},
                                {"tsdwlbMc", &IDwcbxxItem::SetTsdwlbMc},
                                {"djzclxDm", &IDwcbxxItem::SetDjzclxDm},
                                {"djzclxMc", &IDwcbxxItem::SetDjzclxMc},
                                {"sshyDm", &IDwcbxxItem::SetSshyDm},
                                {"sshyMc", &IDwcbxxItem::SetSshyMc}});
    // The element name ends in a lower-case "list", unlike "dwCbxxList", and pugixml compares
    // names case-sensitively, so the two spellings are not interchangeable. For an absent element
    // child() gives a null node rather than an error.
    ReadDwCbxz(entry.child("dwCbxzlist"), *item->GetDwCbxzlist());
  });
}

// Reads the tree from the top: the header, then the insurance registrations, which in turn read
// their types. A registration stays in the list even when ReadDwCbxx drops all its insurance
// registrations, so callers can meet an empty child list.
void ReadDwDjxx(const TaxMlReply& reply, common::IDwdjxxItems& list) {
  ForEachEntry(reply.Node("dwDjxxList"), [&](const pugi::xml_node& entry) {
    auto item = AddNew<TDwdjxxItem>(list);
    FillDjxxHeader(*item, entry);
    item->SetDwlxDm(ChildText(entry, "dwlxDm"));
    ReadDwCbxx(entry.child("dwCbxxList"), *item->GetDwCbxxList());
  });
}

// --- "0254": flat rows merged into the same tree; the first row of each key wins.

// The names of the tax offices and handling offices in the rule files.
class RuleNames {
public:
  // Fetches both rule lists on construction. One object is made for each reply and passed along to
  // every row, which avoids fetching the lists again row by row.
  RuleNames() : swjg_(GetSwjgGzRules()), sbjbjg_(GetSbjbjgGzRules()) {}
  std::string Swjg(const std::string& code) { return NameOf(swjg_, code); }
  std::string Sbjbjg(const std::string& code) { return NameOf(sbjbjg_, code); }

private:
  static std::string NameOf(const rtl::ComPtr<common::IBaseDictItems>& rules, const std::string& code) {
    // Starts empty and the result of the lookup call is ignored, so without a rule list the name
    // is simply empty and the row is still merged.
    std::string name;
    if (rules != nullptr) rules->GetMcOfDm(code, name);
    return name;
  }
  rtl::ComPtr<common::IBaseDictItems> swjg_, sbjbjg_;
};

// Finds or creates the registration for the row's tax office. Only zgswjg_dm is the key: if two
// rows share office A but carry departments K1 and K2, the second returns the first's item and K2
// is not stored.
rtl::ComPtr<IDwdjxxItem> RowRegistration(common::IDwdjxxItems& list, const nlohmann::json& row, RuleNames& names) {
  const std::string zgswjgDm = JsonRowText(row, "zgswjg_dm");
  // Returns before any setter runs, which is what keeps the first row's values.
  if (rtl::ComPtr<IDwdjxxItem> found = list.FindByTaxOffice(zgswjgDm)) return found;
  auto item = AddNew<TDwdjxxItem>(list);
  const std::string zgswksDm = JsonRowText(row, "zgswks_dm");
  item->SetZgswjgDm(zgswjgDm);
  item->SetZgswjgMc(names.Swjg(zgswjgDm));
  item->SetZgswksDm(zgswksDm);
  // Departments are looked up in the same rule list as the tax offices, with their own code.
  item->SetZgswksMc(names.Swjg(zgswksDm));
  item->SetJfrztDm(JsonRowText(row, "jfrzt_dm"));
  item->SetDwlxDm(JsonRowText(row, "dwlx_dm"));
  return item;
}

// Finds or creates the insurance registration by handling office and dwsbbm together, searching
// only the list it is given. The same pair under two tax offices therefore gives two items. Unlike
// ReadDwCbxx, it stores yxbz without filtering on it, so registrations with another flag also
// reach the caller.
rtl::ComPtr<IDwcbxxItem> RowInsurance(common::IDwcbxxItems& list, const nlohmann::json& row, RuleNames& names) {
  const std::string sbjbjgDm = JsonRowText(row, "sbjbjg_dm");
  if (rtl::ComPtr<IDwcbxxItem> found = list.FindByAgencyAndDwsbbm(sbjbjgDm, JsonRowText(row, "dwsbbm"))) return found;
  auto item = AddNew<TDwcbxxItem>(list);
  // The row's names differ from those of the TaxML reply, for example "dwtslb" here and "tsdwlbDm"
  // there, but both lead to the same properties, so callers can read either tree alike.
  FillFromRow<IDwcbxxItem>(*item, row,
                           {{"yxbz", &IDwcbxxItem::SetYxbz},
                            {"sbjbjg_dm", &IDwcbxxItem::SetSbjbjgDm},
                            {"dwsbbm", &IDwcbxxItem::SetDwsbbm},
                            {"xzqh_dm", &IDwcbxxItem::SetXzqhDm},
                            {"xzqhmc", &IDwcbxxItem::SetXzqhMc},
                            {"lxrxm", &IDwcbxxItem::SetLxrxm},
                            {"lxdh", &IDwcbxxItem::SetLxdh},
                            {"lxdz", &IDwcbxxItem::SetLxdz},
                            {"yzbm", &IDwcbxxItem::SetYzbm},
                            {"dwcbzt", &IDwcbxxItem::SetDwcbztDm},
                            {"dwcbztmc", &IDwcbxxItem::SetDwcbztMc},
                            {"dwtslb", &IDwcbxxItem::SetTsdwlbDm},
                            {"dwtslbmc", &IDwcbxxItem::SetTsdwlbMc},
                            {"djzclx", &IDwcbxxItem::SetDjzclxDm},
                            {"djzclxmc", &IDwcbxxItem::SetDjzclxMc},
                            {"sshy", &IDwcbxxItem::SetSshyDm},
                            {"sshymc", &IDwcbxxItem::SetSshyMc},
                            {"sbdjxh", &IDwcbxxItem::SetSbdjxh}});
  // The row mapping above supplies no office name, so it comes from the rule list and is empty
  // when the lookup yields nothing.
  item->SetSbjbjgMc(names.Sbjbjg(sbjbjgDm));
  return item;
}

// Adds the type unless this insurance registration already has one with the same cbxz_id. A
// repeated row thus changes nothing, even if its other columns differ.
void RowInsuranceType(common::IDwcbxzItems& list, const nlohmann::json& row) {
  if (list.FindByCbxzId(JsonRowText(row, "cbxz_id")) != nullptr) return;
  // ksjfrq and tzjfrq go into the properties that ReadDwCbxz fills from ksjfyf and tzjfyf. CbxzId
  // must be among the fields set, since the lookup above relies on it for the following rows.
  FillFromRow<IDwcbxzItem>(*AddNew<TDwcbxzItem>(list), row,
                           {{"zsxm_dm", &IDwcbxzItem::SetZsxmDm},
                            {"zspm_dm", &IDwcbxzItem::SetZspmDm},
                            {"zszm_dm", &IDwcbxzItem::SetZszmDm},
                            {"tcqbm", &IDwcbxzItem::SetTcqBm},
                            {"tcqmc", &IDwcbxzItem::SetTcqMc},
                            {"xzcbzt", &IDwcbxzItem::SetDwcbjfztDm},
                            {"xzcbztmc", &IDwcbxzItem::SetDwcbjfztMc},
                            {"dwcbtslb", &IDwcbxzItem::SetDwcbtslbDm},
                            {"dwcbtslbmc", &IDwcbxzItem::SetDwcbtslbMc},
                            {"jsbz", &IDwcbxzItem::SetJsbzDm},
                            {"ksjfrq", &IDwcbxzItem::SetKsjfyf},
                            {"tzjfrq", &IDwcbxzItem::SetTzjfyf},
                            {"xzlx_dm", &IDwcbxzItem::SetXzlxDm},
                            {"cbxz_id", &IDwcbxzItem::SetCbxzId}});
}

// Places one flat row in the tree. Rows (A, S1, U1, 1), (A, S1, U1, 2) and (A, S1, U2, 3), given
// as office, handling office, dwsbbm and cbxz_id, produce one registration with two insurance
// registrations, holding two types and one type.
void MergeDwRow(common::IDwdjxxItems& list, const nlohmann::json& row, RuleNames& names) {
  // All four keys are checked before anything is added. Checking them level by level would leave a
  // registration or insurance registration without its type when a later key is empty.
  for (const char* key : {"zgswjg_dm", "sbjbjg_dm", "dwsbbm", "cbxz_id"}) {
    if (JsonRowText(row, key).empty()) return;
  }
  // The temporary pointers in this expression live until its end, so the list reference stays
  // usable throughout RowInsurance. The result is kept in a variable because its type list is
  // needed in the next step.
  rtl::ComPtr<IDwcbxxItem> insurance = RowInsurance(*RowRegistration(list, row, names)->GetDwCbxxList(), row, names);
  RowInsuranceType(*insurance->GetDwCbxzlist(), row);
}

// --- "0169": registrations, every insured project, its insurance types and their amount records.

void ReadGcxmCbxzJe(const pugi::xml_node& list, common::IGcxmcbxzjeItems& records) {
  // Lowest of the four project levels. Amounts and dates pass through the same field mapping as
  // the codes, with no parsing or totals here.
  ForEachEntry(list, [&](const pugi::xml_node& entry) {
    FillFromEntry<IGcxmcbxzjeItem>(*AddNew<TGcxmcbxzjeItem>(records), entry,
                                   {{"djlx", &IGcxmcbxzjeItem::SetDjlx},
                                    {"zjjeId", &IGcxmcbxzjeItem::SetZjjeId},
                                    {"gczzj", &IGcxmcbxzjeItem::SetGczzj},
                                    {"zjje", &IGcxmcbxzjeItem::SetZjje},
                                    {"sbrq", &IGcxmcbxzjeItem::SetSbrq}});
  });
}

// Creates each insurance type, fills its own fields and then hands its amount list to
// ReadGcxmCbxzJe, so each amount record ends up under the type that contained it.
void ReadGcxmCbxz(const pugi::xml_node& list, common::IGcxmcbxzItems& types) {
  ForEachEntry(list, [&](const pugi::xml_node& entry) {
    auto item = AddNew<TGcxmcbxzItem>(types);
    FillFromEntry<IGcxmcbxzItem>(*item, entry,
                                 {{"zsxmDm", &IGcxmcbxzItem::SetZsxmDm},
                                  {"zspmDm", &IGcxmcbxzItem::SetZspmDm},
                                  {"zszmDm", &IGcxmcbxzItem::SetZszmDm},
                                  {"xzlxDm", &IGcxmcbxzItem::SetXzlxDm},
                                  {"jfbl", &IGcxmcbxzItem::SetJfbl},
                                  {"xmksrq", &IGcxmcbxzItem::SetXmksrq},
                                  {"xmjsrq", &IGcxmcbxzItem::SetXmjsrq}});
    ReadGcxmCbxzJe(entry.child("GcxmCbxzJeList"), *item->GetGcxmCbxzJeList());
  });
}

// No test of yxbz here, in contrast to ReadDwCbxx and ReadPtqyCbxx. The flag is stored with the
// project, and a caller that wants only valid projects has to check it.
void ReadGcxmCbxx(const pugi::xml_node& list, common::IGcxmcbxxItems& projects) {
  ForEachEntry(list, [&](const pugi::xml_node& entry) {
    auto item = AddNew<TGcxmcbxxItem>(projects);
    FillFromEntry<IGcxmcbxxItem>(*item, entry,
                                 {{"yxbz", &IGcxmcbxxItem::SetYxbz},
                                  {"sbywxtbm", &IGcxmcbxxItem::SetSbywxtbm},
                                  {"gcxmId", &IGcxmcbxxItem::SetGcxmId},
                                  {"sbjbjgDm", &IGcxmcbxxItem::SetSbjbjgDm},
                                  {"sbjbjgMc", &IGcxmcbxxItem::SetSbjbjgMc},
                                  {"dwbh", &IGcxmcbxxItem::SetDwbh},
                                  {"xmhtbh", &IGcxmcbxxItem::SetXmhtbh},
                                  {"gcxmMc", &IGcxmcbxxItem::SetGcxmMc},
                                  {"xmfzrMc", &IGcxmcbxxItem::SetXmfzrMc},
                                  {"xmfzrdh", &IGcxmcbxxItem::SetXmfzrdh},
                                  {"xmszdxzq", &IGcxmcbxxItem::SetXmszdxzq},
                                  {"htje", &IGcxmcbxxItem::SetHtje},
                                  {"lxrxm", &IGcxmcbxxItem::SetLxrxm},
                                  {"lxdh", &IGcxmcbxxItem::SetLxdh},
                                  {"lxdz", &IGcxmcbxxItem::SetLxdz},
                                  {"yzbm", &IGcxmcbxxItem::SetYzbm}});
    ReadGcxmCbxz(entry.child("GcxmCbxzList"), *item->GetGcxmCbxzList());
  });
}

// Starts the four-level descent from registrations to projects, types and amounts. The element
// names begin with a capital "G" at each list level, which matters because the lookup of child
// elements is case-sensitive.
void ReadGcxmDjxx(const TaxMlReply& reply, common::IGcxmdjxxItems& list) {
  ForEachEntry(reply.Node("GcxmDjxxList"), [&](const pugi::xml_node& entry) {
    auto item = AddNew<TGcxmdjxxItem>(list);
    FillDjxxHeader(*item, entry);
    ReadGcxmCbxx(entry.child("GcxmCbxxList"), *item->GetGcxmCbxxList());
  });
}

// --- "0203": registrations, their valid insurance registrations and all their insurance types.

void ReadPtqyCbxx(const pugi::xml_node& list, common::IPtqycbxxItems& registrations) {
  ForEachEntry(list, [&](const pugi::xml_node& entry) {
    // Skips the registration together with its types, before an item exists for it.
    if (ChildText(entry, "yxbz") != kValid) return;
    auto item = AddNew<TPtqycbxxItem>(registrations);
    FillFromEntry<IPtqycbxxItem>(*item, entry,
                                 {{"yxbz", &IPtqycbxxItem::SetYxbz},
                                  {"sbjbjgDm", &IPtqycbxxItem::SetSbjbjgDm},
                                  {"sbjbjgMc", &IPtqycbxxItem::SetSbjbjgMc},
                                  {"dwbh", &IPtqycbxxItem::SetDwbh},
                                  {"dwclrq", &IPtqycbxxItem::SetDwclrq},
                                  {"dwdz", &IPtqycbxxItem::SetDwdz},
                                  {"zgbm", &IPtqycbxxItem::SetZgbm},
                                  {"lxrxm", &IPtqycbxxItem::SetLxrxm},
                                  {"lxdhhm", &IPtqycbxxItem::SetLxdhhm},
                                  {"tsdwlbDm", &IPtqycbxxItem::SetTsdwlbDm},
                                  {"tsdwlbMc", &IPtqycbxxItem::SetTsdwlbMc},
                                  {"ssxzqhDm", &IPtqycbxxItem::SetSsxzqhDm},
                                  {"ssxzqhMc", &IPtqycbxxItem::SetSsxzqhMc}});
    // The types are read in place because they have no further level. They are not filtered: under
    // a valid registration a type with yxbz "N" is still added, with its flag kept for the caller.
    ForEachEntry(entry.child("PtqyCbxzList"), [&](const pugi::xml_node& type) {
      FillFromEntry<IPtqycbxzItem>(*AddNew<TPtqycbxzItem>(*item->GetPtqyCbxzList()), type,
                                   {{"xzlxDm", &IPtqycbxzItem::SetXzlxDm}, {"yxbz", &IPtqycbxzItem::SetYxbz}});
    });
  });
}

// Same shape as ReadDwDjxx. The child list dereferenced here exists because the constructor of
// TPtqydjxxItem creates it, and it may remain empty after filtering.
void ReadPtqyDjxx(const TaxMlReply& reply, common::IPtqydjxxItems& list) {
  ForEachEntry(reply.Node("PtqyDjxxList"), [&](const pugi::xml_node& entry) {
    auto item = AddNew<TPtqydjxxItem>(list);
    FillDjxxHeader(*item, entry);
    ReadPtqyCbxx(entry.child("PtqyCbxxList"), *item->GetPtqyCbxxList());
  });
}

// Passed to ReadTaxMlReply by the three queries that read TaxML. The query that reads JSON rows
// does not use it.
constexpr char kRegistrationQueryCode[] = "20001";

// The two registration queries name the serial number first, then the withholding agent.
RequestBody RegistrationQueryBody(const std::string& kjywrdjxh) {
  // InOrder keeps the pairs as written. Sorted, as used by CbjfxxglMessageBody, would put
  // "kjywrdjxh" before "yblsh". The serial number is sent as an empty text, not left out.
  return RequestBody::InOrder({{"yblsh", ""}, {"kjywrdjxh", kjywrdjxh}}, BodyBlanks::None);
}

}  // namespace

// Hands RunCbjfxxglOperation two steps: one prepares the list and builds the body, the other reads
// the reply into that list. Both capture the caller's pointer by reference, so a list created in
// the first step is the one filled in the second and the one the caller receives.
bool TCbjfxxglImpl::synDwDjCbxxXz(const std::string& kjywrdjxh, rtl::ComPtr<common::IDwdjxxItems>& list,
                                  host::IProgressView* progress) {
  const std::string name = "synDwDjCbxxXz";
  return RunCbjfxxglOperation(
      *error_, {.name = name, .taskId = "0001", .progressText = kDwProgressText, .progress = progress},
      [&] {
        // Has to run before the reply is read, since the reader dereferences the list. It also
        // means that a call failing after this point leaves an empty list rather than entries from
        // an earlier query.
        ResetList<TDwdjxxItems>(list);
        return RegistrationQueryBody(kjywrdjxh);
      },
      [&](const std::string& data) {
        return ReadTaxMlReply(*error_, name, data, kRegistrationQueryCode,
                              [&](const TaxMlReply& reply) { ReadDwDjxx(reply, *list); });
      });
}

// Gives the same tree as synDwDjCbxxXz and sends the same body, but under another task and from
// flat rows. It asks for refreshed rules because office names are looked up locally instead of
// being read from the reply.
bool TCbjfxxglImpl::synDwDjCbxxXz2(const std::string& kjywrdjxh, rtl::ComPtr<common::IDwdjxxItems>& list,
                                   host::IProgressView* progress) {
  const std::string name = "synDwDjCbxxXz2";
  return RunCbjfxxglOperation(
      *error_,
      {.name = name, .taskId = "0254", .progressText = kDwProgressText, .progress = progress, .refreshRules = true},
      [&] {
        ResetList<TDwdjxxItems>(list);
        return RegistrationQueryBody(kjywrdjxh);
      },
      [&](const std::string& data) {
        // Made once in the reply step, outside the row callback, so all rows share it.
        RuleNames names;
        // Rows are merged one at a time, so their order decides which values win where keys
        // repeat.
        return ReadJsonRows(*error_, name, data, [&](const nlohmann::json& row) { MergeDwRow(*list, row, names); });
      });
}

// Takes the company's djxh and sends it inside a TaxML message, whereas the two employing unit
// queries send a plain body. The list handling is the same: reset first, then filled by
// ReadGcxmDjxx.
bool TCbjfxxglImpl::synGcxmgsbxcbdjxxCx(const std::string& djxh, rtl::ComPtr<common::IGcxmdjxxItems>& list,
                                        host::IProgressView* progress) {
  const std::string name = "synGcxmgsbxcbdjxxCx";
  return RunCbjfxxglOperation(
      *error_,
      {.name = name,
       .taskId = "0169",
       .progressText = "正在查询工程项目工伤保险单位参保登记信息，请稍等",
       .progress = progress},
      [&] {
        ResetList<TGcxmdjxxItems>(list);
        // Nothing is added between opening and closing, so djxh is the only element this query
        // writes itself.
        return CbjfxxglMessageBody(
            CbjfxxglMessage("SbfGcxmCbdjxxCxRequest", "TaxMLBw_SBFGL_DJ_00128_Request_V1.0.xsd", djxh));
      },
      [&](const std::string& data) {
        return ReadTaxMlReply(*error_, name, data, kRegistrationQueryCode,
                              [&](const TaxMlReply& reply) { ReadGcxmDjxx(reply, *list); });
      });
}

// Differs from the project query in task, message type, schema and reader. Callers receive only
// valid insurance registrations, while the types below them come unfiltered.
bool TCbjfxxglImpl::synPtqyZyshbzCbdjxxCx(const std::string& djxh, rtl::ComPtr<common::IPtqydjxxItems>& list,
                                          host::IProgressView* progress) {
  const std::string name = "synPtqyZyshbzCbdjxxCx";
  return RunCbjfxxglOperation(
      *error_,
      {.name = name,
       .taskId = "0203",
       .progressText = "正在查询平台企业职业伤害保障参保登记信息，请稍等",
       .progress = progress},
      [&] {
        ResetList<TPtqydjxxItems>(list);
        return CbjfxxglMessageBody(
            CbjfxxglMessage("SbfPtqyDjxxCxRequest", "TaxMLBw_SBFGL_DJ_00134_Request_V1.0.xsd", djxh));
      },
      [&](const std::string& data) {
        return ReadTaxMlReply(*error_, name, data, kRegistrationQueryCode,
                              [&](const TaxMlReply& reply) { ReadPtqyDjxx(reply, *list); });
      });
}

}  // namespace carravel
