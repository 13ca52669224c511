#pragma once
// The child's reading and writing of pipe messages: a fixed part of a record layout's size whose string
// slots (int32 length, then an address word) lie at 0, 8, 16 ..., and after it every slot's text as an
// int32 length and its bytes. Little-endian throughout. Texts are taken from the trailing fields only;
// the address words this side writes are 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoch {

struct RecordLayout {
  int32_t size;
  int32_t slots;  // adjacent string slots from offset 0
};

constexpr RecordLayout kHeaderLayout{44, 2};
constexpr RecordLayout kContentLayout{12, 1};
constexpr RecordLayout kRsaLayout{16, 2};
constexpr RecordLayout kHttpRequestLayout{224, 21};
constexpr RecordLayout kHttpResponseLayout{104, 8};
constexpr RecordLayout kHttpProgressLayout{20, 1};

// A record as it travels: its fixed part (slot words included) and its texts.
struct WireRecord {
  std::string fixed;
  std::vector<std::string> texts;

  static WireRecord Empty(const RecordLayout& layout);
  int32_t Int(int32_t offset) const;
  void SetInt(int32_t offset, int32_t value);
};

// Appends the record: fixed part with the slot lengths filled in and zero addresses, then the texts.
void AppendRecord(std::string& out, const WireRecord& record);
// Appends what AppendRecord would but the bytes of the last text (its length word included), so that a
// large last text can be sent from where it lies.
void AppendRecordHead(std::string& out, const WireRecord& record);

// A record read where it lies in a message: views that are valid while the message is.
struct WireRecordView {
  std::string_view fixed;
  std::vector<std::string_view> texts;

  int32_t Int(int32_t offset) const;
};

// Reads a record at *offset and moves the offset past it; nothing when the bytes are short or a length
// is negative or runs past the end.
std::optional<WireRecord> TakeRecord(std::string_view bytes, size_t* offset, const RecordLayout& layout);
// The same without copying the texts (a large request body is read where it lies).
std::optional<WireRecordView> ViewRecord(std::string_view bytes, size_t* offset, const RecordLayout& layout);

// The message header's fields.
struct MessageHeader {
  std::string method;
  std::string errorText;
  int32_t alwaysOne = 1;
  int32_t pipe = 0;
  int32_t senderProcessId = 0;
  int32_t kind = 1;
  int32_t number = 0;
  int32_t senderWindow = 0;
  int32_t errorCode = 0;
};

void AppendHeader(std::string& out, const MessageHeader& header);
std::optional<MessageHeader> TakeHeader(std::string_view bytes, size_t* offset);

}  // namespace brannoch
