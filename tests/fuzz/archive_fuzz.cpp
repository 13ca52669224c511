// Bytes as a downloaded package (zip, 7z or rar, by the first byte), extracted by the archive library
// into a fresh folder. Whatever an entry's name says, nothing may land outside that folder: a file beside
// it ends the run as a finding. Counts and sizes are capped as the client caps them.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "rtl/com_ptr.h"
#include "sevenzip/in_archive.h"

extern "C" rtl::HResult CreateObject(const rtl::Guid* classId, const rtl::Guid* iid, void** out);

namespace {

namespace fs = std::filesystem;

// A folder of this process's own: the package, the target folder "out" and nothing else; removed at exit
// (registered after the path is made, so that it runs while the path still stands).
const fs::path& Workplace() {
  static const fs::path folder = fs::temp_directory_path() / ("archive_fuzz." + std::to_string(getpid()));
  static const bool made = fs::create_directories(folder) && std::atexit([] {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }) == 0;
  (void)made;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const rtl::Guid kFormats[] = {sevenzip::kZipFormat, sevenzip::kSevenZipFormat, sevenzip::kRarFormat};
  const fs::path package = Workplace() / "package", out = Workplace() / "out";
  std::ofstream(package, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
  void* object = nullptr;
  if (CreateObject(&kFormats[data[0] % 3], &sevenzip::IInArchive::IID, &object) != rtl::S_OK) std::abort();
  rtl::ComPtr<sevenzip::IInArchive> archive;
  archive.Attach(static_cast<sevenzip::IInArchive*>(object));
  archive->SetLimits(64, 1 << 20);
  if (!rtl::Failed(archive->Open(package.c_str()))) archive->ExtractAll(out.c_str(), nullptr);
  archive->Close();
  for (const auto& entry : fs::directory_iterator(Workplace()))
    if (entry.path() != package && entry.path() != out) std::abort();  // an item escaped its folder
  std::error_code ignored;
  fs::remove_all(out, ignored);
  return 0;
}
