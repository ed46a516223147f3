#pragma once
#include <map>
#include <optional>
#include <utility>

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm {

// What an accrual of a competence reads of each employee's stored month (`Mes`): a company read
// whole (CarregaEmpresa) in one transaction, a few queries for all its employees, of which only the
// last company read is kept; any other employee is read on his own. The reader of each accrual
// says how a month is read (LeMeses).
template <class Mes>
class TLeitorMesEmpresa {
public:
    using TMes = Mes;

    TLeitorMesEmpresa(DbContext& db, int referencia) : referencia_(referencia), db_(db) {}
    virtual ~TLeitorMesEmpresa() = default;

    int Referencia() const { return referencia_; }

    void CarregaEmpresa(int empresa) {
        if (empresa_ == empresa) return;
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        meses_ = LeMeses(leitura, empresa, 0);
        leitura.Commit();
        empresa_ = empresa;
    }

    TMes Le(int empresa, int colaborador) {
        if (empresa_ == empresa) {
            const auto m = meses_.find(colaborador);
            return m == meses_.end() ? TMes() : m->second;
        }
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        TMeses proprio = LeMeses(leitura, empresa, colaborador);
        leitura.Commit();
        const auto m = proprio.find(colaborador);
        return m == proprio.end() ? TMes() : std::move(m->second);
    }

protected:
    using TMeses = std::map<int, TMes>;
    // The company's employees, or only `colaborador` when not 0.
    virtual TMeses LeMeses(Transaction& leitura, int empresa, int colaborador) const = 0;

    int referencia_;

private:
    DbContext& db_;
    std::optional<int> empresa_;
    TMeses meses_;
};

}  // namespace pm
