#pragma once
// The parts of a zip package held in memory, in their order. Reading is capped: a package that
// unpacks beyond the cap, is encrypted or is no zip is refused with the reason.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace office {

inline constexpr uint64_t kMaxUnpackedBytes = 256ull << 20;
inline constexpr int64_t kMaxParts = 10000;

class ZipPackage {
public:
  bool Read(const std::string& path, std::string& error);
  // The whole package as zip bytes; false with the reason when libzip cannot build it.
  bool Write(std::string& bytes, std::string& error) const;

  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  // nullptr when absent.
  const std::string* Find(const std::string& name) const;
  void Put(const std::string& name, std::string bytes);
  void Remove(const std::string& name);

private:
  std::vector<std::pair<std::string, std::string>> parts_;
};

}  // namespace office
