#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// What the acquisition periods are built from: the contract, its absences and leaves and the
// vacations already stored. A transferred employee keeps the admission of the company of origin
// (CLT art. 448), and the absences brought from it are in `faltasNaoJustificadas` too.
struct TDadosPeriodoAquisitivo {
    // Kinds of leave that make a period lost when, added up inside it, they pass their limit.
    enum class TipoAfastamento {
        BeneficioPrevidenciario,  // sickness or accident benefit: more than 6 months (art. 133, IV)
        LicencaRemunerada,        // paid leave: more than 30 days (art. 133, II)
        ParalisacaoRemunerada,    // stoppage of the company with pay: more than 30 days (art. 133, III)
        Outro,                    // counts for nothing here (art. 131)
    };
    struct Afastamento {
        TipoAfastamento tipo = TipoAfastamento::Outro;
        TDateTime_VEK inicio;
        TDateTime_VEK fim;  // last day away; empty while still away
    };
    struct FeriasDada {
        TDateTime_VEK iniPerAquis;
        int codigo = 0;
        TDateTime_VEK iniGozo;  // empty for a vacation of abono only
        TDateTime_VEK fimGozo;
        Currency diasGozo;
        Currency diasAbono;
        bool coletivas = false;
    };

    TDateTime_VEK admissao;
    TDateTime_VEK iniPerAquisCadastro;  // as registered; empty = the admission
    TDateTime_VEK rescisao;             // empty while the contract runs
    std::vector<TDateTime_VEK> faltasNaoJustificadas;
    std::vector<Afastamento> afastamentos;
    std::vector<FeriasDada> ferias;
};

}  // namespace pm
