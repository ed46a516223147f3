#pragma once
#include <map>
#include <optional>
#include <set>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/provisao/ApuraProvisao13.h"

namespace pm {

class DbContext;
class Transaction;

// Reads what the month's 13th-salary accrual of a competence takes from the stored month besides
// the year of the 13th: the transfers in and out of the company, the accrual the month before left,
// the 13th paid in the month and the employee's exposure occurrence. A company read whole
// (CarregaEmpresa) has its month read in one transaction, a few queries for all its employees; only
// the last company read is kept. Any other employee is read on his own.
class TLeitorProvisao13 {
public:
    // The employee's month as stored.
    struct TMes {
        // transferred in during the month: the company and employee of origin, his admission there
        bool transferidoEntrada = false;
        int empresaOrigem = 0, colaboradorOrigem = 0;
        TDateTime_VEK admissaoOrigem;
        bool transferidoSaida = false;
        TProvisao13Anterior anterior;  // at this company, the month before (same year only)
        Currency pagoNoMes;
        std::optional<int> ocorrencia;  // BDOCORRENCIACOL in force at the competence
    };

    TLeitorProvisao13(DbContext& db, int referencia) : db_(db), referencia_(referencia) {}

    int Referencia() const { return referencia_; }
    void CarregaEmpresa(int empresa);
    TMes Le(int empresa, int colaborador);

    // The accrual of `referencia` stored for one employee (the month before of one transferred in,
    // at his company of origin).
    static TProvisao13Anterior LeAnterior(Transaction& leitura, int empresa, int colaborador, int referencia);

private:
    using TMeses = std::map<int, TMes>;
    // The company's employees, or only `colaborador` when not 0.
    TMeses LeMeses(Transaction& leitura, int empresa, int colaborador) const;

    DbContext& db_;
    int referencia_;
    std::optional<int> empresa_;
    TMeses meses_;
};

}  // namespace pm
