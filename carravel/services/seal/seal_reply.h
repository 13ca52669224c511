#pragma once
// The replies of the sealing operations read into what they hold: the sealed bytes, or the text that
// says why the server refused. XML that is no document raises rtl::Exception with the parser's reason
// (never the text).

#include <string>

namespace carravel {

struct SealReply {
  bool sealed = false;
  std::string bytes;    // the sealed file, when sealed
  std::string refusal;  // the reason, when not
};

// Names of a reply of a result code, its reason and the sealed content, and the code that means done.
struct CodedReplyNames {
  const char* code;
  const char* done;
  const char* reason;
  const char* content;
};

// A TaxML reply (the Base64 data) of code, reason and content. filtered: the content's Base64 is read
// past line breaks and other strays; else it must be clean Base64 ("" when it is not).
SealReply ReadCodedSealReply(const std::string& data, const CodedReplyNames& names, bool filtered);

// The area-61 sealing's reply: the Base64 of an XML without its declaration, "success" "true" with the
// Base64 "pdfbytes", else "errmsg".
SealReply ReadAreaSealReply(const std::string& data);

// The layout-code reply: the Base64 of document A, whose head says "0000" and whose body holds document B,
// whose "returnStateInfo" says "0000" and whose "Data" holds the content.
SealReply ReadStampReply(const std::string& data);

}  // namespace carravel
