#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// What the checks before the calculation of a vacation look at, read by the screen.
struct TDadosEntradaFerias {
    TDateTime_VEK admissao;
    TDateTime_VEK iniGozo;   // empty: abono only
    TDateTime_VEK fimGozo;
    int refPagAbono = 0;     // YYYYMM, 0: none
    TDateTime_VEK transferidoDaEmpresa;   // transfer out of this company; empty: none
    TDateTime_VEK transferidoParaEmpresa; // transfer into this company; empty: none
    TDateTime_VEK rescisao;  // empty: none
    struct Afastamento {
        TDateTime_VEK inicio;
        TDateTime_VEK fim;  // empty: still away
    };
    std::vector<Afastamento> afastamentos;
    bool calculaAdiantamento13 = false;
    Currency percAdiantamento13;
    // Another stored vacation that meets the enjoyment, with its enjoyment: empty start when none.
    TDateTime_VEK outraFeriasIni;
    TDateTime_VEK outraFeriasFim;
    // The enjoyment and abono days asked, and what the period's right leaves to them after its
    // other vacations; no balance: the period is not among those built.
    Currency diasInformados;
    std::optional<Currency> saldoDias;
};

// The checks that keep the person out of the verbas grid, in order; each failing one adds its
// message (several may be shown) and none means the calculation may open. Absences and the
// termination are checked again here, not only when the enjoyment end is left.
std::vector<std::string> VerificaEntradaFerias(const TDadosEntradaFerias& dados);

// The notice of CLT art. 134, § 3 when the day after the start or the one after it is a holiday
// or weekly rest day of the employee (`descanso` answers that), nothing otherwise.
std::optional<std::string> AvisoInicioAntesDoDescanso(const TDateTime_VEK& inicio,
                                                     const std::function<bool(const TDateTime_VEK&)>& descanso);

}  // namespace pm
