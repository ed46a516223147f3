#pragma once
#include "calc/individual/abas/TAbaReintegracao.h"
#include "calc/individual/abas/TAbaRescisao.h"

namespace pm {

class TfrPadraoCalculo_Individual;
class TPanel;
class TTabSheet;

// The termination and reinstatement tabs that the normal-payroll and complement screens show
// alike: their read-only panels, filled from what TAbaRescisao and TAbaReintegracao read.
class TAbasRescisaoReintegracao {
public:
    // Adds both tabs, with their panels, to the screen's page control.
    void Cria(TfrPadraoCalculo_Individual& tela);
    // The panels and the attention mark of each tab.
    void Mostra(const TAbaRescisao::TPaineis& rescisao) const;
    void Mostra(const TAbaReintegracao::TPaineis& reintegracao) const;
    // Both tabs empty and unmarked.
    void Limpa() const;

    TTabSheet* tsRescisao = nullptr;
    TPanel* pnCODPRES = nullptr;
    TPanel* pnDESCPRES = nullptr;
    TPanel* pnDATARESCISAO = nullptr;
    TPanel* pnDATAAVPREVIO = nullptr;
    TPanel* pnDataProjAP = nullptr;
    TPanel* pnDATAPAGGRFC = nullptr;
    TPanel* pnDATAPAGRESCISAO = nullptr;
    TPanel* pnSALDOFGTS = nullptr;
    TTabSheet* tsReintegracao = nullptr;
    TPanel* pnCODPROCESSO = nullptr;
    TPanel* pnDESCPROCESSO = nullptr;
    TPanel* pnDataReintegracao = nullptr;
    TPanel* pnLEIANISTIA = nullptr;
    TPanel* pnDTEFEITO = nullptr;
    TPanel* pnDTEFEITORET = nullptr;
};

}  // namespace pm
