/*
 * Lays accounting entries out in a read-only style grid and runs the window modally over its
 * owner. One constructor takes entries in memory and adds up debits and credits as it fills the
 * rows; the other reuses it with no entries, hides the title and totals, and reshapes the grid to
 * a query's own columns. The two static openers create the window, show it and destroy it, and the
 * SQL one reads its rows first. The grid holds texts made during construction, so later changes to
 * the source do not reach an open window.
 */
#include "platform/screens/paycontrols/TfrConsultaContabilizacao.h"

#include <algorithm>
#include <utility>

#include "platform/db/DbColumn.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/screens/paycontrols/TConsultaLinhas.h"
#include "platform/ui/Events.h"
#include "platform/ui/TForm.h"

#include "platform/ui/TButton.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TStringGrid.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/veklink/THostContext.h"

namespace pm {

TfrConsultaContabilizacao::TfrConsultaContabilizacao(TComponent* owner, std::string titulo,
                                                     std::vector<TLancamentoContabil> lancamentos)
    : TfrSimples_VEK(owner) {
    SetName("frConsultaContabilizacao");
    SetCaption("Consulta de contabilização");
    lbTitulo = Add<TLabel>("lbTitulo");
    lbTitulo->SetCaption(titulo);
    sgLancamentos = Add<TStringGrid>("sgLancamentos");
    sgLancamentos->SetFixedCols(0);
    sgLancamentos->SetColCount(4);
    // One heading row plus one per entry, with a floor of two: 3 entries give 4 rows, and none
    // gives the headings over a blank row.
    sgLancamentos->SetRowCount(std::max<int>(2, static_cast<int>(lancamentos.size()) + 1));
    const std::pair<const char*, int> colunas[] = {{"Verba", 50}, {"Descrição", 260}, {"Débito", 100}, {"Crédito", 100}};
    for (int c = 0; c < 4; ++c) {
        sgLancamentos->SetCells(c, 0, colunas[c].first);
        sgLancamentos->SetColWidths(c, colunas[c].second);
    }
    Currency debito, credito;
    int linha = 1;
    for (const TLancamentoContabil& l : lancamentos) {
        // An entry without a positive verba code leaves the cell blank instead of showing 0.
        sgLancamentos->SetCells(0, linha, l.codigoVerba > 0 ? std::to_string(l.codigoVerba) : std::string());
        sgLancamentos->SetCells(1, linha, l.descricao);
        // The same flag picks the column and the running total, so both stay in step: a debit of
        // 150.00 goes to column 2 and into debito, and column 3 of that row stays blank.
        sgLancamentos->SetCells(l.debito ? 2 : 3, linha, l.valor.ToString(2));
        (l.debito ? debito : credito) += l.valor;
        ++linha;
    }
    lbTotalDebito = Add<TLabel>("lbTotalDebito");
    lbTotalDebito->SetCaption("Total débito:");
    pnTotalDebito = Add<TPanel>("pnTotalDebito");
    pnTotalDebito->SetAlignment(TAlignment::taRightJustify);
    pnTotalDebito->SetCaption(debito.ToString(2));
    lbTotalCredito = Add<TLabel>("lbTotalCredito");
    lbTotalCredito->SetCaption("Total crédito:");
    pnTotalCredito = Add<TPanel>("pnTotalCredito");
    pnTotalCredito->SetAlignment(TAlignment::taRightJustify);
    pnTotalCredito->SetCaption(credito.ToString(2));
    btFechar = Add<TButton>("btFechar");
    btFechar->SetCaption("Fechar");
    // With both Cancel and Default set, Esc and Enter each press this button, and its modal result
    // ends ShowModal.
    btFechar->SetCancel(true);
    btFechar->SetDefault(true);
    btFechar->SetModalResult(mrOk);
}

namespace {

// Turns a query value into cell text by its column's type. Null gives an empty cell, and dates use
// their own format. A negative scale marks an integer type that stores decimals, as NUMERIC
// columns do, so 1234.5 appears with two decimals while a plain integer code keeps none.
std::string TextoDoValor(const DbColumn& coluna, const DbValue& valor) {
    if (valor.IsNull()) return {};
    if (coluna.type == DbType::Date) return valor.AsDate().ToString();
    const bool exato = coluna.type == DbType::SmallInt || coluna.type == DbType::Integer || coluna.type == DbType::BigInt;
    if (exato && coluna.scale < 0) return valor.AsCurrency().ToString(2);
    return valor.AsString();
}

}  // namespace

// The delegated constructor has already created the controls and a four-column grid, so this body
// just hides what does not apply and overwrites the grid's size and headings.
TfrConsultaContabilizacao::TfrConsultaContabilizacao(TComponent* owner, const DbRows& lancamentos)
    : TfrConsultaContabilizacao(owner, std::string(), {}) {
    lbTitulo->SetVisible(false);
    for (TControl* total : std::initializer_list<TControl*>{lbTotalDebito, pnTotalDebito, lbTotalCredito, pnTotalCredito})
        total->SetVisible(false);
    const int colunas = static_cast<int>(lancamentos.columns.size());
    sgLancamentos->SetColCount(std::max(1, colunas));
    sgLancamentos->SetRowCount(std::max<int>(2, static_cast<int>(lancamentos.rows.size()) + 1));
    for (int c = 0; c < colunas; ++c) {
        sgLancamentos->SetCells(c, 0, lancamentos.columns[c].name);
        sgLancamentos->SetColWidths(c, 100);
    }
    // Data row 0 goes to grid row 1, because grid row 0 holds the column names.
    for (size_t l = 0; l < lancamentos.rows.size(); ++l)
        for (int c = 0; c < colunas; ++c)
            sgLancamentos->SetCells(c, static_cast<int>(l) + 1,
                                    TextoDoValor(lancamentos.columns[c], lancamentos.rows[l][static_cast<size_t>(c)]));
}

void TfrConsultaContabilizacao::pAbreConsultaContabilizacaoSQLComp(TComponent& owner, std::string_view sql,
                                                                   const DbParams& params) {
    DbContext& db = HostOf(owner).Servico<DbContext>("a consulta de contabilização");
    // Reading before the window is created means a failing query leaves no window behind to
    // destroy.
    const DbRows lancamentos = TConsultaLinhas::Le(db, sql, params);
    auto* consulta = Create<TfrConsultaContabilizacao>(&owner, lancamentos);
    // The window is destroyed on both paths; without the catch, an exception from ShowModal would
    // leave it attached to the owner.
    try {
        consulta->ShowModal();
    } catch (...) {
        owner.DestroyComponent(consulta);
        throw;
    }
    owner.DestroyComponent(consulta);
}

void TfrConsultaContabilizacao::pAbreConsultaContabilizacao(TComponent& owner, const std::string& titulo,
                                                            const std::vector<TLancamentoContabil>& lancamentos) {
    auto* consulta = Create<TfrConsultaContabilizacao>(&owner, titulo, lancamentos);
    try {
        consulta->ShowModal();
    } catch (...) {
        owner.DestroyComponent(consulta);
        throw;
    }
    owner.DestroyComponent(consulta);
}

}  // namespace pm
