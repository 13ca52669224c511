#pragma once
// A list of strings with an optional object pointer per line, name=value access, sorting, delimited and
// line-broken text, and file and stream loading, with the meaning of the original's string list.
//
// Lines are ordered by the locale-aware collation of rtl/collation.h (Chinese by pinyin), ignoring the
// case of ASCII letters unless CaseSensitive; lookups (IndexOf, Find, IndexOfName) find lines equal but
// for the case of ASCII letters, or byte for byte equal when CaseSensitive. Indexes are 0-based ints; a
// bad one raises EOutOfRange "List index out of bounds (i)".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/exception.h"
#include "rtl/text_encoding.h"

namespace rtl {

class Stream;

// A duplicate refused by a sorted list, or an operation a sorted list does not allow.
class EStringListError : public Exception {
public:
  using Exception::Exception;
};

enum class Duplicates { Ignore, Accept, Error };

class StringList {
public:
  // Compares the lines at two indexes: negative, zero or positive.
  using CompareFunction = std::function<int(const StringList& list, int index1, int index2)>;
  using ChangeHandler = std::function<void(StringList& list)>;

  StringList() = default;
  StringList(const StringList&) = default;
  StringList& operator=(const StringList&) = default;
  virtual ~StringList() = default;

  int Count() const { return static_cast<int>(items_.size()); }

  // Appends, or on a sorted list inserts at the sorted place; returns the index. On a sorted list a
  // duplicate is ignored (the existing index is returned), accepted, or refused with EStringListError.
  int Add(const std::string& s) { return AddObject(s, nullptr); }
  int AddObject(const std::string& s, void* object);
  void AddStrings(const StringList& other);
  // Replaces the lines and objects by those of other; settings stay.
  void Assign(const StringList& other);
  // Inserting into a sorted list raises EStringListError; index may be Count().
  void Insert(int index, const std::string& s) { InsertObject(index, s, nullptr); }
  void InsertObject(int index, const std::string& s, void* object);
  void Delete(int index);
  void Clear();
  void Exchange(int index1, int index2);
  void Move(int currentIndex, int newIndex);

  const std::string& operator[](int index) const { return Strings(index); }
  const std::string& Strings(int index) const;
  // Replacing a line of a sorted list raises EStringListError.
  void SetStrings(int index, const std::string& s);
  // The object pointer stored with a line; the list never owns or frees it.
  void* Objects(int index) const;
  void SetObjects(int index, void* object);

  // First index of the line (binary search when sorted), or -1.
  virtual int IndexOf(std::string_view s) const;
  int IndexOfObject(const void* object) const;
  // First index of a line "name<separator>...", or -1.
  virtual int IndexOfName(std::string_view name) const;
  // Binary search, meaningful on a sorted list: true when found; index is the first match or the place
  // where s would be inserted.
  bool Find(std::string_view s, int& index) const;

  // Text before the first separator; "" when the line has none.
  std::string Names(int index) const;
  // Text after the first separator of the line named name; "" when there is none.
  std::string Values(std::string_view name) const;
  // Sets name's value, adding the line if missing; an empty value deletes the line.
  void SetValues(std::string_view name, std::string_view value);
  std::string ValueFromIndex(int index) const;
  void SetValueFromIndex(int index, std::string_view value);
  char NameValueSeparator() const { return nameValueSeparator_; }
  void SetNameValueSeparator(char separator);

  bool Sorted() const { return sorted_; }
  // Turning sorting on sorts the list (duplicates are kept).
  void SetSorted(bool sorted);
  Duplicates DuplicatesMode() const { return duplicates_; }
  void SetDuplicates(Duplicates duplicates) { duplicates_ = duplicates; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive);
  // Sorting is stable. Both do nothing on a list that is kept sorted.
  void Sort();
  void CustomSort(const CompareFunction& compare);
  // The collation of the list's lines under its case rule (AnsiCompareText or AnsiCompareStr).
  int CompareStrings(std::string_view a, std::string_view b) const;

  char Delimiter() const { return delimiter_; }
  void SetDelimiter(char delimiter) { delimiter_ = delimiter; }
  char QuoteChar() const { return quoteChar_; }
  void SetQuoteChar(char quote) { quoteChar_ = quote; }
  // When false, blanks and control characters separate items too and force quoting.
  bool StrictDelimiter() const { return strictDelimiter_; }
  void SetStrictDelimiter(bool strict) { strictDelimiter_ = strict; }
  // Items joined by Delimiter; an item holding the delimiter, the quote or (unless strict) a blank is
  // quoted, inner quotes doubled. A single empty line gives two quote characters.
  std::string DelimitedText() const;
  void SetDelimitedText(std::string_view text);
  // DelimitedText with ',' and '"', whatever Delimiter and QuoteChar are.
  std::string CommaText() const;
  void SetCommaText(std::string_view text);
  // Every line followed by CR LF.
  std::string Text() const;
  // Lines split at CR LF, LF or CR.
  void SetText(std::string_view text);

  // OnChange fires after each change, or once at the EndUpdate that closes the outermost BeginUpdate.
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  void SetOnChange(ChangeHandler handler) { onChange_ = std::move(handler); }

  // The encoding of the last load; Save without an encoding uses it (GBK for a new list).
  TextEncoding Encoding() const { return encoding_; }
  // GBK unless the bytes start with a byte order mark (TextFileEncoding). A file that cannot be
  // read raises EFileError naming it; bytes invalid in the encoding raise EConvertError.
  void LoadFromFile(const std::string& path);
  void LoadFromFile(const std::string& path, TextEncoding encoding);
  // Reads from the stream's position to its end.
  void LoadFromStream(Stream& stream);
  void LoadFromStream(Stream& stream, TextEncoding encoding);
  // Writes Text(); the file is replaced atomically.
  void SaveToFile(const std::string& path) const { SaveToFile(path, encoding_); }
  void SaveToFile(const std::string& path, TextEncoding encoding) const;
  void SaveToStream(Stream& stream) const { SaveToStream(stream, encoding_); }
  void SaveToStream(Stream& stream, TextEncoding encoding) const;

protected:
  // Called after every change of the lines or of what lookups depend on.
  virtual void Changed();

private:
  struct Item {
    std::string text;
    void* object = nullptr;
  };

  void CheckIndex(int index, int count) const;
  void RequireUnsorted() const;
  void InsertItem(int index, const std::string& s, void* object);
  // Runs work between BeginUpdate and EndUpdate, closing the update if it throws.
  void Updating(const std::function<void()>& work);
  void ReplaceLines(const std::vector<std::string>& lines);
  bool SameStrings(std::string_view a, std::string_view b) const;
  void Reorder(const std::function<bool(int, int)>& less);
  std::string JoinDelimited(char delimiter, char quote) const;
  void SplitDelimited(std::string_view text, char delimiter, char quote);
  void LoadText(std::string_view bytes, TextEncoding encoding);

  std::vector<Item> items_;
  char nameValueSeparator_ = '=';
  char delimiter_ = ',';
  char quoteChar_ = '"';
  bool strictDelimiter_ = false;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  Duplicates duplicates_ = Duplicates::Ignore;
  int updateCount_ = 0;
  ChangeHandler onChange_;
  TextEncoding encoding_ = TextEncoding::Gbk;
};

}  // namespace rtl
