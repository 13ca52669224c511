/*
 * Encodes and decodes the records that make up the pipe's messages: a fixed part, then each text
 * behind its own four-byte length. AppendRecord and TakeRecord are the general pair, and the
 * message header is itself such a record, so AppendHeader and TakeHeader build on them. Reading
 * moves the caller's offset past what was taken, which lets a header and its payload be read one
 * after the other.
 */
#include "wire_codec.h"

namespace brannoch {

namespace {

// Each text has a slot at the front of the fixed part: its length, then four zero bytes. Slot 1
// thus starts at byte 8.
constexpr int32_t kSlotWidth = 8;

// Lowest byte first, whatever the machine's own order: 2027 (0x07EB) becomes EB 07 00 00.
void AppendInt(std::string& out, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  char word[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                  static_cast<char>(bits >> 24)};
  out.append(word, 4);
}

// Does no range check, so the caller makes sure that four bytes follow. The cast to uint8_t keeps
// bytes from 0x80 up from being sign-extended.
int32_t IntAt(std::string_view bytes, size_t at) {
  uint32_t bits = 0;
  for (size_t i = 4; i-- > 0;) bits = (bits << 8) | static_cast<uint8_t>(bytes[at + i]);
  return static_cast<int32_t>(bits);
}

}  // namespace

WireRecord WireRecord::Empty(const RecordLayout& layout) {
  return WireRecord{std::string(static_cast<size_t>(layout.size), '\0'),
                    std::vector<std::string>(static_cast<size_t>(layout.slots))};
}

int32_t WireRecord::Int(int32_t offset) const { return IntAt(fixed, static_cast<size_t>(offset)); }

int32_t WireRecordView::Int(int32_t offset) const { return IntAt(fixed, static_cast<size_t>(offset)); }

// Overwrites four bytes in place; offset + 4 must lie within the fixed part, or the record would
// change its size.
void WireRecord::SetInt(int32_t offset, int32_t value) {
  std::string word;
  AppendInt(word, value);
  fixed.replace(static_cast<size_t>(offset), 4, word);
}

void AppendRecord(std::string& out, const WireRecord& record) {
  AppendRecordHead(out, record);
  if (!record.texts.empty()) out += record.texts.back();
}

// Writes everything but the last text's bytes, though its length is included, so that a large body
// can be sent separately. For the texts "ab" and "cde" it gives the fixed part, 2, "ab", 3. The
// lengths go into a copy, leaving the caller's record untouched.
void AppendRecordHead(std::string& out, const WireRecord& record) {
  WireRecord copy{record.fixed, {}};
  for (size_t i = 0; i < record.texts.size(); ++i) {
    const auto at = static_cast<int32_t>(i) * kSlotWidth;
    copy.SetInt(at, static_cast<int32_t>(record.texts[i].size()));
    copy.SetInt(at + 4, 0);
  }
  out += copy.fixed;
  for (size_t i = 0; i < record.texts.size(); ++i) {
    AppendInt(out, static_cast<int32_t>(record.texts[i].size()));
    if (i + 1 < record.texts.size()) out += record.texts[i];
  }
}

// The views point into bytes and are valid only as long as that buffer. The offset moves only when
// the whole record was read.
std::optional<WireRecordView> ViewRecord(std::string_view bytes, size_t* offset, const RecordLayout& layout) {
  size_t at = *offset;
  // The first comparison keeps the subtraction from wrapping when the offset is already past the
  // end.
  if (bytes.size() < at || bytes.size() - at < static_cast<size_t>(layout.size)) return std::nullopt;
  WireRecordView record{bytes.substr(at, static_cast<size_t>(layout.size)), {}};
  at += static_cast<size_t>(layout.size);
  for (int32_t slot = 0; slot < layout.slots; ++slot) {
    if (bytes.size() - at < 4) return std::nullopt;
    const int32_t length = IntAt(bytes, at);
    at += 4;
    // The length is compared with the bytes left instead of being added to the position, so a huge
    // value cannot overflow. The lengths in the slots are not consulted.
    if (length < 0 || static_cast<size_t>(length) > bytes.size() - at) return std::nullopt;
    record.texts.push_back(bytes.substr(at, static_cast<size_t>(length)));
    at += static_cast<size_t>(length);
  }
  *offset = at;
  return record;
}

// Copies the viewed bytes, so the result may outlive the buffer.
std::optional<WireRecord> TakeRecord(std::string_view bytes, size_t* offset, const RecordLayout& layout) {
  std::optional<WireRecordView> view = ViewRecord(bytes, offset, layout);
  if (!view) return std::nullopt;
  return WireRecord{std::string(view->fixed), std::vector<std::string>(view->texts.begin(), view->texts.end())};
}

void AppendHeader(std::string& out, const MessageHeader& header) {
  WireRecord record = WireRecord::Empty(kHeaderLayout);
  // The two texts' slots fill bytes 0 to 15, so the numbers start at 16. These offsets must match
  // those in TakeHeader.
  record.texts = {header.method, header.errorText};
  record.SetInt(16, header.alwaysOne);
  record.SetInt(20, header.pipe);
  record.SetInt(24, header.senderProcessId);
  record.SetInt(28, header.kind);
  record.SetInt(32, header.number);
  record.SetInt(36, header.senderWindow);
  record.SetInt(40, header.errorCode);
  AppendRecord(out, record);
}

std::optional<MessageHeader> TakeHeader(std::string_view bytes, size_t* offset) {
  std::optional<WireRecord> record = TakeRecord(bytes, offset, kHeaderLayout);
  if (!record) return std::nullopt;
  MessageHeader header;
  header.method = record->texts[0];
  header.errorText = record->texts[1];
  header.alwaysOne = record->Int(16);
  header.pipe = record->Int(20);
  header.senderProcessId = record->Int(24);
  header.kind = record->Int(28);
  header.number = record->Int(32);
  header.senderWindow = record->Int(36);
  header.errorCode = record->Int(40);
  return header;
}

}  // namespace brannoch
