/*
 * Builds the bases consult of a vacation on top of the standard one. CarregaBases fills FBaseCalc
 * with the salary base and the verbas read from text lines, CalculaTodasBases closes it with a
 * total, and CarregaListView draws it on its own tab. The INSS and IRRF hooks run the parent's
 * version first and then add the other employment links and, for IRRF, the tax records of the same
 * payment month. The inputs are looked up in FListaObj, and a missing one just leaves its lines
 * out.
 */
#include "calc/general/TfrConsultaBasesFerias.h"

#include "calc/general/ConsultaBasesComum.h"
#include "platform/paycontrols/ferias/TFeriasBaseCalcTextos.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/ui/TListView.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TTabSheet.h"

namespace pm {
namespace {

constexpr int kFerias = 110000, kTotal = 119999, kSalarioBase = 30005, kTipoFerias = 3;

// Finds the first copy of a T from position 9 on, or null. The pointer leads into the list's own
// object, so it must not outlive that entry.
template <class T>
const T* Copia(const TListaObj& lista) {
    for (int i = 9; i < lista.Count(); ++i)
        if (auto* o = lista.As<TCopiaNaLista<T>>(i)) return &o->objeto;
    return nullptr;
}

}  // namespace

TfrConsultaBasesFerias::TfrConsultaBasesFerias(TComponent* owner) : TfrConsultaBasesPadrao(owner) {
    SetCaption("Consulta de bases de férias");
    tsBaseDeCalculo = Add<TTabSheet>("tsBaseDeCalculo", pgcBases);
    tsBaseDeCalculo->SetCaption("Base de cálculo");
    lvBaseDeCalculo = ListaDeBases(tsBaseDeCalculo, "lvBaseDeCalculo");
}

TFichaIRRFMGR* TfrConsultaBasesFerias::GetFichaIR() const { return Emprestado<TFichaIRRFMGR>(FListaObj); }
TRHF_COLCON_MVINCMGR* TfrConsultaBasesFerias::GetMultVinc() const { return Emprestado<TRHF_COLCON_MVINCMGR>(FListaObj); }
const TFeriasBaseCalcTextos* TfrConsultaBasesFerias::GetFeriasBaseCalc() const { return Copia<TFeriasBaseCalcTextos>(FListaObj); }
const TGlobaisBaseFerias* TfrConsultaBasesFerias::GetGlobais() const { return Copia<TGlobaisBaseFerias>(FListaObj); }

void TfrConsultaBasesFerias::AfterCreateListaBasesConsultaBase() { TfrConsultaBasesPadrao::AfterCreateListaBasesConsultaBase(); }

void TfrConsultaBasesFerias::ClearBases() {
    TfrConsultaBasesPadrao::ClearBases();
    // FBC points at a line inside FBaseCalc, so it has to be dropped together with the lines.
    FBaseCalc.Clear();
    FBC = nullptr;
}

// The salary base first, then each verba of the base; a value the calculation fixed by hand
// replaces only the line it belongs to.
void TfrConsultaBasesFerias::CarregaBases(const std::vector<TVerbaGridConsulta>& verbas) {
    TfrConsultaBasesPadrao::CarregaBases(verbas);
    const TFeriasBaseCalcTextos* base = GetFeriasBaseCalc();
    if (base == nullptr) return;
    // Without globals a default object stands in, so the overrides below need no null test of
    // their own.
    const TGlobaisBaseFerias g = GetGlobais() != nullptr ? *GetGlobais() : TGlobaisBaseFerias{};
    FBC = &FBaseCalc.Add(kFerias, "FÉRIAS", "BASE DE CÁLCULO");
    FBC->SetCabecalho();
    auto linha = [this](int codigo, std::string descricao, Currency valor) {
        TVerbaConsultaBase& l = FBC->Add(codigo, std::move(descricao));
        l.FValorVer = valor;
        l.FProvDescVer = kProv;
    };
    const std::vector<std::string>& textos = base->linhas;
    // A salary fixed by hand wins; otherwise the first text line supplies it, and with no text
    // lines at all it is zero.
    const Currency salario = !g.FValSalBase.IsZero() ? g.FValSalBase
                             : textos.empty()         ? Currency()
                                                      : TFeriasBaseCalcTextos::Le(textos.front()).valor;
    linha(kSalarioBase, "Salário base", salario);
    bool fixadaNaLinha = false;
    for (size_t i = 1; i < textos.size(); ++i) {
        TFeriasBaseCalcTextos::TLinha l = TFeriasBaseCalcTextos::Le(textos[i]);
        // With FCodVerba 200 and FValVerba 150, a line of code 200 worth 120 shows 150, and the
        // other lines keep their values. An empty description or a zero value leaves that part of
        // the line as the text gave it; code 0 means no verba was fixed.
        if (g.FCodVerba != 0 && l.codigo == g.FCodVerba) {
            fixadaNaLinha = true;
            if (!g.FDescVerba.empty()) l.descricao = g.FDescVerba;
            if (!g.FValVerba.IsZero()) l.valor = g.FValVerba;
        }
        linha(l.codigo, l.descricao, l.valor);
    }
    // a verba fixed by hand that the base had no line of gets one of its own
    if (g.FCodVerba != 0 && !fixadaNaLinha) linha(g.FCodVerba, g.FDescVerba, g.FValVerba);
}

void TfrConsultaBasesFerias::CalculaTodasBases() {
    TfrConsultaBasesPadrao::CalculaTodasBases();
    if (FBaseCalc.GetTotal().IsZero()) return;
    // The total is taken before its own line joins the list, and an existing total line is reused,
    // so calculating again does not add a second one.
    const std::string total = FBaseCalc.GetTotalString();
    TBaseConsultaBase* t = FBaseCalc.GetItem_ID(kTotal);
    if (t == nullptr) t = &FBaseCalc.Add(kTotal);
    t->SetTotal("BASE DE CÁLCULO", total);
}

void TfrConsultaBasesFerias::CarregaListView() {
    TfrConsultaBasesPadrao::CarregaListView();
    MontaListView(FBaseCalc, *lvBaseDeCalculo);
}

void TfrConsultaBasesFerias::AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesPadrao::AfterCarregaBasesINSS(lista);
    TRHF_COLCON_MVINCMGR* mv = GetMultVinc();
    // One of the two amounts being non-zero is enough to show the line. The values are those of
    // the row the dataset stands on.
    if (mv == nullptr || mv->Eof() || (mv->GetBASEINSSNCOL().IsZero() && mv->GetVALORINSSNCOL().IsZero())) return;
    TBaseConsultaBase& l = Linha(lista, 50, "INSS", "MÚLTIPLOS VÍNCULOS");
    AddValor(l, "Base", mv->GetBASEINSSNCOL(), kProv);
    AddValor(l, "Valor INSS pago", mv->GetVALORINSSNCOL(), kOutrosProv, true);
}

bool TfrConsultaBasesFerias::isMesmaCompetencia(const TFichaIRRFMGR& f) const {
    // A payment in July 2024 matches records whose REFIRFIR is 202407; without a payment date
    // nothing matches.
    return !FDataPagamento.IsEmpty() && f.GetREFIRFIR() == FDataPagamento.GetAnoMes();
}

void TfrConsultaBasesFerias::AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) {
    TfrConsultaBasesPadrao::AfterCarregaBasesIRRF(lista, usaDescontoSimplificado);
    // the detailed IRRF is the vacation's
    if (TBaseConsultaBase* d = FBaseIRRFDet.GetItem_ID(kIRRFDetalhado)) {
        d->FCaption = "IRRF";
        d->FDescricao = "FÉRIAS - RENDIMENTOS TRIBUTÁVEIS";
    }
    if (TRHF_COLCON_MVINCMGR* mv = GetMultVinc(); mv != nullptr && !mv->Eof()) {
        if (!mv->GetBASEIRRFNCOL().IsZero() || !mv->GetVALORIRRFNCOL().IsZero()) {
            TBaseConsultaBase& l = Linha(lista, 23100, "IRRF", "MÚLTIPLOS VÍNCULOS");
            AddValor(l, "Base", mv->GetBASEIRRFNCOL(), kProv);
            AddValor(l, "Valor IRRF pago", mv->GetVALORIRRFNCOL(), kOutrosProv, true);
        }
        if (lista.GetItem_ID(kIRRF13) != nullptr && (!mv->GetBASEIRRF13COL().IsZero() || !mv->GetVALORIRRF13COL().IsZero())) {
            TBaseConsultaBase& l = Linha(lista, 23101, "IRRF", "13º SALÁRIO MÚLTIPLOS VÍNCULOS");
            AddValor(l, "Base", mv->GetBASEIRRF13COL(), kProv);
            AddValor(l, "Valor IRRF 13º salário pago", mv->GetVALORIRRF13COL(), kOutrosProv, true);
        }
    }
    TFichaIRRFMGR* f = GetFichaIR();
    if (f == nullptr) return;
    // The loop below moves the cursor of a dataset this screen does not own, so the position is
    // kept to be restored at the end.
    const int onde = f->RecNo();
    // A simplified discount of 600 against deductions of 200 + 300 is larger, so with the
    // employee's parameter on, the INSS and private pension lines are left out below. At equal
    // amounts the itemised deductions stay.
    const bool simplificado = FValorDescSimplificado > FDeducaoFolhaAnterior + FDeducaoFolha && FParametroDSColaborador;
    TBaseConsultaBase* outras = nullptr;
    for (f->First(); !f->Eof(); f->Next()) {
        if (!isMesmaCompetencia(*f)) continue;
        // The heading is created at the first matching record, so no empty "OUTRAS BASES" appears,
        // and a null outras later tells that none matched.
        if (outras == nullptr) outras = &Linha(lista, 23150, "IRRF", "OUTRAS BASES");
        const std::string data = f->GetDATAFIR().IsEmpty() ? std::string() : f->GetDATAFIR().ToString();
        AddValor(*outras, std::string(f->GetTIPOCALCFIR() == kTipoFerias ? "Férias" : "") + " com pagamento em: " + data,
                 f->GetBASEIRFIR(), kProv);
        if (!simplificado) {
            if (!f->GetVALINSSFIR().IsZero()) AddValor(*outras, " INSS " + data, f->GetVALINSSFIR(), kDesc);
            if (!f->GetPREVPRIVFIR().IsZero()) AddValor(*outras, " Previdência privada " + data, f->GetPREVPRIVFIR(), kDesc);
        }
        if (!f->GetVALIRFIR().IsZero()) AddValor(*outras, " IR " + data, f->GetVALIRFIR(), kOutrosDesc, true);
    }
    // The other bases can offset a negative ordinary total: -200 with 500 gives 300, which is not
    // below zero, so the flag is cleared. Without matching records it stays as it was.
    if (TBaseConsultaBase* n = lista.GetItem_ID(kIRRFNormal); n != nullptr && outras != nullptr &&
                                                              n->GetTotal() + outras->GetTotal() >= Currency())
        n->FDeveZerarTot = false;
    f->First();
    // Record numbers count from 1: for position 3 the cursor goes to the first record and advances
    // twice.
    for (int i = 1; i < onde && !f->Eof(); ++i) f->Next();
}

}  // namespace pm
