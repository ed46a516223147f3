#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/model/TBasesResc.h"

namespace pm {

// The pay items of a termination receipt.
enum class TItemRescisao {
    SaldoSalario,
    AvisoIndenizado,
    IndenizacaoArt479,
    Decimo13Proporcional,
    FeriasVencidas,
    TercoFeriasVencidas,
    DobraFeriasVencidas,
    TercoDobraFeriasVencidas,
    FeriasProporcionais,
    TercoFeriasProporcionais,
    AvisoDescontado,
    IndenizacaoArt480,
    Adiantamento13,
    Inss,
    Inss13,
    Irrf,
    Irrf13,
};

struct TVerbaRescisao {
    TItemRescisao item = TItemRescisao::SaldoSalario;
    std::string descricao;
    Currency referencia;  // days, or twelfths of the 13th
    Currency valor;
    bool desconto = false;
};

struct TResultadoRescisao {
    std::vector<TVerbaRescisao> verbas;
    int diasAvisoDireito = 0;  // the notice the law gives (Lei 12.506)
    TDateTime_VEK projecaoAviso;
    TDateTime_VEK dataPagamento;  // art. 477, § 6
    int avos13 = 0;
    // The month's bases: the indemnified notice and vacation are outside INSS and IRRF; the 13th
    // is taxed apart.
    Currency baseInss, inss, baseIr, ir;
    Currency baseInss13, inss13, baseIr13, ir13;
    Currency rendimentoIr13;  // the 13th salary's taxable income before its deductions
    Currency baseFgts, fgts;            // of the month
    Currency baseFgtsAviso, fgtsAviso;  // of the indemnified notice (TST Súmula 305)
    Currency baseFgts13, fgts13;
    // The rescission FGTS guide: the balance and the termination's deposits, and the fine on them.
    TBasesResc bases;
    Currency multaFGTS;
    Currency proventos, descontos, liquido;
    // What keeps the termination from being calculated, in Portuguese.
    std::vector<std::string> erros;

    const TVerbaRescisao* Verba(TItemRescisao item) const {
        for (const TVerbaRescisao& v : verbas)
            if (v.item == item) return &v;
        return nullptr;
    }
};

}  // namespace pm
