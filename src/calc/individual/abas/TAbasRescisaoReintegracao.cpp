#include "calc/individual/abas/TAbasRescisaoReintegracao.h"

#include <string>
#include <utility>

#include "platform/screens/paycontrols/TfrPadraoCalculo_Individual.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TTabSheet.h"

namespace pm {

void TAbasRescisaoReintegracao::Cria(TfrPadraoCalculo_Individual& tela) {
    tsRescisao = tela.AddTab("tsRescisao", "Rescisão");
    pnCODPRES = tela.Valor(tsRescisao, "pnCODPRES", "Motivo:", "");
    pnDESCPRES = tela.Valor(tsRescisao, "pnDESCPRES", "", "");
    pnDATARESCISAO = tela.Valor(tsRescisao, "pnDATARESCISAO", "Data da rescisão:", "");
    pnDATAAVPREVIO = tela.Valor(tsRescisao, "pnDATAAVPREVIO", "Aviso prévio:", "");
    pnDataProjAP = tela.Valor(tsRescisao, "pnDataProjAP", "Projeção aviso prévio:", "");
    pnDATAPAGGRFC = tela.Valor(tsRescisao, "pnDATAPAGGRFC", "Pagamento GRRF:", "");
    pnDATAPAGRESCISAO = tela.Valor(tsRescisao, "pnDATAPAGRESCISAO", "Pagamento:", "");
    pnSALDOFGTS = tela.Valor(tsRescisao, "pnSALDOFGTS", "Saldo FGTS:", "");
    // codes and amounts line up on the right, and need no more room than an amount
    for (TPanel* p : {pnCODPRES, pnSALDOFGTS}) p->SetAlignment(TAlignment::taRightJustify);

    tsReintegracao = tela.AddTab("tsReintegracao", "Reintegração");
    pnCODPROCESSO = tela.Valor(tsReintegracao, "pnCODPROCESSO", "Processo:", "");
    pnDESCPROCESSO = tela.Valor(tsReintegracao, "pnDESCPROCESSO", "", "");
    pnDataReintegracao = tela.Valor(tsReintegracao, "pnDataReintegracao", "Data de reintegração:", "");
    pnLEIANISTIA = tela.Valor(tsReintegracao, "pnLEIANISTIA", "Lei de anistia:", "");
    pnDTEFEITO = tela.Valor(tsReintegracao, "pnDTEFEITO", "Data de efeito:", "");
    pnDTEFEITORET = tela.Valor(tsReintegracao, "pnDTEFEITORET", "Data de efeito retorno:", "");
    pnCODPROCESSO->SetAlignment(TAlignment::taRightJustify);
}

void TAbasRescisaoReintegracao::Mostra(const TAbaRescisao::TPaineis& p) const {
    const std::pair<TPanel*, const std::string*> paineis[] = {
        {pnCODPRES, &p.codPres},          {pnDESCPRES, &p.descPres},         {pnDATARESCISAO, &p.dataRescisao},
        {pnDATAAVPREVIO, &p.dataAvPrevio}, {pnDataProjAP, &p.projecaoAviso}, {pnDATAPAGGRFC, &p.dataPagGRRF},
        {pnDATAPAGRESCISAO, &p.dataPagRescisao}, {pnSALDOFGTS, &p.saldoFGTS}};
    for (const auto& [panel, texto] : paineis) panel->SetCaption(*texto);
    tsRescisao->SetImageIndex(p.atencao ? 1 : -1);
}

void TAbasRescisaoReintegracao::Mostra(const TAbaReintegracao::TPaineis& p) const {
    const std::pair<TPanel*, const std::string*> paineis[] = {
        {pnCODPROCESSO, &p.codProcesso}, {pnDESCPROCESSO, &p.nroProcesso},         {pnLEIANISTIA, &p.leiAnistia},
        {pnDTEFEITO, &p.dtEfeito},       {pnDataReintegracao, &p.dataReintegracao}, {pnDTEFEITORET, &p.dtEfeitoRet}};
    for (const auto& [panel, texto] : paineis) panel->SetCaption(*texto);
    tsReintegracao->SetImageIndex(p.atencao ? 1 : -1);
}

void TAbasRescisaoReintegracao::Limpa() const {
    Mostra(TAbaRescisao::TPaineis());
    Mostra(TAbaReintegracao::TPaineis());
}

}  // namespace pm
