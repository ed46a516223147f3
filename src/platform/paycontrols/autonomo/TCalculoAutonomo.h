#pragma once
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// A stored calculation of a service (a row of KPXF_BASE_CALC_TERC).
struct TCalculoAutonomo {
    int CODEMP = 0;
    int CODTER = 0;
    int CODSERV = 0;
    TDateTime_VEK DATASERV;
    std::string HORASERV;
    TDateTime_VEK DATAPAGSERV;
    int REFINSSSERV = 0;
    int REFIRSERV = 0;
    Currency valorServico;
    Currency baseInss;           // this service's part
    Currency valorInss;
    Currency BDBASEINSSNMVNOVO;  // of the month: what the others based plus this service's part
    Currency baseInssOutros;
    bool tetoInss = false;       // the ceiling cut this service's base
    Currency baseSestSenat;
    Currency valorSestSenat;
    Currency baseIrServico;      // taxable gross of this service
    Currency BDBASEIRBRUTO;      // taxable gross of the IR month at this source
    Currency deducoesIr;
    bool descontoSimplificado = false;
    Currency baseIr;
    Currency valorIrBruto;
    Currency reducaoIr;
    Currency valorIr;
    int dependentesIr = 0;
    Currency liquido;
    std::string IDDEMONSTRATIVO;
};

}  // namespace pm
