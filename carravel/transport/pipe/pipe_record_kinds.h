#pragma once
// The kinds of record that travel on the child-process pipes, their constructors, and the field offsets
// of the message header, its text content and the RSA record. The HTTP records' fields are used by the
// HTTP client through the child, which names its own offsets.

#include <memory>

#include "carravel/transport/pipe/pipe_record.h"

namespace carravel {

const RecordKind& DataHeaderKind();     // 44 bytes, slots 0 and 8
const RecordKind& DataContentKind();    // 12 bytes, slot 0
const RecordKind& RSAEncDataKind();     // 16 bytes, slots 0 and 8
const RecordKind& IdHttpDatasKind();    // 224 bytes, 21 slots 0 .. 160
const RecordKind& IdHttpResponseKind(); // 104 bytes, 8 slots 0 .. 56
const RecordKind& IdHttpProgressKind(); // 20 bytes, slot 0

using PipeRecordPtr = std::unique_ptr<PipeRecord>;

PipeRecordPtr NewPDataHeader();
PipeRecordPtr NewPDataContent();
PipeRecordPtr NewPRSAEncData();
PipeRecordPtr NewPIdHttpDatas();
PipeRecordPtr NewPIdHttpResponse();
PipeRecordPtr NewPIdHttpProgress();

// PDataHeader
namespace header {
constexpr int32_t kMethodName = 0;   // slot
constexpr int32_t kErrorText = 8;    // slot, in the pipe's 8-bit text
constexpr int32_t kAlwaysOne = 16;
constexpr int32_t kPipe = 20;        // 0: every connected client
constexpr int32_t kSenderProcessId = 24;
constexpr int32_t kKind = 28;        // 1, 2 request; 3, 4 reply
constexpr int32_t kRequestNumber = 32;
constexpr int32_t kSenderWindow = 36;
constexpr int32_t kErrorCode = 40;
}  // namespace header

constexpr int32_t kRequestKind = 1;
constexpr int32_t kReplyKind = 3;

// PDataContent
namespace content {
constexpr int32_t kText = 0;  // slot
constexpr int32_t kReserved = 8;
}  // namespace content

// PRSAEncData
namespace rsa_data {
constexpr int32_t kUnused = 0;  // slot
constexpr int32_t kText = 8;    // slot: plain text in the request, encrypted text in the reply
}  // namespace rsa_data

// The header on the wire: the fixed part, then the method name and the error text as length and bytes.
bool WriteHeader(rtl::Stream& stream, const PipeRecord& header);
bool ReadHeader(rtl::Stream& stream, PipeRecord& header);
// A text payload.
bool WriteContent(rtl::Stream& stream, const PipeRecord& content);
bool ReadContent(rtl::Stream& stream, PipeRecord& content);
// A new header with the same fixed part and texts.
PipeRecordPtr CopyHeader(const PipeRecord& header);

}  // namespace carravel
