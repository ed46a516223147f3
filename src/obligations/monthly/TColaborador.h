#pragma once
#include <string>

#include "platform/core/Currency.h"

namespace pm::fgtsdigital {

// The two sides of one kind of FGTS of a worker: base and deposit of the payroll ("Zorel") and of
// the portal ("FGTS Digital").
struct TParFGTS {
    Currency baseZorel, baseDigital, valorZorel, valorDigital;

    Currency DiferencaBase() const { return baseZorel - baseDigital; }
    Currency DiferencaValor() const { return valorZorel - valorDigital; }
    bool Vazio() const { return baseZorel.IsZero() && baseDigital.IsZero() && valorZorel.IsZero() && valorDigital.IsZero(); }
    TParFGTS& operator+=(const TParFGTS& o) {
        baseZorel += o.baseZorel;
        baseDigital += o.baseDigital;
        valorZorel += o.valorZorel;
        valorDigital += o.valorDigital;
        return *this;
    }
};

// One worker of one establishment in the FGTS Digital comparison.
struct TColaborador {
    int FCodEmpresa = 0;
    int FCodCol = 0;  // 0: a worker of the portal the payroll does not know
    std::string FNomeCol, FCPFCol, FMatCol;
    int FCategoria = 0;
    std::string FChave;
    TParFGTS FMensal, FRescisoria, FIndenizado, FDecTer, FMulta40;
    bool FCalcFGTSMesAnt = false;
};

}  // namespace pm::fgtsdigital
