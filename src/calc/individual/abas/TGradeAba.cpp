#include "calc/individual/abas/TGradeAba.h"

#include "platform/ui/TStringGrid.h"

namespace pm {

void TGradeAba::Mostra(TStringGrid& grid) const {
    const int colunas = static_cast<int>(titulos.size());
    grid.SetColCount(colunas);
    grid.SetRowCount(static_cast<int>(linhas.size()) + 1);
    for (int c = 0; c < colunas; ++c) {
        grid.SetColWidths(c, larguras[static_cast<size_t>(c)]);
        grid.SetCells(c, 0, titulos[static_cast<size_t>(c)]);
    }
    for (size_t r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < colunas && c < static_cast<int>(linhas[r].size()); ++c)
            grid.SetCells(c, static_cast<int>(r) + 1, linhas[r][static_cast<size_t>(c)]);
}

}  // namespace pm
