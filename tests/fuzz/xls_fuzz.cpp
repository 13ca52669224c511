// Bytes as an .xls the user imports: a compound file, or else taken as a bare BIFF8 workbook stream so
// that the record reader is reached without the container in the way. The readers' own refusals are
// the expected end of a damaged file; anything else (a crash, a sanitizer report, another exception) is
// a finding.

#include <cstdint>
#include <string>
#include <string_view>

#include "office/biff_reader.h"
#include "office/compound_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const bool container = bytes.starts_with("\xD0\xCF\x11\xE0");
    const std::string stream = container ? office::CompoundFileStream(bytes, "Workbook") : std::string(bytes);
    office::ReadBiffWorkbook(stream, 100000);
  } catch (const office::EBiffError&) {
  } catch (const office::ECompoundFileError&) {
  }
  return 0;
}
