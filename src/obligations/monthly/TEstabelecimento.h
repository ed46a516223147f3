#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "obligations/monthly/TColaborador.h"

namespace pm::fgtsdigital {

// One establishment (head office or branch) of the comparison, its workers in reading order and
// the sums over them.
struct TEstabelecimento {
    std::string FNrInscricao, FNome, FNomeMatriz, FCompRef;
    int FCodEmpresa = 0, FCodFilial = 0;
    std::map<std::string, std::unique_ptr<TColaborador>> FColaborador;
    std::vector<std::string> FOrdemColaborador;
    TParFGTS FMensal, FRescisoria, FIndenizado, FDecTer, FMulta40;
    // Deposits to collect per kind of worker, each side.
    Currency FValorTotalColabDig, FValorTotalAprenDig, FValorTotalContrDig;
    Currency FValorTotalColabZorel, FValorTotalAprenZorel, FValorTotalContrZorel;
    int FQuantColabZorel = 0, FQuantColabDigital = 0;

    void Soma(const TEstabelecimento& outro);
};

}  // namespace pm::fgtsdigital
