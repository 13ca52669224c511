/*
 * Keeps lines with their object pointers in one vector and offers editing, lookup, sorting, and
 * conversion to and from text. Edits end in Changed, which holds back the handler while an update
 * is open. When the list is sorted, Find's binary search serves both lookup and insertion, so
 * operations that could break the order are refused or re-sort. Loading decodes bytes, splits them
 * into lines and swaps them in through ReplaceLines; saving joins the lines and encodes them.
 */
#include "rtl/string_list.h"

#include <algorithm>
#include <numeric>

#include "rtl/ascii_name.h"
#include "rtl/atomic_file.h"
#include "rtl/collation.h"
#include "rtl/file_stream.h"
#include "rtl/strings.h"
#include "rtl/text_split.h"
#include "rtl/update_scope.h"

namespace rtl {

// The caller passes the bound, because an insertion may also name the place just past the last
// line.
void StringList::CheckIndex(int index, int count) const {
  if (index < 0 || index >= count) {
    throw EOutOfRange("List index out of bounds (" + std::to_string(index) + ")");
  }
}

void StringList::RequireUnsorted() const {
  if (sorted_) {
    throw EStringListError("Operation not allowed on sorted list");
  }
}

void StringList::Changed() {
  // Inside an update the handler stays silent, but an override of this virtual method still hears
  // of each change.
  if (updateCount_ == 0 && onChange_) {
    onChange_(*this);
  }
}

void StringList::EndUpdate() {
  // Updates nest, and the close that brings the count to zero notifies even if no line changed. A
  // surplus call is ignored, so the count cannot go negative.
  if (updateCount_ > 0 && --updateCount_ == 0) {
    Changed();
  }
}

int StringList::CompareStrings(std::string_view a, std::string_view b) const {
  return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

// CompareStrings(a, b) == 0 without collating.
bool StringList::SameStrings(std::string_view a, std::string_view b) const {
  return caseSensitive_ ? a == b : SameAsciiName(a, b);
}

void StringList::InsertItem(int index, const std::string& s, void* object) {
  items_.insert(items_.begin() + index, Item{s, object});
  Changed();
}

int StringList::AddObject(const std::string& s, void* object) {
  int index = Count();
  // On an unsorted list index stays at Count(), which appends. On a sorted one Find sets it to the
  // match or the insertion place, so an accepted duplicate lands before its equals.
  if (sorted_ && Find(s, index)) {
    if (duplicates_ == Duplicates::Ignore) {
      // The existing line keeps its own object; the one passed in is dropped.
      return index;
    }
    if (duplicates_ == Duplicates::Error) {
      throw EStringListError("String list does not allow duplicates");
    }
  }
  InsertItem(index, s, object);
  return index;
}

void StringList::Updating(const std::function<void()>& work) { WithinUpdate(*this, work); }

void StringList::AddStrings(const StringList& other) {
  Updating([&] {
    for (const Item& item : other.items_) {
      AddObject(item.text, item.object);
    }
  });
}

void StringList::Assign(const StringList& other) {
  // Assigning a list to itself must do nothing, since Clear would empty the source before it is
  // copied.
  if (&other != this) {
    Updating([&] {
      Clear();
      AddStrings(other);
    });
  }
}

// A line refused by the list leaves the old lines in place; OnChange never sees a half-filled list.
void StringList::ReplaceLines(const std::vector<std::string>& lines) {
  BeginUpdate();
  std::vector<Item> old = std::move(items_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly before lines are
  // added.
  items_.clear();
  // Tells overrides that the old lines are gone; the handler is held back by the open update.
  Changed();
  try {
    for (const std::string& line : lines) {
      Add(line);
    }
  } catch (...) {
    items_ = std::move(old);
    Changed();
    // The update is closed before rethrowing, otherwise the count would stay raised and the
    // handler would remain silent from then on.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void StringList::InsertObject(int index, const std::string& s, void* object) {
  RequireUnsorted();
  // Count() + 1 lets index equal Count(), which appends.
  CheckIndex(index, Count() + 1);
  InsertItem(index, s, object);
}

void StringList::Delete(int index) {
  CheckIndex(index, Count());
  items_.erase(items_.begin() + index);
  Changed();
}

void StringList::Clear() {
  if (!items_.empty()) {
    items_.clear();
    Changed();
  }
}

void StringList::Exchange(int index1, int index2) {
  RequireUnsorted();
  CheckIndex(index1, Count());
  CheckIndex(index2, Count());
  std::swap(items_[index1], items_[index2]);
  Changed();
}

void StringList::Move(int currentIndex, int newIndex) {
  RequireUnsorted();
  CheckIndex(currentIndex, Count());
  CheckIndex(newIndex, Count());
  if (currentIndex == newIndex) {
    return;
  }
  Item item = std::move(items_[currentIndex]);
  items_.erase(items_.begin() + currentIndex);
  // newIndex is the line's place in the finished list, so it needs no adjustment after the erase:
  // moving 0 to 2 in a, b, c, d leaves b, c, d and then gives b, c, a, d.
  items_.insert(items_.begin() + newIndex, std::move(item));
  Changed();
}

const std::string& StringList::Strings(int index) const {
  CheckIndex(index, Count());
  return items_[index].text;
}

void StringList::SetStrings(int index, const std::string& s) {
  RequireUnsorted();
  CheckIndex(index, Count());
  items_[index].text = s;
  Changed();
}

void* StringList::Objects(int index) const {
  CheckIndex(index, Count());
  return items_[index].object;
}

// Allowed on a sorted list, because objects play no part in the order.
void StringList::SetObjects(int index, void* object) {
  CheckIndex(index, Count());
  items_[index].object = object;
  Changed();
}

int StringList::IndexOf(std::string_view s) const {
  if (sorted_) {
    int index = 0;
    return Find(s, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i) {
    if (SameStrings(items_[i].text, s)) {
      return i;
    }
  }
  return -1;
}

int StringList::IndexOfObject(const void* object) const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[i].object == object) {
      return i;
    }
  }
  return -1;
}

int StringList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& text = items_[i].text;
    size_t at = text.find(nameValueSeparator_);
    // Lines without a separator have no name and are passed over, even if their whole text equals
    // name.
    if (at != std::string::npos && SameStrings(std::string_view(text).substr(0, at), name)) {
      return i;
    }
  }
  return -1;
}

bool StringList::Find(std::string_view s, int& index) const {
  // Needs the lines ordered by CompareStrings under the current case rule. For "b" in a, c the
  // search stops at index 1 and returns false, and 1 is where "b" belongs.
  auto first = std::lower_bound(items_.begin(), items_.end(), s,
                                [this](const Item& item, std::string_view key) {
                                  return CompareStrings(item.text, key) < 0;
                                });
  index = static_cast<int>(first - items_.begin());
  return first != items_.end() && SameStrings(first->text, s);
}

std::string StringList::Names(int index) const {
  const std::string& text = Strings(index);
  size_t at = text.find(nameValueSeparator_);
  return at == std::string::npos ? std::string() : text.substr(0, at);
}

std::string StringList::ValueFromIndex(int index) const {
  const std::string& text = Strings(index);
  size_t at = text.find(nameValueSeparator_);
  // The first separator splits the line, so with '=' the line "a=b=c" has the name "a" and the
  // value "b=c".
  return at == std::string::npos ? std::string() : text.substr(at + 1);
}

std::string StringList::Values(std::string_view name) const {
  int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

// A sorted list cannot replace a line in place, so the line is deleted and added back in order.
void StringList::SetValues(std::string_view name, std::string_view value) {
  int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) {
      Delete(index);
    }
    return;
  }
  std::string line = std::string(name) + nameValueSeparator_ + std::string(value);
  if (index < 0) {
    Add(line);
  } else if (sorted_) {
    Updating([&] {
      // A copy, not a reference, since Delete destroys the entry that may have to be put back.
      Item old = items_[index];
      Delete(index);
      try {
        Add(line);
      } catch (...) {
        // InsertItem skips the duplicate check, so the restore cannot be refused by it. The
        // refused Add inserted nothing, so index is still the line's old place.
        InsertItem(index, old.text, old.object);
        throw;
      }
    });
  } else {
    SetStrings(index, line);
  }
}

void StringList::SetValueFromIndex(int index, std::string_view value) {
  if (value.empty()) {
    Delete(index);
    return;
  }
  SetValues(Names(index), value);
}

void StringList::SetNameValueSeparator(char separator) {
  nameValueSeparator_ = separator;
  // Lookups by name depend on the separator, so this counts as a change although no line was
  // touched.
  Changed();
}

void StringList::SetSorted(bool sorted) {
  if (sorted && !sorted_) {
    // Must run before the flag is set, because Sort returns at once on a list marked sorted.
    // Turning sorting off leaves the lines where they are.
    Sort();
  }
  sorted_ = sorted;
}

void StringList::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive == caseSensitive_) {
    return;
  }
  caseSensitive_ = caseSensitive;
  if (sorted_) {
    // The flag is dropped for a moment so that Sort will run. Without the new order, Find would
    // search lines arranged by the old case rule.
    sorted_ = false;
    Sort();
    sorted_ = true;
  }
  Changed();
}

// Collation keys made once per line: a sort compares far more often than it has lines.
void StringList::Sort() {
  if (sorted_ || Count() < 2) return;
  LetterCase letterCase = caseSensitive_ ? LetterCase::Sensitive : LetterCase::Ignored;
  std::vector<std::string> keys;
  keys.reserve(items_.size());
  for (const Item& item : items_) keys.push_back(CollationKey(item.text, letterCase));
  // keys keeps the order from before the sort, which matches the indexes Reorder hands to the
  // comparison.
  Reorder([&](int a, int b) { return keys[a] < keys[b]; });
}

void StringList::CustomSort(const CompareFunction& compare) {
  if (!sorted_ && Count() > 1) {
    // compare must order lines consistently, as std::stable_sort requires a strict weak ordering.
    Reorder([&](int a, int b) { return compare(*this, a, b) < 0; });
  }
}

// A stable sort by indexes; the comparison sees the lines at their places before the sort, so it may use
// any accessor.
void StringList::Reorder(const std::function<bool(int, int)>& less) {
  // order[i] will hold the old index of the line that goes to place i: c, a, b gives 1, 2, 0.
  // Lines are moved after the sort is finished, so the comparison never meets a moved-from text.
  std::vector<int> order(items_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), less);
  std::vector<Item> sorted;
  sorted.reserve(items_.size());
  for (int from : order) {
    sorted.push_back(std::move(items_[from]));
  }
  items_ = std::move(sorted);
  Changed();
}

std::string StringList::JoinDelimited(char delimiter, char quote) const {
  std::vector<std::string> texts;
  texts.reserve(items_.size());
  for (const Item& item : items_) {
    texts.push_back(item.text);
  }
  // The rtl:: prefix is needed, as the member of the same name hides the free function.
  return rtl::JoinDelimited(texts, DelimitedFormat{delimiter, quote, strictDelimiter_});
}

void StringList::SplitDelimited(std::string_view text, char delimiter, char quote) {
  ReplaceLines(rtl::SplitDelimited(text, DelimitedFormat{delimiter, quote, strictDelimiter_}));
}

std::string StringList::DelimitedText() const {
  return JoinDelimited(delimiter_, quoteChar_);
}

void StringList::SetDelimitedText(std::string_view text) {
  SplitDelimited(text, delimiter_, quoteChar_);
}

std::string StringList::CommaText() const {
  return JoinDelimited(',', '"');
}

void StringList::SetCommaText(std::string_view text) {
  SplitDelimited(text, ',', '"');
}

std::string StringList::Text() const {
  std::string text;
  for (const Item& item : items_) {
    text += item.text;
    text += "\r\n";
  }
  return text;
}

void StringList::SetText(std::string_view text) {
  ReplaceLines(SplitLines(text));
}

void StringList::LoadText(std::string_view bytes, TextEncoding encoding) {
  SetText(DecodeText(bytes, encoding));
  // Set last, so that if decoding throws or a line is refused, the list keeps its old encoding
  // along with its old lines.
  encoding_ = encoding;
}

namespace {

std::string ReadToEnd(Stream& stream) {
  // With size 100 and position 40 this makes room for 60 bytes. A position past the end would give
  // a negative count, which is raised to 0.
  std::string bytes(static_cast<size_t>(std::max<int64_t>(stream.Size() - stream.Position(), 0)), '\0');
  stream.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace

void StringList::LoadFromStream(Stream& stream) {
  // The bytes are read first because the encoding is determined from them.
  std::string bytes = ReadToEnd(stream);
  LoadText(bytes, TextFileEncoding(bytes));
}

void StringList::LoadFromStream(Stream& stream, TextEncoding encoding) {
  LoadText(ReadToEnd(stream), encoding);
}

void StringList::LoadFromFile(const std::string& path) {
  FileStream file(path, FileMode::OpenRead);
  LoadFromStream(file);
}

void StringList::LoadFromFile(const std::string& path, TextEncoding encoding) {
  FileStream file(path, FileMode::OpenRead);
  LoadFromStream(file, encoding);
}

void StringList::SaveToStream(Stream& stream, TextEncoding encoding) const {
  std::string bytes = EncodeText(Text(), encoding);
  stream.WriteBuffer(bytes.data(), bytes.size());
}

void StringList::SaveToFile(const std::string& path, TextEncoding encoding) const {
  // The whole text is encoded before the file is written, so an exception from encoding leaves the
  // existing file as it was.
  WriteFileAtomically(path, EncodeText(Text(), encoding));
}

}  // namespace rtl
