#pragma once
// A hash table from text keys to object pointers, with sorted buckets and access by a global index that
// numbers the entries bucket by bucket (bucket 0 first), in key order inside a bucket.
//
// Keys are hashed and ordered by their GBK bytes (their 8-bit text), so keys that differ
// only in letter case are different keys. The table never owns the objects stored with its keys.
//
// TBaseHashTable spreads keys by a CRC-32 of the key and grows (256 times more buckets) when one bucket
// holds more than 128 entries. THashTable, the one the views use, has 256 buckets chosen by a CRC-8 of the
// key and never grows.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/hash_bucket.h"

namespace common {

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
  virtual int NextBucketCount(int count);
  // The bucket of the key, by the hash of its GBK bytes.
  int BucketIndex(std::string_view key) { return BucketIndexOfBytes(HashKey(key).bytes); }
  virtual int ClampBucketCount(int count);
  // Redistributes every entry over newBucketCount new buckets; a count below 1 raises rtl::Exception.
  virtual void Resize(int newBucketCount, int bucketCapacity);
  // Unsorted buckets append new keys and search linearly.
  virtual void SetUnsorted(bool unsorted);
  virtual bool Contains(std::string_view key);
  // Global index of the first entry with the key, -1 when absent.
  virtual int IndexOf(std::string_view key);
  // The object of the first entry with the key, nullptr when absent.
  virtual void* GetObject(std::string_view key);
  // Replaces the object of an existing key; an absent key is not added.
  virtual void SetObject(std::string_view key, void* object);
  // "Count:%d; Buckets:%d; Max:%d; Min:%d; Spare:%d; Rehash:%d".
  virtual std::string GetStatistics();
  // A new entry even when the key is present; lookups keep finding the entry that was there first.
  virtual void Add(std::string_view key, void* object);
  virtual void Clear();
  // Removes the first entry with the key and answers its global index; -1 when absent.
  virtual int Delete(std::string_view key);
  // Replaces the object of an existing key, else adds the key.
  virtual void Put(std::string_view key, void* object);

  int BucketCount() const { return static_cast<int>(buckets_.size()); }
  // The object of the entry at a global index (also of the second entry of a key held twice); nullptr
  // when the index is below 0 or not below the count.
  void* ObjectAt(int index);

protected:
  // The bucket of a key's GBK bytes.
  virtual int BucketIndexOfBytes(std::string_view bytes);
  // The CRC-32 (MSB first, polynomial 0x04C11DB7) of the sampled bytes, followed by a zero seed.
  static uint32_t Crc32OfBytes(std::string_view bytes);
  // Every byte of a key shorter than 32 bytes; of a longer key, about 32 evenly spaced ones.
  template <typename Step>
  static void ForSampledBytes(std::string_view bytes, Step step);

private:
  TBucket& BucketOf(const HashKey& key);
  // A new entry for the key; grows the table when its bucket is too full.
  void AddKey(const HashKey& key, void* object);
  // The bucket holding the entry at a global index and the entry's position in it; false when out of range.
  bool Locate(int index, size_t& bucket, int& position);
  void Invalidate() { totalCount_ = -1; }
  void Recount();
  void GrowAfterInsert(int bucketSizeBeforeInsert);

  std::vector<std::unique_ptr<TBucket>> buckets_;
  int totalCount_ = -1;
  std::vector<int> runningTotals_;  // per bucket: entries in it and in all buckets before it
  int rehashCount_ = 0;
  bool growing_ = false;

  friend class THashTable;
};

class THashTable : public TBaseHashTable {
public:
  explicit THashTable(int bucketCapacity = 0);

  // Always 256 buckets.
  void Resize(int newBucketCount, int bucketCapacity) override;

protected:
  // CRC-8 (polynomial 0x07) of the sampled bytes: 0..255.
  int BucketIndexOfBytes(std::string_view bytes) override;
};

template <typename Step>
void TBaseHashTable::ForSampledBytes(std::string_view bytes, Step step) {
  const size_t length = bytes.size();
  if (length < 32) {
    for (char c : bytes) step(static_cast<uint8_t>(c));
    return;
  }
  const size_t stride = length / 32 + 1;
  for (size_t position = 0; position < length - 1; position += stride) {
    step(static_cast<uint8_t>(bytes[position]));
  }
}

}  // namespace common
