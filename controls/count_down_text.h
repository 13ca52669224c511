#pragma once
// The text state of the count-down dialog: a format holding "%d", the seconds left and where the
// number stands, so the dialog can show and highlight it at every tick.

#include <string>

namespace controls {

class CountDownText {
public:
  CountDownText(std::string format, int seconds);

  // One tick of the dialog's timer. False when the time has run out (the dialog closes with mrOk).
  // Otherwise the text shows the seconds left, which then decrease by one.
  bool Tick();

  const std::string& Text() const { return text_; }
  // Zero-based character offset of the number in Text() (the offset of "%d" in the format) and its digits.
  int NumberStart() const { return numberStart_; }
  int NumberLength() const { return numberLength_; }
  int SecondsLeft() const { return seconds_; }

private:
  std::string format_;
  int seconds_;
  int numberStart_;
  int numberLength_ = 0;
  std::string text_;
};

}  // namespace controls
