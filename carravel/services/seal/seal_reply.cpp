/*
 * Turns three reply formats into a SealReply, which holds either the sealed bytes or the text of a
 * refusal. A refusal is an ordinary return value, while XML that LoadXml cannot parse raises and
 * is left to the caller's guard. Being sealed does not promise bytes: content that cannot be
 * decoded gives "", and the caller's check before writing has to refuse that.
 */
#include "carravel/services/seal/seal_reply.h"

#include <initializer_list>

#include <pugixml.hpp>

#include "carravel/services/tax_ml_message.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/base64_decoder.h"
#include "rtl/base64.h"
#include "rtl/exception.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

// The decoded bytes of a `content` text, line breaks and other strays dropped.
std::string FilteredBase64(const std::string& text) {
  std::string bytes;
  TBase64().Decode(text, bytes);
  return bytes;
}

// The document of the XML text; rtl::Exception with the parser's reason (never the text).
void LoadXml(pugi::xml_document& document, const std::string& text) {
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed || !document.document_element()) throw rtl::Exception(std::string("返回报文不是XML：") + parsed.description());
}

// The text of the path of children below node; "" when one is absent.
std::string TextAtPath(pugi::xml_node node, std::initializer_list<const char*> path) {
  // In pugixml a child of a null node is null again, and its text is "", so the walk needs no test
  // at each step.
  for (const char* name : path) node = node.child(name);
  return node.text().get();
}

SealReply Refused(std::string reason) { return {.sealed = false, .bytes = {}, .refusal = std::move(reason)}; }

SealReply Sealed(std::string bytes) { return {.sealed = true, .bytes = std::move(bytes), .refusal = {}}; }

std::string MissingNodeText(const char* name) { return std::string("反馈报文缺少<") + name + ">节点。"; }

}  // namespace

SealReply ReadCodedSealReply(const std::string& data, const CodedReplyNames& names, bool filtered) {
  const TaxMlReply reply(data);
  const pugi::xml_node code = reply.Node(names.code);
  if (!code) return Refused(MissingNodeText(names.code));
  if (!rtl::SameText(code.text().get(), names.done)) {
    std::string reason;
    // A reason node that is absent and one that is empty both end in the general text below.
    if (const pugi::xml_node given = reply.Node(names.reason)) reason = given.text().get();
    return Refused(reason.empty() ? "签章失败。" : reason);
  }
  const pugi::xml_node content = reply.Node(names.content);
  if (!content) return Refused(MissingNodeText(names.content));
  return Sealed(filtered ? FilteredBase64(content.text().get()) : rtl::Base64Decode(content.text().get()).value_or(""));
}

SealReply ReadAreaSealReply(const std::string& data) {
  pugi::xml_document document;
  // The declaration is put in front because the reply comes without one. Undecodable data leaves
  // the declaration alone, which has no root element, so LoadXml raises.
  LoadXml(document, kTaxMlDeclaration + rtl::Base64Decode(data).value_or(""));
  const pugi::xml_node root = document.document_element();
  if (!rtl::SameText(TextAtPath(root, {"success"}), "true")) return Refused(TextAtPath(root, {"errmsg"}));
  return Sealed(rtl::Base64Decode(TextAtPath(root, {"pdfbytes"})).value_or(""));
}

SealReply ReadStampReply(const std::string& data) {
  pugi::xml_document outer;
  LoadXml(outer, rtl::Base64Decode(data).value_or(""));
  const pugi::xml_node a = outer.document_element();
  // The code may stand in either place, and the absent one adds "". Should both hold "0000", the
  // sum "00000000" counts as a refusal.
  const std::string code = TextAtPath(a, {"head", "rtn_code"}) + TextAtPath(a, {"head", "rtn_msg", "Code"});
  if (code != "0000") return Refused("【" + code + "】" + TextAtPath(a, {"head", "rtn_msg", "Message"}));
  pugi::xml_document inner;
  // The body's text is itself an XML document and is parsed on its own.
  LoadXml(inner, TextAtPath(a, {"body"}));
  const pugi::xml_node b = inner.document_element();
  const std::string returnCode = TextAtPath(b, {"returnStateInfo", "returnCode"});
  if (returnCode != "0000") {
    // This message is Base64, unlike the outer one. If it cannot be decoded, the bracketed code
    // remains.
    return Refused("【" + returnCode + "】" +
                   rtl::Base64Decode(TextAtPath(b, {"returnStateInfo", "returnMessage"})).value_or(""));
  }
  return Sealed(FilteredBase64(TextAtPath(b, {"Data", "content"})));
}

}  // namespace carravel
