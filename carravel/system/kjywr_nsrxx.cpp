// The taxpayers of a taxpayer id in the core tax system (task "0121").
#include <exception>

#include <pugixml.hpp>

#include "carravel/system/kjywr_call.h"
#include "carravel/system/kjywr_dictionaries.h"
#include "carravel/system/kjywr_service.h"
#include "carravel/system/kjywr_tables.h"
#include "carravel/system/tax_ml.h"
#include "rtl/exception.h"

namespace carravel {

namespace {

// The text of the child element; a required one that is missing raises "未找到节点" + name.
std::string CheckedChildText(const pugi::xml_node& node, const char* name, bool required = false) {
  // A missing child is a null node in pugixml, and its text reads as "", so an optional element
  // that is absent and one that is empty give the same result.
  pugi::xml_node child = node.child(name);
  if (!child && required) throw rtl::Exception(std::string("未找到节点") + name);
  return child.text().get();
}

// The four elements read with true are required. A taxpayer lacking one of them raises, and that
// ends the reading of the whole reply, not just of this taxpayer.
common::TKjywrEntity EntityOfTaxpayer(const pugi::xml_node& node, const std::string& areaCode) {
  auto text = [&](const char* name) { return CheckedChildText(node, name); };
  common::TKjywrEntity entity;
  entity.DJXH = CheckedChildText(node, "djxh", true);
  entity.KJYWRBM = CheckedChildText(node, "nsrsbh", true);
  entity.KJYWRMC = CheckedChildText(node, "nsrMc", true);
  entity.NSRZTDM = CheckedChildText(node, "nsrztDm", true);
  // A code the dictionary does not know leaves the name empty while the code is kept.
  entity.NSRZTMC = KelvaneDictionaryName(kBsrztDictionary, entity.NSRZTDM);
  entity.ZGSWJG = text("zgswjDm");
  entity.ZGSWJGMC = text("zgswjMc");
  entity.ZGSWSKFJDM = text("zgswskfjDm");
  entity.ZGSWSKFJMC = text("zgswskfjmc");
  entity.LXDZ = text("zcdz");
  entity.YZBM = text("scjydyzbm");
  entity.FRDB = text("fddbrxm");
  entity.HYDM = text("hyDm");
  // No name is read for this code, so the code itself fills the name field.
  entity.HYMC = entity.HYDM;
  entity.DJZCLX = text("djzclxDm");
  const std::string djrq = text("djrq");
  // Cuts off the time: "2020-01-02 00:00:00" becomes "2020-01-02". Without a blank, find gives
  // npos and the whole text is kept.
  entity.DJRQ = djrq.substr(0, djrq.find(' '));
  entity.KZZTDJLXDM = text("kzztdjlxDm");
  entity.KZZTDJLXMC = KelvaneDictionaryName(kKzztdjlxDictionary, entity.KZZTDJLXDM);
  entity.FDDBRYDDH = text("fddbryddh");
  entity.CWFZRYDDH = text("bsryddh");
  entity.shxydm = text("shxydm");
  entity.SCJYDZ = text("scjydz");
  entity.JYFW = text("jyfw");
  // Not taken from the reply: "1" is the value that IsConfirmGlgx accepts as confirmed.
  entity.GLQR = "1";
  entity.XZQHDM = areaCode;
  return entity;
}

}  // namespace

// The taxpayers found are added behind those already in the list, which is not emptied here.
bool TKjywrServiceImpl::queryNsrxx(const std::string& nsrsbh, common::TKjywrEntityList& list, std::string& error) {
  KjywrTraced traced("queryNsrxx");
  rtl::ComPtr<common::TRequest> request = CallKjywrTask(
      "0121",
      TaxMlData({TaxMlOpening("0121"), "<djxh></djxh>", TaxMlElement("nsrsbh", nsrsbh), "<gdslxDm>1</gdslxDm>",
                 "</taxML>"}),
      error);
  if (request == nullptr) return false;
  try {
    TaxMlReply reply(request->GetReplyData());
    // The mere presence of this node is a refusal, even when its text is empty.
    if (pugi::xml_node refused = reply.Node("ErrMessage")) {
      error = refused.text().get();
      return false;
    }
    // Collected apart, so that a taxpayer that raises halfway leaves the caller's list untouched.
    common::TKjywrEntityList read;
    const std::string areaCode = CurrentAreaCode();
    for (const pugi::xml_node& child : reply.Node("nsrxxGrid").children()) {
      // Text and comment nodes between the elements would fail on the required children, so they
      // are skipped.
      if (child.type() == pugi::node_element) read.push_back(EntityOfTaxpayer(child, areaCode));
    }
    list.insert(list.end(), read.begin(), read.end());
    return true;
  } catch (const std::exception& e) {
    error = std::string("反馈报文解析异常：") + e.what();
  }
  return false;
}

}  // namespace carravel
