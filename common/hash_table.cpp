#include "common/hash_table.h"

#include <algorithm>
#include <array>

#include "rtl/exception.h"
#include "rtl/format.h"

namespace common {

namespace {

constexpr std::array<uint32_t, 256> MakeCrc32Table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t value = i << 24;
    for (int bit = 0; bit < 8; ++bit) value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
    table[i] = value;
  }
  return table;
}

constexpr std::array<uint8_t, 256> MakeCrc8Table() {
  std::array<uint8_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned value = i;
    for (int bit = 0; bit < 8; ++bit) value = (value & 0x80u) ? ((value << 1) ^ 0x07u) & 0xFFu : (value << 1) & 0xFFu;
    table[i] = static_cast<uint8_t>(value);
  }
  return table;
}

constexpr auto kCrc32Table = MakeCrc32Table();
constexpr auto kCrc8Table = MakeCrc8Table();

}  // namespace

TBaseHashTable::TBaseHashTable(int bucketCount, int bucketCapacity) {
  const int count = ClampBucketCount(bucketCount);
  buckets_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) buckets_.push_back(std::make_unique<TBucket>(bucketCapacity));
}

uint32_t TBaseHashTable::Crc32OfBytes(std::string_view bytes) {
  uint32_t h = 0xFFFFFFFFu;
  auto feed = [&h](uint8_t b) { h = kCrc32Table[h >> 24] ^ (h << 8) ^ b; };
  ForSampledBytes(bytes, feed);
  constexpr uint32_t kSeed = 0;
  for (int shift = 24; shift >= 0; shift -= 8) feed(static_cast<uint8_t>(kSeed >> shift));
  return h;
}

int TBaseHashTable::BucketIndexOfBytes(std::string_view bytes) {
  return static_cast<int>(Crc32OfBytes(bytes) & static_cast<uint32_t>(BucketCount() - 1));
}

int TBaseHashTable::NextBucketCount(int count) {
  return static_cast<int>(std::min<int64_t>(int64_t{count} * 256, kMaxBucketCount));
}

int TBaseHashTable::ClampBucketCount(int count) { return std::clamp(count, kMinBucketCount, kMaxBucketCount); }

TBucket& TBaseHashTable::BucketOf(const HashKey& key) {
  return *buckets_[static_cast<size_t>(BucketIndexOfBytes(key.bytes))];
}

void TBaseHashTable::Recount() {
  runningTotals_.resize(buckets_.size());
  int total = 0;
  for (size_t i = 0; i < buckets_.size(); ++i) {
    total += buckets_[i]->Count();
    runningTotals_[i] = total;
  }
  totalCount_ = total;
}

int TBaseHashTable::GetCount() {
  if (totalCount_ < 0) Recount();
  return totalCount_;
}

bool TBaseHashTable::Locate(int index, size_t& bucket, int& position) {
  if (index < 0 || index >= GetCount()) return false;
  // The first bucket whose running total exceeds the index holds the entry.
  auto it = std::upper_bound(runningTotals_.begin(), runningTotals_.end(), index);
  bucket = static_cast<size_t>(it - runningTotals_.begin());
  position = index - (bucket == 0 ? 0 : runningTotals_[bucket - 1]);
  return true;
}

std::string TBaseHashTable::GetKey(int index) {
  size_t bucket = 0;
  int position = 0;
  return Locate(index, bucket, position) ? buckets_[bucket]->Key(position) : "";
}

void* TBaseHashTable::ObjectAt(int index) {
  size_t bucket = 0;
  int position = 0;
  return Locate(index, bucket, position) ? buckets_[bucket]->Object(position) : nullptr;
}

void TBaseHashTable::Resize(int newBucketCount, int bucketCapacity) {
  if (newBucketCount < 1) throw rtl::Exception("Hash table: bucket count must be at least 1");
  if (newBucketCount == BucketCount()) return;
  std::vector<std::unique_ptr<TBucket>> old;
  old.swap(buckets_);
  for (int i = 0; i < newBucketCount; ++i) buckets_.push_back(std::make_unique<TBucket>(bucketCapacity));
  Invalidate();
  for (const auto& bucket : old) {
    for (int i = 0; i < bucket->Count(); ++i) AddKey(HashKey(bucket->Key(i)), bucket->Object(i));
  }
}

void TBaseHashTable::SetUnsorted(bool unsorted) {
  for (auto& bucket : buckets_) bucket->SetSorted(!unsorted);
}

bool TBaseHashTable::Contains(std::string_view key) {
  const HashKey hashKey(key);
  return BucketOf(hashKey).IndexOf(hashKey) >= 0;
}

int TBaseHashTable::IndexOf(std::string_view key) {
  const HashKey hashKey(key);
  const int bucket = BucketIndexOfBytes(hashKey.bytes);
  const int position = buckets_[static_cast<size_t>(bucket)]->IndexOf(hashKey);
  if (position < 0) return -1;
  GetCount();  // brings the running totals up to date
  return (bucket == 0 ? 0 : runningTotals_[static_cast<size_t>(bucket) - 1]) + position;
}

void* TBaseHashTable::GetObject(std::string_view key) {
  const HashKey hashKey(key);
  TBucket& bucket = BucketOf(hashKey);
  const int position = bucket.IndexOf(hashKey);
  return position < 0 ? nullptr : bucket.Object(position);
}

void TBaseHashTable::SetObject(std::string_view key, void* object) {
  const HashKey hashKey(key);
  TBucket& bucket = BucketOf(hashKey);
  const int position = bucket.IndexOf(hashKey);
  if (position >= 0) bucket.SetObject(position, object);
}

std::string TBaseHashTable::GetStatistics() {
  int largest = 0;
  int smallest = buckets_.empty() ? 0 : buckets_.front()->Count();
  int empty = 0;
  for (const auto& bucket : buckets_) {
    largest = std::max(largest, bucket->Count());
    smallest = std::min(smallest, bucket->Count());
    if (bucket->Count() == 0) ++empty;
  }
  return rtl::Format("Count:%d; Buckets:%d; Max:%d; Min:%d; Spare:%d; Rehash:%d",
                     {GetCount(), BucketCount(), largest, smallest, empty, rehashCount_});
}

void TBaseHashTable::Add(std::string_view key, void* object) { AddKey(HashKey(key), object); }

void TBaseHashTable::AddKey(const HashKey& key, void* object) {
  TBucket& bucket = BucketOf(key);
  bucket.InsertObject(key, object);
  Invalidate();
  GrowAfterInsert(bucket.Count());
}

void TBaseHashTable::Clear() {
  for (auto& bucket : buckets_) bucket->Clear();
  Invalidate();
}

int TBaseHashTable::Delete(std::string_view key) {
  const int index = IndexOf(key);
  if (index < 0) return -1;
  const HashKey hashKey(key);
  TBucket& bucket = BucketOf(hashKey);
  bucket.Delete(bucket.IndexOf(hashKey));
  Invalidate();
  return index;
}

void TBaseHashTable::Put(std::string_view key, void* object) {
  const HashKey hashKey(key);
  TBucket& bucket = BucketOf(hashKey);
  const int position = bucket.IndexOf(hashKey);
  if (position >= 0) {
    bucket.SetObject(position, object);
    return;
  }
  const int sizeBefore = bucket.Count();
  bucket.InsertObject(hashKey, object);
  Invalidate();
  GrowAfterInsert(sizeBefore);
}

void TBaseHashTable::GrowAfterInsert(int bucketSize) {
  if (growing_ || bucketSize <= kGrowthThreshold || BucketCount() >= kMaxBucketCount) return;
  const int before = BucketCount();
  growing_ = true;
  try {
    Resize(ClampBucketCount(NextBucketCount(before)), 2);
  } catch (...) {
    growing_ = false;
    throw;
  }
  growing_ = false;
  if (BucketCount() != before) ++rehashCount_;
}

THashTable::THashTable(int bucketCapacity) : TBaseHashTable(256, bucketCapacity) {}

int THashTable::BucketIndexOfBytes(std::string_view bytes) {
  uint8_t c = 0;
  ForSampledBytes(bytes, [&c](uint8_t b) { c = kCrc8Table[c ^ b]; });
  return c;
}

void THashTable::Resize(int, int) {}

}  // namespace common
