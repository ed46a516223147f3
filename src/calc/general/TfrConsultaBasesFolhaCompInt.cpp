/*
 * Adapts the payroll bases consult to a complement of an intermittent worker's call. The
 * competence comes from an edit in the object list, and each AfterCarregaBases override adds its
 * rows after the inherited ones. INSS rows are matched by call, and the IRRF step adds 13th-salary
 * lines only.
 */
#include "calc/general/TfrConsultaBasesFolhaCompInt.h"

#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"

namespace pm {

// The IRRF step below asks for 13th-salary kinds only, so a kind missing from this list gets no
// line from it.
const std::vector<int> TfrConsultaBasesFolhaCompInt::kTipos13IR = {9002, 9012, 9100, 9110, 101, 111, 10, 11, 9500, 50};

TfrConsultaBasesFolhaCompInt::TfrConsultaBasesFolhaCompInt(TComponent* owner) : TfrConsultaBasesFolha(owner) {
    SetCaption("Consulta de bases da folha complementar intermitente");
}

void TfrConsultaBasesFolhaCompInt::SetListaObj(const TListaObj& lista) {
    // Needs at least 17 objects; otherwise the pointer is null and the inherited competence
    // applies.
    FedRefFNInt = lista.Count() > 16 ? lista.As<TEdit_Date_Padrao_VEK>(16) : nullptr;
    TfrConsultaBasesFolha::SetListaObj(lista);
}

int TfrConsultaBasesFolhaCompInt::GetCompetenciaFol() {
    if (FedRefFNInt != nullptr && FedRefFNInt->ValidaData()) return FedRefFNInt->GetData_AnoMesBD();
    return TfrConsultaBasesFolha::GetCompetenciaFol();
}

void TfrConsultaBasesFolhaCompInt::AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesFolha::AfterCarregaBasesINSS(lista);
    OutrasBasesINSS(lista, TOutrasBasesPor::Contrato);
}

void TfrConsultaBasesFolhaCompInt::AfterCarregaBasesFGTS(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesFolha::AfterCarregaBasesFGTS(lista);
    OutrasBasesFGTS(lista);
}

void TfrConsultaBasesFolhaCompInt::AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) {
    TfrConsultaBasesFolha::AfterCarregaBasesIRRF(lista, usaDescontoSimplificado);
    // Without an IR sheet nothing is added. The 0 names no call as the calculation's own, and true
    // leaves out the month's other IR lines.
    if (TFichaIRRFMGR* ficha = GetFichaIR()) IRDosContratos(lista, *ficha, kTipos13IR, 0, true);
}

void TfrConsultaBasesFolhaCompInt::AfterCarregaBasesRais(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesFolha::AfterCarregaBasesRais(lista);
    OutrasBasesRais(lista);
}

void TfrConsultaBasesFolhaCompInt::AfterCarregaBasesSalFam(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesFolha::AfterCarregaBasesSalFam(lista);
    OutrasBasesSalFam(lista);
}

}  // namespace pm
