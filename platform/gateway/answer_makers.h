#pragma once
// Answers that the simulated gateway makes from the post they answer (ScriptStep::makeAnswer), for the
// tasks whose reply is the posted file worked on. Each keeps the scripted answer's members and puts the
// Base64 text of the PDF it made into "data"; a post it cannot work on gets "ERROR" with the code "400",
// a message saying what is wrong with the post, and the detail as "reason".

#include <memory>
#include <string>

#include "gateway/gateway_script.h"

namespace pdf {
struct JpegImage;
}

namespace gateway {

// The PDF in the body's member (Base64) with the seal picture drawn on its first page.
AnswerMaker SealUploadedAnswer(const std::string& member, std::shared_ptr<const pdf::JpegImage> picture);

// The print document in the body's member (Base64 of its XML) drawn as a one-page PDF
// (print_document_pdf.h).
AnswerMaker PrintDocumentAnswer(const std::string& member);

}  // namespace gateway
