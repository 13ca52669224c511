/*
 * Keeps a look for each character beside the memo's text. charFormats_ holds one index per
 * character into formats_, a shared list that only grows, so an index stays valid. Edits arrive in
 * TextReplaced, which keeps the indices in step with the text; attribute changes arrive in
 * ChangeSelection, which rewrites the indices of the selected characters or, with nothing
 * selected, stores a pending look for the next typing.
 */
#include "vcl/controls/rich_edit.h"

#include <algorithm>

#include "vcl/kernel/text_chars.h"

namespace vcl {

TCustomRichEdit::TCustomRichEdit(TComponent* owner)
    : TCustomMemo(owner),
      formats_(1),
      selAttributes_(
          atSelected, [this] { return SelectionFormat(); },
          [this](const std::function<void(TCharFormat&)>& change) { ChangeSelection(change); }),
      defAttributes_(
          atDefaultText, [this] { return TCharFormat::FromFont(Font()); },
          [this](const std::function<void(TCharFormat&)>& change) {
            TCharFormat format = TCharFormat::FromFont(Font());
            change(format);
            format.ApplyTo(Font());
          }) {}

const TComponentClass& TCustomRichEdit::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TCustomRichEdit>("TCustomRichEdit", &TCustomMemo::StaticClass());
  return cls;
}

const TComponentClass& TRichEdit::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TRichEdit>("TRichEdit", &TCustomRichEdit::StaticClass());
  return cls;
}

TCharFormat TCustomRichEdit::FormatOf(int formatIndex) const {
  return formatIndex == kDefaultFormat ? TCharFormat::FromFont(Font()) : formats_[static_cast<size_t>(formatIndex)];
}

TCharFormat TCustomRichEdit::CharFormat(int index) const {
  if (index < 0 || index >= static_cast<int>(charFormats_.size())) {
    throw rtl::EOutOfRange("Character index out of bounds (" + std::to_string(index) + ")");
  }
  return FormatOf(charFormats_[static_cast<size_t>(index)]);
}

int TCustomRichEdit::Intern(const TCharFormat& format) {
  // The search skips entry 0: a look that happens to equal the font's gets an entry of its own, so
  // that it stays when the font changes.
  auto it = std::find(formats_.begin() + 1, formats_.end(), format);
  if (it != formats_.end()) return static_cast<int>(it - formats_.begin());
  formats_.push_back(format);
  return static_cast<int>(formats_.size()) - 1;
}

TCharFormat TCustomRichEdit::SelectionFormat() const {
  int count = static_cast<int>(charFormats_.size());
  int caret = Editor().CaretPos();
  if (SelLength() > 0) return CharFormat(SelStart());
  // A pending look counts only at the caret where it was set; otherwise the character before the
  // caret decides, so caret 5 reads character 4.
  if (pending_ && pending_->caret == caret) return FormatOf(pending_->format);
  if (caret > 0) return CharFormat(caret - 1);
  return count > 0 ? CharFormat(0) : FormatOf(kDefaultFormat);
}

void TCustomRichEdit::ChangeSelection(const std::function<void(TCharFormat&)>& change) {
  if (SelLength() == 0) {
    // Starting from SelectionFormat lets changes add up: bold, then italic at the same caret
    // leaves both pending.
    TCharFormat format = SelectionFormat();
    change(format);
    pending_ = Pending{Intern(format), Editor().CaretPos()};
    return;
  }
  for (int i = SelStart(); i < SelStart() + SelLength(); ++i) {
    // Each character changes from its own look, so a mixed selection keeps the attributes that
    // change does not touch.
    TCharFormat format = CharFormat(i);
    change(format);
    charFormats_[static_cast<size_t>(i)] = Intern(format);
  }
  Invalidate();
}

// Typed text looks like the first character it replaces, else like the text before it.
int TCustomRichEdit::TypedFormat(const TextChange& change) const {
  if (pending_ && pending_->caret == change.Start && change.Removed == 0) return pending_->format;
  auto count = static_cast<int>(charFormats_.size());
  if (change.Removed > 0) return charFormats_[static_cast<size_t>(change.Start)];
  if (change.Start > 0) return charFormats_[static_cast<size_t>(change.Start - 1)];
  return count > 0 ? charFormats_[0] : kDefaultFormat;
}

void TCustomRichEdit::TextReplaced(const TextChange& change, bool typed) {
  // Chosen before the erase, since TypedFormat looks up positions of the old text.
  int format = typed ? TypedFormat(change) : kDefaultFormat;
  auto start = charFormats_.begin() + change.Start;
  charFormats_.erase(start, start + change.Removed);
  // With Start 3, Removed 2 and Inserted 4, entries 3 and 4 go and four new ones take their place.
  // begin() is taken again because erase invalidates start.
  charFormats_.insert(charFormats_.begin() + change.Start, static_cast<size_t>(change.Inserted), format);
  pending_.reset();
  TCustomMemo::TextReplaced(change, typed);
}

std::vector<TCustomRichEdit::Run> TCustomRichEdit::Runs() const {
  std::vector<Run> runs;
  std::vector<size_t> starts = CharStarts(Text());
  for (size_t i = 0; i + 1 < starts.size(); ++i) {
    std::string ch = Text().substr(starts[i], starts[i + 1] - starts[i]);
    TCharFormat format = CharFormat(static_cast<int>(i));
    // Looks are compared by value, so a default character joins a formatted neighbour that looks
    // the same.
    if (runs.empty() || !(runs.back().Format == format)) {
      runs.push_back({ch, format});
    } else {
      runs.back().Text += ch;
    }
  }
  return runs;
}

}  // namespace vcl
