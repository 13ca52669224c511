#pragma once
// TStringsW and TStringListW: the string lists of wide texts, with the operations, virtual order and
// meaning of the framework's 8-bit lists. Texts are UTF-8 (any Unicode character); comparisons follow
// the wide ones: case-sensitive in UTF-16 code-unit order, else the collation ignoring case. Files and
// streams hold UTF-16LE text after the byte-order mark.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/string_list.h"

namespace rtl {
class Stream;
}
namespace vcl {
class LayoutValue;
struct LayoutObject;
}  // namespace vcl

namespace controls {

class TStringsW {
public:
  TStringsW() = default;
  TStringsW(const TStringsW&) = delete;
  TStringsW& operator=(const TStringsW&) = delete;
  virtual ~TStringsW() = default;

  virtual std::string Get(int index) const = 0;
  virtual int GetCapacity() const { return GetCount(); }
  virtual int GetCount() const = 0;
  virtual void* GetObject(int /*index*/) const { return nullptr; }
  // Every string followed by CR LF.
  virtual std::string GetTextStr() const;
  virtual void Put(int index, const std::string& s);
  virtual void PutObject(int /*index*/, void* /*object*/) {}
  virtual void SetCapacity(int /*capacity*/) {}
  // One string per line; a line ends at LF, CR, CR LF or U+2028, and NUL ends the text.
  virtual void SetTextStr(std::string_view text);
  virtual void SetUpdateState(bool /*updating*/) {}
  // Case-sensitive, in UTF-16 code-unit order.
  virtual int CompareStrings(std::string_view a, std::string_view b) const;
  virtual int Add(const std::string& s);
  virtual int AddObject(const std::string& s, void* object);
  virtual void AddStrings(const TStringsW& strings);
  virtual void Clear() = 0;
  virtual void Delete(int index) = 0;
  virtual void Exchange(int index1, int index2);
  // The text as a wide C string (UTF-16 units).
  virtual std::u16string GetText() const;
  virtual int IndexOf(std::string_view s) const;
  virtual int IndexOfName(std::string_view name) const;
  virtual int IndexOfObject(const void* object) const;
  virtual void Insert(int index, const std::string& s) = 0;
  virtual void InsertObject(int index, const std::string& s, void* object);
  virtual void LoadFromFile(const std::string& fileName);
  // The remaining bytes as UTF-16LE; a leading byte-order mark is dropped, so that what SaveToStream
  // wrote loads back as it was. Lone surrogates and an odd last byte become U+FFFD.
  virtual void LoadFromStream(rtl::Stream& stream);
  virtual void Move(int currentIndex, int newIndex);
  // SaveToStream's bytes replace the file whole.
  virtual void SaveToFile(const std::string& fileName) const;
  // The byte-order mark FF FE, then GetTextStr in UTF-16LE.
  virtual void SaveToStream(rtl::Stream& stream) const;
  // Takes a wide C string: the text up to its first NUL.
  virtual void SetText(const char16_t* text);

  int Count() const { return GetCount(); }
  std::string Strings(int index) const { return Get(index); }
  void* Objects(int index) const { return GetObject(index); }
  void BeginUpdate();
  void EndUpdate();
  // Copies the settings and every string with its object, inside one update.
  void Assign(const TStringsW& source);
  // The same strings in the same order (objects are not compared).
  bool Equals(const TStringsW& other) const;

  // Streaming in a layout, under the property name "Strings" of the owner's list property listName
  // ("Items.Strings = ('a' 'b')"). Reading: when path is listName + ".Strings" (ASCII case ignored), the
  // value's strings replace the lines, inside one update, and the answer is true. Writing: the lines are
  // stored only when they differ from the ancestor's, or, without an ancestor, when there are any.
  bool ReadLayoutStrings(std::string_view path, std::string_view listName, const vcl::LayoutValue& value);
  void WriteLayoutStrings(vcl::LayoutObject& object, std::string_view listName, const TStringsW* ancestor) const;

  char16_t NameValueSeparator() const { return nameValueSeparator_; }
  void SetNameValueSeparator(char16_t separator);
  char16_t Delimiter() const { return delimiter_; }
  void SetDelimiter(char16_t delimiter);
  char16_t QuoteChar() const { return quoteChar_; }
  void SetQuoteChar(char16_t quote);

protected:
  int UpdateCount() const { return updateCount_; }
  // Runs work between BeginUpdate and EndUpdate, closing the update if it throws.
  void Updating(const std::function<void()>& work);

private:
  enum DefinedFlag : uint8_t { kDelimiterDefined = 1, kQuoteCharDefined = 2, kNameValueSeparatorDefined = 4 };

  int updateCount_ = 0;
  uint8_t defined_ = 0;
  char16_t nameValueSeparator_ = u'=';
  char16_t delimiter_ = u',';
  char16_t quoteChar_ = u'"';
};

class TStringListW : public TStringsW {
public:
  using TChangeEvent = std::function<void(TStringListW& list)>;
  using TCompareFunction = std::function<int(TStringListW& list, int index1, int index2)>;

  TStringListW() = default;
  ~TStringListW() override;

  std::string Get(int index) const override;
  int GetCapacity() const override { return capacity_; }
  int GetCount() const override { return static_cast<int>(items_.size()); }
  void* GetObject(int index) const override;
  void Put(int index, const std::string& s) override;
  void PutObject(int index, void* object) override;
  void SetCapacity(int capacity) override;
  void SetUpdateState(bool updating) override;
  // Case-sensitive as TStringsW when CaseSensitive, else the collation ignoring case.
  int CompareStrings(std::string_view a, std::string_view b) const override;
  int Add(const std::string& s) override { return AddObject(s, nullptr); }
  int AddObject(const std::string& s, void* object) override;
  void Clear() override;
  void Delete(int index) override;
  void Exchange(int index1, int index2) override;
  int IndexOf(std::string_view s) const override;
  void Insert(int index, const std::string& s) override { InsertObject(index, s, nullptr); }
  void InsertObject(int index, const std::string& s, void* object) override;

  virtual void Changed();
  virtual void Changing();
  virtual void InsertItem(int index, const std::string& s, void* object);
  // Binary search; a hit ends on the first equal string when duplicates are accepted.
  virtual bool Find(std::string_view s, int& index) const;
  virtual void Sort();
  // Quicksort with the middle element as pivot; strings move with their objects.
  virtual void CustomSort(const TCompareFunction& compare);

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  rtl::Duplicates DuplicatesMode() const { return duplicates_; }
  void SetDuplicates(rtl::Duplicates duplicates) { duplicates_ = duplicates; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive);

  TChangeEvent OnChange;
  TChangeEvent OnChanging;

private:
  struct Item {
    std::string text;
    void* object = nullptr;
  };

  void CheckIndex(int index) const;
  void Grow();
  void QuickSort(int left, int right, const TCompareFunction& compare);
  void ExchangeItems(int index1, int index2) { std::swap(items_[index1], items_[index2]); }

  std::vector<Item> items_;
  int capacity_ = 0;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  rtl::Duplicates duplicates_ = rtl::Duplicates::Ignore;
};

}  // namespace controls
