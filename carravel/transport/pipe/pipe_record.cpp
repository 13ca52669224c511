/*
 * Turns records into bytes on a stream and back, and moves stream contents into and out of their
 * slots. A record keeps its texts beside the fixed part, and SyncSlotWord copies each text's
 * length into the fixed part whenever a setter here changes it. WriteRecord puts out the fixed
 * part and then the texts; ReadRecord must be given the same kind and the same withFixed, since
 * neither is written to the stream. Memory streams take shorter paths that save copies of large
 * texts.
 */
#include "carravel/transport/pipe/pipe_record.h"

#include <cstring>

#include "rtl/memory_stream.h"

namespace carravel {

namespace {

// Lowest byte first, whatever the machine's own order: 258 becomes 02 01 00 00.
void PutInt32(char* at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

int32_t GetInt32(const char* at) {
  uint32_t bits = 0;
  // The step through uint8_t matters where char is signed: a byte of 0x80 or more would otherwise
  // spread ones over the higher bits.
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(at[i])) << (8 * i);
  return static_cast<int32_t>(bits);
}

// An empty text counts as written without a call to the stream.
bool WriteAll(rtl::Stream& stream, const void* data, size_t size) {
  return size == 0 || stream.Write(data, size) == size;
}

// The length word, then the bytes unless the caller sends them itself.
bool WriteLengthAndBytes(rtl::Stream& stream, std::string_view text, bool leaveOutBytes = false) {
  char word[4];
  PutInt32(word, static_cast<int32_t>(text.size()));
  return WriteAll(stream, word, sizeof word) && (leaveOutBytes || WriteAll(stream, text.data(), text.size()));
}

int64_t Remaining(rtl::Stream& stream) { return stream.Size() - stream.Position(); }

// One trailing text: false when its length word is cut, negative or runs past the end.
bool ReadLengthAndBytes(rtl::Stream& stream, std::string& text) {
  text.clear();
  if (Remaining(stream) < 4) return false;
  char word[4];
  if (stream.Read(word, sizeof word) != sizeof word) return false;
  const int32_t length = GetInt32(word);
  // Checked before the text gets its room, so a false length cannot cause a large allocation.
  if (length < 0 || length > Remaining(stream)) return false;
  if (auto* memory = dynamic_cast<rtl::MemoryStream*>(&stream)) {
    // Straight out of the block: a 10 MB body is copied once.
    text.assign(memory->Bytes().substr(static_cast<size_t>(memory->Position()), static_cast<size_t>(length)));
    memory->Seek(length, rtl::SeekOrigin::Current);
    return true;
  }
  text.resize(static_cast<size_t>(length));
  return stream.Read(text.data(), text.size()) == text.size();
}

}  // namespace

// Keeps a pointer to the kind, which must outlive the record. The kind's size must cover 8 bytes
// for each slot, because SyncSlotWord writes there without a check.
PipeRecord::PipeRecord(const RecordKind& kind)
    : kind_(&kind), fixed_(static_cast<size_t>(kind.size), '\0'), texts_(static_cast<size_t>(kind.slotCount)) {}

// With two slots, offset 8 gives index 1, while 4 (inside a slot) and 16 (past the last) give -1.
int PipeRecord::SlotIndex(int32_t offset) const {
  if (offset < 0 || offset % kSlotBytes != 0 || offset / kSlotBytes >= kind_->slotCount) return -1;
  return offset / kSlotBytes;
}

const std::string& PipeRecord::Text(int32_t offset) const {
  static const std::string kEmpty;
  int index = SlotIndex(offset);
  return index < 0 ? kEmpty : texts_[static_cast<size_t>(index)];
}

void PipeRecord::SetText(int32_t offset, std::string text) {
  int index = SlotIndex(offset);
  if (index < 0) return;
  texts_[static_cast<size_t>(index)] = std::move(text);
  SyncSlotWord(static_cast<size_t>(index));
}

std::string PipeRecord::TakeText(int32_t offset) {
  int index = SlotIndex(offset);
  if (index < 0) return std::string();
  std::string text = std::move(texts_[static_cast<size_t>(index)]);
  // A moved-from string may hold anything, so it is emptied before its length is taken.
  texts_[static_cast<size_t>(index)].clear();
  SyncSlotWord(static_cast<size_t>(index));
  return text;
}

void PipeRecord::ClearSlots() {
  for (size_t i = 0; i < texts_.size(); ++i) {
    texts_[i].clear();
    SyncSlotWord(i);
  }
}

// A text of 5 bytes in slot 1 puts 5 into bytes 8 to 11 and 0 into bytes 12 to 15.
void PipeRecord::SyncSlotWord(size_t index) {
  char* word = fixed_.data() + kind_->SlotOffset(index);
  PutInt32(word, static_cast<int32_t>(texts_[index].size()));
  PutInt32(word + 4, 0);
}

int32_t PipeRecord::Int32At(int32_t offset) const { return GetInt32(fixed_.data() + offset); }
void PipeRecord::SetInt32At(int32_t offset, int32_t value) { PutInt32(fixed_.data() + offset, value); }
uint8_t PipeRecord::ByteAt(int32_t offset) const { return static_cast<uint8_t>(fixed_[static_cast<size_t>(offset)]); }
void PipeRecord::SetByteAt(int32_t offset, uint8_t value) { fixed_[static_cast<size_t>(offset)] = static_cast<char>(value); }

double PipeRecord::DoubleAt(int32_t offset) const {
  // The low half lies at the lower offset. It passes through uint32_t because a negative int32
  // widened directly would set all the upper 32 bits.
  uint64_t bits = static_cast<uint32_t>(Int32At(offset)) |
                  (static_cast<uint64_t>(static_cast<uint32_t>(Int32At(offset + 4))) << 32);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void PipeRecord::SetDoubleAt(int32_t offset, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  SetInt32At(offset, static_cast<int32_t>(bits & 0xFFFFFFFFu));
  SetInt32At(offset + 4, static_cast<int32_t>(bits >> 32));
}

std::string PipeRecord::FixedBytes() const { return fixed_; }

// Longer input is cut to the kind's size and shorter input is filled with zeros, so offsets inside
// the kind stay valid.
void PipeRecord::SetFixedBytes(std::string_view bytes) {
  fixed_.assign(bytes.substr(0, fixed_.size()));
  fixed_.resize(static_cast<size_t>(kind_->size), '\0');
  // The sender's length and address words mean nothing here; the texts that follow decide.
  for (size_t i = 0; i < texts_.size(); ++i) SyncSlotWord(i);
}

bool WriteRecord(rtl::Stream& stream, const PipeRecord& record, bool withFixed, LentText* lent) {
  const RecordKind& kind = record.Kind();
  auto isLent = [&](size_t i) { return lent && kind.SlotOffset(i) == lent->offset; };
  auto text = [&](size_t i) { return isLent(i) ? lent->bytes : std::string_view(record.SlotText(i)); };
  if (auto* memory = dynamic_cast<rtl::MemoryStream*>(&stream)) {
    // Counts what will really enter the stream, so the block grows once; a lent text adds only its
    // length word.
    size_t bytes = withFixed ? static_cast<size_t>(record.Size()) : 0;
    for (size_t i = 0; i < record.SlotCount(); ++i) bytes += 4 + (isLent(i) ? 0 : text(i).size());
    memory->Reserve(static_cast<size_t>(memory->Position()) + bytes);
  }
  if (withFixed) {
    std::string fixed = record.FixedBytes();
    for (size_t i = 0; i < record.SlotCount(); ++i) {
      // The record's own word gives the length of the text in the slot, not of the lent one, so
      // the copy is corrected and the record stays unchanged.
      if (isLent(i)) PutInt32(fixed.data() + kind.SlotOffset(i), static_cast<int32_t>(lent->bytes.size()));
    }
    if (!WriteAll(stream, fixed.data(), fixed.size())) return false;
  }
  for (size_t i = 0; i < record.SlotCount(); ++i) {
    if (!WriteLengthAndBytes(stream, text(i), isLent(i))) return false;
    // Just after the length word, where the lent bytes belong. For a 16-byte record with two
    // slots, written from position 0 with slot 0 empty and 1000 bytes lent for offset 8, at is 16
    // + 4 + 4 = 24.
    if (isLent(i)) lent->at = static_cast<size_t>(stream.Position());
  }
  return true;
}

bool ReadRecord(rtl::Stream& stream, PipeRecord& record, bool withFixed) {
  if (withFixed) {
    if (Remaining(stream) < record.Size()) return false;
    std::string fixed(static_cast<size_t>(record.Size()), '\0');
    if (stream.Read(fixed.data(), fixed.size()) != fixed.size()) return false;
    record.SetFixedBytes(fixed);
  }
  // Old texts go first, so when a slot fails, those after it are empty and not left from earlier
  // use.
  record.ClearSlots();
  for (size_t i = 0; i < record.SlotCount(); ++i) {
    std::string text;
    bool ok = ReadLengthAndBytes(stream, text);
    record.SetText(record.Kind().SlotOffset(i), std::move(text));
    if (!ok) return false;
  }
  return true;
}

// The result points into the stream's block or into buffer, so it holds only while both stay
// unchanged. A null stream gives an empty view.
std::string_view StreamBytes(rtl::Stream* stream, std::string& buffer) {
  if (auto* memory = dynamic_cast<rtl::MemoryStream*>(stream)) return memory->Bytes();
  buffer.clear();
  if (stream && stream->Size() > 0) {
    buffer.resize(static_cast<size_t>(stream->Size()));
    stream->SetPosition(0);
    // Cut to the bytes really read, in case the stream gave fewer than its size.
    buffer.resize(stream->Read(buffer.data(), buffer.size()));
  }
  return buffer;
}

// When the view starts at buffer's own data, the text is this function's and can be moved; a
// memory stream keeps its bytes, so those are copied.
void LoadRecString(PipeRecord& record, int32_t offset, rtl::Stream* stream) {
  std::string buffer;
  const std::string_view bytes = StreamBytes(stream, buffer);
  // One copy at most, without filling the room first.
  record.SetText(offset, bytes.data() == buffer.data() ? std::move(buffer) : std::string(bytes));
}

void MoveRecString(PipeRecord& record, int32_t offset, rtl::Stream& stream) {
  std::string bytes = record.TakeText(offset);
  if (bytes.empty()) return;
  auto* memory = dynamic_cast<rtl::MemoryStream*>(&stream);
  // Only an empty stream can take the string as its whole block; otherwise the bytes are written
  // at the current position.
  if (memory && memory->Size() == 0 && memory->Position() == 0) {
    memory->TakeOver(std::move(bytes));  // a large body changes hands without a copy
    return;
  }
  if (memory) memory->Reserve(static_cast<size_t>(memory->Position()) + bytes.size());  // one move at most
  WriteAll(stream, bytes.data(), bytes.size());
  stream.SetPosition(0);
}

}  // namespace carravel
