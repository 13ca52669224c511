/*
 * Turns an answer text into named entries and decoded data. Text set directly or loaded from a
 * file or stream goes through SetText, which stores it and then runs the subclass's Parse. The XML
 * parser fills the entry list and the data bytes that the save methods write out.
 */
#include "carravel/transport/http/response.h"

#include <pugixml.hpp>

#include "rtl/base64.h"
#include "rtl/exception.h"
#include "rtl/format.h"
#include "rtl/stream.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

std::string WithoutLineBreaks(std::string text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text;
}

void WriteFromStart(rtl::Stream& stream, const std::string& bytes) {
  stream.SetPosition(0);
  stream.WriteBuffer(bytes.data(), bytes.size());
}

}  // namespace

template <class Intf>
void TResponse<Intf>::SaveToStream(rtl::Stream& stream) {
  stream.WriteBuffer(text_.data(), text_.size());
}

template <class Intf>
void TResponse<Intf>::LoadFromStream(rtl::Stream& stream) {
  stream.SetPosition(0);
  // The whole stream is read from position 0, wherever the caller left it, and SetText rather than
  // an assignment makes Parse run.
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  stream.ReadBuffer(bytes.data(), bytes.size());
  SetText(bytes);
}

// The stream members are defined in this file, so other files can link them only for the
// interfaces instantiated here.
template class TResponse<common::IFormDataDecoder>;
template class TResponse<common::IJWHttpResponse>;

void TJWHttpResponse::Parse() {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text_.data(), text_.size());
  // Text without any element, such as an empty one, passes this check and gets the missing-root
  // error below.
  if (!parsed && parsed.status != pugi::status_no_document_element) {
    throw rtl::Exception(std::string("XML parse error: ") + parsed.description() + " at offset " +
                         std::to_string(parsed.offset));
  }
  const pugi::xml_node root = document.document_element();
  if (!root) throw rtl::Exception(rtl::Format("响应文件个税不正确：未找到[%s]节点。", {std::string("root")}));
  for (const pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string name = rtl::LowerCase(rtl::Trim(child.name()));
    // Only the element's own first text counts, so one holding just nested elements reads as empty
    // and removes its entry.
    const std::string text = child.text().as_string();
    if (name == "data") {
      // Wrapped Base64 is joined first, "QUJD\r\nREVG" becoming "QUJDREVG"; undecodable text
      // leaves the data empty.
      data_ = rtl::Base64Decode(WithoutLineBreaks(text)).value_or("");
    } else if (text.empty()) {
      entries_.Remove(name);
    } else {
      entries_.Set(name, text, false);
    }
  }
}

void TJWHttpResponse::SaveDataToStream(rtl::Stream& stream) { WriteFromStart(stream, data_); }

rtl::ComPtr<common::IFormDataDecoder> NewFormDecoder() { return rtl::MakeCom<TMultiPartFormDataDecoder>(); }

rtl::ComPtr<common::IJWHttpResponse> NewJWHttpResponse() { return rtl::MakeCom<TJWHttpResponse>(); }

}  // namespace carravel
