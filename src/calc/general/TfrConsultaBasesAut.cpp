/*
 * Completes the bases consult of a self-employed contributor's service with his other links, his
 * earlier services and the transporter's percentage. SetListaObj reads the service shown and
 * borrows the two lists of services, one for INSS and one for IRRF. The overrides run the base
 * form's handler first and then append lines, taking earlier services through Anteriores. For
 * competences before the progressive INSS table, the rate base is also rebuilt from the
 * contributor's bases.
 */
#include "calc/general/TfrConsultaBasesAut.h"

#include "calc/general/ConsultaBasesComum.h"
#include "calc/general/TConsultaBasesColaborador.h"
#include "calc/general/TfrConsultaBasesFolha.h"
#include "platform/paycontrols/autonomo/TCalculoAutonomoMGR.h"
#include "platform/paycontrols/statutory/SelfEmployedService.h"

#include "platform/paycontrols/autonomo/TServicosAutonomoMes.h"
#include "platform/paycontrols/autonomo/TTerc_FgtsGpsMGR.h"
#include "platform/paycontrols/autonomo/TTerc_MVincMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TDateTime_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"

namespace pm {
namespace {

// The self-employed screen hands its objects right after the keys and the grid.
constexpr int kPrimeiroObjeto = 4;

// Gives the first object of the wanted type, or null. The pointer leads into the list's own copy,
// so it is valid only as long as that object lives.
template <class T>
const T* CopiaAutonomo(const TListaObj& lista) {
    for (int i = kPrimeiroObjeto; i < lista.Count(); ++i)
        if (auto* o = lista.As<TCopiaNaLista<T>>(i)) return &o->objeto;
    return nullptr;
}

std::string Data(const TDateTime_VEK& d) { return d.IsEmpty() ? std::string() : d.ToString(); }

}  // namespace

TfrConsultaBasesAut::TfrConsultaBasesAut(TComponent* owner) : TfrConsultaBasesPadrao(owner) {
    SetCaption("Consulta de bases de autônomos");
}

// The service shown: its date (a panel), its code (the service edit), its time and payment, and
// the contributor's services of the month for INSS and for IRRF; a later object of a kind wins.
void TfrConsultaBasesAut::SetListaObj(const TListaObj& lista) {
    // Everything is reset first, because a list that lacks one kind of object would otherwise
    // leave the previous service's value in place.
    FCodServ = 0;
    FDataServ = FDataPagServ = TDateTime_VEK();
    FHoraServ.clear();
    FDAOCMultContratoAutonomosINSS = FDAOCMultContratoAutonomosIRRF = nullptr;
    for (int i = kPrimeiroObjeto; i < lista.Count(); ++i) {
        // A caption that is not a date leaves FDataServ empty, and BuscaBaseAnterior then answers
        // zero.
        if (auto* p = lista.As<TPanel>(i)) FDataServ = TDateTime_VEK::TryParse(p->Caption()).value_or(TDateTime_VEK());
        else if (auto* e = lista.As<TEdit_Codigo_Search_VEK>(i); e != nullptr && e->Name() == "edCodServ") FCodServ = e->ValorInteger();
        else if (auto* t = lista.As<TString_Padrao_VEK>(i); t != nullptr && !t->GetValor().empty()) FHoraServ = t->GetValor();
        else if (auto* d = lista.As<TDateTime_Padrao_VEK>(i); d != nullptr && !d->GetValor().IsEmpty()) FDataPagServ = d->GetValor();
        else if (auto* s = lista.As<TCopiaNaLista<TServicosAutonomoMes>>(i))
            (s->objeto.inss ? FDAOCMultContratoAutonomosINSS : FDAOCMultContratoAutonomosIRRF) = &s->objeto;
    }
    // The base comes last so that whatever it calls in this class already finds the new service's
    // fields.
    TfrConsultaBasesPadrao::SetListaObj(lista);
}

const std::vector<TTerc_MVinc>* TfrConsultaBasesAut::GetMultVinc() const { return CopiaAutonomo<std::vector<TTerc_MVinc>>(FListaObj); }
const TTerc_FgtsGps* TfrConsultaBasesAut::GetDAOPercentuais() const { return CopiaAutonomo<TTerc_FgtsGps>(FListaObj); }

// Depends on the order of the list: it stops at the service shown. With services 10, 12 and 15 of
// this company and 12 shown, only 10 is handed over. If the one shown is not in the list, every
// line of the company is.
template <class F>
void TfrConsultaBasesAut::Anteriores(const TServicosAutonomoMes* servicos, F cada) const {
    if (servicos == nullptr) return;
    for (const TServicoAutonomoMes& s : servicos->linhas) {
        if (s.empresa != FCodEmp) continue;
        if (s.servico == FCodServ && s.terceiro == FCodCol) return;  // the service shown: the later ones are not read
        cada(s);
    }
}

void TfrConsultaBasesAut::AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesPadrao::AfterCarregaBasesINSS(lista);
    if (const std::vector<TTerc_MVinc>* mv = GetMultVinc(); mv != nullptr && !mv->empty()) {
        Currency base, pago;
        for (const TTerc_MVinc& v : *mv) {
            base += v.baseInss;
            pago += v.valorInss;
        }
        // The links are summed into a single line, shown when either the base or the amount paid
        // is not zero.
        if (!base.IsZero() || !pago.IsZero()) {
            TBaseConsultaBase& l = Linha(lista, 50, "INSS", "MÚLTIPLOS VÍNCULOS");
            AddValor(l, "Base", base, kProv);
            AddValor(l, "Valor INSS pago", pago, kOutrosProv, true);
        }
    }
    Anteriores(FDAOCMultContratoAutonomosINSS, [&](const TServicoAutonomoMes& s) {
        TBaseConsultaBase& l = Linha(lista, 60, "INSS", "ANTERIOR");
        AddValor(l, "Serviço: " + std::to_string(s.servico) + " Autonomo: " + std::to_string(s.terceiro) + ". Data: " + Data(s.data),
                 s.baseInss, kProv);
        AddValor(l, "Valor INSS pago", s.valorInss, kOutrosProv, true);
    });
    // The percentage goes on the line the base form made for normal INSS; without that line
    // nothing is added.
    if (const TTerc_FgtsGps* perc = GetDAOPercentuais()) LinhaTransportador(lista, kINSSNormal, perc->GetPERTRANSPINSSTER);
}

void TfrConsultaBasesAut::AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) {
    TfrConsultaBasesPadrao::AfterCarregaBasesIRRF(lista, usaDescontoSimplificado);
    if (const std::vector<TTerc_MVinc>* mv = GetMultVinc(); mv != nullptr && !mv->empty()) {
        Currency base, pago;
        for (const TTerc_MVinc& v : *mv) {
            base += v.baseIrrf;
            pago += v.valorIrrf;
        }
        if (!base.IsZero() || !pago.IsZero()) {
            TBaseConsultaBase& l = Linha(lista, 23100, "IRRF", "MÚLTIPLOS VÍNCULOS");
            AddValor(l, "Base", base, kProv);
            AddValor(l, "Valor IRRF pago", pago, kOutrosProv, true);
        }
    }
    // INSS is no deduction from the IR base under the simplified discount, and it is left out for
    // the foreigner group too; the IRRF paid is listed in either case.
    const bool comINSS = !usaDescontoSimplificado && !FGrupoClassificacaoEstrangeiro;
    Anteriores(FDAOCMultContratoAutonomosIRRF, [&](const TServicoAutonomoMes& s) {
        const std::string servico = "Serviço: " + std::to_string(s.servico) + " Autonomo: " + std::to_string(s.terceiro) +
                                    ". Data pagamento: " + Data(s.pagamento);
        // the detailed IRRF lists the earlier taxable income beside the service's
        AddValor(Linha(FBaseIRRFDet, kIRRFDetalhado, "IRRF", "FOLHA NORMAL - RENDIMENTOS TRIBUTÁVEIS"), servico, s.baseBrutaIr, kProv);
        TBaseConsultaBase& l = Linha(lista, 23150, "IRRF", "ANTERIOR");
        AddValor(l, servico, s.baseBrutaIr, kProv);
        if (comINSS) AddValor(l, " Valor INSS", s.valorInss, kDesc);
        AddValor(l, "Valor IRRF pago", s.valorIr, kOutrosProv, true);
    });
    if (const TTerc_FgtsGps* perc = GetDAOPercentuais()) LinhaTransportador(lista, kIRRFNormal, perc->GetPERTRANSPIRTER);
}

Currency TfrConsultaBasesAut::PercentualTransportador(Currency percentual) const {
    const TTerc_FgtsGps* dados = GetDAOPercentuais();
    // A percentage of 20 comes back as 20 for a transport category and as zero for another one;
    // zero also stands for missing data.
    return dados != nullptr && IsTransportCategory(dados->categoria) && percentual > Currency() ? percentual : Currency();
}

void TfrConsultaBasesAut::LinhaTransportador(TListaBasesConsultaBase& lista, int id, Currency percentual) {
    const Currency perc = PercentualTransportador(percentual);
    TBaseConsultaBase* base = lista.GetItem_ID(id);
    // Zero means that no share applies, so the line keeps its FPercBase untouched.
    if (base == nullptr || perc.IsZero()) return;
    base->FPercBase = perc;
    AddValor(*base, "Percentual (%) da base do transportador", perc, kOutrosProv, true);
}

Currency TfrConsultaBasesAut::BuscaValoresMVTerc() {
    const int categoria = TConsultaBasesColaborador::CategoriaTerceiro(Db(), FCodCol);
    Currency soma;
    // Rows of this company are skipped because its bases reach the rate base through FBaseTotal
    // and BuscaBaseAnterior; adding them here would count them twice.
    for (const TTerc_MVinc& v : TTerc_MVincMGR(Db()).Select_Calc(FCodEmp, FCodCol, FCompetencia))
        if (v.empresa != FCodEmp && TfrConsultaBasesFolha::MesmoGrupoCategoria(v.categoria, categoria)) soma += v.baseInss;
    return soma;
}

Currency TfrConsultaBasesAut::BuscaBaseAnterior() {
    // Without a service date there is no point in time to look back from, so the earlier base is
    // zero and no query is made.
    if (FDataServ.IsEmpty()) return {};
    return TCalculoAutonomoMGR(Db()).GetBaseINSSAnterior(FCodEmp, FCodCol, FDataServ, FHoraServ, FCodServ);
}

// Up to 02/2020 the contributor's rate came from the table band of all his INSS bases of the month.
void TfrConsultaBasesAut::AfterCarregaCalculoINSSAut(TListaBasesConsultaBase& lista) {
    // Returns before the base's handler, so from the progressive table on this detail has no lines
    // at all.
    if (FCompetencia >= kInicioInssProgressivo) return;
    TfrConsultaBasesPadrao::AfterCarregaCalculoINSSAut(lista);
    // Other links of 1,000, an FBaseTotal of 800 and earlier services of 500 give a rate base of
    // 2,300. A calculation base of zero skips both queries.
    const Currency baseAliquota = FBaseCalculoAut.IsZero() ? Currency() : BuscaValoresMVTerc() + FBaseTotal + BuscaBaseAnterior();
    const std::vector<TTerc_MVinc>* mv = GetMultVinc();
    if (mv == nullptr || mv->empty()) return;
    Currency base, pago;
    for (const TTerc_MVinc& v : *mv) {
        base += v.baseInss;
        pago += v.valorInss;
    }
    // The detail is shown only for a contributor whose other links carry some amount.
    if (base.IsZero() && pago.IsZero()) return;
    lista.Add(9200);
    TBaseConsultaBase& l = Linha(lista, 9300, "INSS", "CÁLCULO FOLHA NORMAL");
    AddValor(l, "Base de cálculo", FBaseCalculoAut, kProv);
    AddValor(l, "Base da alíquota", baseAliquota, kOutrosProv);
    AddValor(l, "Alíquota INSS(%)", FAliquotaAut, kOutrosProv, true);
    AddValor(l, "INSS calculado", FValorPagoAut, kOutrosProv, true);
}

Currency TfrConsultaBasesAut::getBaseIRRFOutrosCalculos() {
    // Reset because the sum builds up in the member itself; a second call would otherwise double
    // it. Earlier services with INSS 110 and no alimony, then INSS 55 and alimony 200, leave 365
    // both in the member and as the result.
    FDeducaoFolhaAnterior = Currency();
    Anteriores(FDAOCMultContratoAutonomosIRRF, [&](const TServicoAutonomoMes& s) { FDeducaoFolhaAnterior += s.valorInss + s.pensao; });
    return FDeducaoFolhaAnterior;
}

}  // namespace pm
