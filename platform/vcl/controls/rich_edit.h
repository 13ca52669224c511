#pragma once
// TCustomRichEdit and TRichEdit: a memo whose characters each have a look of their own. SelAttributes
// reads the look at the selection (its first character, or the character before the caret) and changes
// the selected characters, or with nothing selected the look of what is typed next at the caret.
// DefAttributes is the box's font: characters never formatted follow it. Text typed takes the look of
// the text it joins; text set from code keeps the looks of its unchanged beginning and end, and the new
// part takes the default look. Positions count the characters of Text.

#include <optional>
#include <string>
#include <vector>

#include "vcl/controls/memo.h"
#include "vcl/graphics/text_attributes.h"

namespace vcl {

class TCustomRichEdit : public TCustomMemo {
public:
  explicit TCustomRichEdit(TComponent* owner);

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TTextAttributes& SelAttributes() { return selAttributes_; }
  TTextAttributes& DefAttributes() { return defAttributes_; }

  // The look of character index (0..CharCount-1).
  TCharFormat CharFormat(int index) const;
  // The text in runs of characters that look the same, in order.
  struct Run {
    std::string Text;
    TCharFormat Format;
  };
  std::vector<Run> Runs() const;

protected:
  void TextReplaced(const TextChange& change, bool typed) override;
  void PaintText(TCanvas& canvas, const TRect& rect) override;

private:
  static constexpr int kDefaultFormat = 0;  // follows the font

  TCharFormat FormatOf(int formatIndex) const;
  int Intern(const TCharFormat& format);
  TCharFormat SelectionFormat() const;
  void ChangeSelection(const std::function<void(TCharFormat&)>& change);
  int TypedFormat(const TextChange& change) const;

  std::vector<int> charFormats_;       // per character: an index into formats_
  std::vector<TCharFormat> formats_;   // [0] stands for the font
  struct Pending {
    int format;
    int caret;
  };
  std::optional<Pending> pending_;     // the look of the next typed text, while the caret stays put
  TTextAttributes selAttributes_;
  TTextAttributes defAttributes_;
};

class TRichEdit : public TCustomRichEdit {
public:
  using TCustomRichEdit::TCustomRichEdit;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

}  // namespace vcl
