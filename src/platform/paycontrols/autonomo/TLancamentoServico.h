#pragma once
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// A service entry of a self-employed contributor (a row of KPX_BASE_TSERVTERC).
struct TLancamentoServico {
    int empresa = 0;
    int terceiro = 0;
    int servico = 0;
    std::string documento;
    TDateTime_VEK data;
    std::string hora;  // "HH:MM"
    TDateTime_VEK pagamento;
    Currency valor;
    int centroCusto = 0;
    int tipoServico = 0;
    Currency percentualIss;
    TDateTime_VEK contabilizacao;  // the day it is posted to the accounting; empty: its payment date
    // The INSS competence (month of the service) and the IR competence (month of the payment).
    int RefInss() const { return data.GetAnoMes(); }
    int RefIr() const { return pagamento.GetAnoMes(); }
    TDateTime_VEK DataContabil() const { return contabilizacao.IsEmpty() ? pagamento : contabilizacao; }
};

}  // namespace pm
