// The delivery receipts of the document-delivery service: one "0221" request per workflow instance
// (LCSLID) sent as a batch, and the write-off of receipts ("0222") in one request.
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/gateway_request.h"
#include "carravel/services/reply_reading.h"
#include "carravel/services/tax_doc/tax_doc_items.h"
#include "carravel/services/tax_doc/tax_doc_service.h"
#include "carravel/services/tax_ml_message.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/business_call.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "host/named_interface_list_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

using Doc = common::ITaxDocContentItem;

// The documents grouped by LCSLID, each group's documents under their WSUUID (first one kept).
rtl::ComPtr<host::INamedInterfaceList> GroupsOf(common::ITaxDocContentItems& docs) {
  auto groups = host::NewNamedInterfaceList();
  for (int32_t i = 0; i < docs.GetCount(); ++i) {
    rtl::ComPtr<Doc> doc = docs.GetDocItem(i);
    const std::string lcslid = doc->GetLCSLID();
    int32_t index = groups->IndexOf(lcslid);
    // A group is made only together with its first document, so no group is left empty, and
    // ReceiptMessage can read document 0. Three documents with LCSLID A, B, A give two groups.
    if (index < 0) index = groups->Add(lcslid, host::NewNamedInterfaceList().Get());
    groups->InterfaceAt(index).As<host::INamedInterfaceList>()->Add(doc->GetWSUUID(), doc.Get());
  }
  return groups;
}

rtl::ComPtr<Doc> DocAt(host::INamedInterfaceList& group, int32_t index) {
  return group.InterfaceAt(index).As<Doc>();
}

// Builds the message for one group: a head taken from its first document, then one grid row per
// document. HZZZRDM and HZZZRQ of the other documents are not sent. The group must hold at least
// one document.
std::string ReceiptMessage(host::INamedInterfaceList& group) {
  TaxMlMessage message({.type = "HXZGFXCL00977Request", .schemaFile = "TaxMLBw_SBFZS_FXCL_02871_Request_V1.0.xsd"});
  rtl::ComPtr<Doc> first = DocAt(group, 0);
  message.Line("<sdhzxx>");
  message.Element("hzzzrDm", first->GetHZZZRDM());
  message.Element("tfjgDm", common::GetIKjywrInfo()->GetZgswjg());
  message.Element("hzzzrq", first->GetHZZZRQ());
  message.Element("lcslid", first->GetLCSLID());
  message.Element("wssdfsDm", "7");
  message.Line("</sdhzxx>");
  message.Line("<dsdwsGrid>");
  for (int32_t i = 0; i < group.Count(); ++i) {
    rtl::ComPtr<Doc> doc = DocAt(group, i);
    message.Line("<dsdwsGridlb>");
    message.Element("sdxxuuid", doc->GetWSUUID());
    message.Element("wsssdrxm", doc->GetSSDR());
    message.Element("sdwsuuid", doc->GetSDWSUUID());
    message.Element("gywsuuid", doc->GetGYWSUUID());
    message.Element("dzbzdszlDm", doc->GetDZBZDSZLDM());
    message.Element("dzbzdszlmc", doc->GetDZBZDSZLMC());
    message.Element("ajxxuuid", doc->GetAJXXUUID());
    message.Element("djxh", doc->GetDJXH());
    message.Element("nsrsbh", doc->GetNSRSBH());
    message.Element("nsrmc", doc->GetNSRMC());
    message.Element("sdhzuuid", doc->GetSDHZUUID());
    message.Element("sdwswszg", doc->GetSDWSWSZG());
    message.Element("lrrq", doc->GetWSZZRQ());
    message.Line("</dsdwsGridlb>");
  }
  message.Line("");
  message.Line("</dsdwsGrid>");
  message.Close();
  return message.Utf8Data(false);
}

// Writes one row per document in list order, without grouping, so each row carries its own lcslid.
// An empty list still gives a complete message whose grid has no rows.
std::string WriteOffMessage(common::ITaxDocContentItems& docs) {
  TaxMlMessage message({.type = "HXZGFXCL02802Request", .schemaFile = "TaxMLBw_SBFZS_FXCL_02868_Request_V1.0.xsd"});
  // Read once before the loop, so all rows of a request carry the same wssdrq.
  const std::string now = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
  message.Line("<zhsdhzGrid>");
  for (int32_t i = 0; i < docs.GetCount(); ++i) {
    rtl::ComPtr<Doc> doc = docs.GetDocItem(i);
    message.Line("<zhsdhzGridlb>");
    message.Element("sdwsuuid", doc->GetSDWSUUID());
    message.Element("dzbzdszlDm", doc->GetDZBZDSZLDM());
    message.Element("djxh", doc->GetDJXH());
    message.Element("nsrsbh", doc->GetNSRSBH());
    message.Element("nsrmc", doc->GetNSRMC());
    message.Element("wsssdrxm", doc->GetSSDR());
    message.Element("swjgjg", doc->GetSWJGJG());
    message.Element("zg", doc->GetZG());
    message.Element("nh", doc->GetNH());
    message.Element("wh", doc->GetWH());
    message.Element("wszg", doc->GetNEWSWWSWSZG());
    message.Element("sdr", "00000qelmar");
    message.Element("wssdfsDm", "7");
    message.Element("wssdrq", now);
    message.Element("wssddz", doc->GetWSSDDZ());
    message.Element("lcslid", doc->GetLCSLID());
    message.Element("ajxxuuid", doc->GetAJXXUUID());
    message.Element("tfjgDm", doc->GetTFJGDM());
    message.Line("</zhsdhzGridlb>");
  }
  message.Line("");
  message.Line("</zhsdhzGrid>");
  message.Close();
  return message.Utf8Data(false);
}

// A result item with the ids of a reply row; Code and Error are the caller's.
rtl::ComPtr<common::ITaxDocDealItem> DealItemOf(const pugi::xml_node& row) {
  // pugixml gives an empty text for a child that is not there, so a missing id and an empty one
  // look the same, and IdsPresent turns down both.
  auto item = rtl::MakeCom<TTaxDocDealItem>();
  item->SetWSUUID(row.child("sdxxuuid").text().get());
  item->SetHZBH(row.child("hzbh").text().get());
  item->SetWSZG(row.child("wszg").text().get());
  item->SetSDHZUUID(row.child("sdhzuuid").text().get());
  return item;
}

// HZBH is not tested: a row without hzbh can still count as a success.
bool IdsPresent(common::ITaxDocDealItem& item) {
  return !item.GetWSUUID().empty() && !item.GetWSZG().empty() && !item.GetSDHZUUID().empty();
}

// An empty code, "00000" and "null" in any letter case mean success; another text, such as "0", is
// a failure.
bool FetchedCodeOk(common::TRequest& request) {
  const std::string code = request.GetErrorCode();
  return code.empty() || code == "00000" || rtl::SameText(code, "null");
}

// Closes the batch on every way out.
class OpenBatch {
public:
  // Only a reference to the communication object is kept, so that object must outlive this one.
  // ConfirmDocs meets this by declaring comm before batch.
  explicit OpenBatch(common::INetCommIntf& comm) : comm_(comm), number_(comm.NewBatchNo()) {}
  ~OpenBatch() { comm_.ClearBatchNo(number_); }
  OpenBatch(const OpenBatch&) = delete;
  OpenBatch& operator=(const OpenBatch&) = delete;
  int32_t Number() const { return number_; }

private:
  common::INetCommIntf& comm_;
  int32_t number_;
};

// Both operations call this only after their posts have gone through, so a call that fails earlier
// leaves the caller's list as it was.
void ResetResults(rtl::ComPtr<common::ITaxDocDealItems>& results) {
  if (results == nullptr) results = rtl::MakeCom<TTaxDocDealItems>();
  results->Clear();
}

}  // namespace

// Posts one request per group first and reads the replies afterwards, so results follow the order
// in which replies are fetched. True means that the exchange went through; whether a receipt was
// made stands in the Code of each result.
bool TTaxDocService::ConfirmDocs(common::ITaxDocContentItems* docs, rtl::ComPtr<common::ITaxDocDealItems>& results,
                                 host::IProgressView* progress) {
  return Traced("ConfirmDocs", "正在制作回证，请稍候...", progress, [&](host::IProgressView& shown) {
    rtl::ComPtr<common::INetCommIntf> comm = comm_ != nullptr ? comm_ : GetINetCommIntf();
    rtl::ComPtr<host::INamedInterfaceList> groups =
        docs != nullptr ? GroupsOf(*docs) : host::NewNamedInterfaceList();
    OpenBatch batch(*comm);
    const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
    for (int32_t i = 0; i < groups->Count(); ++i) {
      auto group = groups->InterfaceAt(i).As<host::INamedInterfaceList>();
      // The same number goes into the body as yblsh and onto the request, so the two agree.
      const std::string serialNo = NewSerialNo();
      const nlohmann::json body = {{"yblsh", serialNo}, {"djxh", djxh}, {"data", ReceiptMessage(*group)}};
      rtl::ComPtr<common::TRequest> request =
          NewTaskRequest(*comm, "0221", EncodeBody(RequestBody::Sorted(body), BodyEncoding::Local));
      request->SetSerialNo(serialNo);
      // The first post that fails ends the call. If the third of five fails, two requests are
      // already posted, the last two are not, and results is untouched.
      if (!comm->AsynHttpPost(batch.Number(), request.Get())) {
        return FailCall("【文书送达回证制作】接口调用失败", comm->GetErrorMsg());
      }
    }
    ResetResults(results);
    rtl::ComPtr<common::TRequest> fetched;
    int32_t pending = 0;
    // Runs until no response is fetched or none is pending. The pending count is tested only after
    // the rows are stored, so the last response is not lost.
    while (comm->FetchAsynResponse(batch.Number(), fetched, pending, 0)) {
      // One failed response ends the call with false; the rows of the responses before it stay in
      // results.
      if (!FetchedCodeOk(*fetched)) return Fail(fetched->GetErrorMessage());
      const TaxMlReply reply(fetched->GetReplyData());
      for (const pugi::xml_node& row : reply.Node("sdhzfhxxGrid").children()) {
        rtl::ComPtr<common::ITaxDocDealItem> item = DealItemOf(row);
        item->SetError(row.child("ycxx").text().get());
        // Error must be set before this line, as the test reads it back. A row with all three ids
        // but a ycxx text is still a failure.
        item->SetCode(IdsPresent(*item) && item->GetError().empty() ? "制作回证成功" : "制作回证失败");
        results->Add(item.Get());
      }
      if (pending == 0) break;
    }
    // When the fetch itself returns false, the loop body has not tested what fetched then holds,
    // so a failure there is picked up here.
    if (fetched != nullptr && !FetchedCodeOk(*fetched)) return Fail(fetched->GetErrorMessage());
    MoveTo(shown, 100);
    return true;
  });
}

// Sends all documents in a single request. A reply that raises an rtl::Exception while being read
// gives the caller a fixed text, and the details go to the log.
bool TTaxDocService::DeleteDocs(common::ITaxDocContentItems* docs, rtl::ComPtr<common::ITaxDocDealItems>& results,
                                host::IProgressView* progress) {
  return Traced("DeleteDocs", "正在销号，请稍候...", progress, [&](host::IProgressView& shown) {
    // Takes the place of a null docs, so the request still goes out with an empty grid.
    auto none = rtl::MakeCom<TTaxDocContentItems>();
    const nlohmann::json body = {{"djxh", common::GetIKjywrInfo()->GetDjxh()},
                                 {"data", WriteOffMessage(docs != nullptr ? *docs : *none)}};
    std::string failure;
    auto request = PostSync(
        {.taskId = "0222", .body = RequestBody::Sorted(body), .progress = &shown, .range = 60, .comm = comm_.Get()},
        failure);
    if (request == nullptr) return FailCall("【文书送达回证销号】接口调用失败", failure);
    ResetResults(results);
    try {
      const TaxMlReply reply(request->GetReplyData());
      const pugi::xml_node grid = reply.Node("zhsdhzxhfhGrid");
      // A missing grid is an error here, whereas ConfirmDocs takes it as a reply without rows.
      if (!grid) throw rtl::Exception("未找到节点zhsdhzxhfhGrid");
      for (const pugi::xml_node& row : grid.children()) {
        rtl::ComPtr<common::ITaxDocDealItem> item = DealItemOf(row);
        const bool done = rtl::SameText(row.child("sfcgbz").text().get(), "Y");
        // Success needs the Y flag and the three ids; unlike in ConfirmDocs, a ycxx text alone
        // does not make the row a failure.
        item->SetCode(done && IdsPresent(*item) ? "回证销号成功" : "回证销号失败");
        item->SetError(row.child("ycxx").text().get());
        results->Add(item.Get());
      }
    } catch (const rtl::Exception& e) {
      common::LogError(std::string("[TTaxDocService.DeleteDocs]") + e.what());
      return Fail("报文解析异常。");
    }
    return true;
  });
}

}  // namespace carravel
