/*
 * Copies a manager's rows into registros_ and shows a filtered view of them. Carrega fills the
 * copy; Exibe then rebuilds linhas_, which maps shown rows to record indices, together with the
 * shown columns, the alignment and the selection. Changes of columns or filters go through Exibe
 * too, so the view matches the state they leave. Cell texts are written there when OnMostraDado is
 * set, and otherwise by FillRow when a row is read. A record index is a position in load order and
 * does not move when a filter changes.
 */
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

#include <algorithm>
#include <charconv>

#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/vekcontrols/TFieldsContainer.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

namespace {

// Filtra passes the text sought through here and Exibe the text shown, so " São " and "sao" both
// compare as "SAO".
std::string Normalizado(std::string_view texto) { return ToUpper(RemoveAccents(Trim(texto))); }

// A null matches no code, not even 0. Text must be a number to its last character: "12" gives 12,
// while "12a", an empty text or one too large for 64 bits gives 0 and matches only when 0 is among
// the codes.
bool TemCodigo(const DbValue& valor, const std::vector<int64_t>& codigos) {
    if (valor.IsNull()) return false;
    int64_t codigo = 0;
    if (valor.GetKind() == DbValue::Kind::Integer) {
        codigo = valor.AsInt64();
    } else {
        const std::string texto(Trim(valor.AsString()));
        const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), codigo);
        if (erro != std::errc() || fim != texto.data() + texto.size()) codigo = 0;
    }
    return std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
}

}  // namespace

TGrid_Padrao_VEK::TGrid_Padrao_VEK(TComponent* owner) : TStringGrid(owner) {
    SetFixedCols(0);
    Options().rowSelect = true;
    // Row() is still the row being left, so the new record is looked up from the `row` argument.
    // Moving between columns of one row, or a move already refused, reports nothing.
    OnSelectCell = [this](TObject*, int, int row, bool& canSelect) {
        if (canSelect && row != Row() && OnMudaRegistro) OnMudaRegistro(this, RegistroDaLinha(row));
    };
    Exibe();
}

void TGrid_Padrao_VEK::SetColunas(std::vector<TColunaGrid> colunas) {
    colunas_ = std::move(colunas);
    // Colunas prefers a container over the list, so the list just given would not show while one
    // was set.
    container_ = {};
    Exibe();
}

void TGrid_Padrao_VEK::SetFieldsContainer(TFieldsContainer* container) {
    container_ = TWeakRef<TFieldsContainer>(container);
    Exibe();
}

std::vector<TColunaGrid> TGrid_Padrao_VEK::Colunas() const {
    // The container wins, then the grid's own list, then the loaded names serving as their own
    // titles. A container that no longer exists yields null here, and the grid falls back to the
    // other two.
    if (TFieldsContainer* container = container_.Get()) return container->ColunasGrid();
    if (!colunas_.empty()) return colunas_;
    std::vector<TColunaGrid> todas;
    for (const auto& nome : nomes_) todas.push_back({nome, nome});
    return todas;
}

void TGrid_Padrao_VEK::Carrega(TDAOFactory& dao) {
    nomes_.clear();
    // These are indices into the old rows and would pick unrelated records among the new ones. The
    // text and code filters name a column instead, so they stay and apply to the new rows.
    filtroRegistros_.reset();
    std::vector<DbColumn> colunas;
    for (int i = 0; i < dao.FieldCount(); ++i) {
        nomes_.push_back(dao.Column(i).name);
        colunas.push_back(dao.Column(i));
    }
    registros_ = report::CompactRows(std::move(colunas));
    registros_.Reserve(static_cast<size_t>(dao.RecordCount()));
    DbRow row(nomes_.size());
    for (dao.First(); !dao.Eof(); dao.Next()) {
        for (size_t i = 0; i < nomes_.size(); ++i) row[i] = dao.FieldAt(static_cast<int>(i)).Value();
        registros_.Append(row);
    }
    dao.First();
    Exibe();
    // Told even when the index is the same as before, because record 0 of the new rows is another
    // record.
    if (OnMudaRegistro) OnMudaRegistro(this, RegistroAtual());
}

void TGrid_Padrao_VEK::Limpa() {
    // The column names and the filters stay, so TemColuna still answers for the last rows loaded.
    registros_.Clear();
    Exibe();
    if (OnMudaRegistro) OnMudaRegistro(this, -1);
}

// With one fixed row and linhas_ holding {4, 7}, row 2 gives record 7, while rows 0 and 3 give -1.
int TGrid_Padrao_VEK::RegistroDaLinha(int row) const {
    const int linha = row - FixedRows();
    return linha >= 0 && linha < LinhasExibidas() ? linhas_[static_cast<size_t>(linha)] : -1;
}

bool TGrid_Padrao_VEK::SelecionaRegistro(int registro) {
    const auto found = std::find(linhas_.begin(), linhas_.end(), registro);
    if (found == linhas_.end()) return false;
    // The answer is SetRow's own, so a record that is shown can still give false.
    return SetRow(FixedRows() + static_cast<int>(found - linhas_.begin()));
}

int TGrid_Padrao_VEK::IndiceColuna(std::string_view coluna) const {
    // The position found also indexes the columns of registros_, as Carrega fills both in the same
    // order. Of two equal names the first wins.
    for (size_t i = 0; i < nomes_.size(); ++i)
        if (SameIdentifier(nomes_[i], coluna)) return static_cast<int>(i);
    return -1;
}

bool TGrid_Padrao_VEK::TemColuna(std::string_view coluna) const { return IndiceColuna(coluna) >= 0; }

DbValue TGrid_Padrao_VEK::Valor(int registro, std::string_view coluna) const {
    const int indice = IndiceColuna(coluna);
    if (registro < 0 || registro >= RegistroCount() || indice < 0) return {};
    return registros_.Value(static_cast<size_t>(registro), static_cast<size_t>(indice));
}

namespace {

bool Numerico(const TColunaGrid& coluna, DbValue::Kind kind) {
    switch (kind) {
        case DbValue::Kind::Integer: return !coluna.competencia;
        case DbValue::Kind::Currency:
        case DbValue::Kind::Decimal:
        case DbValue::Kind::Double: return true;
        default: return false;
    }
}

}  // namespace

// A null gives an empty text. `decimais` reaches only Currency; Decimal and Double keep the text
// of their value. A competence of 202403 reads "03/2024".
std::string TGrid_Padrao_VEK::Formatado(const TColunaGrid& coluna, const DbValue& valor) {
    std::string texto;
    switch (valor.GetKind()) {
        case DbValue::Kind::Null: break;
        case DbValue::Kind::Currency: texto = valor.AsCurrency().ToString(coluna.decimais); break;
        case DbValue::Kind::Flag: texto = valor.AsFlag() ? "Sim" : "Não"; break;
        case DbValue::Kind::Integer:
            texto = coluna.competencia ? TReferencia_VEK(valor.AsInt64()).GetParseToStr(FmtMonthYear) : valor.AsString();
            break;
        default: texto = valor.AsString(); break;
    }
    // Flags are stored as the strings 'TRUE' and 'FALSE'; a person reads them as Sim/Não.
    if (valor.GetKind() == DbValue::Kind::Text && (texto == "TRUE" || texto == "FALSE")) texto = texto == "TRUE" ? "Sim" : "Não";
    return texto;
}

std::string TGrid_Padrao_VEK::TextoDe(int registro, const TColunaGrid& coluna) const {
    const DbValue valor = Valor(registro, coluna.coluna);
    std::string texto = Formatado(coluna, valor);
    if (!OnMostraDado) return texto;
    registroEmExibicao_ = registro;
    try {
        OnMostraDado(const_cast<TGrid_Padrao_VEK*>(this), coluna.coluna, valor, texto);
    } catch (...) {
        // Reset on both ways out, so that RegistroEmExibicao does not name a record after its
        // event has ended.
        registroEmExibicao_ = -1;
        throw;
    }
    registroEmExibicao_ = -1;
    return texto;
}

std::string TGrid_Padrao_VEK::Texto(int registro, std::string_view coluna) const {
    for (const auto& c : Colunas()) {
        if (SameIdentifier(c.coluna, coluna)) return TextoDe(registro, c);
    }
    // A column the grid does not list is formatted with the defaults: two decimals for money, and
    // an integer is not taken for a competence.
    return TextoDe(registro, TColunaGrid{std::string(coluna), {}});
}

std::string TGrid_Padrao_VEK::ColunaDaCelula(int col) const {
    return col >= 0 && col < static_cast<int>(exibidas_.size()) ? exibidas_[static_cast<size_t>(col)] : std::string();
}

void TGrid_Padrao_VEK::Filtra(std::string_view coluna, std::string_view texto) {
    filtroColuna_ = std::string(coluna);
    filtroTexto_ = Normalizado(texto);
    // The text and code filters share filtroColuna_, so setting one drops the other.
    filtroCodigos_.reset();
    const int antes = RegistroAtual();
    Exibe();
    // Exibe silences the selection event, so a changed record is announced here, once the rows are
    // complete.
    if (RegistroAtual() != antes && OnMudaRegistro) OnMudaRegistro(this, RegistroAtual());
}

void TGrid_Padrao_VEK::FiltraCodigos(std::string_view coluna, std::vector<int64_t> codigos) {
    filtroColuna_ = std::string(coluna);
    filtroTexto_.clear();
    // An empty list of codes is still a filter and shows nothing, unlike an empty text in Filtra.
    filtroCodigos_ = std::move(codigos);
    const int antes = RegistroAtual();
    Exibe();
    if (RegistroAtual() != antes && OnMudaRegistro) OnMudaRegistro(this, RegistroAtual());
}

void TGrid_Padrao_VEK::FiltraRegistros(std::optional<std::vector<int>> registros) {
    filtroRegistros_ = std::move(registros);
    const int antes = RegistroAtual();
    Exibe();
    if (RegistroAtual() != antes && OnMudaRegistro) OnMudaRegistro(this, RegistroAtual());
}

// The cells again from the records held, the filters and the columns.
void TGrid_Padrao_VEK::Exibe() {
    // Read before linhas_ is cleared, since RegistroAtual finds the record through it.
    const int selecionado = RegistroAtual();
    linhas_.clear();
    for (int r = 0; r < RegistroCount(); ++r) {
        if (filtroRegistros_ && std::find(filtroRegistros_->begin(), filtroRegistros_->end(), r) == filtroRegistros_->end())
            continue;
        // The text filter searches what the screen shows, after OnMostraDado, so that event also
        // runs for records that end up hidden. The code filter compares the stored value.
        if (filtroCodigos_ ? TemCodigo(Valor(r, filtroColuna_), *filtroCodigos_)
                           : filtroTexto_.empty() || Normalizado(Texto(r, filtroColuna_)).find(filtroTexto_) != std::string::npos)
            linhas_.push_back(r);
    }
    mostradas_.clear();
    indicesMostradas_.clear();
    exibidas_.clear();
    for (auto& c : Colunas()) {
        if (!c.visivel) continue;
        // Three lists are filled in step, one entry per grid column; the name is copied and looked
        // up before `c` is moved away.
        exibidas_.push_back(c.coluna);
        indicesMostradas_.push_back(IndiceColuna(c.coluna));
        mostradas_.push_back(std::move(c));
    }
    const std::vector<TColunaGrid>& colunas = mostradas_;
    SetColCount(std::max<int>(1, static_cast<int>(colunas.size())));
    // The title row plus at least one more: five records make 6 rows, none makes 2, the second
    // blank.
    SetRowCount(1 + std::max(1, LinhasExibidas()));
    SetFixedRows(1);
    ClearCells();
    // A screen's OnMostraDado sees every cell now, as it always has; without one the texts are the
    // values' own and wait until a row is read.
    const bool preguicoso = !OnMostraDado;
    if (preguicoso) SetRowsPending(1);
    for (size_t c = 0; c < colunas.size(); ++c) {
        const int col = static_cast<int>(c);
        SetCells(col, 0, colunas[c].titulo);
        // Numbers shown as numbers line up on the right; a number the screen names (a kind shown
        // by its name) or a competence reads as text.
        bool numeros = LinhasExibidas() > 0;
        // Without OnMostraDado only the kinds are read, stopping at the first that is not numeric.
        // Nulls do not decide: Null, Currency, Text ends at the third row and aligns left, while a
        // column of nulls alone aligns right.
        for (int linha = 0; linha < LinhasExibidas() && (numeros || !preguicoso); ++linha) {
            const int registro = linhas_[static_cast<size_t>(linha)];
            const int indice = indicesMostradas_[c];
            const DbValue::Kind kind =
                indice < 0 ? DbValue::Kind::Null : registros_.KindAt(static_cast<size_t>(registro), static_cast<size_t>(indice));
            if (preguicoso) {
                numeros = kind == DbValue::Kind::Null || Numerico(colunas[c], kind);
                continue;
            }
            const DbValue valor = Valor(registro, colunas[c].coluna);
            std::string texto = TextoDe(registro, colunas[c]);
            // a number the screen blanks or indents on some lines still reads as a number
            const std::string_view mostrado = Trim(texto);
            // A 3 shown as "3", "  3" or blank keeps the column numeric; shown as "Ativo" it turns
            // the column to the left.
            numeros = numeros && (valor.IsNull() || (Numerico(colunas[c], kind) &&
                                                     (mostrado.empty() || mostrado == Formatado(colunas[c], valor))));
            SetCells(col, linha + 1, std::move(texto));
        }
        SetColAlignment(col, numeros ? TAlignment::taRightJustify : TAlignment::taLeftJustify);
    }
    // The same record stays selected when it is still shown; else the first row.
    const auto found = std::find(linhas_.begin(), linhas_.end(), selecionado);
    const int row = found != linhas_.end() ? 1 + static_cast<int>(found - linhas_.begin()) : 1;
    // Taken off while the selection is restored, so that OnMudaRegistro does not fire in the
    // middle of a rebuild; the callers announce the change themselves.
    auto handler = std::move(OnSelectCell);
    OnSelectCell = nullptr;
    SelectCell(0, row);
    OnSelectCell = std::move(handler);
}

// The texts of a row shown, as Exibe would have written them: the values formatted for their
// columns (only grids without OnMostraDado wait for this).
void TGrid_Padrao_VEK::FillRow(int row, std::vector<std::string>& texts) const {
    const int linha = row - FixedRows();
    if (linha < 0 || linha >= LinhasExibidas()) return;
    const auto registro = static_cast<size_t>(linhas_[static_cast<size_t>(linha)]);
    // Columns and indices are those Exibe stored, so rows read later agree with the titles already
    // written. With no visible column the grid still has one, hence both bounds.
    for (size_t c = 0; c < mostradas_.size() && c < texts.size(); ++c) {
        if (indicesMostradas_[c] < 0) continue;
        texts[c] = Formatado(mostradas_[c], registros_.Value(registro, static_cast<size_t>(indicesMostradas_[c])));
    }
}

}  // namespace pm

