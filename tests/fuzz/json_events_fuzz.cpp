// Bytes as a reply's JSON text, read by the event reader that replies are read with, against the JSON
// library's parse as the oracle: both take or refuse the same texts, and what the events write out as
// compact text parses to the same value. A zero byte, where the library stops reading, is refused.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "carravel/transport/gateway/json_events.h"
#include "carravel/transport/gateway/json_text.h"
#include "rtl/exception.h"
#include "rtl/json_parse.h"

namespace {

class CompactWriter : public carravel::JsonEvents {
public:
  explicit CompactWriter(std::string& out) : text_(out) {}
  void Null() override { text_.Null(); }
  void Boolean(bool value) override { text_.Boolean(value); }
  void Integer(int64_t value) override { text_.Integer(value); }
  void Unsigned(uint64_t value) override { text_.Unsigned(value); }
  void Float(double value) override { text_.Float(value); }
  void String(std::string_view value) override { text_.String(value); }
  void Key(std::string_view name) override { text_.Key(name); }
  void StartObject() override { text_.StartObject(); }
  void EndObject() override { text_.EndObject(); }
  void StartArray() override { text_.StartArray(); }
  void EndArray() override { text_.EndArray(); }

private:
  carravel::CompactJsonText text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string written;
  bool read = true;
  try {
    CompactWriter writer(written);
    carravel::ReadJsonEvents(text, writer);
  } catch (const rtl::Exception&) {
    read = false;
  }
  // No JSON text holds a zero byte, where the library's reader stops as at the end of the text.
  if (text.find('\0') != std::string_view::npos) {
    if (read) std::abort();
    return 0;
  }
  const nlohmann::json expected = rtl::ParseJsonOrDiscarded(text);
  if (read != !expected.is_discarded()) std::abort();  // one reader took a text the other refused
  if (read && rtl::ParseJson(written) != expected) std::abort();
  return 0;
}
