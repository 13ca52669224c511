#include "vcl/layout/layout_library.h"

#include <system_error>
#include <utility>

#include "rtl/ascii_name.h"
#include "vcl/layout/layout_error.h"
#include "vcl/layout/layout_merge.h"
#include "vcl/layout/layout_parser.h"

namespace vcl {

namespace {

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
}

void LayoutLibrary::ClearCache() {
  std::lock_guard lock(mutex_);
  files_.clear();
}

std::string LayoutLibrary::FileNameFor(std::string_view className) {
  if (className.size() > 1 && rtl::AsciiLower(className[0]) == 't') className.remove_prefix(1);
  return std::string(className) + ".lay";
}

std::optional<std::filesystem::path> LayoutLibrary::FindFile(std::string_view className) const {
  std::string wanted = FileNameFor(className);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
    if (rtl::SameAsciiName(entry.path().filename().string(), wanted) && entry.is_regular_file(error)) {
      return entry.path();
    }
  }
  return std::nullopt;
}

std::shared_ptr<const LayoutObject> LayoutLibrary::File(std::string_view className) {
  std::string key = rtl::AsciiNameKey(className);
  {
    std::lock_guard lock(mutex_);
    if (auto it = files_.find(key); it != files_.end()) return it->second;
  }
  std::optional<std::filesystem::path> path = FindFile(className);
  if (!path) {
    throw ELayoutNotFound((Folder() / FileNameFor(className)).string(), 0,
                          "no layout for class " + std::string(className));
  }
  auto layout = std::make_shared<const LayoutObject>(LoadLayoutFile(*path));
  if (!rtl::SameAsciiName(layout->className, className)) {
    throw ELayoutError(path->filename().string(), layout->line,
                       "describes class " + layout->className + ", expected " + std::string(className));
  }
  std::lock_guard lock(mutex_);
  return files_.emplace(std::move(key), std::move(layout)).first->second;
}

LayoutObject LayoutLibrary::Resolve(const rtl::ClassRef& formClass) {
  std::shared_ptr<const LayoutObject> own = File(formClass.ClassName());
  if (own->kind != LayoutObjectKind::Inherited) return *own;

  const rtl::ClassRef* base = formClass.ClassParent();
  while (base && !HasLayout(base->ClassName())) base = base->ClassParent();
  std::string fileName = FileNameFor(formClass.ClassName());
  if (!base) throw ELayoutError(fileName, own->line, "no ancestor of " + own->className + " has a layout to inherit");

  LayoutObject merged = Resolve(*base);
  MergeLayout(merged, *own, fileName);
  merged.kind = LayoutObjectKind::Object;
  merged.name = own->name;
  merged.className = own->className;
  merged.line = own->line;
  return merged;
}

}  // namespace vcl
