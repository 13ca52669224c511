#pragma once
// Answers that the simulated gateway makes from the post they answer (ScriptStep::makeAnswer), for the
// tasks whose reply is the posted file worked on. Each keeps the scripted answer's members and puts the
// PDF it made into "data"; a post it cannot work on gets "ERROR" with the code "400", a message saying
// what is wrong with the post, and the detail as "reason".

#include <functional>
#include <memory>
#include <string>

#include "gateway/gateway_script.h"

namespace pdf {
struct JpegImage;
}

namespace gateway {

// Where a post carries its file: the Base64 text of the body member; with element set, that member's
// Base64 text is an XML message whose first element of that name holds the file's Base64 text.
struct PostedFile {
  std::string member;
  std::string element;
};

// The answer's "data" (JSON text) for the Base64 text of the PDF made.
using PdfData = std::function<std::string(const std::string& pdfBase64)>;

// The data is the Base64 text itself.
std::string PdfAsData(const std::string& pdfBase64);

// The posted PDF with the seal picture drawn on its first page.
AnswerMaker SealUploadedAnswer(PostedFile file, std::shared_ptr<const pdf::JpegImage> picture, PdfData data);

// The posted print document (XML) drawn as a one-page PDF (print_document_pdf.h).
AnswerMaker PrintDocumentAnswer(PostedFile file, PdfData data);

// The answer's "data" (coded as scripted) for the key found in the post.
using KeyData = std::function<std::string(const std::string& key)>;

// For answers keyed by a name the client makes up: the body member's Base64 text carries a JSON object
// (UTF-8 or GBK); the name of the first member of its object "object" is the key. The scripted answer
// with data made for that key; a refusal when the post carries no such object.
AnswerMaker PostedKeyAnswer(std::string member, std::string object, KeyData data);

// The support platform keys its replies by the request's id: the JSON request inside the posted message
// (the member's Base64 text: a GBK XML message whose <body> holds the request) gives its
// "commonValues"."requestId" to data, which puts it into the answer's data; a request without one gives
// "". A post without the member is refused.
AnswerMaker SupportRequestAnswer(PostedFile file, std::function<std::string(const std::string& requestId)> data);

// The attachments upload: the JSON body lists its files under "flzlList"[]."fileList"[]."data", each the
// Base64 text of one gzip member. Every file decodes: the scripted answer with the text "true" as its data;
// a file that does not: "false". A post without "flzlList" is refused.
AnswerMaker AttachmentsUploadedAnswer();

}  // namespace gateway
