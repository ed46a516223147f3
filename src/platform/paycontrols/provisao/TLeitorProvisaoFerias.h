#pragma once
#include <map>
#include <optional>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/ferias/TDadosPeriodoAquisitivo.h"
#include "platform/paycontrols/provisao/ApuraProvisaoFerias.h"

namespace pm {

class DbContext;
class Transaction;

// Reads what the month's vacation accrual of a competence takes from the stored data: what the
// acquisition periods are built from, the transfers in and out of the company, the accrual the
// month before left, the variable pay of the twelve months before, the exposure occurrence, the
// vacation paid in the month and what the month's termination paid for vacations. A company read
// whole (CarregaEmpresa) has it read in one transaction, a few queries for all its employees; only
// the last company read is kept. Any other employee is read on his own.
class TLeitorProvisaoFerias {
public:
    // What was paid for vacations: the vacation (with sold days and averages) and its one-third.
    struct TPago {
        Currency ferias, terco;
    };
    // The employee's month as stored.
    struct TMes {
        TDadosPeriodoAquisitivo periodos;
        // transferred in during the month: the company and employee of origin
        bool transferidoEntrada = false;
        int empresaOrigem = 0, colaboradorOrigem = 0;
        bool transferidoSaida = false;
        // at this company, the month before, by the period's start
        std::map<TDateTime_VEK, TProvisaoFeriasAnterior> anteriores;
        Currency variaveis;  // the twelve months before, of the items marked for the vacation averages
        std::optional<int> ocorrencia;  // BDOCORRENCIACOL in force at the competence
        std::map<TDateTime_VEK, TPago> pagos;  // vacations paid in the month, by the period's start
        TPago vencidas, proporcionais;  // paid by the month's termination (overdue with the double)
    };

    TLeitorProvisaoFerias(DbContext& db, int referencia) : db_(db), referencia_(referencia) {}

    int Referencia() const { return referencia_; }
    void CarregaEmpresa(int empresa);
    TMes Le(int empresa, int colaborador);

    // The accrual of `referencia` stored for one employee by the period's start (the month before
    // of one transferred in, at his company of origin).
    static std::map<TDateTime_VEK, TProvisaoFeriasAnterior> LeAnteriores(Transaction& leitura, int empresa, int colaborador,
                                                                         int referencia);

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
