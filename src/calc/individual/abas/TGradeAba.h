#pragma once
#include <string>
#include <vector>

namespace pm {

class TStringGrid;

// A grid of a calculation screen's tab as its loader fills it: column widths, titles and rows of
// texts. Without data it holds one empty row, as the screen shows it.
struct TGradeAba {
    std::vector<int> larguras;
    std::vector<std::string> titulos;
    std::vector<std::vector<std::string>> linhas;

    TGradeAba(std::vector<int> colunas, std::vector<std::string> nomes)
        : larguras(std::move(colunas)), titulos(std::move(nomes)), linhas{std::vector<std::string>(titulos.size())} {}

    // The first data row replaces the empty one.
    void Adiciona(std::vector<std::string> linha) {
        if (semDados_) linhas.clear();
        semDados_ = false;
        linhas.push_back(std::move(linha));
    }
    bool Vazia() const { return semDados_; }
    // Puts the titles, widths and rows on the grid, the titles in its first row.
    void Mostra(TStringGrid& grid) const;

private:
    bool semDados_ = true;
};

}  // namespace pm
