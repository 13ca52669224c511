#pragma once
// Replacing a whole file so that a crash or a failed write leaves either the old file or the new one,
// never a part: the bytes go to a temporary file in the same folder, are flushed to disk, and the
// temporary file is renamed over the target.
//
// Writers of one file take turns, threads and processes alike, under an advisory lock on a lock file
// beside the target (".<name>.lock", removed again when the lock is released). Under the lock no other
// writer can be half way, so temporary files of the target found then were left by a killed writer and
// are removed. A symbolic link is followed: the file it names is replaced and the link kept.

#include <string>
#include <string_view>

namespace rtl {

// The mode a new file of the system's private data gets (settings may hold keys and company data).
inline constexpr unsigned kPrivateFileMode = 0600;
inline constexpr unsigned kSharedFileMode = 0666;

// Holds the write lock of one file for its lifetime. A lock that cannot be taken raises EFileError
// naming the file.
class FileWriteLock {
public:
  explicit FileWriteLock(const std::string& path);
  ~FileWriteLock();
  FileWriteLock(const FileWriteLock&) = delete;
  FileWriteLock& operator=(const FileWriteLock&) = delete;

  // The file written: the path with the symbolic links of its last component followed.
  const std::string& Target() const { return target_; }

private:
  std::string target_;
  std::string lockPath_;
  int fd_ = -1;
};

// Replaces the locked file. An existing target keeps its permission bits; a new one gets newFileMode
// less the umask. On failure the target is untouched, the temporary file removed, and EFileWriteError
// names the target and the reason.
void WriteLockedFileAtomically(const FileWriteLock& lock, std::string_view bytes,
                               unsigned newFileMode = kSharedFileMode);

// The same under a lock taken for this one write.
void WriteFileAtomically(const std::string& path, std::string_view bytes, unsigned newFileMode = kSharedFileMode);

}  // namespace rtl
