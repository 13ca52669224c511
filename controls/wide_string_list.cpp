/*
 * Keeps ordered lists of UTF-8 strings with optional object pointers and converts them to and from
 * text, UTF-16LE streams and layout values. The base class builds its operations on virtual
 * primitives such as Get, Insert and Delete; loading ends in SetTextStr and saving starts from
 * GetTextStr. The concrete list holds its items in a vector and adds sorting, duplicate handling
 * and change events. BeginUpdate and EndUpdate nest and fold a batch of edits into one pair of
 * events.
 */
#include "controls/wide_string_list.h"

#include "controls/file_stream_w.h"
#include "controls/sys_utils_w.h"
#include "controls/wide_text.h"
#include "rtl/ascii_name.h"
#include "rtl/atomic_file.h"
#include "rtl/collation.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/memory_stream.h"
#include "rtl/stream.h"
#include "rtl/update_scope.h"
#include "vcl/layout/layout_object.h"
#include "vcl/layout/layout_value.h"

namespace controls {

namespace {

constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";  // U+2028
constexpr std::string_view kByteOrderMark = "\xFF\xFE";

bool StartsLineBreak(std::string_view text, size_t i) {
  return text[i] == '\r' || text[i] == '\n' || text.compare(i, kLineSeparator.size(), kLineSeparator) == 0;
}

std::string ReadRemaining(rtl::Stream& stream) {
  // A position past the end counts as nothing left; cast unchecked, the negative difference would
  // ask for a huge string.
  std::string bytes(static_cast<size_t>(std::max<int64_t>(stream.Size() - stream.Position(), 0)), '\0');
  stream.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

std::string Utf8Char(char16_t ch) { return rtl::Utf16ToUtf8(std::u16string(1, ch)); }

}  // namespace

// --- TStringsW ---

std::string TStringsW::GetTextStr() const {
  std::string text;
  for (int i = 0; i < GetCount(); ++i) {
    text += Get(i);
    text += "\r\n";
  }
  return text;
}

// The base has no storage of its own, so it deletes and inserts again. The object is fetched first
// because Delete removes it with the line.
void TStringsW::Put(int index, const std::string& s) {
  void* object = GetObject(index);
  Delete(index);
  InsertObject(index, s, object);
}

// Line by line: a break is CR, then LF, then U+2028, each taken once, so CR LF is one
// break and so is CR followed by U+2028.
void TStringsW::SetTextStr(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  Updating([&] {
    Clear();
    size_t i = 0;
    // A break ends a line and does not open another: "a\r\n\r\nb" gives a, an empty line and b,
    // while "a\r\n" gives a alone. LF followed by CR is two breaks.
    while (i < text.size()) {
      const size_t start = i;
      while (i < text.size() && !StartsLineBreak(text, i)) ++i;
      Add(std::string(text.substr(start, i - start)));
      if (i < text.size() && text[i] == '\r') ++i;
      if (i < text.size() && text[i] == '\n') ++i;
      // i may equal text.size() here, which compare accepts as an empty rest.
      if (text.compare(i, kLineSeparator.size(), kLineSeparator) == 0) i += kLineSeparator.size();
    }
  });
}

int TStringsW::CompareStrings(std::string_view a, std::string_view b) const { return CompareUtf16Order(a, b); }

int TStringsW::Add(const std::string& s) {
  const int index = GetCount();
  Insert(index, s);
  return index;
}

int TStringsW::AddObject(const std::string& s, void* object) {
  const int index = Add(s);
  PutObject(index, object);
  return index;
}

void TStringsW::AddStrings(const TStringsW& strings) {
  Updating([&] {
    for (int i = 0; i < strings.GetCount(); ++i) AddObject(strings.Get(i), strings.GetObject(i));
  });
}

void TStringsW::Exchange(int index1, int index2) {
  Updating([&] {
    const std::string text = Get(index1);
    void* object = GetObject(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, text);
    PutObject(index2, object);
  });
}

std::u16string TStringsW::GetText() const { return rtl::Utf8ToUtf16(GetTextStr()); }

int TStringsW::IndexOf(std::string_view s) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (CompareStrings(Get(i), s) == 0) return i;
  }
  return -1;
}

// The name ends at the first separator: "a=b=c" has the name a, and a line without a separator is
// skipped. CompareStrings is virtual, so the list's own case rule applies.
int TStringsW::IndexOfName(std::string_view name) const {
  const std::string separator = Utf8Char(nameValueSeparator_);
  for (int i = 0; i < GetCount(); ++i) {
    const std::string line = Get(i);
    const size_t at = line.find(separator);
    if (at != std::string::npos && CompareStrings(std::string_view(line).substr(0, at), name) == 0) return i;
  }
  return -1;
}

int TStringsW::IndexOfObject(const void* object) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (GetObject(i) == object) return i;
  }
  return -1;
}

void TStringsW::InsertObject(int index, const std::string& s, void* object) {
  Insert(index, s);
  PutObject(index, object);
}

void TStringsW::LoadFromFile(const std::string& fileName) {
  TFileStreamW stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TStringsW::LoadFromStream(rtl::Stream& stream) {
  std::string bytes = ReadRemaining(stream);
  // Left in, the mark would decode to U+FEFF at the start of the first line. Without a mark the
  // bytes are still read as UTF-16LE.
  if (bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) bytes.erase(0, kByteOrderMark.size());
  SetTextStr(DecodeUtf16Le(bytes));
}

// newIndex is the place after the removal: moving 0 to 2 in a, b, c leaves b, c and then inserts
// at 2, giving b, c, a.
void TStringsW::Move(int currentIndex, int newIndex) {
  if (currentIndex == newIndex) return;
  Updating([&] {
    const std::string text = Get(currentIndex);
    void* object = GetObject(currentIndex);
    Delete(currentIndex);
    InsertObject(newIndex, text, object);
  });
}

// The file is replaced whole (temporary file, flushed, renamed), so a failed save leaves the old one.
void TStringsW::SaveToFile(const std::string& fileName) const {
  rtl::MemoryStream stream;
  SaveToStream(stream);
  rtl::WriteFileAtomically(ExpandFileNameW(fileName), stream.Bytes());
}

void TStringsW::SaveToStream(rtl::Stream& stream) const {
  const std::string bytes = std::string(kByteOrderMark) + EncodeUtf16Le(GetTextStr());
  stream.WriteBuffer(bytes.data(), bytes.size());
}

void TStringsW::SetText(const char16_t* text) {
  SetTextStr(text == nullptr ? std::string() : rtl::Utf16ToUtf8(std::u16string_view(text)));
}

void TStringsW::Updating(const std::function<void()>& work) { rtl::WithinUpdate(*this, work); }

void TStringsW::BeginUpdate() {
  if (updateCount_ == 0) SetUpdateState(true);  // before counting, so that OnChanging fires
  ++updateCount_;
}

void TStringsW::EndUpdate() {
  // Decremented first, so that SetUpdateState sees a count of zero and OnChange can fire; the
  // inner ends of nested updates stay silent.
  if (--updateCount_ == 0) SetUpdateState(false);
}

// Self-assignment must stop here, as Clear would empty the source before the copy. A
// TStringListW's sorting, duplicate and case settings are not copied, so a sorted target keeps its
// own order.
void TStringsW::Assign(const TStringsW& source) {
  if (&source == this) return;
  Updating([&] {
    defined_ = source.defined_;
    nameValueSeparator_ = source.nameValueSeparator_;
    quoteChar_ = source.quoteChar_;
    delimiter_ = source.delimiter_;
    Clear();
    AddStrings(source);
  });
}

// Compares the texts exactly and not through CompareStrings, so case matters even in a list that
// ignores it elsewhere.
bool TStringsW::Equals(const TStringsW& other) const {
  if (other.GetCount() != GetCount()) return false;
  for (int i = 0; i < GetCount(); ++i) {
    if (other.Get(i) != Get(i)) return false;
  }
  return true;
}

bool TStringsW::ReadLayoutStrings(std::string_view path, std::string_view listName, const vcl::LayoutValue& value) {
  if (!rtl::SameAsciiName(path, std::string(listName) + ".Strings")) return false;
  const std::vector<std::string> lines = value.AsStrings();
  Updating([&] {
    Clear();
    for (const std::string& line : lines) Add(line);
  });
  return true;
}

void TStringsW::WriteLayoutStrings(vcl::LayoutObject& object, std::string_view listName,
                                   const TStringsW* ancestor) const {
  // A list emptied against an ancestor with lines differs from it and is stored as an empty list,
  // so reading it back clears the inherited lines.
  const bool stored = ancestor != nullptr ? !Equals(*ancestor) : GetCount() > 0;
  if (!stored) return;
  std::vector<vcl::LayoutValue> lines;
  for (int i = 0; i < GetCount(); ++i) lines.push_back(vcl::LayoutValue::String(Get(i)));
  object.Set(std::string(listName) + ".Strings", vcl::LayoutValue::List(std::move(lines)));
}

void TStringsW::SetNameValueSeparator(char16_t separator) {
  defined_ |= kNameValueSeparatorDefined;
  nameValueSeparator_ = separator;
}

void TStringsW::SetDelimiter(char16_t delimiter) {
  defined_ |= kDelimiterDefined;
  delimiter_ = delimiter;
}

void TStringsW::SetQuoteChar(char16_t quote) {
  defined_ |= kQuoteCharDefined;
  quoteChar_ = quote;
}

// --- TStringListW ---

TStringListW::~TStringListW() {
  OnChange = nullptr;
  OnChanging = nullptr;
}

void TStringListW::CheckIndex(int index) const {
  if (index < 0 || index >= GetCount()) {
    throw rtl::EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  }
}

std::string TStringListW::Get(int index) const {
  CheckIndex(index);
  return items_[index].text;
}

void* TStringListW::GetObject(int index) const {
  CheckIndex(index);
  return items_[index].object;
}

void TStringListW::Put(int index, const std::string& s) {
  // Changing a text in place could break the order Find relies on. Both checks precede Changing,
  // so a refused call raises no event.
  if (sorted_) throw rtl::EStringListError("Operation not allowed on sorted list");
  CheckIndex(index);
  Changing();
  items_[index].text = s;
  Changed();
}

void TStringListW::PutObject(int index, void* object) {
  CheckIndex(index);
  Changing();
  items_[index].object = object;
  Changed();
}

// capacity_ is the list's own figure, held at or above the count. reserve does not shrink a
// vector, so a lower value releases no memory.
void TStringListW::SetCapacity(int capacity) {
  capacity_ = std::max(capacity, GetCount());
  items_.reserve(static_cast<size_t>(capacity_));
}

void TStringListW::SetUpdateState(bool updating) {
  if (updating) {
    Changing();
  } else {
    Changed();
  }
}

int TStringListW::CompareStrings(std::string_view a, std::string_view b) const {
  return caseSensitive_ ? TStringsW::CompareStrings(a, b) : rtl::WideCompareText(a, b);
}

// On a sorted list Find sets index to the insertion place even on a miss. An accepted duplicate
// goes in front of its equals; an ignored one returns the existing line's index, and the object
// passed in is not stored.
int TStringListW::AddObject(const std::string& s, void* object) {
  int index = GetCount();
  if (sorted_ && Find(s, index)) {
    if (duplicates_ == rtl::Duplicates::Ignore) return index;
    if (duplicates_ == rtl::Duplicates::Error) {
      throw rtl::EStringListError("String list does not allow duplicates");
    }
  }
  InsertItem(index, s, object);
  return index;
}

void TStringListW::Clear() {
  if (items_.empty()) return;
  Changing();
  items_.clear();
  SetCapacity(0);
  Changed();
}

void TStringListW::Delete(int index) {
  CheckIndex(index);
  Changing();
  items_.erase(items_.begin() + index);
  Changed();
}

void TStringListW::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  ExchangeItems(index1, index2);
  Changed();
}

int TStringListW::IndexOf(std::string_view s) const {
  if (!sorted_) return TStringsW::IndexOf(s);
  int index = 0;
  return Find(s, index) ? index : -1;
}

void TStringListW::InsertObject(int index, const std::string& s, void* object) {
  if (sorted_) throw rtl::EStringListError("Operation not allowed on sorted list");
  if (index < 0 || index > GetCount()) {
    throw rtl::EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  InsertItem(index, s, object);
}

void TStringListW::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(*this);
}

void TStringListW::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(*this);
}

void TStringListW::InsertItem(int index, const std::string& s, void* object) {
  Changing();
  if (GetCount() == capacity_) Grow();
  items_.insert(items_.begin() + index, Item{s, object});
  Changed();
}

// A quarter more above 64, 16 more from 9 to 64, 4 more below 9.
void TStringListW::Grow() {
  // Growing step by step from nothing, the capacity runs 0, 4, 8, 12, 28, 44, 60, 76, 95.
  const int delta = capacity_ > 64 ? capacity_ / 4 : (capacity_ > 8 ? 16 : 4);
  SetCapacity(capacity_ + delta);
}

// Needs the items in CompareStrings order. On a miss index is the first greater item: searching d
// in a, c, e compares c, then e, and ends at 2.
bool TStringListW::Find(std::string_view s, int& index) const {
  bool found = false;
  int low = 0;
  int high = GetCount() - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int order = CompareStrings(items_[middle].text, s);
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (order == 0) {
        found = true;
        // Setting low to middle while high is middle - 1 ends the loop on this hit. When
        // duplicates are accepted the search goes on leftwards instead: b in a, b, b, b is met at
        // 1, then a at 0 moves low back to 1.
        if (duplicates_ != rtl::Duplicates::Accept) low = middle;
      }
    }
  }
  index = low;
  return found;
}

void TStringListW::Sort() {
  if (sorted_ || GetCount() < 2) return;
  CustomSort([](TStringListW& list, int i, int j) { return list.CompareStrings(list.items_[i].text, list.items_[j].text); });
}

// compare receives positions, not texts, and runs while items are being swapped, so it must read
// the items afresh at the call. A sorted list is left alone, since another order would break Find.
void TStringListW::CustomSort(const TCompareFunction& compare) {
  if (sorted_ || GetCount() < 2) return;
  Changing();
  QuickSort(0, GetCount() - 1, compare);
  Changed();
}

// Recurses into the left part and loops over the right one. Equal items may change places, so the
// sort is not stable.
void TStringListW::QuickSort(int left, int right, const TCompareFunction& compare) {
  int i = left;
  do {
    i = left;
    int j = right;
    int pivot = (left + right) / 2;
    do {
      while (compare(*this, i, pivot) < 0) ++i;
      while (compare(*this, j, pivot) > 0) --j;
      if (i <= j) {
        ExchangeItems(i, j);
        // pivot is a position and must follow its item through a swap. With c, a, b it starts at 1
        // (a); swapping 0 and 1 puts a at 0, so pivot becomes 0.
        if (pivot == i) {
          pivot = j;
        } else if (pivot == j) {
          pivot = i;
        }
        ++i;
        --j;
      }
    } while (i <= j);
    if (left < j) QuickSort(left, j, compare);
    left = i;
  } while (i < right);
}

void TStringListW::SetSorted(bool sorted) {
  if (sorted_ == sorted) return;
  // Sort returns at once when sorted_ is set, so it has to run before the flag changes.
  if (sorted) Sort();
  sorted_ = sorted;
}

void TStringListW::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive_ == caseSensitive) return;
  caseSensitive_ = caseSensitive;
  if (sorted_) {
    // The old order may not hold under the new case rule. SetSorted and Sort both do nothing while
    // sorted_ is true, so clearing it forces the new sort.
    sorted_ = false;
    SetSorted(true);
  }
}

}  // namespace controls
