// Bytes as they come over a pipe from the child process: a header, then the record of each kind the
// client reads after one. A cut or lying length leaves its slot empty and never makes the reader
// allocate more than the bytes that are there.

#include <cstdint>
#include <string_view>

#include "carravel/transport/pipe/pipe_record.h"
#include "carravel/transport/pipe/pipe_record_kinds.h"
#include "rtl/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rtl::MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
  carravel::PipeRecord header(carravel::DataHeaderKind());
  if (!carravel::ReadHeader(stream, header)) return 0;
  for (const carravel::RecordKind* kind :
       {&carravel::DataContentKind(), &carravel::RSAEncDataKind(), &carravel::IdHttpDatasKind(),
        &carravel::IdHttpResponseKind(), &carravel::IdHttpProgressKind()}) {
    carravel::PipeRecord record(*kind);
    if (!carravel::ReadRecord(stream, record)) break;
  }
  return 0;
}
