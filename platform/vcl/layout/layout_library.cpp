/*
 * Finds, parses and caches the layout of a form class, and combines it with its ancestors'
 * layouts. Resolve starts from File, which looks in files_, then asks FindFile for the path and
 * parses what it finds; an inherited layout is merged over the resolved layout of the nearest
 * ancestor that has a file. mutex_ guards the folder, the cache and the folder listing, and is
 * held only for short steps, never while a layout file is parsed.
 */
#include "vcl/layout/layout_library.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "rtl/ascii_name.h"
#include "vcl/layout/layout_error.h"
#include "vcl/layout/layout_merge.h"
#include "vcl/layout/layout_parser.h"

namespace vcl {

namespace {

// Falls back to the current directory when the link to the running program cannot be read; neither
// call throws for a file system error.
std::filesystem::path ProgramFolder() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path(error) : program.parent_path();
}

}  // namespace

LayoutLibrary::LayoutLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

LayoutLibrary& LayoutLibrary::Global() {
  static LayoutLibrary library(ProgramFolder() / "resources" / "forms");
  return library;
}

std::filesystem::path LayoutLibrary::Folder() const {
  std::lock_guard lock(mutex_);
  return folder_;
}

void LayoutLibrary::SetFolder(std::filesystem::path folder) {
  std::lock_guard lock(mutex_);
  folder_ = std::move(folder);
  files_.clear();
  listing_ = {};
}

void LayoutLibrary::ClearCache() {
  std::lock_guard lock(mutex_);
  files_.clear();
  listing_ = {};
}

std::string LayoutLibrary::FileNameFor(std::string_view className) {
  // The length check keeps a class named just "T" from ending up with an empty name: it gives
  // "T.lay".
  if (className.size() > 1 && rtl::AsciiLower(className[0]) == 't') className.remove_prefix(1);
  return std::string(className) + ".lay";
}

std::optional<std::filesystem::path> LayoutLibrary::FindFile(std::string_view className) const {
  const std::string wanted = rtl::AsciiNameKey(FileNameFor(className));
  std::lock_guard lock(mutex_);
  // The reference points into listing_, so it is good only under the lock; the path is copied out
  // on return.
  const FolderListing& listing = Listing();
  auto found = listing.paths.find(wanted);
  if (found == listing.paths.end()) return std::nullopt;
  return found->second;
}

const LayoutLibrary::FolderListing& LayoutLibrary::Listing() const {
  std::error_code error;
  const std::filesystem::file_time_type changed = std::filesystem::last_write_time(folder_, error);
  // A missing or unreadable folder counts as an empty one, so lookups find nothing instead of
  // failing here.
  if (error) {
    listing_ = {};
    return listing_;
  }
  if (listing_.listed && listing_.changed == changed) return listing_;
  // A folder changed a moment ago may change again within the same tick of its clock: listed each time
  // until it has been still for a while.
  const bool still = changed < std::filesystem::file_time_type::clock::now() - std::chrono::seconds(2);
  // The time was read before the scan, so a file added meanwhile moves the folder's time past the
  // stored one. With a change one second ago, listed stays false and the next lookup scans again.
  listing_ = {still, changed, {}};
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    std::error_code kind;
    // Of names that differ only in case, the first one met is kept.
    if (entry.is_regular_file(kind)) listing_.paths.emplace(rtl::AsciiNameKey(entry.path().filename().string()), entry.path());
  }
  return listing_;
}

std::shared_ptr<const LayoutObject> LayoutLibrary::File(std::string_view className) {
  std::string key = rtl::AsciiNameKey(className);
  {
    // The lock ends with this block because FindFile and Folder take mutex_ themselves, and it is
    // not recursive.
    std::lock_guard lock(mutex_);
    if (auto it = files_.find(key); it != files_.end()) return it->second;
  }
  std::optional<std::filesystem::path> path = FindFile(className);
  if (!path) {
    throw ELayoutNotFound((Folder() / FileNameFor(className)).string(), 0,
                          "no layout for class " + std::string(className));
  }
  auto layout = std::make_shared<const LayoutObject>(LoadLayoutFile(*path));
  // "TMain" and "Main" share the file Main.lay, so the class named inside decides whether it is
  // the right one.
  if (!rtl::SameAsciiName(layout->className, className)) {
    throw ELayoutError(path->filename().string(), layout->line,
                       "describes class " + layout->className + ", expected " + std::string(className));
  }
  std::lock_guard lock(mutex_);
  // If another thread stored the same class meanwhile, emplace keeps that entry and both callers
  // share it.
  return files_.emplace(std::move(key), std::move(layout)).first->second;
}

std::shared_ptr<const LayoutObject> LayoutLibrary::Resolve(const rtl::ClassRef& formClass) {
  std::shared_ptr<const LayoutObject> own = File(formClass.ClassName());
  if (own->kind != LayoutObjectKind::Inherited) return own;

  const rtl::ClassRef* base = formClass.ClassParent();
  while (base && !HasLayout(base->ClassName())) base = base->ClassParent();
  std::string fileName = FileNameFor(formClass.ClassName());
  if (!base) throw ELayoutError(fileName, own->line, "no ancestor of " + own->className + " has a layout to inherit");

  // Works on a copy, as the resolved layout may be the cached object that others share. The
  // recursion settles the base's own inheritance first, moving up the class chain each time.
  LayoutObject merged = *Resolve(*base);
  MergeLayout(merged, *own, fileName);
  // The merge leaves the root's own header alone, so it is taken from the derived layout here.
  merged.kind = LayoutObjectKind::Object;
  merged.name = own->name;
  merged.className = own->className;
  merged.line = own->line;
  return std::make_shared<const LayoutObject>(std::move(merged));
}

}  // namespace vcl
