#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/guias/RegrasGuiasMensais.h"

namespace pm {

// One guide as it is printed and kept in TDARFPADRAO (see the table's columns).
struct TGuiaEmitida {
    int chaveDarf = 0;         // BDCHAVEDARF, given when the guide is first kept
    int empresa = 0;
    int codigoImposto = 0;     // the tax of the register the guide was issued under
    TTipoGuiaEmitida tipo = TTipoGuiaEmitida::GPSFolha;
    int referencia = 0;        // YYYYMM; YYYY13 for the 13th's GPS; the payment month of a DARF IRRF
    std::string codigoReceita;  // GPS payment code or DARF revenue code
    std::string chave;          // union, invoice or employee of the guide; "" for the company's
    TDateTime_VEK periodo, pagamento, vencimento;
    std::string identificador;  // CNPJ of the company (or PIS of the booklet's employee)
    Currency base;              // what the amount is a share of (payroll, invoices, capital)
    Currency valor;             // the tax itself (GPS: the social-security field)
    Currency outrasEntidades;
    Currency multaJuros;
    Currency retencao, compensacao;
    Currency acumulado;         // small guides of earlier competences taken into this one
    Currency total;
    bool abaixoMinimo = false;  // not paid now: the next guide takes it
    int quota = 0;              // FunRural: 1 purchase, 2 sale
    std::string observacao;
    // The self-employed services whose tax the guide pays (KPX_LISTACOL_IMPOSTO).
    struct Servico {
        int terceiro = 0, servico = 0;
    };
    std::vector<Servico> servicos;
};

}  // namespace pm
