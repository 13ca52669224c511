// The association operations of the insurance-registration service: the unassociated unit records
// ("0242") and their association ("0243") and release ("0244"); the unassociated project records
// ("0245", and by unit and contract number "0292") and their association ("0246") and release ("0247").
// A submission writes each reply entry's outcome into the item it names and puts failures first.

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/services/cbjfxxgl/cbjfxxgl_call.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_dwgl_items.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_gcxmgl_items.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_message.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_service.h"
#include "carravel/system/tax_ml.h"

namespace carravel {

namespace {

using common::IDwgltjItem;
using common::IDwjcgltjItem;
using common::IDwwglcbxxItem;
using common::IDwwgljcxxItem;
using common::IGcxmgltjItem;
using common::IGcxmjcgltjItem;
using common::IGcxmwgljcxxItem;

constexpr char kMatched[] = "1";        // the match type of records offered for association
constexpr char kSubmissionCode[] = "";  // submissions accept "00000" alone

// The caller's list, or an empty one of the class when it passed none.
template <class ListClass, class ListIntf>
rtl::ComPtr<ListIntf> ListOrEmpty(ListIntf* list) {
  // With a null list the submission still runs: it sends a list element without entries, and
  // outcomes go to a temporary list that is dropped at the end. The lambdas of the submissions can
  // therefore use their list without a null check.
  if (list != nullptr) return rtl::ComPtr<ListIntf>(list);
  return rtl::MakeCom<ListClass>();
}

// --- "0242"

void ReadDwwglCbxx(const pugi::xml_node& list, common::IDwwglcbxxItems& registrations) {
  ForEachEntry(list, [&](const pugi::xml_node& entry) {
    auto item = rtl::MakeCom<TDwwglcbxxItem>();
    // The item is added first and filled afterwards, which works only as long as the list keeps
    // this very object; a list that copied its items would hold empty ones. The other readers here
    // rely on the same thing.
    registrations.Add(item.Get());
    // Each pair names a child element and the setter that takes its text, so a further field needs
    // just one more pair. The element names must match the reply letter for letter, since XML
    // names are case-sensitive.
    FillFromEntry<IDwwglcbxxItem>(*item, entry,
                                  {{"sbjbjgDm", &IDwwglcbxxItem::SetSbjbjgDm},
                                   {"sbjbjgMc", &IDwwglcbxxItem::SetSbjbjgMc},
                                   {"xzlxDm", &IDwwglcbxxItem::SetXzlxDm},
                                   {"xzlxMc", &IDwwglcbxxItem::SetXzlxMc},
                                   {"tcqbm", &IDwwglcbxxItem::SetTcqbm},
                                   {"tcqMc", &IDwwglcbxxItem::SetTcqMc},
                                   {"dwcbrq", &IDwwglcbxxItem::SetDwcbrq},
                                   {"dwcbjfztDm", &IDwwglcbxxItem::SetDwcbjfztDm}});
  });
}

void ReadDwJcxx(const TaxMlReply& reply, common::IDwwgljcxxItems& list) {
  ForEachEntry(reply.Node("dwJcxxList"), [&](const pugi::xml_node& entry) {
    // Skips the entry before an item is created, so other match types leave no trace in the list.
    // The comparison is on text: "1" passes, while "01" or "2" does not.
    if (ChildText(entry, "pplx") != kMatched) return;
    auto item = rtl::MakeCom<TDwwgljcxxItem>();
    list.Add(item.Get());
    FillFromEntry<IDwwgljcxxItem>(*item, entry,
                                  {{"cbuuid", &IDwwgljcxxItem::SetCbuuid},
                                   {"shxyDm", &IDwwgljcxxItem::SetShxyDm},
                                   {"zzjgDm", &IDwwgljcxxItem::SetZzjgDm},
                                   {"dwMc", &IDwwgljcxxItem::SetDwMc},
                                   {"djxh", &IDwwgljcxxItem::SetDjxh},
                                   {"sbywxtbm", &IDwwgljcxxItem::SetSbywxtbm},
                                   {"sbjbjgDm", &IDwwgljcxxItem::SetSbjbjgDm},
                                   {"dwbh", &IDwwgljcxxItem::SetDwbh},
                                   {"pplx", &IDwwgljcxxItem::SetPplx},
                                   {"xzqhDm", &IDwwgljcxxItem::SetXzqhDm},
                                   {"xzqhMc", &IDwwgljcxxItem::SetXzqhMc},
                                   {"lxrxm", &IDwwgljcxxItem::SetLxrxm},
                                   {"lxdh", &IDwwgljcxxItem::SetLxdh},
                                   {"lxdz", &IDwwgljcxxItem::SetLxdz},
                                   {"yzbm", &IDwwgljcxxItem::SetYzbm},
                                   {"tsdwlbDm", &IDwwgljcxxItem::SetTsdwlbDm},
                                   {"tsdwlbMc", &IDwwgljcxxItem::SetTsdwlbMc}});
    // One unit can have several registrations, so they go into a list owned by the item just
    // filled, not into the outer list. When the element is absent, pugixml gives an empty node
    // instead of failing.
    ReadDwwglCbxx(entry.child("dwCbxxList"), *item->GetDwCbxxList());
  });
}

// --- "0245" and "0292": the same record, from TaxML or from JSON rows.

constexpr CbjfxxglField<IGcxmwgljcxxItem> kGcxmRecordFields[] = {
    {"shxydm", &IGcxmwgljcxxItem::SetShxydm},
    {"zzjgdm", &IGcxmwgljcxxItem::SetZzjgdm},
    {"dwmc", &IGcxmwgljcxxItem::SetDwmc},
    {"sbywxtbm", &IGcxmwgljcxxItem::SetSbywxtbm},
    {"sbjbjgDm", &IGcxmwgljcxxItem::SetSbjbjgDm},
    {"dwbh", &IGcxmwgljcxxItem::SetDwbh},
    {"gcxmid", &IGcxmwgljcxxItem::SetGcxmid},
    {"gcxmmc", &IGcxmwgljcxxItem::SetGcxmmc},
    {"xmszdxzqhDm", &IGcxmwgljcxxItem::SetXmszdxzqhDm},
    {"lxrxm", &IGcxmwgljcxxItem::SetLxrxm},
    {"lxdh", &IGcxmwgljcxxItem::SetLxdh},
    {"lxdz", &IGcxmwgljcxxItem::SetLxdz},
    {"xmhtbh", &IGcxmwgljcxxItem::SetXmhtbh},
    {"xmksrq", &IGcxmwgljcxxItem::SetXmksrq},
    {"xmjsrq", &IGcxmwgljcxxItem::SetXmjsrq},
    {"xmdz", &IGcxmwgljcxxItem::SetXmdz},
    {"jfbl", &IGcxmwgljcxxItem::SetJfbl},
    {"jsjfje", &IGcxmwgljcxxItem::SetJsjfje},
    {"htje", &IGcxmwgljcxxItem::SetHtje},
};

// Fills the list for "0245": the fields shared with "0292" come from the table above, the three
// fields peculiar to this reply are set one by one.
void ReadGcxmxx(const TaxMlReply& reply, common::IGcxmwgljcxxItems& list) {
  ForEachEntry(reply.Node("gcxmxxList"), [&](const pugi::xml_node& entry) {
    if (ChildText(entry, "pplx") != kMatched) return;
    auto item = rtl::MakeCom<TGcxmwgljcxxItem>();
    list.Add(item.Get());
    // The table holds pointers to interface members, and applying one needs the raw pointer from
    // Get, because ->* is not taken from the smart pointer here.
    for (const auto& field : kGcxmRecordFields) (item.Get()->*field.set)(ChildText(entry, field.name));
    // These three stay out of the shared table because AddGcxmRow uses that table too and does not
    // set them. Moving them into it would make "0292" look for them in its JSON rows.
    item->SetDjxh(ChildText(entry, "djxh"));
    item->SetPplx(ChildText(entry, "pplx"));
    item->SetXmszdxzqhMc(ChildText(entry, "xmszdxzqhMc"));
  });
}

// Turns one JSON row of "0292" into an item. Unlike the TaxML reader it applies no match-type
// filter, so every row passed in becomes an item, and djxh, pplx and xmszdxzqhMc stay as the new
// item has them.
void AddGcxmRow(common::IGcxmwgljcxxItems& list, const nlohmann::json& row) {
  auto item = rtl::MakeCom<TGcxmwgljcxxItem>();
  list.Add(item.Get());
  for (const auto& field : kGcxmRecordFields) (item.Get()->*field.set)(JsonRowText(row, field.name));
}

// --- outcomes of the submissions

void ReadDwglResults(const TaxMlReply& reply, common::IDwgltjItems& list) {
  ForEachEntry(reply.Node("SbfResponseDwcbxxList"), [&](const pugi::xml_node& entry) {
    // The cbuuid sent in the request is the link back to the submitted item. Finding it by key
    // means the reply may list its entries in another order than the request did.
    rtl::ComPtr<IDwgltjItem> item = list.FindByCbuuid(ChildText(entry, "cbuuid"));
    // An entry that names no submitted item is passed over. The reverse also holds: an item the
    // reply does not mention keeps the outcome it had before the call.
    if (item == nullptr) return;
    item->SetCljgDm(ChildText(entry, "cljgDm"));
    item->SetSbyy(ChildText(entry, "sbyy"));
  });
  // Sorted once, after the loop, when the outcomes are in. This reorders the caller's own list, so
  // an index remembered from before the call may afterwards point at another record.
  list.SortFailuresFirst();
}

// The release of unit records carries no cbuuid, so an item is identified by the three values the
// request sent for it: sbywxtbm, dwbh and sbjbjgDm. Two items alike in all three could not be told
// apart.
void ReadDwjcResults(const TaxMlReply& reply, common::IDwjcgltjItems& list) {
  ForEachEntry(reply.Node("cbxxRespList"), [&](const pugi::xml_node& entry) {
    rtl::ComPtr<IDwjcgltjItem> item =
        list.FindByKeys(ChildText(entry, "sbywxtbm"), ChildText(entry, "dwbh"), ChildText(entry, "sbjbjgDm"));
    if (item == nullptr) return;
    // This reply names its outcome "code" and "message", where the other three submissions use
    // "cljgDm" and "sbyy"; the item's setters differ accordingly.
    item->SetCode(ChildText(entry, "code"));
    item->SetMessage(ChildText(entry, "message"));
  });
  list.SortFailuresFirst();
}

// A unit can have several projects, so the project number joins the three unit keys. With two
// projects of one unit, the first three keys are equal and only gcxmId separates the outcomes.
void ReadGcxmglResults(const TaxMlReply& reply, common::IGcxmgltjItems& list) {
  ForEachEntry(reply.Node("gcxmCbxxResList"), [&](const pugi::xml_node& entry) {
    rtl::ComPtr<IGcxmgltjItem> item = list.FindByKeys(ChildText(entry, "sbywxtbm"), ChildText(entry, "dwbh"),
                                                      ChildText(entry, "sbjbjgDm"), ChildText(entry, "gcxmId"));
    if (item == nullptr) return;
    item->SetCljgDm(ChildText(entry, "cljgDm"));
    item->SetSbyy(ChildText(entry, "sbyy"));
  });
  list.SortFailuresFirst();
}

void ReadGcxmjcResults(const TaxMlReply& reply, common::IGcxmjcgltjItems& list) {
  ForEachEntry(reply.Node("gcxmCbxxResultList"), [&](const pugi::xml_node& entry) {
    // Here the project number is spelled "gcxmid", with a small i, whereas the association reply
    // above spells it "gcxmId". Bringing the two into line would make one of the lookups read a
    // missing element.
    rtl::ComPtr<IGcxmjcgltjItem> item = list.FindByKeys(ChildText(entry, "sbywxtbm"), ChildText(entry, "dwbh"),
                                                        ChildText(entry, "sbjbjgDm"), ChildText(entry, "gcxmid"));
    if (item == nullptr) return;
    item->SetCljgDm(ChildText(entry, "cljgDm"));
    item->SetSbyy(ChildText(entry, "sbyy"));
  });
  list.SortFailuresFirst();
}

}  // namespace

bool TCbjfxxglImpl::synYrdwwglcbxxCx(const std::string& djxh, rtl::ComPtr<common::IDwwgljcxxItems>& list,
                                     host::IProgressView* progress) {
  const std::string name = "synYrdwwglcbxxCx";
  // All operations here have this shape: a description of the task, a function that builds the
  // request body and one that reads the reply. Both functions capture local variables and
  // parameters by reference, so they may be used only until the operation returns.
  return RunCbjfxxglOperation(
      *error_,
      {.name = name, .taskId = "0242", .progressText = "正在查询用人单位未关联参保信息，请稍等", .progress = progress},
      [&] {
        // The list has to be set before the reply is read, because the reader dereferences it. As
        // this happens while the body is built, a call that fails later does not leave the caller
        // with the records of an earlier query.
        ResetList<TDwwgljcxxItems>(list);
        TaxMlMessage message = CbjfxxglMessage("YrdwWglCbxxCxRequest", "TaxMLBw_SBFGL_DJ_00142_Request_V1.0.xsd", djxh);
        message.Element("dwbh", "");
        // The message is handed over by move and must not be written to after this point, so every
        // element has to be added above.
        return CbjfxxglMessageBody(std::move(message));
      },
      [&](const std::string& data) {
        // The code passed here is accepted in addition to "00000", so such a reply is read as a
        // result instead of an error. It belongs to this task; the project query passes a
        // different one.
        return ReadTaxMlReply(*error_, name, data, "3C069", [&](const TaxMlReply& reply) { ReadDwJcxx(reply, *list); });
      });
}

bool TCbjfxxglImpl::synYrdwcbjfxxgltj(const std::string& djxh, common::IDwgltjItems* list,
                                      host::IProgressView* progress) {
  const std::string name = "synYrdwcbjfxxgltj";
  // Made once and used by both functions below, so the outcomes land in the same items that were
  // sent. Calling ListOrEmpty separately in each would, for a null list, write them to another
  // list.
  const rtl::ComPtr<common::IDwgltjItems> items = ListOrEmpty<TDwgltjItems>(list);
  return RunCbjfxxglOperation(
      *error_,
      {.name = name,
       .taskId = "0243",
       .progressText = "正在提交用人单位参保缴费信息关联，请稍等",
       .progress = progress},
      [&] {
        TaxMlMessage message =
            CbjfxxglMessage("SbfYrdwcbjfxxGLTjRequest", "TaxMLBw_SBFGL_DJ_00143_Request_V1.0.xsd", djxh);
        // Line writes a tag as it stands, so opening and closing tags have to be paired by hand,
        // while Element writes both around a value. The list tags are outside the loop and are
        // therefore sent even when there are no items.
        message.Line("<SbfRequestDwcbxxList>");
        for (int32_t i = 0; i < items->GetCount(); ++i) {
          rtl::ComPtr<IDwgltjItem> item = items->GetDwgltjItem(i);
          message.Line("<SbfRequestDwcbxxDTO>");
          message.Element("zgswjgDm", item->GetZgswjgDm());
          message.Element("zgswksDm", item->GetZgswksDm());
          // ReadDwglResults finds the item again by this value, so it has to go out exactly as the
          // item holds it.
          message.Element("cbuuid", item->GetCbuuid());
          message.Line("</SbfRequestDwcbxxDTO>");
        }
        message.Line("</SbfRequestDwcbxxList>");
        return CbjfxxglMessageBody(std::move(message));
      },
      [&](const std::string& data) {
        // The outcome of each record is stored in its item, apart from the result of the call: the
        // operation can succeed while single records were refused, so callers have to look at the
        // items too.
        return ReadTaxMlReply(*error_, name, data, kSubmissionCode,
                              [&](const TaxMlReply& reply) { ReadDwglResults(reply, *items); });
      });
}

bool TCbjfxxglImpl::synYrdwcbjfxxgljctj(const std::string& djxh, common::IDwjcgltjItems* list,
                                        host::IProgressView* progress) {
  const std::string name = "synYrdwcbjfxxgljctj";
  const rtl::ComPtr<common::IDwjcgltjItems> items = ListOrEmpty<TDwjcgltjItems>(list);
  return RunCbjfxxglOperation(
      *error_,
      {.name = name,
       .taskId = "0244",
       .progressText = "正在解除用人单位参保缴费信息关联，请稍等",
       .progress = progress},
      [&] {
        TaxMlMessage message =
            CbjfxxglMessage("YrdwCbJfxxGlJcTjRequest", "TaxMLBw_SBFGL_DJ_00144_Request_V1.0.xsd", djxh);
        message.Line("<cbxxReqList>");
        for (int32_t i = 0; i < items->GetCount(); ++i) {
          rtl::ComPtr<IDwjcgltjItem> item = items->GetDwjcgltjItem(i);
          message.Line("<cbxxReqDTO>");
          // These three values are all that identifies the record to be released, and
          // ReadDwjcResults matches the reply on the same three. A change to the keys has to be
          // made in both places.
          message.Element("sbywxtbm", item->GetSbywxtbm());
          message.Element("dwbh", item->GetDwbh());
          message.Element("sbjbjgDm", item->GetSbjbjgDm());
          message.Line("</cbxxReqDTO>");
        }
        message.Line("</cbxxReqList>");
        return CbjfxxglMessageBody(std::move(message));
      },
      [&](const std::string& data) {
        return ReadTaxMlReply(*error_, name, data, kSubmissionCode,
                              [&](const TaxMlReply& reply) { ReadDwjcResults(reply, *items); });
      });
}

bool TCbjfxxglImpl::synGcxmgsbxwglcbxxCx(const std::string& djxh, rtl::ComPtr<common::IGcxmwgljcxxItems>& list,
                                         host::IProgressView* progress) {
  const std::string name = "synGcxmgsbxwglcbxxCx";
  return RunCbjfxxglOperation(
      *error_,
      {.name = name,
       .taskId = "0245",
       .progressText = "正在查询工程项目工伤保险未关联参保信息，请稍等",
       .progress = progress},
      [&] {
        // A fresh list of the project class, the same one that the "0292" query below uses, so
        // callers can treat the results of both queries alike.
        ResetList<TGcxmwgljcxxItems>(list);
        TaxMlMessage message =
            CbjfxxglMessage("SbfCyhGcxmWglcbxxCxRequest", "TaxMLBw_SBFGL_DJ_00129_Request_V1.0.xsd", djxh);
        message.Element("gcxmid", "");
        return CbjfxxglMessageBody(std::move(message));
      },
      [&](const std::string& data) {
        // Only entries of the offered match type reach the list, so an accepted reply can still
        // leave it empty; an empty list is not a failure.
        return ReadTaxMlReply(*error_, name, data, "2C006", [&](const TaxMlReply& reply) { ReadGcxmxx(reply, *list); });
      });
}

// Searches by unit number and contract number and takes no djxh. Both request and reply are plain
// JSON here, so neither a TaxML message nor its schema name is involved.
bool TCbjfxxglImpl::synGcxmgsbxdglcbxxCx(const std::string& dwbh, const std::string& xmhtbh,
                                         rtl::ComPtr<common::IGcxmwgljcxxItems>& list, host::IProgressView* progress) {
  const std::string name = "synGcxmgsbxdglcbxxCx";
  return RunCbjfxxglOperation(
      *error_,
      {.name = name,
       .taskId = "0292",
       .progressText = "正在查询工程项目工伤保险待关联参保信息，请稍等",
       .progress = progress},
      [&] {
        ResetList<TGcxmwgljcxxItems>(list);
        return RequestBody::Sorted({{"dwbh", dwbh}, {"xmhtbh", xmhtbh}});
      },
      [&](const std::string& data) {
        // Called once for each row of the reply; the row is converted at once and no reference to
        // the JSON data is kept in the list.
        return ReadJsonRows(*error_, name, data, [&](const nlohmann::json& row) { AddGcxmRow(*list, row); });
      });
}

bool TCbjfxxglImpl::synGcxmgldjsqxxtj(const std::string& djxh, common::IGcxmgltjItems* list,
                                      host::IProgressView* progress) {
  const std::string name = "synGcxmgldjsqxxtj";
  const rtl::ComPtr<common::IGcxmgltjItems> items = ListOrEmpty<TGcxmgltjItems>(list);
  return RunCbjfxxglOperation(
      *error_,
      {.name = name,
       .taskId = "0246",
       .progressText = "正在提交工程项目关联登记申请信息，请稍等",
       .progress = progress},
      [&] {
        TaxMlMessage message = CbjfxxglMessage("SbfGcxmDjSqRequest", "TaxMLBw_SBFGL_DJ_00130_Request_V1.0.xsd", djxh);
        message.Line("<gcxmCbxxReqList>");
        for (int32_t i = 0; i < items->GetCount(); ++i) {
          rtl::ComPtr<IGcxmgltjItem> item = items->GetGcxmgltjItem(i);
          message.Line("<gcxmCbxxReqDTO>");
          // The two office codes are sent with the association but play no part in matching the
          // reply; the release below leaves them out.
          message.Element("zgswjgDm", item->GetZgswjgDm());
          message.Element("zgswksDm", item->GetZgswksDm());
          message.Element("sbywxtbm", item->GetSbywxtbm());
          message.Element("dwbh", item->GetDwbh());
          message.Element("sbjbjgDm", item->GetSbjbjgDm());
          message.Element("gcxmId", item->GetGcxmId());
          message.Line("</gcxmCbxxReqDTO>");
        }
        message.Line("</gcxmCbxxReqList>");
        return CbjfxxglMessageBody(std::move(message));
      },
      [&](const std::string& data) {
        return ReadTaxMlReply(*error_, name, data, kSubmissionCode,
                              [&](const TaxMlReply& reply) { ReadGcxmglResults(reply, *items); });
      });
}

bool TCbjfxxglImpl::synGcxmjcglsqxxtj(const std::string& djxh, common::IGcxmjcgltjItems* list,
                                      host::IProgressView* progress) {
  const std::string name = "synGcxmjcglsqxxtj";
  // As in the other submissions, the list stands outside the two functions because the first reads
  // its items and the second writes the outcomes into them.
  const rtl::ComPtr<common::IGcxmjcgltjItems> items = ListOrEmpty<TGcxmjcgltjItems>(list);
  return RunCbjfxxglOperation(
      *error_,
      {.name = name, .taskId = "0247", .progressText = "正在解除工程项目关联信息，请稍等", .progress = progress},
      [&] {
        TaxMlMessage message =
            CbjfxxglMessage("SbfCyhGcxmJcglSqxxtjRequest", "TaxMLBw_SBFGL_DJ_00131_Request_V1.0.xsd", djxh);
        message.Line("<gcxmCbxxList>");
        // The items are written in their present order. That order changes only after the reply
        // has been read, when failures move to the front, so sending the same list again would
        // produce the records in the new order.
        for (int32_t i = 0; i < items->GetCount(); ++i) {
          rtl::ComPtr<IGcxmjcgltjItem> item = items->GetGcxmjcgltjItem(i);
          message.Line("<gcxmCbxxDTO>");
          message.Element("sbywxtbm", item->GetSbywxtbm());
          message.Element("dwbh", item->GetDwbh());
          message.Element("sbjbjgDm", item->GetSbjbjgDm());
          // Written as "gcxmid" in this task, the same spelling that ReadGcxmjcResults looks for
          // in the reply. The item type differs from the association's as well, so the two loops
          // cannot simply be shared.
          message.Element("gcxmid", item->GetGcxmid());
          message.Line("</gcxmCbxxDTO>");
        }
        message.Line("</gcxmCbxxList>");
        return CbjfxxglMessageBody(std::move(message));
      },
      [&](const std::string& data) {
        // The reader works on items, not on the list parameter, which may be null; for a caller
        // that passed a list both are the same object and the outcomes are visible there.
        return ReadTaxMlReply(*error_, name, data, kSubmissionCode,
                              [&](const TaxMlReply& reply) { ReadGcxmjcResults(reply, *items); });
      });
}

}  // namespace carravel
