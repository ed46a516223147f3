#pragma once
#include <map>
#include <string>

#include "platform/core/Currency.h"
#include "platform/db/DbValue.h"
#include "platform/paycontrols/model/TBasesFolha.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

// One employee's stored calculation as his per-employee screen shows it again: its verbas (with
// their details), the bases and taxes its header kept, its net amount, the eSocial statement it
// was sent with, and the header's other columns the kind's screen shows (by column name).
struct TCalculoGravado {
    TVerbasCalc verbas;
    TBasesFolha bases;
    Currency liquido;
    std::string idDemonstrativo;
    std::map<std::string, DbValue> cabecalho;

    // The debit and credit of the accounting of the stored verbas, as the run that stored them had it.
    void ContabilizaVerbas() {
        TContabilizacaoMGR contabilizacao;
        contabilizacao.Contabiliza(verbas);
        bases.FDebito = contabilizacao.FValor_Debito;
        bases.FCredito = contabilizacao.FValor_Credito;
    }
};

}  // namespace pm
