/*
 * Builds the ordinary payroll's bases consult, and the loose and complementary payrolls' too, as
 * TipoFolha tells them apart. Verbas are sorted into the overtime, transport voucher and highest
 * pay lists as they are loaded, the termination fines go to the GRRF list, and each list gets a
 * total and a tab. The INSS and IRRF hooks add transfers, other employment links and the 13th
 * already paid; they depend on flags set while the verbas load. The last part lists earlier
 * payments and keeps their INSS bases in fields that the rate detail reads, so it has to run
 * before that detail.
 */
#include "calc/general/TfrConsultaBasesFolha.h"

#include <algorithm>

#include "calc/general/ConsultaBasesComum.h"
#include "calc/general/TConsultaBasesColaborador.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"
#include "platform/paycontrols/verbas/T13SalarioMGR.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/paycontrols/verbas/TFichaFGTSMGR.h"
#include "platform/paycontrols/verbas/TFichaINSSMGR.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TFichaRaisMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TListView.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TTabSheet.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {
namespace {

// The 10 % fine of LC 110/2001 ended with Lei 13.932/2019: only terminations paid before 01/2020.
constexpr int kFimMulta10 = 202001;

// The verba into the line's verba line of its code.
void AddVerba(TBaseConsultaBase& linha, const TVerbaGridConsulta& v, Currency valor) {
    // The amount accumulates while description and kind are overwritten: entries of 100 and 50
    // under one code end as a single line of 150 carrying the last description.
    TVerbaConsultaBase& l = linha.Add(v.FCodVerba);
    l.FDescVer = v.FDescVerba;
    l.FValorVer += valor;
    l.FProvDescVer = v.GetDesconto() ? kDesc : kProv;
}

std::string Mascara(Currency valor) { return valor.ToString(2); }

// A fine's rate as the line's description: "40%", "50%", "8,5%".
std::string Percentual(Currency perc, const char* padrao) {
    // A missing rate falls back to the given text. Otherwise four decimals are written and
    // trimmed: 8.5 goes from "8,5000" to "8,5%", and 40 from "40,0000" to "40," and then "40%".
    // The comma stops the trimming, so the zero of 40 itself survives.
    if (perc <= Currency()) return padrao;
    std::string t = perc.ToString(4, false);
    while (t.back() == '0') t.pop_back();
    if (t.back() == ',') t.pop_back();
    return t + "%";
}

bool EmGrupo(const std::vector<std::string>& grupo, int categoria) {
    return std::find(grupo.begin(), grupo.end(), std::to_string(categoria)) != grupo.end();
}

}  // namespace

const std::vector<std::string> TfrConsultaBasesFolha::CategoriasEmpregados = {"101", "102", "103", "104", "105",
                                                                             "106", "111", "201", "202"};
const std::vector<std::string> TfrConsultaBasesFolha::CategoriasContribuintes = {
    "401", "410", "701", "711", "712", "721", "722", "723", "731", "734", "738", "741", "751", "761", "771", "781"};
const std::vector<std::string> TfrConsultaBasesFolha::CategoriasOutras = {"901", "902", "903", "904", "905"};

// Both categories must be in the same list: 101 and 111 match, 101 and 701 do not. A category that
// is in none of the lists matches nothing, not even itself.
bool TfrConsultaBasesFolha::MesmoGrupoCategoria(int vinculo, int colaborador) {
    for (const auto* g : {&CategoriasEmpregados, &CategoriasContribuintes, &CategoriasOutras})
        if (EmGrupo(*g, vinculo) && EmGrupo(*g, colaborador)) return true;
    return false;
}

TfrConsultaBasesFolha::TfrConsultaBasesFolha(TComponent* owner) : TfrConsultaBasesPadrao(owner) {
    SetCaption("Consulta de bases da folha normal");
    // Creates a tab with its list view; the view comes back through the reference and the tab as
    // the result, so both members are set in one call.
    auto aba = [this](std::string_view nome, const char* caption, std::string_view lista, TListView*& lv) {
        TTabSheet* t = Add<TTabSheet>(nome, pgcBases);
        t->SetCaption(caption);
        lv = ListaDeBases(t, lista);
        return t;
    };
    tsGRRF = aba("tsGRRF", "GRRF", "lvGRRF", lvGRRF);
    tsHE = aba("tsHE", "Horas extras", "lvHE", lvHE);
    tsVT = aba("tsVT", "Vale transporte", "lvVT", lvVT);
    tsBaseHE = aba("tsBaseHE", "Base HE", "lvBaseHE", lvBaseHE);
    tsMaiorRem = aba("tsMaiorRem", "Maior remuneração", "lvMaiorRem", lvMaiorRem);
}

void TfrConsultaBasesFolha::SetListaObj(const TListaObj& lista) {
    TfrConsultaBasesPadrao::SetListaObj(lista);
    // AfterCarregaVerba can turn these flags on but has no way to turn them off, so a new set of
    // objects starts with both cleared.
    FDesc13SalRescInss = FDesc13SalRescIr = false;
    // The reference date control is expected at position 17; a shorter list leaves it null, and
    // GetCompetenciaFol then uses FCompetencia.
    FedRefFN = lista.Count() > 17 ? lista.As<TEdit_Date_Padrao_VEK>(17) : nullptr;
}

// Translates the calculation data at position 4 of the list. A loose payroll is recognised by its
// flag before the number is looked at, so its tipoCalculo does not matter. Numbers without a case,
// such as 7, and missing data both give tcalcTodos.
TTipoCalculoRH TfrConsultaBasesFolha::TipoFolha() const {
    const auto* d = FListaObj.As<TDadosConsultaBases>(4);
    if (d == nullptr) return TTipoCalculoRH::tcalcTodos;
    if (d->folhaAvulsa) return TTipoCalculoRH::tcalcPLR;
    switch (d->tipoCalculo) {
        case 1:
        case 9: return TTipoCalculoRH::tcalcFolhaNormal;
        case 2: return TTipoCalculoRH::tcalcAdiantaSalario;
        case 3: return TTipoCalculoRH::tcalcAdianta13;
        case 4: return TTipoCalculoRH::tcalc13Salario;
        case 5: return TTipoCalculoRH::tcalcComplemento13;
        case 6: return TTipoCalculoRH::tcalcFerias;
        case 8: return TTipoCalculoRH::tcalcFolhaComplementar;
        default: return TTipoCalculoRH::tcalcTodos;
    }
}

// This 8 stands for the loose payroll and is a different numbering from tipoCalculo, where
// TipoFolha reads 8 as the complementary payroll.
int TfrConsultaBasesFolha::GetTipoCalculo() { return TipoFolha() == TTipoCalculoRH::tcalcPLR ? 8 : 0; }

int TfrConsultaBasesFolha::GetCompetenciaFol() {
    // A date typed on the screen goes before the stored competence, but just when it validates; an
    // invalid or absent one is ignored without a message.
    return FedRefFN != nullptr && FedRefFN->ValidaData() ? FedRefFN->GetData_AnoMesBD() : FCompetencia;
}

int TfrConsultaBasesFolha::getCodFolhaAvulsa() {
    if (TipoFolha() != TTipoCalculoRH::tcalcPLR || FOwner == nullptr) return TfrConsultaBasesPadrao::getCodFolhaAvulsa();
    // The type is read from a control of the owning screen, found by name. Renaming that control,
    // or giving it another class, makes this return 0 without any error.
    auto* tipo = dynamic_cast<TEdit_Codigo_Search_VEK*>(FOwner->FindComponent("edCODTCA"));
    return tipo != nullptr ? tipo->ValorInteger() : 0;
}

void TfrConsultaBasesFolha::SetTabSheetBase(TTipoBase tipo) {
    TfrConsultaBasesPadrao::SetTabSheetBase(tipo);
    // Overtime and GRRF open on their own tabs; any other kind opens on INSS.
    pgcBases->SetActivePage(tipo == TTipoBase::baseHorasExtras ? tsHE : tipo == TTipoBase::baseGRRF ? tsGRRF : tsINSS);
}

void TfrConsultaBasesFolha::AfterCreateListaBasesConsultaBase() { TfrConsultaBasesPadrao::AfterCreateListaBasesConsultaBase(); }

void TfrConsultaBasesFolha::ClearBases() {
    TfrConsultaBasesPadrao::ClearBases();
    // The lists of this class have to be emptied here, since the parent knows nothing of them.
    // OutrasBasesINSS fills the three sums again after this, and the INSS rate details read two of
    // them: FBaseAntFolComp for the month and FBaseAntFolComp13 for the 13th.
    for (TListaBasesConsultaBase* l : {&FBaseHE, &FBaseGRRF, &FBaseVT, &FBaseBHE, &FBaseMR}) l->Clear();
    // each load adds the earlier payments' bases again
    FBaseAntFolComp = FBaseAntFolCompFe = FBaseAntFolComp13 = Currency();
}

// Returns the first object of type T from position 9 on, or null. Position 17, where the date
// control is expected, falls in this range and is passed over by the type test. The objects are
// shared datasets, so whoever moves a cursor affects the next reader.
template <class T>
static T* Objeto(const TListaObj& lista) {
    for (int i = 9; i < lista.Count(); ++i)
        if (auto* o = lista.As<TObjetoNaLista<T>>(i)) return &o->objeto;
    return nullptr;
}

T13SalarioMGR* TfrConsultaBasesFolha::Get13Pago() const { return Objeto<T13SalarioMGR>(FListaObj); }
TFichaIRRFMGR* TfrConsultaBasesFolha::GetFichaIR() const { return Objeto<TFichaIRRFMGR>(FListaObj); }
TRHF_COLCON_MVINCMGR* TfrConsultaBasesFolha::GetMultVinc() const { return Objeto<TRHF_COLCON_MVINCMGR>(FListaObj); }
// The termination data is part of the calculation data at position 4, so the pointer is valid
// while that entry is.
const TBasesResc* TfrConsultaBasesFolha::GetBaseResc() const {
    const auto* d = FListaObj.As<TDadosConsultaBases>(4);
    return d != nullptr ? &d->resc : nullptr;
}

// Sorts one verba into the lists of this class. The overtime classes exclude one another, but the
// flag tests after them are independent, so one verba may land in several lists at once.
void TfrConsultaBasesFolha::AfterCarregaVerba(const TVerbaGridConsulta& v, int32_t cor) {
    TfrConsultaBasesPadrao::AfterCarregaVerba(v, cor);
    const std::string_view cla = v.FClassificacaoVerba;
    auto classe = [&](std::string_view nivel4) { return ClassificacaoVerba::ComparaClassificacoes(cla, nivel4); };
    if (classe("0.006.0.0")) AddVerba(Linha(FBaseHE, 60000, "HE", "HORAS EXTRAS NORMAIS"), v, v.FValorVerba);
    else if (classe("0.006.0.1")) AddVerba(Linha(FBaseHE, 60001, "HE", "HORAS EXTRAS NOTURNAS"), v, v.FValorVerba);
    else if (classe("0.005.0.2")) AddVerba(Linha(FBaseHE, 69998, "HE", "DSR HORAS EXTRAS"), v, v.FValorVerba);
    if (v.FBaseVT) AddVerba(Linha(FBaseVT, 80000, "VT", "VALE TRANSPORTE"), v, v.FValorVerba);
    // The integral value is used when it is positive and above the amount paid: 1500 paid with an
    // integral 3000 counts 3000, while an integral of 0 leaves the 1500.
    if (v.FBaseHE)
        AddVerba(Linha(FBaseBHE, 90000, "BASE", "HORAS EXTRAS"), v,
                 v.FValorIntegralVerba > Currency() && v.FValorIntegralVerba > v.FValorVerba ? v.FValorIntegralVerba
                                                                                           : v.FValorVerba);
    if (v.FMaiorRemuneracao) {
        // Here the classification decides, not the larger amount. In classes 0.001 and 0.800 a
        // positive integral value is used even when it is lower: 2000 integral against 2100 paid
        // counts 2000, where the overtime base above would count 2100.
        const bool integral = v.FValorIntegralVerba > Currency() && (cla.substr(0, 5) == "0.001" || cla.substr(0, 5) == "0.800");
        AddVerba(Linha(FBaseMR, 100000, "BASE", "MAIOR REMUNERAÇÃO"), v, integral ? v.FValorIntegralVerba : v.FValorVerba);
    }
    // A verba of these two classes with 13th-salary incidence changes how the 13th already paid is
    // shown. INSS and IR are noted separately because a verba may have that incidence on one and
    // not on the other; the two AfterCarregaBases hooks read the flags, so the verbas must be
    // loaded before them.
    if (cla == "7.061.0.2" || cla == "7.061.2.0") {
        if (v.FIncidINSS == TVerbaIncidencia::vi13_Salario) FDesc13SalRescInss = true;
        if (v.FIncidIR == TVerbaIncidencia::vi13_Salario) FDesc13SalRescIr = true;
    }
}

void TfrConsultaBasesFolha::CalculaTodasBases() {
    TfrConsultaBasesPadrao::CalculaTodasBases();
    struct Total {
        TListaBasesConsultaBase* lista;
        int id;
        const char* descricao;
    };
    // Each total takes the last id of its list's range: overtime lines use 60000 to 69998 and
    // their total 69999, the GRRF fines 70000 and 71000 and their total 79999.
    for (const Total& t : {Total{&FBaseHE, 69999, "HORAS EXTRAS"}, Total{&FBaseGRRF, 79999, "GRRF"},
                           Total{&FBaseVT, 89999, "VALE TRANSPORTE"}, Total{&FBaseBHE, 99999, "BASE HORAS EXTRAS"},
                           Total{&FBaseMR, 109999, "BASE MAIOR REMUNERAÇÃO"}}) {
        if (t.lista->GetTotal().IsZero()) continue;
        // The text is taken before the total line can be added, and a total line already present
        // is reused, so a second run does not duplicate it.
        const std::string total = t.lista->GetTotalString();
        TBaseConsultaBase* linha = t.lista->GetItem_ID(t.id);
        if (linha == nullptr) linha = &t.lista->Add(t.id);
        linha->SetTotal(t.descricao, total);
    }
}

void TfrConsultaBasesFolha::CarregaListView() {
    TfrConsultaBasesPadrao::CarregaListView();
    MontaListView(FBaseHE, *lvHE);
    MontaListView(FBaseGRRF, *lvGRRF);
    MontaListView(FBaseVT, *lvVT);
    MontaListView(FBaseBHE, *lvBaseHE);
    MontaListView(FBaseMR, *lvMaiorRem);
}

// The fines of a termination, by the part of the deposit each is computed on.
void TfrConsultaBasesFolha::CarregaBases(const std::vector<TVerbaGridConsulta>& verbas) {
    TfrConsultaBasesPadrao::CarregaBases(verbas);
    const TBasesResc* r = GetBaseResc();
    // Without a termination the GRRF list stays empty, and so it gets no total either.
    if (r == nullptr || !r->FTemRescisao) return;
    // Writes the parts of one fine. The termination month is listed even at zero, the previous
    // month and the balance just when they have an amount. The bases quoted for those two are the
    // same for both fines; the month's base differs and is therefore passed in.
    auto linhas = [&](TBaseConsultaBase& multa, Currency baseMes, Currency mes, Currency mesAnt, Currency saldo) {
        AddValor(multa, "FGTS mês da rescisão Base: " + Mascara(baseMes), mes, kProv);
        if (!mesAnt.IsZero())
            AddValor(multa, "FGTS mês anterior a rescisão Base: " + Mascara(r->FFGTSMesAnterior + r->FFGTSAd13MesAnt), mesAnt, kProv);
        if (!saldo.IsZero()) AddValor(multa, "Saldo para fins rescisórios Base: " + Mascara(r->FSaldoFGTS), saldo, kProv);
    };
    TBaseConsultaBase& m40 = FBaseGRRF.Add(70000, "FGTS", Percentual(r->FPercMulta40, "40%"));
    m40.SetCabecalho();
    // The 40% fine takes in the 13th salary: its integral FGTS is in the quoted base and
    // GetFGTSMesDecimo in the amount. The two must stay together, or the text would quote a base
    // that does not belong to the value beside it.
    linhas(m40, r->FFGTSMes + r->FFGTSAd13Mes + r->FFGTS13Integral, r->GetFGTSMes40() + r->GetFGTSMesDecimo(),
           r->GetFGTSMesAnt40(), r->GetFGTSSaldo40());
    // An empty date becomes 0, which is below the limit, so a date not yet filled in does not
    // suppress the 10% fine. With both dates filled, 201912 passes and 202001 does not, and one
    // date at or past the limit is enough to drop the fine.
    const auto anoMes = [](const TDateTime_VEK& d) { return d.IsEmpty() ? 0 : d.GetAnoMes(); };
    if (!r->GetTotalFGTS10().IsZero() && anoMes(FDataRescisao) < kFimMulta10 && anoMes(FDataPagamento) < kFimMulta10) {
        TBaseConsultaBase& m10 = FBaseGRRF.Add(71000, "FGTS", Percentual(r->FPercMulta10, "10%"));
        m10.SetCabecalho();
        // No 13th salary here, neither in the base nor in the amount, unlike the 40% fine.
        linhas(m10, r->FFGTSMes + r->FFGTSAd13Mes, r->GetFGTSMes10(), r->GetFGTSMesAnt10(), r->GetFGTSSaldo10());
    }
}


void TfrConsultaBasesFolha::AfterCarregaBasesINSS(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesPadrao::AfterCarregaBasesINSS(lista);
    // Transfers: the bases and the INSS of every contract the employee left in the month add up.
    const std::vector<TConsultaBasesColaborador::TTransferencia> transf =
        TConsultaBasesColaborador::Transferencias(Db(), FCodEmp, FCodCol, FCompetencia);
    // Without transfers base stays zero. The test below checks it first and so never reaches
    // transf.back() on an empty vector; keep that order.
    Currency base, pago;
    for (const auto& t : transf) {
        base += t.baseINSS;
        pago += t.inss;
    }
    // A transfer between head office and branch of one employer goes on in this calculation.
    if (base > Currency() && TConsultaBasesColaborador::MesmaRaizCnpj(Db(), transf.back().empresaOrigem, FCodEmp)) {
        TBaseConsultaBase& l = Linha(lista, 80, "INSS", "TRANSFERÊNCIA MATRIZ E FILIAL");
        AddValor(l, "Base", base, kProv);
        AddValor(l, "Valor INSS pago", pago, kOutrosProv, true);
    }
    // Other employment links: what each declared adds up, for the month and for the 13th salary.
    if (TRHF_COLCON_MVINCMGR* mv = GetMultVinc(); mv != nullptr && !mv->IsEmpty()) {
        const bool temMes = !mv->GetBASEINSSNCOL().IsZero() || !mv->GetVALORINSSNCOL().IsZero();
        // SomaVinculos runs through the whole dataset and leaves it on the first row, so temMes is
        // read from the current row before this call.
        const TSomaVinculos v = SomaVinculos(*mv);
        if (temMes) {
            TBaseConsultaBase& l = Linha(lista, 50, "INSS", "MÚLTIPLOS VÍNCULOS");
            AddValor(l, "Base", v.baseINSS, kProv);
            AddValor(l, "Valor INSS pago", v.inss, kOutrosProv, true);
        }
        // The other links' 13th appears just when this calculation has a 13th-salary INSS line of
        // its own.
        if (lista.GetItem_ID(kINSS13) != nullptr && (!v.baseINSS13.IsZero() || !v.inss13.IsZero())) {
            TBaseConsultaBase& l = Linha(lista, 51, "INSS", "13º SALÁRIO MÚLTIPLOS VÍNCULOS");
            AddValor(l, "Base", v.baseINSS13, kProv);
            AddValor(l, "Valor INSS 13º salário pago", v.inss13, kOutrosProv, true);
        }
    }
    if (T13SalarioMGR* pago13 = Get13Pago(); pago13 != nullptr && !pago13->IsEmpty()) {
        // The paid 13th is read from its first row, wherever an earlier reader left the cursor.
        pago13->First();
        if (!pago13->GetBASEINSS13().IsZero() || !pago13->GetVALORINSS13().IsZero()) {
            TBaseConsultaBase& l = Linha(lista, 70, "INSS", "13º SALÁRIO PAGO");
            // When the termination deducts the 13th, its base is listed as an ordinary earning
            // (kProv); otherwise it is listed as kOutrosProv with the extra style argument. The
            // amount withheld is shown the same way in both cases.
            if (FDesc13SalRescInss) AddValor(l, "Base", pago13->GetBASEINSS13(), kProv);
            else AddValor(l, "Base", pago13->GetBASEINSS13(), kOutrosProv, true);
            AddValor(l, "Valor", pago13->GetVALORINSS13(), kOutrosDesc, true);
        }
    }
}

// What all the employee's other links declared: each line shows the sum of its rows, never one row's.
TfrConsultaBasesFolha::TSomaVinculos TfrConsultaBasesFolha::SomaVinculos(TRHF_COLCON_MVINCMGR& mv) const {
    TSomaVinculos v;
    for (mv.First(); !mv.Eof(); mv.Next()) {
        // The dataset may hold rows of other employees, which must not enter the sums.
        if (mv.GetCODEMP() != FCodEmp || mv.GetCODCOL() != FCodCol) continue;
        v.baseINSS += mv.GetBASEINSSNCOL();
        v.inss += mv.GetVALORINSSNCOL();
        v.baseINSS13 += mv.GetBASEINSS13COL();
        v.inss13 += mv.GetVALORINSS13COL();
        v.baseIR += mv.GetBASEIRRFNCOL();
        v.ir += mv.GetVALORIRRFNCOL();
        v.baseIR13 += mv.GetBASEIRRF13COL();
        v.ir13 += mv.GetVALORIRRF13COL();
    }
    // Leaves the cursor on the first row, because callers and later hooks read the current row
    // directly.
    mv.First();
    return v;
}

// The links in force at the competence: begun by it and not ended before it.
Currency TfrConsultaBasesFolha::BaseVinculosDoGrupo(DbContext& db, int codEmp, int codCol, int tipoCalc, int competencia) {
    // Adds up the INSS bases of the links in the employee's own category group. For an employee of
    // category 101, links of 103 with 1000 and 701 with 500 give 1000.
    const int categoria = TConsultaBasesColaborador::CategoriaColaborador(db, codEmp, codCol);
    Currency soma;
    // Category and base are both optional. The presence tests stand before the values are read,
    // and a link lacking either one is left out.
    for (const auto& v : TConsultaBasesColaborador::Vinculos(db, codEmp, codCol, tipoCalc, competencia))
        if (v.categoria && MesmoGrupoCategoria(*v.categoria, categoria) && v.baseINSS) soma += *v.baseINSS;
    return soma;
}

Currency TfrConsultaBasesFolha::BaseVinculos(int tipoCalc, int competencia) {
    return BaseVinculosDoGrupo(Db(), FCodEmp, FCodCol, tipoCalc, competencia);
}

void TfrConsultaBasesFolha::AfterCarregaCalculoINSS(TListaBasesConsultaBase& lista) {
    // From kInicioInssProgressivo on this returns before the parent's version runs, so neither its
    // detail nor the one below is added. The competence tested is the screen's, which may differ
    // from the FCompetencia used for the links.
    if (GetCompetenciaFol() >= kInicioInssProgressivo) return;
    TfrConsultaBasesPadrao::AfterCarregaCalculoINSS(lista);
    const bool complementar = TipoFolha() == TTipoCalculoRH::tcalcFolhaComplementar;
    // Earlier payments count toward the rate just for a complementary payroll; FBaseAntFolComp
    // must have been summed by OutrasBasesINSS by then.
    const Currency anterior = complementar ? FBaseAntFolComp : Currency();
    const Currency vinculos = BaseVinculos(0, FCompetencia);
    // The rate's base joins all sources: 2000 here, 1000 from other links and 500 paid earlier
    // make 3500. When neither calculation base is positive it is zero, whatever the links declare.
    const Currency baseAliquota =
        FBaseCalculo > Currency() || FBaseCalculoCont > Currency() ? FBaseTotal + vinculos + anterior : Currency();
    TRHF_COLCON_MVINCMGR* mv = GetMultVinc();
    // The detail is meant for employees with other links; without a declared base or amount
    // nothing is added.
    if (mv == nullptr || mv->IsEmpty()) return;
    mv->First();
    if (mv->GetBASEINSSNCOL().IsZero() && mv->GetVALORINSSNCOL().IsZero()) return;
    lista.Add(9200);
    TBaseConsultaBase& l = Linha(lista, 9300, "INSS", "CÁLCULO FOLHA NORMAL");
    // Each figure falls back on its own Cont counterpart when the first is not positive, so the
    // base, rate and INSS are chosen one by one.
    AddValor(l, "Base de cálculo", FBaseCalculo > Currency() ? FBaseCalculo : FBaseCalculoCont, kProv);
    AddValor(l, "Base da alíquota", baseAliquota, kOutrosProv);
    AddValor(l, "Alíquota INSS(%)", FAliquota > Currency() ? FAliquota : FAliquotaCont, kOutrosProv, true);
    AddValor(l, "INSS calculado", FValorPago > Currency() ? FValorPago : FValorPagoCont, kOutrosProv, true);
}

void TfrConsultaBasesFolha::AfterCarregaCalculoINSS13(TListaBasesConsultaBase& lista) {
    TfrConsultaBasesPadrao::AfterCarregaCalculoINSS13(lista);
    // the 13th-salary links in force at the competence, also those that go on after it
    Currency baseAliquota = BaseVinculos(1, FCompetencia) + FBaseTotal13;
    // As in the month's detail, a complementary payroll also counts the 13th bases of its earlier
    // payments: 1000 from links, 2000 here and 500 earlier give 3500.
    if (TipoFolha() == TTipoCalculoRH::tcalcFolhaComplementar) baseAliquota += FBaseAntFolComp13;
    TRHF_COLCON_MVINCMGR* mv = GetMultVinc();
    // The 13th line is looked for in FBaseINSS, the list of bases, while the detail is written to
    // the list passed in.
    if (mv == nullptr || mv->IsEmpty() || FBaseINSS.GetItem_ID(kINSS13) == nullptr) return;
    mv->First();
    if (mv->GetBASEINSSNCOL().IsZero() && mv->GetVALORINSSNCOL().IsZero()) return;
    lista.Add(9400);
    TBaseConsultaBase& l = Linha(lista, 9500, "INSS", "CÁLCULO 13º SÁLARIO");
    AddValor(l, "Base de cálculo", FBaseCalculo13, kProv);
    AddValor(l, "Base da alíquota", baseAliquota, kOutrosProv);
    AddValor(l, "Alíquota INSS(%)", FAliquota13, kOutrosProv, true);
    AddValor(l, "INSS calculado", FValorPago13, kOutrosProv, true);
}

// Gathers in one value what the free functions on the IR record need to know about this
// calculation, so they do not depend on the screen.
TCalculoNaFichaIR TfrConsultaBasesFolha::CalculoNaFichaIR() {
    TCalculoNaFichaIR c;
    c.tipoFolha = TipoFolha();
    c.dataPagamento = FDataPagamento;
    c.competencia = FCompetencia;
    c.demitidoNoMes = FDemitidoNoMes;
    c.refRescisao = GetRefRescisao();
    c.codTca = getCodFolhaAvulsa();
    c.refFN = GetCompetenciaFol();
    // The kind of loose payroll is looked up in the database once and kept in wCalcPLR. Setting
    // tcfaOutros first means that a type which is not profit sharing is remembered too, and the
    // query is not repeated on the next call.
    if (c.tipoFolha == TTipoCalculoRH::tcalcPLR && wCalcPLR == TTipoCalcFolhaAvulsaConsBase::tcfaNaoInformado) {
        // profit sharing is the loose-payroll type of calculation kind 7
        wCalcPLR = TTipoCalcFolhaAvulsaConsBase::tcfaOutros;
        if (TConsultaBasesColaborador::TipoCalculoAvulsa(Db(), c.codTca) == 7)
            wCalcPLR = TTipoCalcFolhaAvulsaConsBase::tcfaPLR;
    }
    c.calcPLR = wCalcPLR;
    return c;
}

// The pm:: qualifier is needed: inside the class the plain name would find this member and not the
// free function of the same name.
bool TfrConsultaBasesFolha::isMesmaCompetencia(const TFichaIRRF& linha) { return pm::isMesmaCompetencia(linha, CalculoNaFichaIR()); }
bool TfrConsultaBasesFolha::MesmoTipoDeCalculo(const TFichaIRRF& linha) { return pm::MesmoTipoDeCalculo(linha, CalculoNaFichaIR()); }

// Copies the dataset into plain rows so the selection rules can work without a cursor, then goes
// back to the first row.
std::vector<TFichaIRRF> TfrConsultaBasesFolha::LinhasFichaIR(TFichaIRRFMGR& f) {
    std::vector<TFichaIRRF> linhas;
    // Some queries do not bring these two columns. Their presence is tested once, before the loop;
    // where a column is missing or null the row counts as not RRA, or as contract 0.
    const bool temRRA = f.HasField("BDVERCALCRRA");
    const bool temContrato = f.HasField("BDCODCONTTI");
    for (f.First(); !f.Eof(); f.Next())
        linhas.push_back({f.GetTIPOCALCFIR(), f.GetREFFIR(), f.GetREFIRFIR(), f.GetDATAFIR(), f.GetBASEIRFIR(),
                          f.GetVALINSSFIR(), f.GetPREVPRIVFIR(), f.GetVALIRFIR(), f.GetCODTCA(),
                          temRRA && !f.FN("BDVERCALCRRA").IsNull() && f.FN("BDVERCALCRRA").AsInteger() == 1,
                          temContrato && !f.FN("BDCODCONTTI").IsNull() ? f.FN("BDCODCONTTI").AsInteger() : 0});
    f.First();
    return linhas;
}

void TfrConsultaBasesFolha::AfterCarregaBasesIRRF(TListaBasesConsultaBase& lista, bool usaDescontoSimplificado) {
    TfrConsultaBasesPadrao::AfterCarregaBasesIRRF(lista, usaDescontoSimplificado);
    // Forgets the kind of loose payroll kept from the previous load, so that CalculoNaFichaIR asks
    // for it again if the type on the screen has changed. This must come before the first use
    // below.
    wCalcPLR = TTipoCalcFolhaAvulsaConsBase::tcfaNaoInformado;
    // Transfers: the IR base and dependants of the first contract that had them, the IR of all.
    const std::vector<TConsultaBasesColaborador::TTransferencia> transf =
        TConsultaBasesColaborador::Transferencias(Db(), FCodEmp, FCodCol, FCompetencia);
    // Base and dependants are picked separately and may come from different contracts. Bases of 0,
    // 3000 and 2000 with taxes of 0, 100 and 50 give a base of 3000 and 150 paid. As with INSS, a
    // positive base guarantees that transf.back() exists.
    Currency base, dep, pago;
    for (const auto& t : transf) {
        if (base.IsZero()) base = t.baseIR;
        if (dep.IsZero()) dep = t.dependentes;
        pago += t.ir;
    }
    // A transfer between head office and branch of one employer goes on in this calculation.
    if (base > Currency() && TConsultaBasesColaborador::MesmaRaizCnpj(Db(), transf.back().empresaOrigem, FCodEmp)) {
        TBaseConsultaBase& l = Linha(lista, 20100, "IRRF", "TRANSFERÊNCIA MATRIZ E FILIAL");
        AddValor(l, "Base", base, kProv);
        AddValor(l, " Dependente(s)", dep, kProv, true);
        AddValor(l, "Valor IRRF pago", pago, kOutrosProv, true);
    }
    if (TRHF_COLCON_MVINCMGR* mv = GetMultVinc(); mv != nullptr && !mv->IsEmpty()) {
        const TSomaVinculos v = SomaVinculos(*mv);
        // Both the test and the lines use the sums over all the employee's rows, so a link with
        // amounts in a later row is enough to show them.
        if (!v.baseIR.IsZero() || !v.ir.IsZero()) {
            TBaseConsultaBase& l = Linha(lista, 23100, "IRRF", "MÚLTIPLOS VÍNCULOS");
            AddValor(l, "Base", v.baseIR, kProv);
            AddValor(l, "Valor IRRF pago", v.ir, kOutrosProv, true);
        }
        // Needs an IRRF line of the 13th in this calculation, as the INSS hook needs an INSS one.
        if (lista.GetItem_ID(kIRRF13) != nullptr && (!v.baseIR13.IsZero() || !v.ir13.IsZero())) {
            TBaseConsultaBase& l = Linha(lista, 23101, "IRRF", "13º SALÁRIO MÚLTIPLOS VÍNCULOS");
            AddValor(l, "Base", v.baseIR13, kProv);
            AddValor(l, "Valor IRRF 13º salário pago", v.ir13, kOutrosProv, true);
        }
    }
    if (TFichaIRRFMGR* ficha = GetFichaIR()) {
        // The deductions are copied as they stand now, so the parent's version above must already
        // have worked them out.
        TDeducoesIR d;
        d.valorDescSimplificado = FValorDescSimplificado;
        d.deducaoFolhaAnterior = FDeducaoFolhaAnterior;
        d.deducaoFolha = FDeducaoFolha;
        d.deducaoDecimoAnterior = FDeducaoDecimoAnterior;
        d.deducaoDecimo = FDeducaoDecimo;
        d.parametroDSColaborador = FParametroDSColaborador;
        d.estrangeiro = FGrupoClassificacaoEstrangeiro;
        // the intermittent screen lists its other contracts itself
        const bool intermitente = FOwner != nullptr && FOwner->ClassName() == "TfrCalculoIndividualIntermitente";
        // A false result ends the method, so the 13th already paid is not shown either.
        if (!AdicionaOutrasBasesIR(lista, LinhasFichaIR(*ficha), CalculoNaFichaIR(), d, intermitente)) return;
    }
    if (T13SalarioMGR* pago13 = Get13Pago(); pago13 != nullptr && !pago13->IsEmpty()) {
        pago13->First();
        const T13SalarioMGR& p = *pago13;
        // A paid 13th with no base and no amount for INSS or IR gets no heading.
        if (p.GetBASEINSS13().IsZero() && p.GetVALORINSS13().IsZero() && p.GetBASEIR13().IsZero() && p.GetVALORIR13().IsZero())
            return;
        if (FDesc13SalRescIr) {
            TBaseConsultaBase& l = Linha(lista, 23500, "IRRF", "13º SALÁRIO PAGO");
            // The stored IR base is net, so INSS and dependants are added back: 2800 + 300 + 200
            // gives 3300. The INSS is then listed on its own as a deduction, which is why it must
            // be part of the base here.
            AddValor(l, "Base IR", p.GetBASEIR13() + p.GetVALORINSS13() + p.GetDEP13(), kProv);
            AddValor(l, "Valor IR", p.GetVALORIR13(), kOutrosDesc, true);
            AddValor(l, "Valor INSS 13º pago", p.GetVALORINSS13(), kDesc);
        } else if (TBaseConsultaBase* ir13 = lista.GetItem_ID(kIRRF13)) {
            // When the termination does not deduct the 13th, the INSS already paid becomes a
            // deduction of the 13th's own IRRF line, and the payment's base and tax are listed
            // apart with kinds other than plain earnings. Without that IRRF line nothing is shown.
            AddValor(*ir13, "Valor INSS 13º salário pago", p.GetVALORINSS13(), kDesc);
            TBaseConsultaBase& l = Linha(lista, 23500, "IRRF", "13º SALÁRIO PAGO");
            AddValor(l, "Base IR", p.GetBASEIR13(), kOutrosProv, true);
            AddValor(l, "Valor IR", p.GetVALORIR13(), kOutrosDesc, true);
        }
    }
}

}  // namespace pm

// ---- What the earlier payments of a complementary payroll's competence based and paid

namespace pm {
namespace {

// Null reads as zero, which the callers take as no contract, no reference or the default payroll
// type. The column itself is read without a presence test, so the query has to bring it.
int Int(const TDAOFactory& f, const char* coluna) { return f.FN(coluna).IsNull() ? 0 : f.FN(coluna).AsInteger(); }
std::string MesReferencia(int ref) { return ref > 0 ? TReferencia_VEK(ref).GetParseToStr(6) : std::string(); }

// A paid amount beside the bases: negative, in italic.
void AddPago(TBaseConsultaBase& linha, std::string descricao, Currency valor) {
    TVerbaConsultaBase& l = linha.Add(0, std::move(descricao));
    l.FValorVer = -valor;
    l.FProvDescVer = kOutrosProv;
    l.FFontStylesVer = TEstiloFonteBase{false, true};
}

// The counterpart of AddPago: a positive amount in the default style, listed as an earning, so a
// base of 1000 with 90 withheld shows as 1000 and -90.
void AddBase(TBaseConsultaBase& linha, std::string descricao, Currency valor) {
    TVerbaConsultaBase& l = linha.Add(0, std::move(descricao));
    l.FValorVer = valor;
    l.FProvDescVer = kProv;
}

}  // namespace

// Same search as Objeto above, for the record datasets of earlier payments; null when the list has
// none.
template <class T>
static T* ObjetoDaLista(const TListaObj& lista) {
    for (int i = 9; i < lista.Count(); ++i)
        if (auto* o = lista.As<TObjetoNaLista<T>>(i)) return &o->objeto;
    return nullptr;
}

TFichaINSSMGR* TfrConsultaBasesFolha::GetFichaINSS() const { return ObjetoDaLista<TFichaINSSMGR>(FListaObj); }
TFichaFGTSMGR* TfrConsultaBasesFolha::GetFichaFGTS() const { return ObjetoDaLista<TFichaFGTSMGR>(FListaObj); }
TFichaRaisMGR* TfrConsultaBasesFolha::GetFichaRais() const { return ObjetoDaLista<TFichaRaisMGR>(FListaObj); }

// Describes an earlier payment. The caller names the type column because the datasets do not agree
// on it: any non-zero type is a complementary payroll told by its payment date, while zero or null
// is the ordinary one told by its month.
std::string TfrConsultaBasesFolha::getDescRegistro(const TDAOFactory& f, const char* colunaTipo) {
    if (Int(f, colunaTipo) != 0) return "Folha complementar paga em " + f.FN("BDDATAPAG").AsDate().ToString();
    return "Folha normal " + MesReferencia(Int(f, "BDREFFN"));
}

// The same type column read for the 13th salary, where the numbers mean something else: 1 is a
// complementary termination, 2 the 13th and 3 its complement. Zero, null and other numbers fall to
// the termination, told by its month and not by a payment date.
std::string TfrConsultaBasesFolha::getDescRegistro13(const TDAOFactory& f) {
    switch (Int(f, "BDTIPOFOLHA")) {
        case 1: return "Rescisão complementar paga em " + f.FN("BDDATAPAG").AsDate().ToString();
        case 2: return "13º salário pago em " + f.FN("BDDATAPAG").AsDate().ToString();
        case 3: return "Complemento 13º salário pago em " + f.FN("BDDATAPAG").AsDate().ToString();
        default: return "Rescisão " + MesReferencia(Int(f, "BDREFFN"));
    }
}

std::string TfrConsultaBasesFolha::getDescContrato(const TDAOFactory& f) {
    const std::string contrato = std::to_string(Int(f, "BDCODCONTTI")) + ", pagamento " + f.FN("BDDATAPAG").AsDate().ToString();
    return Int(f, "BDTIPOFOLHA") == 1 ? "Folha complementar contrato: " + contrato : "Contrato: " + contrato;
}

// Lists the IR of the employee's other contracts. The caller says which calculation types count as
// 13th salary, which contract is its own, and whether the remaining types are wanted at all.
void TfrConsultaBasesFolha::IRDosContratos(TListaBasesConsultaBase& lista, TFichaIRRFMGR& f, const std::vector<int>& tipos13,
                                           int contratoProprio, bool so13) {
    for (f.First(); !f.Eof(); f.Next()) {
        const int contrato = f.GetCODCONTTI();
        // Contract 0 as the own contract means that none is left out.
        if (contratoProprio != 0 && contrato == contratoProprio) continue;
        if (f.GetBASEIRFIR().IsZero() && f.GetVALIRFIR().IsZero()) continue;
        const std::string d = "Contrato: " + std::to_string(contrato) + ", pagamento " +
                              (f.GetDATAFIR().IsEmpty() ? std::string() : f.GetDATAFIR().ToString());
        if (std::find(tipos13.begin(), tipos13.end(), f.GetTIPOCALCFIR()) != tipos13.end()) {
            // The 13th's line may not exist in this calculation although another contract paid
            // one, so it is created when missing.
            TBaseConsultaBase* l = lista.GetItem_ID(kIRRF13);
            if (l == nullptr) l = &Linha(lista, 20, "IRRF", "13º SALÁRIO");
            AddValor(*l, d, f.GetBASEIRFIR(), kProv);
            // With the simplified discount the INSS is not itemised as a deduction. The 13th and
            // the month each have a flag of their own, so one may list it while the other does
            // not.
            if (!FUsaDescontoSimplificadoDecimo && !f.GetVALINSSFIR().IsZero())
                AddValor(*l, "Valor INSS 13º salário pago", f.GetVALINSSFIR(), kDesc);
            if (!f.GetVALIRFIR().IsZero()) AddValor(*l, "Valor IR 13º salário pago", f.GetVALIRFIR(), kOutrosProv, true);
        } else if (!so13) {
            TBaseConsultaBase& l = Linha(lista, kIRRFNormal, "IRRF", "FOLHA NORMAL");
            AddValor(l, d, f.GetBASEIRFIR(), kProv);
            if (!FUsaDescontoSimplificado) AddValor(l, "Valor INSS pago", f.GetVALINSSFIR(), kDesc);
            if (!f.GetVALIRFIR().IsZero()) AddValor(l, "Valor IR pago", f.GetVALIRFIR(), kOutrosProv, true);
        }
    }
    f.First();
}

// Gives back the competence itself when a termination exists up to it, and 0 when there is none.
int TfrConsultaBasesFolha::RefRescisaoAte(int competencia) {
    return TConsultaBasesColaborador::TemRescisaoAte(Db(), FCodEmp, FCodCol, competencia) ? competencia : 0;
}

// Each earlier payment's base under "OUTRAS BASES" with what it paid; the bases of all of them
// together are what the INSS detail adds to the base of the rate.
void TfrConsultaBasesFolha::OutrasBasesINSS(TListaBasesConsultaBase& lista, TOutrasBasesPor por) {
    // Works in two passes: the first finds out which headings will have a base, the second fills
    // them, so no heading is left empty. It adds to the FBaseAnt sums, so calling it twice without
    // ClearBases in between would count the earlier payments twice.
    TFichaINSSMGR* f = GetFichaINSS();
    if (f == nullptr || f->IsEmpty()) return;
    const bool porContrato = por == TOutrasBasesPor::Contrato;
    // an ordinary payroll's 13th-salary payments are shown only beside its own 13th salary
    const bool pode13 = porContrato || lista.GetItem_ID(kINSS13) != nullptr;
    auto temContrato = [&] { return Int(*f, "BDCODCONTTI") != 0; };
    // By contract, just the rows that carry a contract number count as earlier payments; otherwise
    // all rows do.
    auto conta = [&] { return !porContrato || temContrato(); };
    auto descricao = [&] { return porContrato ? getDescContrato(*f) : getDescRegistro(*f); };
    bool tem60 = false, tem61 = false;
    for (f->First(); !f->Eof(); f->Next()) {
        if (conta()) {
            tem60 = tem60 || !f->FN("BINSSFN").AsCurrency().IsZero();
            tem61 = tem61 || (pode13 && !f->FN("BINSS13").AsCurrency().IsZero());
        } else if (!f->FN("BINSS13").AsCurrency().IsZero() && lista.GetItem_ID(51) == nullptr) {
            TBaseConsultaBase& l = Linha(lista, 51, "INSS", "13º SALÁRIO MÚLTIPLOS VÍNCULOS");
            AddValor(l, "Base", f->FN("BINSS13").AsCurrency(), kProv);
            AddValor(l, "Valor INSS 13º salário pago", f->FN("VINSS13").AsCurrency(), kOutrosProv, true);
        }
    }
    if (tem60) {
        TBaseConsultaBase& l = Linha(lista, 60, "INSS", "OUTRAS BASES");
        for (f->First(); !f->Eof(); f->Next()) {
            if (!conta()) continue;
            const std::string d = getDescRegistro(*f);
            if (const Currency b = f->FN("BINSSFN").AsCurrency(); !b.IsZero()) {
                AddBase(l, descricao(), b);
                // Earlier bases of 1000 and 500 leave 1500 here, which the INSS detail adds to the
                // rate's base for a complementary payroll.
                FBaseAntFolComp += b;
            }
            // The vacation base is summed but gets no line of its own. It is counted even for a
            // row whose ordinary base is zero, provided another row brought the heading into
            // being.
            FBaseAntFolCompFe += f->FN("BINSSFE").AsCurrency();
            // Amounts withheld are tested apart from the base, so a payment with INSS but no base
            // still shows what it paid.
            if (const Currency v = f->FN("VINSS").AsCurrency(); !v.IsZero()) AddPago(l, "  Valor INSS " + d, v);
            if (const Currency v = f->FN("VINSSFE").AsCurrency(); !v.IsZero()) AddPago(l, "  Valor INSS férias " + d, v);
        }
    }
    if (tem61) {
        TBaseConsultaBase& l = Linha(lista, 61, "INSS", "OUTRAS BASES 13º SALÁRIO/COMPLEMENTO/RESCISÃO");
        for (f->First(); !f->Eof(); f->Next()) {
            if (!conta()) continue;
            const std::string d = getDescRegistro13(*f);
            if (const Currency b = f->FN("BINSS13").AsCurrency(); !b.IsZero()) {
                // By contract the base is labelled with the contract, while the INSS under it
                // keeps the wording of the payment type.
                AddBase(l, porContrato ? getDescContrato(*f) : d, b);
                FBaseAntFolComp13 += b;
            }
            if (const Currency v = f->FN("VINSS13").AsCurrency(); !v.IsZero()) AddPago(l, "  Valor INSS " + d, v);
        }
    }
    // The dataset is shared, so the cursor goes back to the first row for the next reader.
    f->First();
}

// Same two passes as the INSS version, without contracts and without sums kept for later. The 13th
// part does not ask whether this calculation has a 13th line.
void TfrConsultaBasesFolha::OutrasBasesFGTS(TListaBasesConsultaBase& lista) {
    TFichaFGTSMGR* f = GetFichaFGTS();
    if (f == nullptr || f->IsEmpty()) return;
    bool tem16000 = false, tem16100 = false;
    for (f->First(); !f->Eof(); f->Next()) {
        // Only bases open a heading; a row that has FGTS paid and no base is listed just when some
        // other row has a base.
        tem16000 = tem16000 || !f->FN("BFGTSFN").AsCurrency().IsZero();
        tem16100 = tem16100 || !f->FN("BFGTS13").AsCurrency().IsZero();
    }
    if (tem16000) {
        TBaseConsultaBase& l = Linha(lista, 16000, "FGTS", "OUTRAS BASES");
        for (f->First(); !f->Eof(); f->Next()) {
            const std::string d = getDescRegistro(*f);
            if (const Currency b = f->FN("BFGTSFN").AsCurrency(); !b.IsZero()) AddBase(l, d, b);
            if (const Currency v = f->FN("VFGTS").AsCurrency(); !v.IsZero()) AddPago(l, "  Valor FGTS " + d, v);
            if (const Currency v = f->FN("VFGTSFE").AsCurrency(); !v.IsZero()) AddPago(l, "  Valor FGTS férias " + d, v);
        }
    }
    if (tem16100) {
        TBaseConsultaBase& l = Linha(lista, 16100, "FGTS", "OUTRAS BASES 13º SALÁRIO/COMPLEMENTO/RESCISÃO");
        for (f->First(); !f->Eof(); f->Next()) {
            const std::string d = getDescRegistro13(*f);
            if (const Currency b = f->FN("BFGTS13").AsCurrency(); !b.IsZero()) AddBase(l, d, b);
            if (const Currency v = f->FN("VFGTS13").AsCurrency(); !v.IsZero()) AddPago(l, "  Valor FGTS " + d, v);
        }
    }
    f->First();
}

void TfrConsultaBasesFolha::OutrasBasesRais(TListaBasesConsultaBase& lista) {
    TFichaRaisMGR* f = GetFichaRais();
    if (f == nullptr || f->IsEmpty()) return;
    Currency soma;
    // Only verbas flagged for RAIS enter the sum, at the amount paid.
    for (f->First(); !f->Eof(); f->Next())
        if (f->FN("BDRAISVER").AsFlag()) soma += f->FN("BDVALVFN").AsCurrency();
    if (soma.IsZero()) return;
    // All payments share a single line, so its description is taken from the last row; moving the
    // cursor there is needed before getDescRegistro reads it.
    f->Last();
    AddBase(Linha(lista, 38000, "BASE", "RAIS OUTROS"), getDescRegistro(*f, "BDTIPO"), soma);
    f->First();
}

// The salário-família base the earlier payrolls took: a verba of integral base at its integral
// value unless this calculation pays it again, one of proportional base at what was paid.
void TfrConsultaBasesFolha::OutrasBasesSalFam(TListaBasesConsultaBase& lista) {
    TFichaRaisMGR* f = GetFichaRais();
    if (f == nullptr || f->IsEmpty()) return;
    // Tells whether this calculation pays the verba again. A verba present at zero or below does
    // not count as paid.
    auto pagaAqui = [this](int verba) {
        for (const TVerbaCalc& v : VerbasDoCalculo().Itens())
            if (v.codigo == verba && v.valor > Currency()) return true;
        return false;
    };
    constexpr int kIntegral = 1, kProporcional = 2;
    Currency base, pago;
    int ref = 0;
    for (f->First(); !f->Eof(); f->Next()) {
        // The month shown is that of the last row read, whether or not that row added to the base.
        ref = Int(*f, "BDREFFN");
        const int incidencia = Int(*f, "BDBASESFVER");
        // A verba worth 2000 in full and paid at 1000 adds 2000 when its base is integral and 1000
        // when it is proportional. An integral one that this calculation also pays adds nothing,
        // since it would otherwise be counted twice.
        if (incidencia == kIntegral && !pagaAqui(Int(*f, "BDCODVER"))) base += f->FN("BDVALVIFN").AsCurrency();
        else if (incidencia == kProporcional) base += f->FN("BDVALVFN").AsCurrency();
        // The family allowance itself is recognised by its classification, independently of
        // whether the same row added to the base.
        if (!f->FN("BDCLAVER").IsNull() && ClassificacaoVerba::ComparaClassificacoes(f->FN("BDCLAVER").AsString(), "9.050.0"))
            pago += f->FN("BDVALVFN").AsCurrency();
    }
    // Rewinding comes before the early return, so the cursor is restored also when there is no
    // base to show. In that case the allowance paid is not shown either.
    f->First();
    if (base.IsZero()) return;
    TBaseConsultaBase& l = Linha(lista, 40100, "BASE", "SALÁRIO FAMÍLIA OUTROS");
    AddBase(l, "Folha normal " + MesReferencia(ref), base);
    if (!pago.IsZero()) AddPago(l, "  Valor salário família folha normal " + MesReferencia(ref), pago);
}

}  // namespace pm
