#pragma once
// The parts of the drop-down calendar's form: the arrows of its header and its date area, which draws
// the calendar's cells (a round mark behind the hovered, selected or today's cell) and turns the
// pointer's moves and clicks into hover marks and cell clicks.

#include <functional>

#include "controls/calendar_info.h"
#include "vcl/controls/custom_control.h"

namespace controls {

enum TCalendarArrowKind : uint8_t { akPrevYear, akPrevMonth, akNextMonth, akNextYear };

// A chevron (double for years) that turns blue under the pointer.
class TCalendarArrow : public vcl::TGraphicControl {
public:
  TCalendarArrow(vcl::TComponent* owner, TCalendarArrowKind kind);
  bool Hovered() const { return hovered_; }
  void WndProc(vcl::TMessage& message) override;

protected:
  void Paint() override;

private:
  TCalendarArrowKind kind_;
  bool hovered_ = false;
};

class TCalendarGrid : public vcl::TCustomControl {
public:
  TCalendarGrid(vcl::TComponent* owner, TCalendarInfo& calendar);

  // Cells share the width less 5 pixels on each side, and the height, evenly; the last column and row
  // take what rounding leaves.
  vcl::TRect CellRect(int col, int row) const;
  // False when the point lies on no cell.
  bool CellAt(int x, int y, int& col, int& row) const;
  // Draws one cell (also used by the tests of the look).
  void DrawCell(vcl::TCanvas& canvas, const vcl::TRect& rect, TCalendarData& cell);

  std::function<void(vcl::TCanvas&, const vcl::TRect&, TCalendarData&)> OnDrawCell;
  std::function<void(int col, int row)> OnCellClick;

  void WndProc(vcl::TMessage& message) override;

protected:
  void Paint() override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void Click() override;

private:
  void SetHover(int col, int row);
  const char* ReferenceText() const;

  TCalendarInfo& calendar_;
  int downCol_ = -1, downRow_ = -1;
};

}  // namespace controls
