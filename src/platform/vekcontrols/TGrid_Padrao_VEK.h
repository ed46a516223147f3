#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/report/CompactRows.h"
#include "platform/ui/TComponent.h"
#include "platform/ui/TWeakRef.h"
#include "platform/ui/TStringGrid.h"

namespace pm {

class TDAOFactory;
class TFieldsContainer;

// How a grid shows one column of its rows.
struct TColunaGrid {
    std::string coluna;
    std::string titulo;
    int decimais = 2;          // of money columns
    bool competencia = false;  // an integer YYYYMM shown "MM/YYYY"
    bool visivel = true;
};

// A grid that shows the rows of a manager: one grid column per column of its fields container (or
// of its own list, or every column of the rows when it has neither), the titles in the fixed row.
// It keeps a copy of the rows it shows, compactly, so a screen reads the chosen row from it
// whatever the manager does next. OnMostraDado lets the screen change the text of a cell before it
// is shown (RegistroEmExibicao says whose); OnDrawCell, with RegistroDaLinha and ColunaDaCelula,
// its look. Without OnMostraDado a row's texts are formatted when first read, so that a list of a
// hundred thousand rows costs only the rows looked at.
class TGrid_Padrao_VEK : public TStringGrid {
public:
    using TMostraDadoEvent =
        std::function<void(TObject* Sender, const std::string& Coluna, const DbValue& Valor, std::string& Texto)>;
    // `Registro` is the record being selected (-1: none).
    using TMudaRegistroEvent = std::function<void(TObject* Sender, int Registro)>;

    explicit TGrid_Padrao_VEK(TComponent* owner);

    // The caption over the grid (" Faixas").
    const std::string& Titulo() const { return titulo_; }
    void SetTitulo(std::string titulo) { titulo_ = std::move(titulo); }
    void SetColunas(std::vector<TColunaGrid> colunas);
    // The columns come from the container's fields from then on.
    void SetFieldsContainer(TFieldsContainer* container);
    std::vector<TColunaGrid> Colunas() const;

    // Every row of the manager, from its first; the manager is left on its first row.
    void Carrega(TDAOFactory& dao);
    void Limpa();

    int RegistroCount() const { return static_cast<int>(registros_.RowCount()); }
    // The record of a grid row, -1 for none (the blank row of an empty list, the title row).
    int RegistroDaLinha(int row) const;
    int RegistroAtual() const { return RegistroDaLinha(Row()); }
    // The blank row of an empty list is no record to select.
    bool HasSelection() const override { return LinhasExibidas() > 0; }
    // Selects the row of a record shown; false when it is not shown.
    bool SelecionaRegistro(int registro);
    // The rows shown now (fewer than the records while a filter is on).
    int LinhasExibidas() const { return static_cast<int>(linhas_.size()); }

    // The column a grid column shows now; empty past the last.
    std::string ColunaDaCelula(int col) const;
    // The record whose cell OnMostraDado is given; -1 outside it.
    int RegistroEmExibicao() const { return registroEmExibicao_; }

    bool TemColuna(std::string_view coluna) const;
    // A column of a record; null when the rows have no such column.
    DbValue Valor(int registro, std::string_view coluna) const;
    // The text a cell of that column shows for the record.
    std::string Texto(int registro, std::string_view coluna) const;

    // Shows only the records whose text in `coluna` contains `texto`, without regard to case and
    // accents; an empty text shows them all.
    void Filtra(std::string_view coluna, std::string_view texto);
    // Shows only the records whose value in `coluna` is one of `codigos`: a kind kept by its
    // number and looked for by its name. A text that is no number counts as 0, as it is shown.
    void FiltraCodigos(std::string_view coluna, std::vector<int64_t> codigos);
    // Shows only these records (a node of a tree), with the text filter on top; an empty
    // optional shows them all again.
    void FiltraRegistros(std::optional<std::vector<int>> registros);

    TMostraDadoEvent OnMostraDado;
    TMudaRegistroEvent OnMudaRegistro;

protected:
    void FillRow(int row, std::vector<std::string>& texts) const override;

private:
    int IndiceColuna(std::string_view coluna) const;
    // The text of a value before the screen's OnMostraDado, then after it.
    static std::string Formatado(const TColunaGrid& coluna, const DbValue& valor);
    std::string TextoDe(int registro, const TColunaGrid& coluna) const;
    void Exibe();

    std::string titulo_;
    std::vector<TColunaGrid> colunas_;
    TWeakRef<TFieldsContainer> container_;
    std::vector<std::string> nomes_;      // the columns of the rows loaded
    report::CompactRows registros_;
    std::vector<int> linhas_;             // the record of each row shown
    std::vector<std::string> exibidas_;   // the column of each grid column
    std::vector<TColunaGrid> mostradas_;  // the columns shown, as they were when the rows were shown
    std::vector<int> indicesMostradas_;   // the rows' column of each (-1: none)
    mutable int registroEmExibicao_ = -1;
    std::optional<std::vector<int>> filtroRegistros_;
    std::string filtroColuna_;
    std::string filtroTexto_;
    std::optional<std::vector<int64_t>> filtroCodigos_;
};

}  // namespace pm
