/*
 * Builds the form by collecting finished parts in parts_ and rewriting the whole stream from them,
 * closing boundary included, at every addition. The stream is therefore a complete body,
 * positioned at its start, after the constructor and after each added field or file. One boundary
 * is drawn per object and used both between the parts and in the content type, so the two agree.
 */
#include "brannoch/http/multipart_form_stream.h"

#include <random>

#include "rtl/exception.h"
#include "rtl/hex.h"

namespace brannoch {

namespace {

// A quoted parameter value: '"', CR and LF percent-encoded, as RFC 7578 asks.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += "%22";
    else if (c == '\r') quoted += "%0D";
    else if (c == '\n') quoted += "%0A";
    else quoted += c;
  }
  return quoted + "\"";
}

std::string NewBoundary() {
  std::random_device random;
  std::string bytes(12, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  // Twelve random bytes become 24 hex digits. The parts are not searched for the boundary; its
  // randomness is what makes a clash unlikely.
  return "--------" + rtl::HexLower(bytes);
}

std::string Disposition(std::string_view name) { return "Content-Disposition: form-data; name=" + Quoted(name); }

}  // namespace

// Empty headers add no part, so this call only writes the closing boundary.
TIdMultiPartFormDataStream::TIdMultiPartFormDataStream() : boundary_(NewBoundary()) { AddPart({}, {}); }

void TIdMultiPartFormDataStream::AddFormField(std::string_view name, std::string_view value,
                                              std::string_view contentType) {
  std::string headers = Disposition(name) + "\r\n";
  if (!contentType.empty()) headers += "Content-Type: " + std::string(contentType) + "\r\n";
  AddPart(headers, value);
}

void TIdMultiPartFormDataStream::AddFile(std::string_view name, const std::string& path,
                                         std::string_view contentType) {
  rtl::MemoryStream file;
  file.LoadFromFile(path);
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
  // name.
  std::string fileName = path.substr(path.find_last_of("/\\") + 1);
  std::string headers = Disposition(name) + "; filename=" + Quoted(fileName) + "\r\n" +
                        "Content-Type: " + std::string(contentType) + "\r\n";
  AddPart(headers, file.Bytes());
}

// Adds a part (none when headers is empty) and rewrites the body with the closing boundary.
void TIdMultiPartFormDataStream::AddPart(const std::string& headers, std::string_view content) {
  if (!headers.empty()) {
    // The headers already end in CRLF; the second one makes the empty line that must precede the
    // content.
    parts_ += "--" + boundary_ + "\r\n" + headers + "\r\n";
    parts_ += content;
    parts_ += "\r\n";
  }
  std::string closing = "--" + boundary_ + "--\r\n";
  SetSize(0);
  WriteBuffer(parts_.data(), parts_.size());
  WriteBuffer(closing.data(), closing.size());
  SetPosition(0);
}

}  // namespace brannoch
