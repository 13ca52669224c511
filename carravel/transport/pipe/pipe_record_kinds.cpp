#include "carravel/transport/pipe/pipe_record_kinds.h"

namespace carravel {

namespace {

// Constant-initialized: nothing runs or is freed when the plug-in unloads, and records are still read
// then (its shared communication object closes the child).
constexpr RecordKind kDataHeader{"NewPDataHeader", 44, 2};
constexpr RecordKind kDataContent{"NewPDataContent", 12, 1};
constexpr RecordKind kRSAEncData{"NewPRSAEncData", 16, 2};
constexpr RecordKind kIdHttpDatas{"NewPIdHttpDatas", 224, 21};
constexpr RecordKind kIdHttpResponse{"NewPIdHttpResponse", 104, 8};
// The progress record is made like the request record, so it carries the request record's word.
constexpr RecordKind kIdHttpProgress{"NewPIdHttpDatas", 20, 1};

}  // namespace

const RecordKind& DataHeaderKind() { return kDataHeader; }
const RecordKind& DataContentKind() { return kDataContent; }
const RecordKind& RSAEncDataKind() { return kRSAEncData; }
const RecordKind& IdHttpDatasKind() { return kIdHttpDatas; }
const RecordKind& IdHttpResponseKind() { return kIdHttpResponse; }
const RecordKind& IdHttpProgressKind() { return kIdHttpProgress; }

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
