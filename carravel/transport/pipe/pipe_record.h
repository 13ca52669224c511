#pragma once
// The records that travel on the child-process pipes: a fixed part of a kind's size whose string slots
// (an int32 length and an address word) are carried as length-prefixed texts after the fixed part.
//
// A record knows its kind (size and slot offsets), so nothing needs a registry of live addresses. The
// address word of a slot is always 0 here, in memory and on the wire: no address of this process ever
// leaves it. A receiver takes texts only from the trailing fields.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/stream.h"

namespace carravel {

// Bytes of a string slot inside the fixed part: int32 length, then the (zero) address word.
constexpr int32_t kSlotBytes = 8;

// Plain constant data, so that a kind needs no freeing and stays valid while the plug-in unloads.
struct RecordKind {
  const char* constructorName;  // the word logged when a record of the kind cannot be made
  int32_t size;                 // bytes of the fixed part
  int32_t slotCount;            // adjacent string slots at the start of the fixed part: offsets 0, 8, 16 ...

  constexpr int32_t SlotOffset(size_t index) const { return static_cast<int32_t>(index) * kSlotBytes; }
};

class PipeRecord {
public:
  explicit PipeRecord(const RecordKind& kind);  // zero-filled, every slot empty

  const RecordKind& Kind() const { return *kind_; }
  int32_t Size() const { return kind_->size; }
  size_t SlotCount() const { return texts_.size(); }

  // Text of the slot at a fixed-part offset; "" for an offset that holds no slot.
  const std::string& Text(int32_t offset) const;
  // Replaces the slot's text (its length word follows); an offset that holds no slot is ignored.
  void SetText(int32_t offset, std::string text);
  // Moves the slot's text out and empties the slot; "" for an offset that holds no slot.
  std::string TakeText(int32_t offset);
  const std::string& SlotText(size_t index) const { return texts_[index]; }
  std::string& SlotTextRef(size_t index) { return texts_[index]; }
  void ClearSlots();

  int32_t Int32At(int32_t offset) const;
  void SetInt32At(int32_t offset, int32_t value);
  uint8_t ByteAt(int32_t offset) const;
  void SetByteAt(int32_t offset, uint8_t value);
  double DoubleAt(int32_t offset) const;
  void SetDoubleAt(int32_t offset, double value);

  // The fixed part as it goes on the wire: slot length words filled in, address words 0.
  std::string FixedBytes() const;
  // Takes a fixed part as read; slot words are ignored (the texts come after it).
  void SetFixedBytes(std::string_view bytes);

private:
  int SlotIndex(int32_t offset) const;
  void SyncSlotWord(size_t index);

  const RecordKind* kind_;
  std::string fixed_;
  std::vector<std::string> texts_;
};

// A slot's text that stays where it lies while its record is written (a large request body): the record
// is written as if the slot held the bytes, but they are left out of the stream, and at tells where they
// belong, for the sender to send them between the stream's two parts.
struct LentText {
  int32_t offset = -1;  // the slot's offset in its record; -1 for none
  std::string_view bytes;
  size_t at = 0;  // set by WriteRecord
};

// Writes the record: its fixed part (when withFixed) and then every slot as int32 length and bytes, in
// slot order. True only when every write moved all its bytes.
bool WriteRecord(rtl::Stream& stream, const PipeRecord& record, bool withFixed = true, LentText* lent = nullptr);
// Reads a record written so. False, with nothing read, when less than the fixed part remains; False when
// a length word is cut, negative or larger than the bytes left (that slot stays empty). Never allocates
// more than the bytes that are there.
bool ReadRecord(rtl::Stream& stream, PipeRecord& record, bool withFixed = true);

// Slot operations on a stream: Load replaces the slot's text by all bytes of the stream (from position
// 0; an empty or missing stream empties it); Move writes the slot's bytes into the stream, rewinds it
// and empties the slot (an empty slot leaves the stream as it was).
void LoadRecString(PipeRecord& record, int32_t offset, rtl::Stream* stream);
// All bytes of the stream from position 0: a memory stream's where they lie, another's read into buffer.
std::string_view StreamBytes(rtl::Stream* stream, std::string& buffer);
void MoveRecString(PipeRecord& record, int32_t offset, rtl::Stream& stream);

}  // namespace carravel
