#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/paycontrols/statutory/IrrfWithholding.h"

namespace pm {

// One calculated 13th salary.
struct TResultado13Salario {
    int avos = 0;
    // Of a 13th already paid in the year: its twelfths and gross; the figures below are then
    // what the whole year's 13th adds to it.
    int avosPagos = 0;
    Currency brutoPago;
    Currency mediaVariaveis;  // monthly average of the variable pay
    Currency salario13;       // salary x twelfths / 12
    Currency medias13;        // average x twelfths / 12
    Currency bruto;           // salario13 + medias13: the INSS, IRRF and FGTS base
    // The advances deducted, never more than the 13th leaves after INSS and IRRF; what they
    // exceed it by is the negative complement, discounted as the company decided.
    Currency adiantamento;
    Currency estouro;
    Currency baseInss;
    Currency baseInssMultiplosVinculos;  // this 13th and the other links' together (zero without other links)
    Currency inss;
    Currency baseFgts;
    Currency fgts;
    IrrfWithholding irrf;
    // The alimony among the 13th's deductions (court order or public deed): out of the IR base.
    Currency pensaoAlimenticia;
    Currency baseIr;
    Currency ir;
    Currency deducaoDependentes;  // the dependants deducted from the IR base (legal deductions only)
    Currency proventos;
    Currency descontos;
    Currency liquido;
    std::vector<std::string> erros;
};

}  // namespace pm
