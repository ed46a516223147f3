#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

class DbContext;

// One item of a verba sheet kept by hand: verba, competence (YYYYMM) and amount.
struct TItemFichaVerba {
    int verba = 0;
    int competencia = 0;
    Currency valor;
};

// The list of the rows an employee's verba sheet keeps by hand (origin 9999) over a range of
// competences: loaded whole, changed in memory, stored whole in one transaction (the rows of the
// range replaced by the list: a failure leaves the stored list as it was). Rows the payrolls wrote
// are no items of the list and stay.
class TFichaVerba {
public:
    struct TTabela {
        const char* tabela;
        const char* colunaRef;
        const char* colunaValor;
        const char* colunaTipo;
        const char* colunaCC;
    };
    static constexpr int kOrigemManual = 9999;

    TFichaVerba(DbContext& db, const TTabela& tabela) : db_(db), tabela_(tabela) {}
    virtual ~TFichaVerba() = default;

    // The employee and the range of competences the list covers (`refFinal` 999999: no end).
    void SetEmpCol(int empresa, int colaborador, int refFinal, int refInicial);
    void Carrega();
    // An item, or the new amount of the item of that verba and competence.
    void AddLista(int verba, int competencia, Currency valor);
    void Remove(size_t indice);
    void Grava();
    const std::vector<TItemFichaVerba>& Itens() const { return itens_; }

private:
    DbContext& db_;
    const TTabela& tabela_;
    int empresa_ = 0, colaborador_ = 0, refInicial_ = 0, refFinal_ = 999999;
    std::vector<TItemFichaVerba> itens_;
};

}  // namespace pm
