#pragma once
// A new file that only its owner may read. It is built under a temporary name beside the target (mode
// 0600; folders made on the way are 0700), flushed to disk, and then linked to its name only when no file
// has that name yet (Publish), or renamed over whatever has the name (Replace, for files rewritten whole).
// What a killed builder left behind (the temporary file and whatever else starts with its name, such as a
// journal) is removed by the next builder in that folder.

#include <string>
#include <string_view>

namespace rtl {

class PrivateFileBuilder {
public:
  // Makes the folder, removes dead builders' leftovers there and creates the empty temporary file;
  // EFileWriteError naming the target when it cannot. Every failure of the builder names the target,
  // never the temporary file.
  explicit PrivateFileBuilder(std::string target);
  // Removes the temporary file and its companions (all that is left of them after a publish).
  ~PrivateFileBuilder();
  PrivateFileBuilder(const PrivateFileBuilder&) = delete;
  PrivateFileBuilder& operator=(const PrivateFileBuilder&) = delete;

  // Where the content is written before it gets its name.
  const std::string& BuildingPath() const { return building_; }
  // Makes the bytes the temporary file's content; EFileWriteError when they cannot all be written.
  void Write(std::string_view bytes);

  // Flushes the file, gives it the target's name and flushes the folder. false (nothing changed) when
  // the target exists already; EFileWriteError for any other failure.
  bool Publish();
  // Flushes the file and renames it to the target's name, replacing what has that name: a symbolic link
  // there is replaced, never written through. EFileWriteError when it cannot.
  void Replace();

private:
  std::string target_;
  std::string building_;
  bool published_ = false;
};

}  // namespace rtl
