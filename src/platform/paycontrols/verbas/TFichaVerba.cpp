/*
 * Edits an employee's hand-kept rows as a list in memory, between one read and one write of the
 * database. SetEmpCol comes first, as the load, the checks and the store all use its employee and
 * range; then Carrega, the changes and Grava. Grava replaces the whole range, so without Carrega
 * before it only the items added since SetEmpCol would remain stored.
 */
#include "platform/paycontrols/verbas/TFichaVerba.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

// The end of the range comes before its start in the parameters. The list is emptied so that items
// of the previous employee or range are not stored under the new one.
void TFichaVerba::SetEmpCol(int empresa, int colaborador, int refFinal, int refInicial) {
    empresa_ = empresa;
    colaborador_ = colaborador;
    refFinal_ = refFinal;
    refInicial_ = refInicial;
    itens_.clear();
}

void TFichaVerba::Carrega() {
    const std::string t = tabela_.tabela;
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows r = leitura.Query("select BDCODVER, " + std::string(tabela_.colunaRef) + ", " + tabela_.colunaValor +
                                       " from " + t + " where BDCODEMP = ? and BDCODCOL = ? and " + tabela_.colunaTipo +
                                       " = ? and " + tabela_.colunaRef + " between ? and ? order by " + tabela_.colunaRef +
                                       ", BDCODVER",
                                   {empresa_, colaborador_, kOrigemManual, refInicial_, refFinal_});
    leitura.Commit();
    // Cleared only after the read has succeeded: if the query throws, the list in memory stays as
    // it was.
    itens_.clear();
    for (const DbRow& l : r.rows)
        itens_.push_back({l[0].AsInt32(), l[1].AsInt32(), l[2].IsNull() ? Currency() : l[2].AsCurrency()});
}

void TFichaVerba::AddLista(int verba, int competencia, Currency valor) {
    // The range check keeps the list within what Grava deletes; an item outside it would be
    // inserted beside its stored row. The remainder by 100 is the month: 202613 gives 13 and
    // 202600 gives 0, both refused even when the range has no end.
    if (verba <= 0 || competencia < refInicial_ || competencia > refFinal_ || competencia % 100 < 1 || competencia % 100 > 12)
        throw Error("Item da ficha sem verba ou com competência inválida");
    auto igual = [&](const TItemFichaVerba& i) { return i.verba == verba && i.competencia == competencia; };
    // One item per verba and competence: a repeated one only changes its amount, since two would
    // clash on the key when stored.
    if (auto it = std::find_if(itens_.begin(), itens_.end(), igual); it != itens_.end()) {
        it->valor = valor;
        return;
    }
    itens_.push_back({verba, competencia, valor});
}

void TFichaVerba::Remove(size_t indice) {
    if (indice < itens_.size()) itens_.erase(itens_.begin() + static_cast<std::ptrdiff_t>(indice));
}

void TFichaVerba::Grava() {
    const std::string t = tabela_.tabela;
    Transaction escrita(db_.Connection(), db_.WriteOptions());
    // With an empty list only this delete runs, which clears the hand-kept rows of the range.
    escrita.Execute("delete from " + t + " where BDCODEMP = ? and BDCODCOL = ? and " + tabela_.colunaTipo + " = ? and " +
                        tabela_.colunaRef + " between ? and ?",
                    {empresa_, colaborador_, kOrigemManual, refInicial_, refFinal_});
    // an item on a verba and competence the payroll wrote fails on its key: the whole list is refused
    for (const TItemFichaVerba& i : itens_)
        escrita.Execute("insert into " + t + " (BDCODEMP, BDCODCOL, BDCODVER, " + tabela_.colunaRef + ", " +
                            tabela_.colunaValor + ", " + tabela_.colunaTipo + ", " + tabela_.colunaCC +
                            ") values (?, ?, ?, ?, ?, ?, 0)",
                        {empresa_, colaborador_, i.verba, i.competencia, i.valor, kOrigemManual});
    escrita.Commit();
}

}  // namespace pm
