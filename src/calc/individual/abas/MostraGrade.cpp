#include "calc/individual/abas/MostraGrade.h"

#include "calc/individual/abas/TGradeAba.h"
#include "platform/ui/TStringGrid.h"

namespace pm {

void MostraGrade(TStringGrid& grid, const TGradeAba& grade) {
    const int colunas = static_cast<int>(grade.titulos.size());
    grid.SetColCount(colunas);
    grid.SetRowCount(static_cast<int>(grade.linhas.size()) + 1);
    for (int c = 0; c < colunas; ++c) {
        grid.SetColWidths(c, grade.larguras[static_cast<size_t>(c)]);
        grid.SetCells(c, 0, grade.titulos[static_cast<size_t>(c)]);
    }
    for (size_t r = 0; r < grade.linhas.size(); ++r)
        for (int c = 0; c < colunas && c < static_cast<int>(grade.linhas[r].size()); ++c)
            grid.SetCells(c, static_cast<int>(r) + 1, grade.linhas[r][static_cast<size_t>(c)]);
}

}  // namespace pm
