#pragma once
#include <string>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

// A situation (leave) of an employee as the situation entry shows it: the row of KPX_EMP_TSITCOL
// keyed by its Sefip start.
struct TDadosSituacao {
    int codSit = 0;
    TDateTime_VEK dataIniSefip;  // the leave's start
    TDateTime_VEK dataIniSit;    // the situation's own start, after the waiting days of its kind
    TDateTime_VEK dataFimSit;
    int diasSit = 0;
    int diasDocumento = 0;
    int codDoe = 0;
    bool afastDecorrente = false;
    TDateTime_VEK dataIniAtestado;
    TDateTime_VEK dataFimAtestado;
    int diasAtestado = 0;
    bool covid19 = false;
    TDateTime_VEK dataIniAfast;
    TDateTime_VEK dataFimAfast;
    int diasAfast = 0;
    TDateTime_VEK dataPericia;
    std::string nBeneficio;
    bool beneficioDeferido = false;
    int tipoAcid = 0;
    std::string observacao;
    int codMed = 0;
    int codSinTrab = 0;
    int infOnusRemun = 0;  // 0 not told, 1 employer, 2 union, 3 both
    TDateTime_VEK dataParto;
    TDateTime_VEK dataEstab;
};

}  // namespace pm
