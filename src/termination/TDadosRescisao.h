#pragma once
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/rescisao/TAvPResc.h"

namespace pm {

// The termination of one employee as the entry edits it (a row of KPX_EMP_TRESCISAO).
struct TDadosRescisao {
    int codPres = 0;
    TDateTime_VEK dataNotif;
    TDateTime_VEK dataRescisao;
    TDateTime_VEK dataPagRescisao;
    TDateTime_VEK dataAvPrevio;
    TDateTime_VEK projecaoAviso;
    TDateTime_VEK dataPagGRFC;
    TAvPResc tipoAviso = TAvPResc::aprSem_Data;
    int diasTrabalhados = 0;
    int diasIndenizados = 0;
    Currency saldoFGTS;
    bool calcFGTSMesAnt = false;
    bool reposicaoVaga = true;
    std::string nrCertObito;
    // eSocial indicator of alimony on the FGTS: 0 none, 1 percentage, 2 value, 3 both; -1 not given
    int indPenAlim = -1;
    Currency percFGTSResc;  // alimony share of the FGTS
    Currency valFGTSResc;
    std::string chaveIdentificacao;
    // The worker's credit instalments still due go to the monthly guide (a termination with GRRF).
    bool credTrabGuiaMensal = false;
};

}  // namespace pm
