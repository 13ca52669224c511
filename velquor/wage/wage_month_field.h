#pragma once
// A month edit of the wage dialogs ("yyyy-mm") that keeps the last month it accepted: a refused pick
// puts that month back (text and date), and a closing calendar shows the accepted month again, or, for
// an optional month never picked, nothing.

#include <string>

namespace controls {
class TjwQuillonDateEdit;
}

namespace velquor {

class WageMonthField {
public:
  WageMonthField(controls::TjwQuillonDateEdit& edit, bool optional) : edit_(edit), optional_(optional) {}

  // Today's date and the month as text ("" for none), remembered but not marked as picked.
  void Reset(const std::string& month);
  void Accept(const std::string& month);
  void Restore();
  void CalendarClosed();
  std::string Text() const;

private:
  controls::TjwQuillonDateEdit& edit_;
  bool optional_;
  std::string accepted_;
  bool picked_ = false;
};

}  // namespace velquor
