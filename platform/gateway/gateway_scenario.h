#pragma once
// Scenario data of the simulated gateway (the member "gateway" of a scenario file, or the whole file):
//   {"token": "<required token, optional>",
//    "tasks": {"<task URL>": [<step>, ...], ...}}
// A step: {"answer": {"type", "data" (any JSON), "errorCode", "errorMessage", "reason"},
//          "expiredLogin": "19008" (the answer of an expired login instead),
//          "fault": "slowReply" | "droppedConnection" | "httpStatus" | "notJson" | "notQuoted" |
//                   "badBase64" | "partialAesBlock" | "wrongKey" | "truncatedGzip" | "deepJson" |
//                   "oversizedBody" | "drip",
//          "delayMs": n, "status": n, "feedback": "<feedback URL>", "polls": n}
// Every member is optional; see gateway_script.h for their meaning.
// A step may also carry "when": {"<body member>": "<text>", ...}, which picks the step by the post's body
// (UTF-8 or GBK JSON): {"when": {"czlx": "1"}, "answer": ...} answers only posts whose "czlx" is "1" (a
// member that is no text compares as its JSON text); steps without "when" answer the other posts.
// An answer may also carry "dataCoding": "base64" | "base64Gzip" | "base64GzipGbk": its "data" (a text
// as it is, other JSON as compact text) goes out as the Base64 text of its UTF-8 bytes, gzipped first for
// "base64Gzip", of its GBK bytes gzipped for "base64GzipGbk", so that a scenario holds XML or JSON readably rather than as coded blobs. Without it "data" goes as
// written: a JSON text is the raw text answer.
// An answer may instead be made from the post it answers, as the PDF made from the file the post carries:
//   "sealUploaded": {"member": "base64Pdf"} the PDF posted in that body member (Base64) with the seal
//     picture on its first page: the step's own "picture" (Base64 JPEG) or "pictureFile" (a JPEG's path),
//     else the scenario's "sealPicture" or "sealPictureFile" (a member beside "tasks");
//   "printDocumentPdf": {"member": "data"} the print document posted in that member, drawn on a page;
//   "postedKey": {"member": "data", "object": "privateValues"} the scripted "data" with "{{key}}" replaced
//     by the first member name of that object inside the JSON the body member carries in Base64 (answers
//     keyed by a name the client makes up).
// With "element": "content" the member's Base64 text is an XML message whose element of that name holds
// the file. The PDF's Base64 text is the answer's "data", or, when "data" is scripted, takes the place of
// "{{pdf}}" in it before its "dataCoding" codes it (a reply that wraps the PDF in XML). A post these
// cannot work on is answered "ERROR" (answer_makers.h).
// "supportRequest": {"member": "data"} answers the support platform's request posted in that member: its
// "requestId" takes the place of "{{requestId}}" in the scripted "data" before it is coded.
// "attachmentsUploaded": {} answers the attachments upload, whose JSON body is the request: "true" when
// every file's Base64 gzip text decodes, else "false".
// "rowsWithin": {"from": "sdrqq", "to": "sdrqz", "date": "lrrq"} answers a list for the range the post
// asks: of the scripted "data" (a JSON array of rows, no "dataCoding") only the rows whose "date" member
// lies between the body's "from" and "to" dates (rows_within_answer.h).
// The gateway remembers what it answered, for a later list to show (an issued certificate listed
// afterwards): an answer whose data is an XML text may carry
//   "keep": {"list": "<name>", "element": "<element>", "row": "<template>"}: each time the step answers,
//     one row per element of that name in its data is kept in the named list (one set of lists per
//     scenario), the template with "{{child}}" taking the text of the element's first descendant of that
//     name and "{{child:number}}" that text without thousands separators;
//   "listKept": {"list": "<name>", "into": "<element>"}: the data answered has the rows the list holds at
//     the time of the post added after the children of its first element "into", then is coded as
//     scripted.
// A send-and-fetch step adds {"sendAndFetch": true, "never": true (its fetches never answered)}, with
// "feedback" (where the fetches go when not to the task URL) and "polls" as above.

#include <string>

#include "gateway/gateway_protocol.h"

namespace gateway {

// Scripts the protocol from the scenario text; raises std::runtime_error naming the member at fault.
void LoadGatewayScenario(const std::string& text, GatewayProtocol& protocol);

}  // namespace gateway
