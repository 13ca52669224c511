#pragma once
// The refund-status answer another program hands over to the management view: a file in the
// sub-application's TEMP folder, named by the view's "tfztcxFile" parameter, holding the Base64 text of
// a gzip-compressed JSON answer. The file is read once and removed.
//
// The name must be a bare file name (no folder separator, not "." or ".."), the file a regular file (no
// link) of at most 16 MiB, and its content may unpack to at most 64 MiB; JSON errors keep their kind and
// position only.

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

inline constexpr size_t kMaxHandOverFileBytes = size_t{16} << 20;
inline constexpr size_t kMaxHandOverJsonBytes = size_t{64} << 20;

enum class HandOverResult {
  kAbsent,  // no such file: the view refreshes as usual
  kRead,    // answer holds the JSON
  kFailed,  // a file was there (or the name was unsafe) but gave no answer: the view does nothing more
};

// The answer of the file's text; std::exception ("不是Base64文本", gzip's or JSON's failure) when it gives none.
nlohmann::json StatusHandOverAnswer(const std::string& text);

// Reads and removes folder/name; the reason of a failure is logged, never the content.
HandOverResult TakeStatusHandOver(const std::string& folder, const std::string& name, nlohmann::json& answer);

}  // namespace velquor
