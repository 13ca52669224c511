#pragma once
// Deleters for libzip handles held in std::unique_ptr.

#include <zip.h>

namespace office {

// Drops an archive opened for reading without writing anything back.
struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace office
