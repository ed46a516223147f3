#pragma once
#include <string>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

// What the DCTFWeb download hands the embedded e-CAC browser: the company, the periods and what
// to do with each document.
struct TDadosDCTFWeb {
    int FCodEmp = 0;
    int FPer_Inicial = 0, FPer_Final = 0;  // YYYYMM
    bool FTransmitir = false;
    bool FGuia_Baixar = false, FGuia_VEK_Report = false, FGuia_Email = false, FGuia_Email_Esc = false;
    bool FDeclaracao_Baixar = false, FDeclaracao_VEK_Report = false, FDeclaracao_Email = false, FDeclaracao_Email_Esc = false;
    bool FRecibo_Baixar = false, FRecibo_VEK_Report = false, FRecibo_Email = false, FRecibo_Email_Esc = false;
    std::string FEmailEscritorio;
    bool FVisualizar_Arqs = false;
    bool FEnvioEmailVEKReport = false;
    std::string FDiretorioArqs;
    std::string FCNPJEmp;
    int FCodQTZ = 0;
    TDateTime_VEK FData;
    int FCodAgenTolve = 0;
    bool FAnual = false;

    void pInicializa() { *this = TDadosDCTFWeb{}; }
};

}  // namespace pm
