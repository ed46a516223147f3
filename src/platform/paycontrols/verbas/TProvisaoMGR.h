#pragma once
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Which table of stored accruals a manager reads, and its competence and line-kind columns.
struct TTabelaProvisao {
    const char* tabela;
    const char* competencia;
    const char* linha;
    const char* ordemCentro;
};

// The stored accruals of one kind (the 13th salary or the vacation), per company, employee,
// competence and line kind. The selections are code lists bound as parameters (empty: all).
class TProvisaoMGR : public TDAOFactory {
public:
    using TCodigos = std::vector<int64_t>;
    using TColaboradores = std::set<std::pair<int, int>>;

    // The consult's rows with the company's, the employee's and the cost centre's names
    // (BDNOMEMP, BDNOMCOL, BDNOMETOM, BDNOMCTA); competence 0: every competence.
    bool SelectConsulta(const TCodigos& empresas, const TCodigos& colaboradores, int competencia);
    // Deletes an employee's accrual of a competence, every line kind, in one transaction.
    void DeleteApuracao(int empresa, int colaborador, int competencia);
    // The same for the current row's employee and competence, with the manager's other writes
    // (inside a TDAOUnitOfWork, with the unit).
    void DeleteApuracao();
    // The selection's accrual of the competence but that of the employees `manter`, in one
    // transaction; the rows deleted.
    uint64_t DeleteProvisao(const TCodigos& empresas, const TCodigos& colaboradores, int competencia,
                            const TColaboradores& manter = {});
    // The employees of the selection with a complementary payroll paid in the competence of a
    // termination: BDCODEMP, BDCODCOL and BDREFFN (the termination's competence).
    SqlCommand GetSelect_RescFC(const TCodigos& empresas, const TCodigos& colaboradores, int competencia) const;

protected:
    TProvisaoMGR(DbContext& db, TComponent* owner, bool cad, const TTabelaProvisao& tabela);
    // The same in the caller's transaction.
    static void DeleteApuracao(Transaction& transacao, const TTabelaProvisao& tabela, int empresa, int colaborador,
                               int competencia);

private:
    const TTabelaProvisao& tabela_;
};

}  // namespace pm
