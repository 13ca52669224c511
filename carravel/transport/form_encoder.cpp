/*
 * Writes named fields and files as one multipart body, in the order of the entries, reading each
 * file only when its part is written. Clearing empties the entries and makes a new boundary
 * together with the content type that announces it. Writing puts that boundary before each part
 * and at the end, so the receiver can split the body only with a content type naming the same
 * boundary. Saving to a file goes through the same stream writer.
 */
#include "carravel/transport/form_encoder.h"

#include "carravel/transport/http/content_types.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/file_stream.h"
#include "rtl/format.h"
#include "rtl/stream.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr const char* kCrLf = "\r\n";

// A name or file name inside the quotes of a disposition parameter: '"', CR and LF percent-encoded, as
// RFC 7578 asks, so that a name cannot end the parameter or the header line.
std::string QuotedParameter(const std::string& text) {
  // The outer quotes are added here too, so callers pass the bare name: a"b becomes "a%22b".
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') {
      quoted += "%22";
    } else if (c == '\r') {
      quoted += "%0D";
    } else if (c == '\n') {
      quoted += "%0A";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

void Write(rtl::Stream& stream, const std::string& bytes) { stream.WriteBuffer(bytes.data(), bytes.size()); }

}  // namespace

void TMultiPartFormDataEncoder::Clear() {
  entries_.Clear();
  boundary_ = rtl::FormatDateTime("yyyymmddhhnnsszzz", rtl::Now());
  contentType_ = rtl::Format("multipart/form-data; boundary=%s", {boundary_});
}

void TMultiPartFormDataEncoder::SaveToStream(rtl::Stream& stream) {
  stream.SetPosition(0);
  const std::string delimiter = "--" + boundary_ + kCrLf;
  for (int32_t i = 0; i < entries_.Count(); ++i) {
    // Ends the value of the part before. A file part writes one more CR LF itself, so a file in
    // second place follows two, and a file in first place follows one.
    if (i > 0) Write(stream, kCrLf);
    const std::string disposition = "Content-Disposition: form-data; name=" + QuotedParameter(entries_.Name(i));
    if (!entries_.IsFile(i)) {
      Write(stream, delimiter + disposition + kCrLf + kCrLf + entries_.Value(i));
      continue;
    }
    const std::string& path = entries_.Value(i);
    Write(stream, kCrLf + delimiter + disposition + "; filename=" + QuotedParameter(path) + kCrLf +
                      "Content-Type: " + ContentTypeOfExtension(win::ExtractFileExt(path)) + kCrLf + kCrLf);
    Write(stream, ReadFileBytes(path));
  }
  // Without entries no value needs ending, and the body is the closing boundary line alone.
  if (entries_.Count() > 0) Write(stream, kCrLf);
  Write(stream, "--" + boundary_ + "--" + kCrLf);
  stream.SetPosition(0);
}

void TMultiPartFormDataEncoder::SaveToFile(const std::string& fileName) {
  rtl::FileStream file(win::ResolvePath(fileName), rtl::FileMode::Create);
  SaveToStream(file);
}

rtl::ComPtr<common::IFormDataEncoder> NewFormEncoder() { return rtl::MakeCom<TMultiPartFormDataEncoder>(); }

}  // namespace carravel
