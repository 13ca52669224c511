#pragma once
// Files only their owner may read, for logs, keys and company data: folders made 0700, files made 0600,
// whatever the umask. Folders and files that already exist keep their permission bits.

#include <string>
#include <string_view>

namespace rtl {

// Makes the folder and its missing parents, each mode 0700 and flushed into its parent; EFileWriteError
// naming the folder when it cannot.
void CreatePrivateFolders(const std::string& folder);
// Appends the bytes to the file, made when missing; false when the bytes could not all be written.
bool AppendToPrivateFile(const std::string& path, std::string_view bytes);
// Appends a line (ending in "\n" or "\r\n") as AppendToPrivateFile does; when the file ends inside a line
// (torn by a full disk or a kill), that line is ended first, so the new one is not glued to it.
bool AppendLineToPrivateFile(const std::string& path, std::string_view line);

}  // namespace rtl
