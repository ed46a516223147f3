/*
 * Keeps an editable table of verbas in step with the cells that show it: row r shows verbas_[r -
 * 1], and one blank row after the last takes a new code. Typed text reaches Edita, which checks
 * it, changes the verba and redraws the row from it, so the data lives in verbas_ and the cells
 * only mirror it. In the detailed view competencias_ runs parallel to verbas_; leaving that view
 * groups the rows by competence and sums them by code. Accepting a new code, keeping a zeroed
 * value and recalculating are decided by callbacks.
 */
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"

#include <algorithm>
#include <charconv>

#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"

namespace pm {
namespace {

constexpr const char* kConfirmaExclusao = "Deseja realmente excluir esse registro?";

const char* const kTitulos[] = {"", "Código", "Descrição", "Ref. auxiliar", "Referência", "Proventos", "Descontos"};
// The description gives way so that the deductions column shows in a window of 800 pixels.
const int kLarguras[] = {20, 64, 250, 100, 100, 110, 110};

// Zero shows as a blank cell, and Edita reads a blank text back as zero, so the two directions
// agree.
std::string Texto(const Currency& valor) { return valor.IsZero() ? std::string() : valor.ToString(2); }

TVerbaGrid Linha(const TVerbaCalc& v) {
    return {v.codigo, v.referencia, v.referenciaAuxiliar, v.valor, v.descricao, v.FOrVerba, v.FDescCompOrVerba};
}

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
    SetHint("F2 edita a célula; F5 recalcula com as verbas alteradas; Ctrl+Shift+Delete tira a verba selecionada");
    OnSetEditText = [this](TObject*, int col, int row, const std::string& texto) { Edita(col, row, texto); };
    // The blank last row has no verba behind it, so the row is checked against verbas_ before it
    // is used as an index.
    OnDrawCell = [this](TObject*, int col, int row, TCellStyle& estilo) {
        if (row > 0 && col >= colRefAux) estilo.alignment = TAlignment::taRightJustify;
        // An informative verba (the FGTS deposit ...) is neither paid nor deducted: it shows grey.
        if (row > 0 && row <= static_cast<int>(verbas_.size()) &&
            verbas_[static_cast<size_t>(row - 1)].tipo == TTipoCodVerba::Informativo)
            estilo.fontColor = clGray;
    };
}

// Goes further than MostraVerbas, which keeps the manual adjustments, the verbas outside the grid
// and the breakdown by competence; here those go too. Whether recalculation is allowed stays as it
// was.
void TStringGrid_Calculo::Limpa() {
    CancelEdit();
    verbas_.clear();
    detalhes_.clear();
    editadas_.clear();
    verbasNao_.Clear();
    ajustes_.clear();
    detalheCompetencia_.clear();
    competencias_.clear();
    detalhado_ = false;
    FAlterouCalculo = false;
    SetRowCount(2);
    // Row 1 may still hold the text of a verba, and it is now the blank row.
    for (int col = 0; col < kColunas; ++col) SetCells(col, 1, "");
}

// Replaces the rows with a calculation's verbas in the whole view. ajustes_ is left alone, so
// adjustments made by hand survive a recalculation that ends here.
void TStringGrid_Calculo::MostraVerbas(const TVerbasCalc& verbas) {
    CancelEdit();
    verbas_ = verbas.Itens();
    competencias_.clear();
    detalhado_ = false;
    detalhes_.clear();
    editadas_.clear();
    for (const TVerbaCalc& v : verbas_)
        if (!v.detalhe.empty()) detalhes_[v.codigo] = v.detalhe;
    FAlterouCalculo = false;
    MostraLinhas();
}

// The verbas, then the empty row a new one is typed on.
void TStringGrid_Calculo::MostraLinhas() {
    const int linhas = static_cast<int>(verbas_.size());
    // Titles, verbas and blank row: 3 verbas make 5 rows, with the verbas on 1 to 3 and the blank
    // on 4.
    SetRowCount(linhas + 2);
    for (int row = 1; row <= linhas; ++row) MostraLinha(row);
    for (int col = 0; col < kColunas; ++col) SetCells(col, linhas + 1, "");
}

bool TStringGrid_Calculo::TemVerba(int codigo) const {
    return std::any_of(verbas_.begin(), verbas_.end(), [codigo](const TVerbaCalc& v) { return v.codigo == codigo; });
}

// The whole trimmed text must be one positive number: "12a" stops the parse before the end and a
// number too large for an int returns an error, and both are refused before OnNovaVerba is asked.
void TStringGrid_Calculo::AdicionaVerba(int row, const std::string& texto) {
    int codigo = 0;
    const std::string_view t = Trim(texto);
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), codigo);
    std::optional<TVerbaCalc> nova;
    if (!t.empty() && erro == std::errc() && fim == t.data() + t.size() && codigo > 0 && OnNovaVerba)
        nova = OnNovaVerba(codigo);
    if (!nova) {
        // The refused text is still in the cell, so the row is blanked for another try.
        for (int c = 0; c < kColunas; ++c) SetCells(c, row, "");
        return;
    }
    verbas_.push_back(std::move(*nova));
    editadas_.insert(codigo);
    FAlterouCalculo = true;
    // The new verba takes the row it was typed on, and the redraw puts a fresh blank row below it.
    MostraLinhas();
}

// The row must hold a verba; HandleKey checks that before calling. The code is read first because
// the erase destroys it.
void TStringGrid_Calculo::RemoveVerba(int row) {
    editadas_.erase(verbas_[static_cast<size_t>(row - 1)].codigo);
    verbas_.erase(verbas_.begin() + (row - 1));
    // The same index leaves both vectors, or every later row would show the competence of its
    // neighbour.
    if (detalhado_) competencias_.erase(competencias_.begin() + (row - 1));
    FAlterouCalculo = true;
    MostraLinhas();
}

// Rewrites all the cells of a row that has a verba. The mark goes by code, so in the detailed view
// an edited verba is marked in each competence it appears in.
void TStringGrid_Calculo::MostraLinha(int row) {
    const TVerbaCalc& v = verbas_[static_cast<size_t>(row - 1)];
    SetCells(colMarca, row, editadas_.contains(v.codigo) ? "*" : "");
    SetCells(colCodigo, row, std::to_string(v.codigo));
    const size_t i = static_cast<size_t>(row - 1);
    SetCells(colDescricao, row,
             detalhado_ && i < competencias_.size()
                 ? TReferencia_VEK(competencias_[i]).GetParseToStr(FmtMonthYear) + " - " + v.descricao
                 : v.descricao);
    SetCells(colRefAux, row, Texto(v.referenciaAuxiliar));
    SetCells(colReferencia, row, Texto(v.referencia));
    // Whatever is not a deduction, informative verbas included, shows its value here, and the
    // other value column is blanked.
    SetCells(colProvento, row, v.tipo == TTipoCodVerba::Desconto ? "" : Texto(v.valor));
    SetCells(colDesconto, row, v.tipo == TTipoCodVerba::Desconto ? Texto(v.valor) : "");
}

bool TStringGrid_Calculo::CanEditCell(int col, int row) const {
    // A calculation that may not be recalculated (frozen by a complementary payroll) takes no typing.
    if (!podeCalcular_ || !TStringGrid::CanEditCell(col, row)) return false;
    const int linhas = static_cast<int>(verbas_.size());
    // a verba of one competence only is not added to the detailed view
    if (row == linhas + 1) return col == colCodigo && !detalhado_;
    if (row < 1 || row > linhas) return false;
    const bool desconto = verbas_[static_cast<size_t>(row - 1)].tipo == TTipoCodVerba::Desconto;
    // Of the two value columns only the one that shows this verba's value is open, so typing
    // cannot turn an earning into a deduction.
    return col == colRefAux || col == colReferencia || col == (desconto ? colDesconto : colProvento);
}

// Only the references and the verba's own value column take what is typed; anything else, or a
// text that is not an amount, puts the cell back as it was.
void TStringGrid_Calculo::Edita(int col, int row, const std::string& texto) {
    // The blank row is handled before the range check below, which would otherwise wipe the typed
    // code.
    if (row == static_cast<int>(verbas_.size()) + 1 && col == colCodigo && podeCalcular_) {
        AdicionaVerba(row, texto);
        return;
    }
    if (row < 1 || row > static_cast<int>(verbas_.size())) {
        for (int c = 0; c < kColunas; ++c) SetCells(c, row, "");
        return;
    }
    TVerbaCalc& v = verbas_[static_cast<size_t>(row - 1)];
    const int colValor = v.tipo == TTipoCodVerba::Desconto ? colDesconto : colProvento;
    // This points into verbas_, so OnCongelaVerbaZerada, called below while it is in use, must not
    // replace or resize the list.
    Currency* alvo = col == colRefAux ? &v.referenciaAuxiliar
                     : col == colReferencia ? &v.referencia
                     : col == colValor ? &v.valor
                                       : nullptr;
    // Blank text means zero, while text that is not an amount gives no value and changes nothing.
    std::optional<Currency> valor = texto.empty() ? std::optional<Currency>(Currency()) : Currency::TryParse(texto);
    // A value is money of the pay slip: cents, half up; references keep their four decimals.
    if (valor && alvo == &v.valor) valor = valor->RoundTo(2, RoundingRule::HalfUp);
    // a verba zeroed by hand: the screen may keep its value (the entry it came from decides)
    const bool zerada = alvo == &v.valor && valor && valor->IsZero() && !alvo->IsZero();
    // Asked only when a value goes from nonzero to zero. A refusal drops the typed zero, and the
    // redraw at the end brings the old value back.
    if (zerada && OnCongelaVerbaZerada && !OnCongelaVerbaZerada(v)) valor.reset();
    // Negative amounts are ignored, since a deduction is held as a positive value and its type
    // gives the sign. Retyping the same amount does not mark the calculation as changed.
    if (alvo != nullptr && valor && valor->Sign() >= 0 && *alvo != *valor) {
        *alvo = *valor;
        FAlterouCalculo = true;
        editadas_.insert(v.codigo);
    }
    // Runs for refused input too: it restores the cell or shows the accepted amount in its final
    // format.
    MostraLinha(row);
}

TListaVerbasGrid TStringGrid_Calculo::GetListaVerbas() const {
    TListaVerbasGrid lista;
    // The list is held by name so that it outlives the loop over its items.
    const TVerbasCalc verbas = GetListaVerbasGrid();
    for (const TVerbaCalc& v : verbas.Itens()) lista.Add(Linha(v));
    return lista;
}

TListaVerbasGrid TStringGrid_Calculo::GetListaVerbasOrigem() const {
    TListaVerbasGrid lista = GetListaVerbas();
    for (const TVerbaCalc& v : verbasNao_.Itens()) lista.Add(Linha(v));
    return lista;
}

TVerbasCalc TStringGrid_Calculo::GetListaVerbasGrid() const {
    return TVerbasCalc(detalhado_ ? Totais(LinhasComoDetalhe()) : verbas_);
}

// Compares the incoming verbas with the present ones by code, records what differs, then takes the
// new list and returns to the whole view.
void TStringGrid_Calculo::SetListaVerbasGrid(const TVerbasCalc& verbas) {
    CancelEdit();
    // Taken before verbas_ is replaced, and as totals per code when detailed, so that it compares
    // with a list of whole verbas.
    const std::vector<TVerbaCalc> antes = GetListaVerbasGrid().Itens();
    // The first adjustment of a code fixes its calculated value and later ones move only the
    // adjusted one. With 100,00 calculated, setting 120,00 and then 150,00 leaves one entry from
    // 100,00 to 150,00; going back to 100,00 removes it.
    auto ajusta = [this](const TVerbaCalc& v, Currency calculado, Currency ajustado) {
        auto a = std::find_if(ajustes_.begin(), ajustes_.end(), [&](const TAjusteManual& x) { return x.codigo == v.codigo; });
        if (a == ajustes_.end()) a = ajustes_.insert(ajustes_.end(), {v.codigo, v.descricao, calculado, ajustado});
        a->ajustado = ajustado;
        // set back to what was calculated, it is no adjustment
        if (a->calculado == a->ajustado) ajustes_.erase(a);
    };
    bool mudou = false;
    for (const TVerbaCalc& v : verbas.Itens()) {
        auto velha = std::find_if(antes.begin(), antes.end(), [&](const TVerbaCalc& x) { return x.codigo == v.codigo; });
        if (velha != antes.end() && velha->valor == v.valor && velha->referencia == v.referencia &&
            velha->referenciaAuxiliar == v.referenciaAuxiliar)
            continue;
        mudou = true;
        editadas_.insert(v.codigo);
        // A change of reference alone marks the verba but records no adjustment. A verba that was
        // not there before counts as calculated at zero.
        if (velha == antes.end() || velha->valor != v.valor)
            ajusta(v, velha == antes.end() ? Currency() : velha->valor, v.valor);
    }
    for (const TVerbaCalc& v : antes) {
        if (verbas.GetVerba(v.codigo) != nullptr) continue;
        mudou = true;
        // A verba missing from the new list is recorded as adjusted to zero. If it had been added
        // by hand, from zero, its entry cancels out and disappears.
        ajusta(v, v.valor, Currency());
    }
    verbas_ = verbas.Itens();
    competencias_.clear();
    detalhado_ = false;
    if (mudou) FAlterouCalculo = true;
    MostraLinhas();
}

TListaVerbasGridDetalheCompetencia TStringGrid_Calculo::GetListaVerbasGridDetalheCompetencia(bool editadas) const {
    return editadas && detalhado_ ? LinhasComoDetalhe() : detalheCompetencia_;
}

void TStringGrid_Calculo::SetListaVerbasGridDetalheCompetencia(TListaVerbasGridDetalheCompetencia detalhe) {
    detalheCompetencia_ = std::move(detalhe);
    if (!detalhado_) return;
    // Dropping the flag first gets past the early return of the call below. Switching the view off
    // normally would write the old rows over the breakdown just stored.
    detalhado_ = false;
    SetDetalhadoPorCompetencia(true);
}

// Going in loads one row per verba and competence from detalheCompetencia_; coming out stores the
// edited rows there and shows their sums.
void TStringGrid_Calculo::SetDetalhadoPorCompetencia(bool detalhado) {
    if (detalhado == detalhado_) return;
    CancelEdit();
    if (detalhado) {
        verbas_.clear();
        competencias_.clear();
        for (const TVerbasCompetencia& c : detalheCompetencia_) {
            for (const TVerbaCalc& v : c.verbas) {
                verbas_.push_back(v);
                competencias_.push_back(c.competencia);
            }
        }
    } else {
        // Must run before competencias_ is cleared, since the grouping pairs each row with its
        // competence.
        detalheCompetencia_ = LinhasComoDetalhe();
        verbas_ = Totais(detalheCompetencia_);
        competencias_.clear();
    }
    // MostraLinhas reads this flag to decide on the "MM/YYYY - " prefix, so it is set first.
    detalhado_ = detalhado;
    MostraLinhas();
}

// Starts a group whenever the competence differs from the row before: rows of 202401, 202401 and
// 202402 give two groups. A competence whose rows were all removed has no group.
TListaVerbasGridDetalheCompetencia TStringGrid_Calculo::LinhasComoDetalhe() const {
    TListaVerbasGridDetalheCompetencia detalhe;
    for (size_t i = 0; i < verbas_.size() && i < competencias_.size(); ++i) {
        if (detalhe.empty() || detalhe.back().competencia != competencias_[i]) detalhe.push_back({competencias_[i], {}});
        detalhe.back().verbas.push_back(verbas_[i]);
    }
    return detalhe;
}

// Codes keep the order in which they first appear, with the description and type of that first
// row. A verba of 100,00 in one competence and 50,00 in the next becomes one of 150,00.
std::vector<TVerbaCalc> TStringGrid_Calculo::Totais(const TListaVerbasGridDetalheCompetencia& detalhe) {
    std::vector<TVerbaCalc> totais;
    for (const TVerbasCompetencia& c : detalhe) {
        for (const TVerbaCalc& v : c.verbas) {
            auto t = std::find_if(totais.begin(), totais.end(), [&](const TVerbaCalc& x) { return x.codigo == v.codigo; });
            if (t == totais.end()) {
                totais.push_back(v);
                continue;
            }
            t->valor += v.valor;
            t->referencia += v.referencia;
            t->referenciaAuxiliar += v.referenciaAuxiliar;
        }
    }
    return totais;
}

std::string TStringGrid_Calculo::Detalhe(int row) const {
    if (row < 1 || row > static_cast<int>(verbas_.size())) return {};
    auto d = detalhes_.find(verbas_[static_cast<size_t>(row - 1)].codigo);
    return d == detalhes_.end() ? std::string() : d->second;
}

void TStringGrid_Calculo::Recalcula(bool doMes) {
    if (podeCalcular_ && !LancamentoManual && OnRecalcula) OnRecalcula(doMes);
}

void TStringGrid_Calculo::ExecuteF5() { Recalcula(false); }
void TStringGrid_Calculo::ExecuteCtrlF5() { Recalcula(true); }

bool TStringGrid_Calculo::HandleKey(uint16_t key, TShiftState shift) {
    if (key == VK_F5 && (shift.Empty() || shift == TShiftState(ssCtrl))) {
        // Text still in the editor goes through first, so that the recalculation counts it.
        CommitEdit();
        Recalcula(!shift.Empty());
        return true;
    }
    // Delete and Backspace edit the cell's text; taking a verba out is a key of its own, beside the
    // grid's other Ctrl+Shift keys (Ctrl+Delete deletes the stored calculation).
    if (key == VK_DELETE && shift == (ssCtrl | ssShift)) {
        // The pending text is dropped, as its row may be about to go.
        CancelEdit();
        const int row = Row();
        if (podeCalcular_ && row >= 1 && row <= static_cast<int>(verbas_.size()) &&
            DlgConfSimNao(this, kConfirmaExclusao, TMsgDlgBtn::mbNo) == mrYes)
            RemoveVerba(row);
        // The key is consumed even when nothing is removed, so it does not reach the base grid.
        return true;
    }
    return TStringGrid::HandleKey(key, shift);
}

}  // namespace pm
