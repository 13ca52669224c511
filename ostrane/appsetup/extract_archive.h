#pragma once
// Unpacking an archive with the archive library. Every item goes into a new 0700 folder beside the
// target, "<target>.part-XXXXXX", which takes the target's place only when complete: a refused or
// broken archive leaves no half folder and the target as it was. The library confines the items and
// caps them by the settings file's [Archive] MaxEntries and MaxBytes.

#include <functional>
#include <string>

namespace ostrane {

// Told the share done in percent; it cannot cancel.
using TArchiveProgressCallback = std::function<void(double percent)>;

// The unpack routine's shape; ExtractArchive is the default one.
using TUnpackRoutine = std::function<bool(const std::string& source, const std::string& target, std::string& error,
                                          const std::string& libraryPath)>;

bool ExtractArchive(const std::string& source, const std::string& target, std::string& error,
                    const std::string& libraryPath);

// The process-wide progress of the running unpack: a total is kept, a completed value reaches the
// published callback as completed / total * 100 (a total of 0 counts as 100).
void OnArchiveProgress(bool isTotal, uint64_t value);
void PublishArchiveProgressCallback(TArchiveProgressCallback callback);

}  // namespace ostrane
