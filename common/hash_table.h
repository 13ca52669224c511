#pragma once
// A hash table from text keys to the objects it owns, with sorted buckets and access by a global index
// that numbers the entries bucket by bucket (bucket 0 first), in key order inside a bucket.
//
// Keys are hashed and ordered by their GBK bytes (their 8-bit text), so keys that differ
// only in letter case are different keys. An object is destroyed when its entry is deleted or cleared,
// when another object replaces it, and with the table.
//
// TBaseHashTable spreads keys by a CRC-32 of the key and grows (256 times more buckets) when one bucket
// holds more than 128 entries. THashTable, the one the views use, has 256 buckets chosen by a CRC-8 of the
// key and never grows.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/hash_bucket.h"
#include "rtl/exception.h"
#include "rtl/format.h"

namespace common {

// The bucket functions read every byte of a key shorter than 32 bytes; of a longer key, about 32 evenly
// spaced ones (never the last).
// The CRC-32 (MSB first, polynomial 0x04C11DB7) of the sampled bytes, followed by a zero seed.
uint32_t SampledCrc32(std::string_view bytes);
// The CRC-8 (polynomial 0x07) of the sampled bytes.
uint8_t SampledCrc8(std::string_view bytes);

template <typename T>
class TBaseHashTable {
public:
  static constexpr int kMinBucketCount = 256;
  static constexpr int kMaxBucketCount = 1048576;
  static constexpr int kGrowthThreshold = 128;  // entries in one bucket

  // The bucket count is clamped by ClampBucketCount; bucketCapacity > 0 reserves room in each bucket.
  TBaseHashTable(int bucketCount, int bucketCapacity);
  virtual ~TBaseHashTable() = default;
  TBaseHashTable(const TBaseHashTable&) = delete;
  TBaseHashTable& operator=(const TBaseHashTable&) = delete;

  virtual int GetCount();
  // The key at a global index; "" when the index is below 0 or not below the count.
  virtual std::string GetKey(int index);
  virtual int NextBucketCount(int count) {
    return static_cast<int>(std::min<int64_t>(int64_t{count} * 256, kMaxBucketCount));
  }
  // The bucket of the key, by the hash of its GBK bytes.
  int BucketIndex(std::string_view key) { return BucketIndexOfBytes(HashKey(key).bytes); }
  virtual int ClampBucketCount(int count) { return std::clamp(count, kMinBucketCount, kMaxBucketCount); }
  // Redistributes every entry over newBucketCount new buckets; a count below 1 raises rtl::Exception.
  virtual void Resize(int newBucketCount, int bucketCapacity);
  // Unsorted buckets append new keys and search linearly.
  virtual void SetUnsorted(bool unsorted);
  virtual bool Contains(std::string_view key);
  // Global index of the first entry with the key, -1 when absent.
  virtual int IndexOf(std::string_view key);
  // The object of the first entry with the key, nullptr when absent.
  virtual T* GetObject(std::string_view key);
  // Replaces the object of an existing key; for an absent key nothing is added and the object goes.
  virtual void SetObject(std::string_view key, std::unique_ptr<T> object);
  // "Count:%d; Buckets:%d; Max:%d; Min:%d; Spare:%d; Rehash:%d".
  virtual std::string GetStatistics();
  // A new entry even when the key is present; lookups keep finding the entry that was there first.
  virtual void Add(std::string_view key, std::unique_ptr<T> object);
  virtual void Clear();
  // Removes the first entry with the key and answers its global index; -1 when absent.
  virtual int Delete(std::string_view key);
  // Replaces the object of an existing key, else adds the key.
  virtual void Put(std::string_view key, std::unique_ptr<T> object);

  int BucketCount() const { return static_cast<int>(buckets_.size()); }
  // The object of the entry at a global index (also of the second entry of a key held twice); nullptr
  // when the index is below 0 or not below the count.
  T* ObjectAt(int index);

protected:
  // The bucket of a key's GBK bytes.
  virtual int BucketIndexOfBytes(std::string_view bytes) {
    return static_cast<int>(SampledCrc32(bytes) & static_cast<uint32_t>(BucketCount() - 1));
  }

private:
  using Bucket = TBucket<T>;

  Bucket& BucketOf(const HashKey& key) { return *buckets_[static_cast<size_t>(BucketIndexOfBytes(key.bytes))]; }
  void MakeBuckets(int count, int bucketCapacity);
  // A new entry for the key; grows the table when its bucket is too full.
  void AddKey(const HashKey& key, std::unique_ptr<T> object);
  // The bucket holding the entry at a global index and the entry's position in it; false when out of range.
  bool Locate(int index, size_t& bucket, int& position);
  void Invalidate() { totalCount_ = -1; }
  void Recount();
  void GrowAfterInsert(int bucketSizeBeforeInsert);

  std::vector<std::unique_ptr<Bucket>> buckets_;
  int totalCount_ = -1;
  std::vector<int> runningTotals_;  // per bucket: entries in it and in all buckets before it
  int rehashCount_ = 0;
  bool growing_ = false;
};

template <typename T>
class THashTable : public TBaseHashTable<T> {
public:
  explicit THashTable(int bucketCapacity = 0) : TBaseHashTable<T>(256, bucketCapacity) {}

  // Always 256 buckets.
  void Resize(int, int) override {}

protected:
  int BucketIndexOfBytes(std::string_view bytes) override { return SampledCrc8(bytes); }
};

template <typename T>
TBaseHashTable<T>::TBaseHashTable(int bucketCount, int bucketCapacity) {
  MakeBuckets(ClampBucketCount(bucketCount), bucketCapacity);
}

template <typename T>
void TBaseHashTable<T>::MakeBuckets(int count, int bucketCapacity) {
  buckets_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) buckets_.push_back(std::make_unique<Bucket>(bucketCapacity));
}

template <typename T>
void TBaseHashTable<T>::Recount() {
  runningTotals_.resize(buckets_.size());
  int total = 0;
  for (size_t i = 0; i < buckets_.size(); ++i) {
    total += buckets_[i]->Count();
    runningTotals_[i] = total;
  }
  totalCount_ = total;
}

template <typename T>
int TBaseHashTable<T>::GetCount() {
  if (totalCount_ < 0) Recount();
  return totalCount_;
}

template <typename T>
bool TBaseHashTable<T>::Locate(int index, size_t& bucket, int& position) {
  if (index < 0 || index >= GetCount()) return false;
  // The first bucket whose running total exceeds the index holds the entry.
  auto it = std::upper_bound(runningTotals_.begin(), runningTotals_.end(), index);
  bucket = static_cast<size_t>(it - runningTotals_.begin());
  position = index - (bucket == 0 ? 0 : runningTotals_[bucket - 1]);
  return true;
}

template <typename T>
std::string TBaseHashTable<T>::GetKey(int index) {
  size_t bucket = 0;
  int position = 0;
  return Locate(index, bucket, position) ? buckets_[bucket]->Key(position) : "";
}

template <typename T>
T* TBaseHashTable<T>::ObjectAt(int index) {
  size_t bucket = 0;
  int position = 0;
  return Locate(index, bucket, position) ? buckets_[bucket]->Object(position) : nullptr;
}

template <typename T>
void TBaseHashTable<T>::Resize(int newBucketCount, int bucketCapacity) {
  if (newBucketCount < 1) throw rtl::Exception("Hash table: bucket count must be at least 1");
  if (newBucketCount == BucketCount()) return;
  std::vector<std::unique_ptr<Bucket>> old;
  old.swap(buckets_);
  MakeBuckets(newBucketCount, bucketCapacity);
  Invalidate();
  for (const auto& bucket : old) {
    for (int i = 0; i < bucket->Count(); ++i) AddKey(HashKey(bucket->Key(i)), bucket->TakeObject(i));
  }
}

template <typename T>
void TBaseHashTable<T>::SetUnsorted(bool unsorted) {
  for (auto& bucket : buckets_) bucket->SetSorted(!unsorted);
}

template <typename T>
bool TBaseHashTable<T>::Contains(std::string_view key) {
  const HashKey hashKey(key);
  return BucketOf(hashKey).IndexOf(hashKey) >= 0;
}

template <typename T>
int TBaseHashTable<T>::IndexOf(std::string_view key) {
  const HashKey hashKey(key);
  const int bucket = BucketIndexOfBytes(hashKey.bytes);
  const int position = buckets_[static_cast<size_t>(bucket)]->IndexOf(hashKey);
  if (position < 0) return -1;
  GetCount();  // brings the running totals up to date
  return (bucket == 0 ? 0 : runningTotals_[static_cast<size_t>(bucket) - 1]) + position;
}

template <typename T>
T* TBaseHashTable<T>::GetObject(std::string_view key) {
  const HashKey hashKey(key);
  Bucket& bucket = BucketOf(hashKey);
  const int position = bucket.IndexOf(hashKey);
  return position < 0 ? nullptr : bucket.Object(position);
}

template <typename T>
void TBaseHashTable<T>::SetObject(std::string_view key, std::unique_ptr<T> object) {
  const HashKey hashKey(key);
  Bucket& bucket = BucketOf(hashKey);
  const int position = bucket.IndexOf(hashKey);
  if (position >= 0) bucket.SetObject(position, std::move(object));
}

template <typename T>
std::string TBaseHashTable<T>::GetStatistics() {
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

template <typename T>
void TBaseHashTable<T>::Add(std::string_view key, std::unique_ptr<T> object) {
  AddKey(HashKey(key), std::move(object));
}

template <typename T>
void TBaseHashTable<T>::AddKey(const HashKey& key, std::unique_ptr<T> object) {
  Bucket& bucket = BucketOf(key);
  bucket.InsertObject(key, std::move(object));
  Invalidate();
  GrowAfterInsert(bucket.Count());
}

template <typename T>
void TBaseHashTable<T>::Clear() {
  for (auto& bucket : buckets_) bucket->Clear();
  Invalidate();
}

template <typename T>
int TBaseHashTable<T>::Delete(std::string_view key) {
  const int index = IndexOf(key);
  if (index < 0) return -1;
  const HashKey hashKey(key);
  Bucket& bucket = BucketOf(hashKey);
  bucket.Delete(bucket.IndexOf(hashKey));
  Invalidate();
  return index;
}

template <typename T>
void TBaseHashTable<T>::Put(std::string_view key, std::unique_ptr<T> object) {
  const HashKey hashKey(key);
  Bucket& bucket = BucketOf(hashKey);
  const int position = bucket.IndexOf(hashKey);
  if (position >= 0) {
    bucket.SetObject(position, std::move(object));
    return;
  }
  const int sizeBefore = bucket.Count();
  bucket.InsertObject(hashKey, std::move(object));
  Invalidate();
  GrowAfterInsert(sizeBefore);
}

template <typename T>
void TBaseHashTable<T>::GrowAfterInsert(int bucketSize) {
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

}  // namespace common
