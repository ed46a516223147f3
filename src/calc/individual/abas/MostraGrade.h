#pragma once

namespace pm {

class TStringGrid;
struct TGradeAba;

// Puts a tab's grid as its loader filled it on the screen's grid: widths, titles and rows.
void MostraGrade(TStringGrid& grid, const TGradeAba& grade);

}  // namespace pm
