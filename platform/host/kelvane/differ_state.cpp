#include "host/kelvane/differ_state.h"

#include "rtl/interfaced_object.h"
#include "win/path.h"

namespace kelvane {

namespace {

constexpr const char* kRegionalFile = "AppComs\\Difference\\Differ.json";

bool IsAreaCode(const std::string& code) {
  if (code.size() < 2 || code.size() > 12) return false;
  for (char c : code) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

class RowCollector : public rtl::InterfacedObject<IDifferDictItems> {
public:
  void Add(const std::string& code, const std::string& name) override { rows.emplace_back(code, name); }
  DictRows rows;
};

}  // namespace

void DifferState::Initialize(const std::string& baseFolder, const std::string& productFolder) {
  std::lock_guard lock(mutex_);
  const std::string& folder = productFolder.empty() ? baseFolder : productFolder;
  productFolder_ = folder.empty() ? std::string() : win::IncludeTrailingPathDelimiter(folder);
}

bool DifferState::InitArea(const std::string& areaCode) {
  std::string path;
  {
    std::lock_guard lock(mutex_);
    if (!IsAreaCode(areaCode) || productFolder_.empty()) return false;
    path = win::ResolvePathFrom(kRegionalFile, productFolder_);
  }
  std::optional<RegionalFile> file = RegionalFile::Load(path);
  if (!file) return false;
  std::lock_guard lock(mutex_);
  file_ = std::move(file);
  area_ = areaCode;
  return true;
}

std::string DifferState::Area() const {
  std::lock_guard lock(mutex_);
  return area_;
}

void DifferState::Clear() {
  std::lock_guard lock(mutex_);
  area_.clear();
  file_.reset();
  for (auto& [key, dictionary] : dictionaries_) dictionary.rows.reset();
}

void DifferState::Declare(const std::string& key, const std::string& caption, const std::string& defaultValue) {
  std::lock_guard lock(mutex_);
  declarations_[key] = {caption, defaultValue};
}

void DifferState::Withdraw(const std::string& key) {
  std::lock_guard lock(mutex_);
  declarations_.erase(key);
}

std::string DifferState::Caption(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto found = declarations_.find(key);
  return found == declarations_.end() ? std::string() : found->second.caption;
}

std::string DifferState::Value(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (file_ && !area_.empty()) {
    if (std::optional<std::string> value = file_->Value(key, area_)) return *value;
  }
  auto found = declarations_.find(key);
  return found == declarations_.end() ? std::string() : found->second.defaultValue;
}

void DifferState::RegisterDictionary(const std::string& key, const std::string& caption,
                                     rtl::ComPtr<IDifferDictFiller> filler) {
  std::lock_guard lock(mutex_);
  dictionaries_[key] = {caption, std::move(filler), std::nullopt};
}

bool DifferState::HasDictionary(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return dictionaries_.count(key) != 0;
}

std::string DifferState::DictionaryCaption(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto found = dictionaries_.find(key);
  return found == dictionaries_.end() ? std::string() : found->second.caption;
}

DictRows DifferState::DictionaryRows(const std::string& key) {
  rtl::ComPtr<IDifferDictFiller> filler;
  {
    std::lock_guard lock(mutex_);
    auto found = dictionaries_.find(key);
    if (found == dictionaries_.end()) return {};
    if (found->second.rows) return *found->second.rows;
    filler = found->second.filler;
  }
  // The plug-in's procedure runs without the lock, so that it may ask the library for other things.
  auto collector = rtl::MakeCom<RowCollector>();
  if (filler) filler->Fill(collector.Get());
  std::lock_guard lock(mutex_);
  auto found = dictionaries_.find(key);
  if (found != dictionaries_.end() && found->second.filler == filler) found->second.rows = collector->rows;
  return collector->rows;
}

}  // namespace kelvane
