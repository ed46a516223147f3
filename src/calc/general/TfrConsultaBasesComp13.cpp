/*
 * Adds to the bases consult what the 13th salary already paid: its INSS and IRRF bases, the
 * amounts withheld, and the private pension and alimony deducted. The data comes from three
 * datasets handed over in FListaObj, which the getters look up and may not find. The two
 * AfterCarregaBases hooks let the parent class build its lines first, then append to the
 * 13th-salary line found in the list; when that line or the 13th's row is absent they append
 * nothing. The INSS of the paid 13th also reaches the IRRF calculation, through a field rather
 * than a return value.
 */
#include "calc/general/TfrConsultaBasesComp13.h"

#include "calc/general/ConsultaBasesComum.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/paycontrols/verbas/T13SalarioMGR.h"
#include "platform/paycontrols/verbas/TDepPensaoA13MGR.h"
#include "platform/paycontrols/verbas/TVerba13SalMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"

namespace pm {
namespace {

// The alimony sum compares this with the first nine characters of a verba's classification, so a
// prefix of another length needs the substr there changed with it.
constexpr const char* kPensao13 = "5.001.8.1";

// A column the query does not have and a null both read as zero, so callers need no more than a
// zero test.
Currency Val(const TDAOFactory& f, const char* coluna) {
    return !f.HasField(coluna) || f.FN(coluna).IsNull() ? Currency() : f.FN(coluna).AsCurrency();
}

// An amount of the 13th paid: italic, bold too where it is shown beside the base.
void AddPago13(TBaseConsultaBase& linha, std::string descricao, Currency valor, TVerbaProvDesc tipo, bool negrito) {
    TVerbaConsultaBase& l = linha.Add(0, std::move(descricao));
    l.FValorVer = valor;
    l.FProvDescVer = tipo;
    l.FFontStylesVer = TEstiloFonteBase{negrito, true};
}

std::string Mes(int ref) { return ref > 0 ? TReferencia_VEK(ref).GetParseToStr(6) : std::string(); }

}  // namespace

TfrConsultaBasesComp13::TfrConsultaBasesComp13(TComponent* owner) : TfrConsultaBases13Sal(owner) {
    SetCaption("Consulta de bases do complemento de 13º salário");
}

T13SalarioMGR* TfrConsultaBasesComp13::GetDAO13Sal() const { return ObjetoDesde<T13SalarioMGR>(FListaObj, 9); }
TVerba13SalMGR* TfrConsultaBasesComp13::GetDAOV13Sal() const { return ObjetoDesde<TVerba13SalMGR>(FListaObj, 9); }
TDepPensaoA13MGR* TfrConsultaBasesComp13::GetDaoDepPensaoA13() const { return ObjetoDesde<TDepPensaoA13MGR>(FListaObj, 9); }

// Uses the 13th's dataset without testing it, so a caller must have found GetDAO13Sal() non-null
// first, as both hooks below do.
std::string TfrConsultaBasesComp13::Referencia13() const { return Mes(GetDAO13Sal()->GetREF13()); }

// The INSS the 13th salary withheld is a deduction of the complement's IRRF.
Currency TfrConsultaBasesComp13::getBaseIRRFOutrosCalculos() {
    // The amount is handed over in FDeducaoDecimoAnterior, which keeps its value when there is no
    // row; the returned amount is zero either way.
    if (T13SalarioMGR* d = GetDAO13Sal(); d != nullptr && !d->Eof()) FDeducaoDecimoAnterior = Val(*d, "BDVALORINSS13");
    return {};
}

void TfrConsultaBasesComp13::AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) {
    TfrConsultaBases13Sal::AfterCarregaBasesINSS(lista);
    T13SalarioMGR* d = GetDAO13Sal();
    TBaseConsultaBase* l = lista.GetItem_ID(kINSS13);
    if (d == nullptr || d->Eof() || l == nullptr) return;
    const std::string ref = Referencia13();
    if (const Currency b = d->GetBASEINSS13(); !b.IsZero()) AddPago13(*l, "Base INSS 13º pagamento em : " + ref, b, kOutrosProv, true);
    if (const Currency v = d->GetVALORINSS13(); !v.IsZero()) AddPago13(*l, "Valor INSS 13º pagamento em : " + ref, v, kOutrosProv, true);
}

void TfrConsultaBasesComp13::AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) {
    TfrConsultaBases13Sal::AfterCarregaBasesIRRF(lista, usaDescontoSimplificado);
    T13SalarioMGR* d = GetDAO13Sal();
    TBaseConsultaBase* l = lista.GetItem_ID(kIRRF13);
    if (d == nullptr || d->Eof() || l == nullptr) return;
    const std::string ref = Referencia13();
    if (const Currency p = Val(*d, "BDPREVPRIV13"); !p.IsZero()) AddPago13(*l, " Previdência privada em: " + ref, p, kDesc, true);
    if (TVerba13SalMGR* v = GetDAOV13Sal()) {
        Currency pensao;
        for (; !v->Eof(); v->Next())
            if (!v->FN("BDCLAVER").IsNull() && v->FN("BDCLAVER").AsString().substr(0, 9) == kPensao13) pensao += Val(*v, "BDVALV13");
        if (!pensao.IsZero()) AddPago13(*l, " Pensão alimentícia em: " + ref, pensao, kDesc, true);
    }
    if (TDepPensaoA13MGR* p = GetDaoDepPensaoA13()) {
        // the advance's month is that of the alimony summed, not of where the reading ends
        Currency pensao;
        int refAdiantamento = 0;
        // Rows with nothing pending touch neither the sum nor the month: 100 in 202305 followed by
        // 0 in 202306 gives 100 labelled with the month of 202305.
        for (; !p->Eof(); p->Next()) {
            if (p->GetVALPEND().IsZero()) continue;
            pensao += p->GetVALPEND();
            refAdiantamento = p->GetREFA13();
        }
        if (!pensao.IsZero()) AddPago13(*l, " Pensão alimentícia adto. 13º em: " + Mes(refAdiantamento), pensao, kDesc, true);
    }
    if (const Currency v = d->GetVALORINSS13(); !v.IsZero()) AddPago13(*l, "Valor INSS 13º pagamento em: " + ref, v, kDesc, false);
    if (const Currency b = d->GetBASEIR13(); !b.IsZero()) AddPago13(*l, "Base IRRF 13º pagamento em : " + ref, b, kOutrosProv, false);
    if (const Currency v = d->GetVALORIR13(); !v.IsZero()) AddPago13(*l, "Valor IRRF 13º pagamento em : " + ref, v, kOutrosProv, false);
}

}  // namespace pm
