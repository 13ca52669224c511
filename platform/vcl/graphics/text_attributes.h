#pragma once
// The look of characters in a rich text box: TCharFormat is one character's font (name, height,
// colour, style); TTextAttributes is the original's attribute object through which code reads and
// changes it, either for the selection (SelAttributes) or for the box's default text (DefAttributes).

#include <functional>
#include <string>

#include "vcl/graphics/color.h"
#include "vcl/graphics/font.h"
#include "vcl/kernel/object.h"

namespace vcl {

struct TCharFormat {
  std::string Name;
  int Height = -12;  // pixels, as TFont's
  TColor Color = clWindowText;
  TFontStyles Style;

  static TCharFormat FromFont(const TFont& font);
  void ApplyTo(TFont& font) const;
  bool operator==(const TCharFormat&) const = default;
};

enum TAttributeType : uint8_t { atSelected, atDefaultText };

class TTextAttributes : public TPersistent {
public:
  using Reader = std::function<TCharFormat()>;
  using Writer = std::function<void(const std::function<void(TCharFormat&)>& change)>;
  // read gives the current format; write applies a change to what the attributes stand for.
  TTextAttributes(TAttributeType type, Reader read, Writer write)
      : type_(type), read_(std::move(read)), write_(std::move(write)) {}

  TAttributeType Type() const { return type_; }
  TColor Color() const { return read_().Color; }
  void SetColor(TColor color);
  std::string Name() const { return read_().Name; }
  void SetName(const std::string& name);
  int Height() const { return read_().Height; }
  void SetHeight(int pixels);
  int Size() const;  // points
  void SetSize(int points);
  TFontStyles Style() const { return read_().Style; }
  void SetStyle(TFontStyles style);

  // Every attribute at once, from other attributes or a font.
  void Assign(const TPersistent& source) override;
  void AssignFont(const TFont& font);

private:
  TAttributeType type_;
  Reader read_;
  Writer write_;
};

}  // namespace vcl
