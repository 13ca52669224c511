#pragma once
// The code-message service: the texts of "Dictionary\CodeMessage.dat" ({"xjxx": [{"code", "message"}],
// "hxxx": [...]}), loaded once when the service library creates the service, and the gateway's own text
// for an error of a business task (task "0232").

#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "common/business_object.h"
#include "common/intf/message_convert_service_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

// Message texts by their code with ASCII letters lowered.
using CodeMessages = std::unordered_map<std::string, std::string>;

class TMessageConvert : public common::BusinessObject<common::IMessageConvertService, common::IBusinessObject> {
public:
  TMessageConvert();

  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  void GetMessage(const std::string& code, const std::string& message, std::string& text) override;
  void GetJsMessage(const std::string& taskId, const std::string& code, const std::string& message,
                    std::string& text) override;

private:
  // "xjxx" first, then "hxxx": a code listed in both takes the "hxxx" text. A file that cannot be read
  // through is logged and keeps what was read before the fault.
  void LoadData();

  CodeMessages messages_;
};

extern const host::ServiceClassRef kMessageConvertClass;

// The texts of the file's JSON text added to messages: "xjxx" first, then "hxxx", so that a code listed in
// both takes the "hxxx" text. rtl::Exception when the text is no JSON; what was added before a fault stays.
void ReadCodeMessages(const std::string& text, CodeMessages& messages);

}  // namespace carravel
