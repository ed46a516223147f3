#include "calc/individual/abas/TAbaRescisao.h"

#include "calc/individual/abas/TextoDataAba.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/paycontrols/model/TBasesFolha.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/paycontrols/calculo/FGTSRescisaoOutros.h"
#include "platform/staff/events/TRescisaoMGR.h"

namespace pm {
namespace {

bool MultaDevida(const TRescisaoMGR& r, bool intermitente) {
    const int grrf = r.GetGRRFPRES();
    const bool semMulta = !intermitente && r.FN("BDCONTRCOL").AsInteger() == 1 &&
                          r.FN("BDCATEGORIAESOCIAL").AsInteger() == TAbaRescisao::kCategoriaSemMulta;
    return (grrf == 1 || grrf == 2) && r.GetPERCMULTAFGTS().Sign() > 0 && !semMulta;
}

// The FGTS of the termination's month and what of the month before it still owes.
void SomaFGTS(DbContext& db, int empresa, int colaborador, int referencia, bool intermitente, const TBasesFolha& bases,
              TRescisaoMGR& r, TBasesResc& resc) {
    resc.FPercMulta40 = r.GetPERCMULTAFGTS();
    resc.FPercMulta10 = r.GetPERCMULTAFGTSCS();
    resc.FFGTSMes = bases.FValorFGTSN + bases.FValorFGTSFer + bases.FValorFGTS13 + bases.FValorFGTSFeFol;
    resc.FSaldoFGTS = r.GetSALDOFGTS();
    // Each load sets the sums anew: the tab is loaded again after every run and save.
    const TFGTSRescisaoOutros outros =
        LeFGTSRescisaoOutros(db, empresa, colaborador, referencia, r.GetCALCFGTSMESANT_Bool(), intermitente);
    resc.FFGTSMesAnterior = outros.mesAnterior;
    resc.FFGTSAd13Mes = outros.ad13Mes;
    resc.FFGTSAd13MesAnt = outros.ad13MesAnterior;
    resc.FFGTS13Integral = outros.decimo13Integral;
}

}  // namespace

TAbaRescisao::TPaineis TAbaRescisao::Carrega(DbContext& db, int empresa, int colaborador, int referencia,
                                             const TBasesFolha& bases, TBasesResc& resc) {
    return Carrega(db, empresa, colaborador, 0, false, referencia, bases, resc);
}

TAbaRescisao::TPaineis TAbaRescisao::CarregaIntermitente(DbContext& db, int empresa, int colaborador, int contrato,
                                                         int referencia, const TBasesFolha& bases, TBasesResc& resc) {
    return Carrega(db, empresa, colaborador, contrato, true, referencia, bases, resc);
}

TAbaRescisao::TPaineis TAbaRescisao::Carrega(DbContext& db, int empresa, int colaborador, int contrato, bool intermitente,
                                             int referencia, const TBasesFolha& bases, TBasesResc& resc) {
    TPaineis paineis;
    if (colaborador <= 0) return paineis;
    paineis.clicavel = true;

    TRescisaoMGR r(db, nullptr, false);
    const bool achou = intermitente ? r.Select_Rescisao_Calc_Intermitente(empresa, colaborador, contrato, referencia)
                                    : r.Select_Rescisao_Calc_Ind3(empresa, colaborador, referencia, 0);
    if (!intermitente) {
        const TDAOField* inicioFGTSDigital = achou ? &r.FN("BDDATAFGTSDIGITAL") : nullptr;
        resc.FDataFGTSDigital = inicioFGTSDigital != nullptr && !inicioFGTSDigital->IsNull() &&
                                referencia >= inicioFGTSDigital->AsDate().GetAnoMes();
    }
    if (!achou) return paineis;

    paineis.temRescisao = true;
    paineis.codMotESocial = r.GetCODMOTESRESC();
    const int mesRescisao = r.GetREFRESCISAO() > 0 ? r.GetREFRESCISAO() : r.GetDATARESCISAO().GetAnoMes();
    if (referencia < mesRescisao) return paineis;

    paineis.codPres = std::to_string(r.GetCODPRES());
    paineis.descPres = r.GetDESCPRES();
    paineis.dataRescisao = TextoDataAba(r.FN("BDDATARESCISAO"));
    paineis.dataAvPrevio = TextoDataAba(r.FN("BDDATAAVPREVIO"));
    paineis.projecaoAviso = TextoDataAba(r.FN("BDPROJECAOAVISO"));
    paineis.dataPagGRRF = TextoDataAba(r.FN("BDDATAPAGGRFC"));
    paineis.dataPagRescisao = TextoDataAba(r.FN("BDDATAPAGRESCISAO"));
    paineis.saldoFGTS = r.GetSALDOFGTS().ToString(2);

    resc.FTemRescisao = true;
    resc.FCodMotRescESocial = paineis.codMotESocial;
    if (MultaDevida(r, intermitente)) SomaFGTS(db, empresa, colaborador, referencia, intermitente, bases, r, resc);
    paineis.atencao = true;
    return paineis;
}

}  // namespace pm
