/*
 * Makes a handler that takes the agreement XML out of the post and lets the scripted answer
 * through only when it holds what the bank needs. The checks run from the outside in: body member,
 * Base64, XML node, then single fields. The first one that fails decides the refusal's message.
 */
#include "gateway/agreement_check_answer.h"

#include <optional>
#include <pugixml.hpp>
#include <utility>

#include "gateway/post_body.h"
#include "rtl/base64.h"

namespace gateway {

namespace {

// What the bank needs of an agreement to check it with the account's holder.
constexpr const char* kCheckedMembers[] = {"sfxydjuuid", "sfxyh", "yhhbDm", "jkzh", "jkzhmc"};

GatewayAnswer CheckRefusal(const std::string& message) { return {"ERROR", "null", "400", message, ""}; }

}  // namespace

AnswerMaker AgreementCheckAnswer(std::string member) {
  return [member](const std::string& plainBody, const GatewayAnswer& scripted) {
    const std::optional<std::string> text = PostBodyText(plainBody, member);
    const std::optional<std::string> message = text ? rtl::Base64Decode(*text) : std::nullopt;
    if (!message) return CheckRefusal("请求报文缺少" + member);
    pugi::xml_document document;
    const pugi::xml_node agreement =
        document.load_buffer(message->data(), message->size()) ? document.child("taxML").child("ZSsfxyVO")
                                                               : pugi::xml_node();
    if (!agreement) return CheckRefusal(member + "缺少<ZSsfxyVO>节点");
    for (const char* name : kCheckedMembers) {
      // A missing child yields an empty text in pugixml, so an absent element and an empty one are
      // refused alike.
      if (std::string(agreement.child(name).text().get()).empty()) return CheckRefusal(std::string("协议缺少") + name);
    }
    // Nothing from the agreement goes into the answer.
    return scripted;
  };
}

}  // namespace gateway
