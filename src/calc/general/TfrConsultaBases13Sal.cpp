/*
 * Adds to the 13th salary's bases consult the amounts from the employee's multiple-links record.
 * The base form's handler fills the list first, and each override then appends its own lines.
 * GetMultVinc is the common source, and a missing or exhausted record means nothing is added.
 */
#include "calc/general/TfrConsultaBases13Sal.h"

#include "calc/general/ConsultaBasesComum.h"
#include "calc/general/TfrConsultaBasesFolha.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"

namespace pm {

TfrConsultaBases13Sal::TfrConsultaBases13Sal(TComponent* owner) : TfrConsultaBasesPadrao(owner) {
    SetCaption("Consulta de bases do 13º salário");
}

// The position in the opener's object list matters: the IR record is looked up with index 8 and
// the links with index 9, so the opener must keep that order.
TFichaIRRFMGR* TfrConsultaBases13Sal::GetFichaIR() const { return ObjetoDesde<TFichaIRRFMGR>(FListaObj, 8); }
TRHF_COLCON_MVINCMGR* TfrConsultaBases13Sal::GetMultVinc() const { return ObjetoDesde<TRHF_COLCON_MVINCMGR>(FListaObj, 9); }

void TfrConsultaBases13Sal::AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesPadrao::AfterCarregaBasesINSS(lista);
    TRHF_COLCON_MVINCMGR* mv = GetMultVinc();
    // The base handler must already have run, because the links' line is added only beside an
    // existing 13th-salary INSS line.
    if (mv == nullptr || mv->Eof() || lista.GetItem_ID(kINSS13) == nullptr) return;
    // One amount other than zero is enough to show the line; with both at zero it is left out.
    if (mv->GetBASEINSS13COL().IsZero() && mv->GetVALORINSS13COL().IsZero()) return;
    TBaseConsultaBase& l = Linha(lista, 51, "INSS", "13º SALÁRIO MÚLTIPLOS VÍNCULOS");
    AddValor(l, "Base", mv->GetBASEINSS13COL(), kProv);
    AddValor(l, "Valor INSS 13º salário pago", mv->GetVALORINSS13COL(), kOutrosProv, true);
}

void TfrConsultaBases13Sal::AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) {
    TfrConsultaBasesPadrao::AfterCarregaBasesIRRF(lista, usaDescontoSimplificado);
    TRHF_COLCON_MVINCMGR* mv = GetMultVinc();
    // Same rule as for INSS, tested here against the 13th's IRRF line.
    if (mv == nullptr || mv->Eof() || lista.GetItem_ID(kIRRF13) == nullptr) return;
    if (mv->GetBASEIRRF13COL().IsZero() && mv->GetVALORIRRF13COL().IsZero()) return;
    TBaseConsultaBase& l = Linha(lista, 23101, "IRRF", "13º SALÁRIO MÚLTIPLOS VÍNCULOS");
    AddValor(l, "Base", mv->GetBASEIRRF13COL(), kProv);
    AddValor(l, "Valor IRRF 13º salário pago", mv->GetVALORIRRF13COL(), kOutrosProv, true);
}

// The 13th's INSS before the progressive table: its rate from the band of the 13th's base with the
// 13th-salary bases of the links in force at the competence, also those that go on after it.
void TfrConsultaBases13Sal::AfterCarregaCalculoINSS13(TListaBasesConsultaBase& lista) {
    // From the start of the progressive table on, not even the base's detail is loaded, since no
    // single band rate explains the amount any more.
    if (FCompetencia >= kInicioInssProgressivo) return;
    TfrConsultaBasesPadrao::AfterCarregaCalculoINSS13(lista);
    // With a calculation base of zero the links are not queried and the rate base is zero.
    // Otherwise, links of 2,000 and an FBaseTotal13 of 1,500 give a rate base of 3,500.
    const Currency baseAliquota =
        FBaseCalculo13 > Currency() ? TfrConsultaBasesFolha::BaseVinculosDoGrupo(Db(), FCodEmp, FCodCol, 1, FCompetencia) + FBaseTotal13
                                    : Currency();
    TRHF_COLCON_MVINCMGR* mv = GetMultVinc();
    if (mv == nullptr || mv->Eof() || (mv->GetBASEINSSNCOL().IsZero() && mv->GetVALORINSSNCOL().IsZero())) return;
    lista.Add(9400);
    TBaseConsultaBase& l = Linha(lista, 9500, "INSS", "CÁLCULO 13º SÁLARIO");
    AddValor(l, "Base de cálculo", FBaseCalculo13, kProv);
    AddValor(l, "Base da alíquota", baseAliquota, kOutrosProv);
    AddValor(l, "Alíquota INSS(%)", FAliquota13, kOutrosProv, true);
    AddValor(l, "INSS calculado", FValorPago13, kOutrosProv, true);
}

}  // namespace pm
