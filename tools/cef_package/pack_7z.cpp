// Packs the files of a folder into a 7z archive with libarchive's writer, in name order and with a fixed
// time, so that the same files always give the same package.
//   cef_pack FOLDER ARCHIVE

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Adds one file under the given name and returns false if the header or the data could not be
// written. The whole file is read first because the entry has to state its size before any data
// follows.
bool AddFile(archive* writer, const fs::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  archive_entry* entry = archive_entry_new();
  archive_entry_set_pathname(entry, name.c_str());
  archive_entry_set_filetype(entry, AE_IFREG);
  archive_entry_set_perm(entry, 0644);
  // The time and the permissions are constants, so when a file was copied or how its folder is set
  // up leaves no trace in the package.
  archive_entry_set_mtime(entry, 1500000000, 0);
  archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
  const bool written = archive_write_header(writer, entry) == ARCHIVE_OK &&
                       archive_write_data(writer, bytes.data(), bytes.size()) == static_cast<la_ssize_t>(bytes.size());
  archive_entry_free(entry);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cef_pack FOLDER ARCHIVE\n");
    return 2;
  }
  const fs::path folder = argv[1];
  std::vector<std::string> names;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (item.is_regular_file()) names.push_back(fs::relative(item.path(), folder).generic_string());
  }
  // A directory iterator promises no order, so sorting is what makes two runs over the same files
  // agree.
  std::sort(names.begin(), names.end());
  // The archive grows under a temporary name and takes its final one only after a successful
  // close.
  const std::string partial = std::string(argv[2]) + ".tmp";
  archive* writer = archive_write_new();
  archive_write_set_format_7zip(writer);
  bool written = archive_write_open_filename(writer, partial.c_str()) == ARCHIVE_OK;
  // Once written is false, the && skips AddFile for the remaining names.
  for (const std::string& name : names) written = written && AddFile(writer, folder / name, name);
  // Close stands on the left of && so that it runs even after a failure; the 7z writer completes
  // the archive there, so its result counts too.
  written = archive_write_close(writer) == ARCHIVE_OK && written;
  // The message belongs to the writer and must be read before the writer is freed.
  if (!written) std::fprintf(stderr, "cef_pack: %s\n", archive_error_string(writer));
  archive_write_free(writer);
  if (!written) return 1;
  fs::rename(partial, argv[2]);
  return 0;
}
