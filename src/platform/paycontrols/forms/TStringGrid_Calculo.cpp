/*
 * Shows the verbas of a calculation as grid rows and takes back what a person types over them. The
 * vector of verbas is the real data and the cells are only its picture: row r shows element r - 1,
 * because row 0 holds the titles. An accepted edit goes to the vector first and the row is then
 * redrawn from it, so a refused text disappears by the same route. Recalculation is left to the
 * screen's callback.
 */
#include "platform/paycontrols/forms/TStringGrid_Calculo.h"

#include <algorithm>

#include "platform/ui/Events.h"

namespace pm {
namespace {

const char* const kTitulos[] = {"", "Código", "Descrição", "Ref. auxiliar", "Referência", "Proventos", "Descontos"};
// The description gives way so that the deductions column shows in a window of 800 pixels.
const int kLarguras[] = {20, 64, 250, 100, 100, 110, 110};

// Zero shows as an empty cell, and Edita reads an empty cell back as zero.
std::string Texto(const Currency& valor) { return valor.IsZero() ? std::string() : valor.ToString(2); }

}  // namespace

TStringGrid_Calculo::TStringGrid_Calculo(TComponent* owner) : TStringGrid(owner) {
    SetColCount(kColunas);
    SetRowCount(2);
    SetFixedCols(1);
    SetFixedRows(1);
    for (int col = 0; col < kColunas; ++col) {
        SetColWidths(col, kLarguras[col]);
        SetCells(col, 0, kTitulos[col]);
    }
    Options().editing = true;
    OnSetEditText = [this](TObject*, int col, int row, const std::string& texto) { Edita(col, row, texto); };
    OnDrawCell = [this](TObject*, int col, int row, TCellStyle& estilo) {
        if (row > 0 && col >= colRefAux) estilo.alignment = TAlignment::taRightJustify;
        // An informative verba (the FGTS deposit ...) is neither paid nor deducted: it shows grey.
        if (row > 0 && row <= static_cast<int>(verbas_.size()) &&
            verbas_[static_cast<size_t>(row - 1)].tipo == TTipoCodVerba::Informativo)
            estilo.fontColor = clGray;
    };
}

// Two rows remain even without verbas, the titles and one blank row, so row 1 has to be emptied by
// hand.
void TStringGrid_Calculo::Limpa() {
    verbas_.clear();
    detalhes_.clear();
    editadas_.clear();
    verbasNao_.Clear();
    FAlterouCalculo = false;
    SetRowCount(2);
    for (int col = 0; col < kColunas; ++col) SetCells(col, 1, "");
}

void TStringGrid_Calculo::MostraVerbas(const TVerbasCalc& verbas) {
    verbas_ = verbas.Itens();
    detalhes_.clear();
    editadas_.clear();
    // Details are found by verba code, not by row; a verba without one gets no entry and Detalhe
    // answers with an empty text.
    for (const TVerbaCalc& v : verbas_)
        if (!v.detalhe.empty()) detalhes_[v.codigo] = v.detalhe;
    FAlterouCalculo = false;
    SetRowCount(std::max(2, static_cast<int>(verbas_.size()) + 1));
    // With no verbas the loop below draws nothing, and this keeps the former first row from
    // staying on screen.
    for (int col = 0; col < kColunas; ++col) SetCells(col, 1, "");
    for (int row = 1; row <= static_cast<int>(verbas_.size()); ++row) MostraLinha(row);
}

void TStringGrid_Calculo::MostraLinha(int row) {
    const TVerbaCalc& v = verbas_[static_cast<size_t>(row - 1)];
    // The mark follows the code, so rows that share a code are marked together when drawn.
    SetCells(colMarca, row, editadas_.contains(v.codigo) ? "*" : "");
    SetCells(colCodigo, row, std::to_string(v.codigo));
    SetCells(colDescricao, row, v.descricao);
    SetCells(colRefAux, row, Texto(v.referenciaAuxiliar));
    SetCells(colReferencia, row, Texto(v.referencia));
    SetCells(colProvento, row, v.tipo == TTipoCodVerba::Desconto ? "" : Texto(v.valor));
    SetCells(colDesconto, row, v.tipo == TTipoCodVerba::Desconto ? Texto(v.valor) : "");
}

// Only the references and the verba's own value column take what is typed; anything else, or a
// text that is not an amount, puts the cell back as it was.
void TStringGrid_Calculo::Edita(int col, int row, const std::string& texto) {
    // A row with no verba behind it has nothing to store the text in, so it is blanked.
    if (row < 1 || row > static_cast<int>(verbas_.size())) {
        for (int c = 0; c < kColunas; ++c) SetCells(c, row, "");
        return;
    }
    TVerbaCalc& v = verbas_[static_cast<size_t>(row - 1)];
    // A deduction takes its value in the deductions column and any other verba in the earnings
    // column; typing in the opposite one leaves `alvo` null.
    const int colValor = v.tipo == TTipoCodVerba::Desconto ? colDesconto : colProvento;
    Currency* alvo = col == colRefAux ? &v.referenciaAuxiliar
                     : col == colReferencia ? &v.referencia
                     : col == colValor ? &v.valor
                                       : nullptr;
    std::optional<Currency> valor = texto.empty() ? std::optional<Currency>(Currency()) : Currency::TryParse(texto);
    // A value is money of the pay slip: cents, half up; references keep their four decimals.
    if (valor && alvo == &v.valor) valor = valor->RoundTo(2, RoundingRule::HalfUp);
    // Negative amounts are refused, and retyping the same value does not mark the calculation as
    // changed. A typed 12.345 has already become 12.35 here when it is a value.
    if (alvo != nullptr && valor && valor->Sign() >= 0 && *alvo != *valor) {
        *alvo = *valor;
        FAlterouCalculo = true;
        editadas_.insert(v.codigo);
    }
    MostraLinha(row);
}

TListaVerbasGrid TStringGrid_Calculo::GetListaVerbas() const {
    TListaVerbasGrid lista;
    for (const TVerbaCalc& v : verbas_) lista.Add({v.codigo, v.referencia, v.referenciaAuxiliar, v.valor});
    return lista;
}

std::string TStringGrid_Calculo::Detalhe(int row) const {
    if (row < 1 || row > static_cast<int>(verbas_.size())) return {};
    auto d = detalhes_.find(verbas_[static_cast<size_t>(row - 1)].codigo);
    return d == detalhes_.end() ? std::string() : d->second;
}

void TStringGrid_Calculo::Recalcula(bool doMes) {
    // Both the keys and the Execute methods pass through here, so the prohibition holds for each
    // of them.
    if (podeCalcular_ && OnRecalcula) OnRecalcula(doMes);
}

void TStringGrid_Calculo::ExecuteF5() { Recalcula(false); }
void TStringGrid_Calculo::ExecuteCtrlF5() { Recalcula(true); }

bool TStringGrid_Calculo::HandleKey(uint16_t key, TShiftState shift) {
    // F5 counts as handled even when recalculation is forbidden, so it does not go on to the base
    // grid.
    if (key == VK_F5 && (shift.Empty() || shift == TShiftState(ssCtrl))) {
        Recalcula(!shift.Empty());
        return true;
    }
    return TStringGrid::HandleKey(key, shift);
}

}  // namespace pm
