#pragma once
// Where forms find their layouts: a folder of layout files, one per form class, named after the class
// without its leading "T" plus ".lay" (TMainForm -> MainForm.lay), looked up ignoring ASCII case, as
// class names are.
// Parsed files are kept, so that a form created again does not read its file again; the folder's list of
// files is kept while the folder is unchanged, as every form made looks for the files of its classes.
//
// A layout that starts with "inherited" holds only what a derived form changes; Resolve merges it over
// the layout of the nearest ancestor class that has one (see layout_merge.h).
// All operations are thread-safe.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/class_ref.h"
#include "vcl/layout/layout_object.h"

namespace vcl {

class LayoutLibrary {
public:
  explicit LayoutLibrary(std::filesystem::path folder);
  LayoutLibrary(const LayoutLibrary&) = delete;
  LayoutLibrary& operator=(const LayoutLibrary&) = delete;

  // The library the forms use; its folder starts as "resources/forms" beside the running program, and the
  // application sets it at start-up.
  static LayoutLibrary& Global();

  std::filesystem::path Folder() const;
  // Changes the folder and forgets every file read so far.
  void SetFolder(std::filesystem::path folder);
  // Forgets every file read so far (after the files changed).
  void ClearCache();

  // The file name a class's layout has: "TMainForm" -> "MainForm.lay", "tmainform" -> "mainform.lay",
  // "Report" -> "Report.lay".
  static std::string FileNameFor(std::string_view className);

  // The layout file of the class in the folder, whatever the case of its name; nullopt if none.
  std::optional<std::filesystem::path> FindFile(std::string_view className) const;
  bool HasLayout(std::string_view className) const { return FindFile(className).has_value(); }

  // The class's layout file as written, parsed once. Raises ELayoutNotFound when there is none,
  // ELayoutError when it is malformed or describes another class.
  std::shared_ptr<const LayoutObject> File(std::string_view className);

  // The complete layout of the class: its own file, merged over its ancestors' layouts when it is written
  // as "inherited" (a layout of its own, the file's parsed layout itself when it inherits nothing). Raises
  // as File does, and ELayoutError when no ancestor has a layout to inherit.
  std::shared_ptr<const LayoutObject> Resolve(const rtl::ClassRef& formClass);

private:
  // The folder's files by AsciiNameKey(file name), listed again when the folder's time of change moved
  // (a file added, removed or renamed).
  struct FolderListing {
    bool listed = false;  // kept for the next lookups
    std::filesystem::file_time_type changed;
    std::map<std::string, std::filesystem::path> paths;
  };
  // Under mutex_.
  const FolderListing& Listing() const;

  mutable std::mutex mutex_;
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<const LayoutObject>> files_;  // by AsciiNameKey(class name)
  mutable FolderListing listing_;
};

}  // namespace vcl
