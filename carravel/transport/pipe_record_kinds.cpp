#include "carravel/transport/pipe_record_kinds.h"

namespace carravel {

namespace {

// Slot offsets 0, 8, 16 ... for count adjacent slots at the start of a record.
std::vector<int32_t> AdjacentSlots(int count) {
  std::vector<int32_t> offsets;
  for (int i = 0; i < count; ++i) offsets.push_back(i * kSlotBytes);
  return offsets;
}

}  // namespace

// The kinds are never destroyed: records are still read while the plug-in unloads (its shared
// communication object closes the child then).
const RecordKind& DataHeaderKind() {
  static const RecordKind& kind = *new RecordKind{"NewPDataHeader", 44, AdjacentSlots(2)};
  return kind;
}

const RecordKind& DataContentKind() {
  static const RecordKind& kind = *new RecordKind{"NewPDataContent", 12, AdjacentSlots(1)};
  return kind;
}

const RecordKind& RSAEncDataKind() {
  static const RecordKind& kind = *new RecordKind{"NewPRSAEncData", 16, AdjacentSlots(2)};
  return kind;
}

const RecordKind& IdHttpDatasKind() {
  static const RecordKind& kind = *new RecordKind{"NewPIdHttpDatas", 224, AdjacentSlots(21)};
  return kind;
}

const RecordKind& IdHttpResponseKind() {
  static const RecordKind& kind = *new RecordKind{"NewPIdHttpResponse", 104, AdjacentSlots(8)};
  return kind;
}

const RecordKind& IdHttpProgressKind() {
  // Made by the same constructor as the request record in the original, hence its word.
  static const RecordKind& kind = *new RecordKind{"NewPIdHttpDatas", 20, AdjacentSlots(1)};
  return kind;
}

PipeRecordPtr NewPDataHeader() { return std::make_unique<PipeRecord>(DataHeaderKind()); }
PipeRecordPtr NewPDataContent() { return std::make_unique<PipeRecord>(DataContentKind()); }
PipeRecordPtr NewPRSAEncData() { return std::make_unique<PipeRecord>(RSAEncDataKind()); }
PipeRecordPtr NewPIdHttpDatas() { return std::make_unique<PipeRecord>(IdHttpDatasKind()); }
PipeRecordPtr NewPIdHttpResponse() { return std::make_unique<PipeRecord>(IdHttpResponseKind()); }
PipeRecordPtr NewPIdHttpProgress() { return std::make_unique<PipeRecord>(IdHttpProgressKind()); }

bool WriteHeader(rtl::Stream& stream, const PipeRecord& header) { return WriteRecord(stream, header); }
bool ReadHeader(rtl::Stream& stream, PipeRecord& header) { return ReadRecord(stream, header); }
bool WriteContent(rtl::Stream& stream, const PipeRecord& content) { return WriteRecord(stream, content); }
bool ReadContent(rtl::Stream& stream, PipeRecord& content) { return ReadRecord(stream, content); }

PipeRecordPtr CopyHeader(const PipeRecord& header) { return std::make_unique<PipeRecord>(header); }

}  // namespace carravel
