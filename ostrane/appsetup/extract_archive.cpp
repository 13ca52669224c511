/*
 * Unpacks an archive through a loaded library so that the target folder is replaced only by a
 * complete result. ExtractArchive checks the source and its kind, Unpack extracts into a staging
 * folder beside the target, and PutInPlace swaps the two by renaming. Inner steps throw
 * UnpackFailure, which ExtractArchive turns into the error text. Progress travels separately: the
 * library calls ProgressRelay, which feeds OnArchiveProgress, and that calls the one published
 * callback under a shared mutex.
 */
#include "ostrane/appsetup/extract_archive.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "common/host_window.h"
#include "common/service_accessors.h"
#include "ostrane/appsetup/archive_kind.h"
#include "ostrane/appsetup/main_thread_call.h"
#include "ostrane/core/plugin_settings_file.h"
#include "rtl/com_ptr.h"
#include "rtl/format.h"
#include "rtl/ini_file.h"
#include "rtl/interfaced_object.h"
#include "sevenzip/in_archive.h"
#include "win/loaded_library.h"
#include "win/module.h"
#include "win/path.h"

namespace ostrane {

namespace {

constexpr char kLimits[] = "Archive";

struct ArchiveProgressState {
  std::mutex mutex;
  uint64_t total = 0;
  TArchiveProgressCallback callback;
};

ArchiveProgressState& ProgressState() {
  static ArchiveProgressState* state = new ArchiveProgressState();  // workers may outlive statics
  return *state;
}

class ProgressRelay : public rtl::UncountedObject<sevenzip::IExtractProgress> {
public:
  rtl::HResult SetTotal(uint64_t total) override {
    OnArchiveProgress(true, total);
    return rtl::S_OK;
  }
  rtl::HResult SetCompleted(uint64_t completed) override {
    OnArchiveProgress(false, completed);
    return rtl::S_OK;
  }
};

struct UnpackFailure {
  std::string text;
};

void SetLimitsFromSettings(sevenzip::IInArchive& archive) {
  const rtl::IniFile settings(win::ExtractFilePath(common::GetModuleFileNameStr()) + kPluginSettingsFile);
  // A missing, zero or negative entry selects the library's default limit instead of meaning
  // unlimited.
  const int entries = settings.ReadInteger(kLimits, "MaxEntries", 0);
  const int bytes = settings.ReadInteger(kLimits, "MaxBytes", 0);
  archive.SetLimits(entries > 0 ? static_cast<uint64_t>(entries) : sevenzip::kDefaultMaxEntries,
                    bytes > 0 ? static_cast<uint64_t>(bytes) : sevenzip::kDefaultMaxBytes);
}

std::string MakeSibling(const std::string& folder, const char* suffix) {
  std::string pattern = folder + suffix;
  // mkdtemp replaces the trailing XXXXXX in the string itself, so pattern then holds the name of
  // the new, empty folder.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw UnpackFailure{"cannot make a folder beside the target: " + std::string(std::strerror(errno))};
  }
  return pattern;
}

// The complete staging folder takes the place of folder; what stood there goes.
void PutInPlace(const std::string& staging, const std::string& folder) {
  struct stat info{};
  // lstat does not follow links, so a symbolic link at the target is refused below as no folder
  // rather than replaced.
  if (lstat(folder.c_str(), &info) != 0) {
    if (rename(staging.c_str(), folder.c_str()) != 0) {
      throw UnpackFailure{"cannot move the unpacked folder into place: " + std::string(std::strerror(errno))};
    }
    return;
  }
  if (!S_ISDIR(info.st_mode)) throw UnpackFailure{"the target is no folder"};
  const std::string aside = MakeSibling(folder, ".old-XXXXXX");
  // rename may replace an empty directory, so the folder just made serves as a reserved, unique
  // name for the old content.
  if (rename(folder.c_str(), aside.c_str()) != 0) {
    rmdir(aside.c_str());
    throw UnpackFailure{"cannot move the old folder aside: " + std::string(std::strerror(errno))};
  }
  if (rename(staging.c_str(), folder.c_str()) != 0) {
    // errno is saved because the rename that puts the old folder back may overwrite it before the
    // message is built.
    const int saved = errno;
    rename(aside.c_str(), folder.c_str());
    throw UnpackFailure{"cannot move the unpacked folder into place: " + std::string(std::strerror(saved))};
  }
  std::error_code ignored;
  // The new folder is already in place, so a failure to remove the old one does not fail the
  // extraction.
  std::filesystem::remove_all(aside, ignored);
}

void Unpack(const rtl::Guid& format, const std::string& source, const std::string& folder,
            const std::string& libraryPath) {
  // Declared before archive and so destroyed after it: the object has to be released while the
  // library holding its code is still loaded.
  const win::LoadedLibrary library(libraryPath);
  const sevenzip::CreateObjectFunc createObject =
      library.Module() == 0 ? nullptr
                            : win::GetProcAddressAs<sevenzip::CreateObjectFunc>(library.Module(), "CreateObject");
  if (createObject == nullptr) throw UnpackFailure{"cannot load the archive library"};
  void* object = nullptr;
  if (rtl::Failed(createObject(&format, &sevenzip::IInArchive::IID, &object))) {
    throw UnpackFailure{"the archive library cannot read this kind"};
  }
  rtl::ComPtr<sevenzip::IInArchive> archive;
  archive.Attach(static_cast<sevenzip::IInArchive*>(object));
  SetLimitsFromSettings(*archive);
  // Staging beside the target normally keeps both on one file system, which rename needs.
  const std::string staging = MakeSibling(folder, ".part-XXXXXX");
  ProgressRelay progress;
  const bool extracted = rtl::Succeeded(archive->Open(source.c_str())) &&
                         rtl::Succeeded(archive->ExtractAll(staging.c_str(), &progress));
  const std::string reason = archive->ErrorText();
  archive->Close();
  try {
    if (!extracted) throw UnpackFailure{reason};
    PutInPlace(staging, folder);
  } catch (const UnpackFailure&) {
    std::error_code ignored;
    std::filesystem::remove_all(staging, ignored);
    throw;
  }
}

}  // namespace

// The callback runs with the mutex held, so it must not publish another callback or report
// progress itself. A total of 400 and a value of 100 give 25.0; an unknown total of 0 gives 100.0.
void OnArchiveProgress(bool isTotal, uint64_t value) {
  ArchiveProgressState& state = ProgressState();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (isTotal) {
    state.total = value;
    return;
  }
  if (!state.callback) return;
  state.callback(state.total == 0 ? 100.0 : static_cast<double>(value) / static_cast<double>(state.total) * 100.0);
}

// Waits for a callback in progress, so the old one is no longer running once this returns. The
// total is reset so that the next archive does not start with the previous one's.
void PublishArchiveProgressCallback(TArchiveProgressCallback callback) {
  ArchiveProgressState& state = ProgressState();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.callback = std::move(callback);
  state.total = 0;
}

bool ExtractArchive(const std::string& source, const std::string& target, std::string& error,
                    const std::string& libraryPath) {
  const std::string sourceFile = win::ResolvePath(source);
  struct stat info{};
  if (stat(sourceFile.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = rtl::Format("源文件不存在[%s]！", {source});
    const std::string box = "ForgeUnZipFile :" + error;
    CallOnMainThread([&box] {
      if (const rtl::ComPtr<host::IUIService> ui = common::GetIUIService()) ui->ShowInfo(box, 0);
    });
    return false;
  }
  const rtl::Guid* format = ArchiveFormatClassId(GetArchiveKind(sourceFile));
  if (format == nullptr) {
    error = rtl::Format("ExtractCompressFile Failed. 未知的压缩文件类型[%s]", {source});
    return false;
  }
  try {
    // The trailing delimiter has to go because suffixes are appended to the path: "/data/app/"
    // would put the staging folder inside the target instead of beside it.
    Unpack(*format, sourceFile, win::ExcludeTrailingPathDelimiter(win::ResolvePath(target)), libraryPath);
    return true;
  } catch (const UnpackFailure& failure) {
    // UnpackFailure does not derive from std::exception, so it needs a handler of its own.
    error = "ForgeUnZipFile Err + " + failure.text;
  } catch (const std::exception& failure) {
    error = "ForgeUnZipFile Err + " + std::string(failure.what());
  }
  return false;
}

}  // namespace ostrane
