/*
 * Turns the verbas and amounts received from the opener into base lines, one list per tab, and
 * shows them. SetListaObj stores the input and derives the INSS figures; FormShow then has Carrega
 * read each verba's incidences from the register, spread the verbas over the lists, add the
 * computed amounts and the opener's extra lines, and fill the views. The lists are the shared
 * state, and the steps depend on their order: several add to a line only if an earlier step
 * created it. The After... calls mark the points between steps where a kind of calculation adds
 * its own lines.
 */
#include "platform/screens/paycontrols/TfrConsultaBasesPadrao.h"

#include <map>

#include "platform/db/DbContext.h"
#include "platform/paycontrols/calculo/DescontoSimplificadoNaBase.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TListView.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TTabSheet.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {
namespace {

// A verba's value as it enters a base line: earnings add, deductions subtract.
TVerbaProvDesc ProvDesc(const TVerbaGridConsulta& v) {
    // Everything that is not a deduction counts as an earning, which holds because BasesDaVerba
    // turns informative verbas away first.
    return v.GetDesconto() ? TVerbaProvDesc::vpdDesconto : TVerbaProvDesc::vpdProvento;
}

// The value is added while the description and kind are overwritten, so an amount already on the
// line is kept.
void AddVerba(TBaseConsultaBase& linha, const TVerbaGridConsulta& v) {
    TVerbaConsultaBase& l = linha.Add(v.FCodVerba);
    l.FDescVer = v.FDescVerba;
    l.FValorVer += v.FValorVerba;
    l.FProvDescVer = ProvDesc(v);
}

// Only a deduction that enters the total gets the minus sign: 50,00 shows as "-50,00", but as
// "50,00" when it is an amount shown beside the base. Zero never shows a sign.
std::string TextoValor(const TVerbaConsultaBase& v) {
    const std::string t = v.FValorVer.ToString(2);
    return v.FProvDescVer == TVerbaProvDesc::vpdDesconto && !v.FValorVer.IsZero() ? "-" + t : t;
}

constexpr auto kProv = TVerbaProvDesc::vpdProvento, kDesc = TVerbaProvDesc::vpdDesconto,
               kOutrosDesc = TVerbaProvDesc::vpdOutrosDescontos, kOutrosProv = TVerbaProvDesc::vpdOutrosProventos;

}  // namespace

// Builds the pages and their lists once; the data comes later, from Carrega.
TfrConsultaBasesPadrao::TfrConsultaBasesPadrao(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Consulta de bases");
    pgcBases = Add<TPageControl>("pgcBases");
    auto aba = [this](TWinControl* pai, std::string_view nome, const char* caption) {
        TTabSheet* t = Add<TTabSheet>(nome, pai);
        t->SetCaption(caption);
        return t;
    };
    tsINSS = aba(pgcBases, "tsINSS", "INSS");
    lvINSS = ListaDeBases(tsINSS, "lvINSS");
    tsINSSDet = aba(pgcBases, "tsINSSDet", "INSS detalhado");
    // The detailed INSS page holds a page control of its own, which separates the normal payroll
    // from the 13th salary.
    pgcINSSDet = Add<TPageControl>("pgcINSSDet", tsINSSDet);
    tsINSSDetNormal = aba(pgcINSSDet, "tsINSSDetNormal", "Folha normal");
    lvINSSDetNormal = ListaDeBases(tsINSSDetNormal, "lvINSSDetNormal");
    tsINSSDet13 = aba(pgcINSSDet, "tsINSSDet13", "13º salário");
    lvINSSDet13 = ListaDeBases(tsINSSDet13, "lvINSSDet13");
    tsFGTS = aba(pgcBases, "tsFGTS", "FGTS");
    lvFGTS = ListaDeBases(tsFGTS, "lvFGTS");
    tsIRRF = aba(pgcBases, "tsIRRF", "IRRF");
    lvIRRF = ListaDeBases(tsIRRF, "lvIRRF");
    tsIRRFDetalhado = aba(pgcBases, "tsIRRFDetalhado", "IRRF detalhado");
    lvIRRFDetalhado = ListaDeBases(tsIRRFDetalhado, "lvIRRFDetalhado");
    tsIRRFRRA = aba(pgcBases, "tsIRRFRRA", "IRRF RRA");
    lvIRRFRRA = ListaDeBases(tsIRRFRRA, "lvIRRFRRA");
    tsRais = aba(pgcBases, "tsRais", "RAIS");
    lvRais = ListaDeBases(tsRais, "lvRais");
    tsSalFamilia = aba(pgcBases, "tsSalFamilia", "Salário família");
    lvSalFamilia = ListaDeBases(tsSalFamilia, "lvSalFamilia");
    tsPIS = aba(pgcBases, "tsPIS", "PIS");
    lvPIS = ListaDeBases(tsPIS, "lvPIS");
    // only the kinds that can pay income received cumulatively show it
    tsIRRFRRA->SetTabVisible(false);
    // The starting pages; FormShow moves to another one when the opener asked for a base.
    pgcBases->SetActivePage(tsINSS);
    pgcINSSDet->SetActivePage(tsINSSDetNormal);
}

TfrConsultaBasesPadrao::~TfrConsultaBasesPadrao() = default;

TListView* TfrConsultaBasesPadrao::ListaDeBases(TTabSheet* aba, std::string_view nome) {
    TListView* lv = Add<TListView>(nome, aba);
    lv->SetViewStyle(TViewStyle::vsReport);
    lv->SetReadOnly(true);
    // This narrow column is the item itself, which stays blank. The other three are its sub-items,
    // and MontaListView fills them in this same order.
    lv->AddColumn("", 1);
    lv->AddColumn("Verba", 70).alignment = TAlignment::taRightJustify;
    lv->AddColumn("Descrição", 357);
    lv->AddColumn("Valor", 126).alignment = TAlignment::taRightJustify;
    return lv;
}

// Finds the line or creates it as a header. The texts are used only on creation, so a later caller
// with the same identifier adds to the line under its first description.
TBaseConsultaBase& TfrConsultaBasesPadrao::Linha(TListaBasesConsultaBase& lista, int id, const char* caption,
                                                 const char* descricao) {
    if (TBaseConsultaBase* b = lista.GetItem_ID(id)) return *b;
    TBaseConsultaBase& b = lista.Add(id, caption, descricao);
    b.SetCabecalho();
    return b;
}

void TfrConsultaBasesPadrao::AddValor(TBaseConsultaBase& linha, std::string descricao, Currency valor, TVerbaProvDesc tipo,
                                      bool destaque) {
    // Code 0 marks a computed amount: its code cell stays blank, and the detailed IRRF leaves it
    // out when it copies the verbas.
    TVerbaConsultaBase& l = linha.Add(0, std::move(descricao));
    l.FValorVer = valor;
    l.FProvDescVer = tipo;
    if (destaque) l.FFontStylesVer = kNegritoItalico;
}

DbContext& TfrConsultaBasesPadrao::Db() const { return Servico<DbContext>(); }

// The opener's objects are found by position and class, so the order of its list matters. An entry
// that is not there in the expected class leaves its fields as they were.
void TfrConsultaBasesPadrao::SetListaObj(const TListaObj& lista) {
    TfrSimples_VEK::SetListaObj(lista);
    FListaObj = lista;
    FOwner = Owner();
    if (auto* e = lista.As<TEdit_Codigo_Search_VEK>(0)) FCodEmp = e->ValorInteger();
    if (auto* e = lista.As<TEdit_Codigo_Search_VEK>(1)) FCodCol = e->ValorInteger();
    // A date that does not validate gives competence 0.
    if (auto* e = lista.As<TEdit_Date_Padrao_VEK>(2)) FCompetencia = e->ValidaData() ? e->GetData_AnoMesBD() : 0;
    std::vector<TVerbaGridConsulta> verbas;
    if (auto* d = lista.As<TDadosConsultaBases>(4)) {
        FBasesFolha = d->bases;
        FDataRescisao = d->dataRescisao;
        FDataPagamento = d->dataPagamento;
        FRefRescisao = d->refRescisao;
        FDemitidoNoMes = d->demitidoNoMes;
        FValorDescSimplificado = d->valorDescSimplificado;
        FUsaDescontoSimplificado = d->usaDescontoSimplificado;
        FUsaDescontoSimplificadoDecimo = d->usaDescontoSimplificadoDecimo;
        FDeducaoFolha = d->deducaoFolha;
        FDeducaoFolhaAnterior = d->deducaoFolhaAnterior;
        FDeducaoDecimo = d->deducaoDecimo;
        FDeducaoDecimoAnterior = d->deducaoDecimoAnterior;
        FParametroDSColaborador = d->parametroDSColaborador;
        FGrupoClassificacaoEstrangeiro = d->estrangeiro;
        verbas_ = d->verbas;
        basesComplementares_ = d->basesComplementares;
        irOutros_ = d->irOutros;
        outrasInformacoes_ = d->outrasInformacoes;
        multiplosVinculos_ = d->multiplosVinculos;
        tipoBase_ = d->tipoBase;
    }
    const TBasesFolha& b = FBasesFolha;
    FBaseTotal = b.FBaseINSSN + b.FBaseINSSFeFol;
    FBaseCalculo = FBaseTotal;
    FValorPago = b.FValorINSSN + b.FValorINSSFeFol;
    // The effective rate, in percent with two decimals, half up: 253,41 paid on a base of 3.000,00
    // is 8,447 and becomes 8,45. A zero base gives a zero rate instead of a division by zero.
    FAliquota = FBaseCalculo.IsZero() ? Currency() : (FValorPago * 100).DividedBy(FBaseCalculo, 2, RoundingRule::HalfUp);
    FBaseTotal13 = FBaseCalculo13 = b.FBaseINSS13;
    FValorPago13 = b.FValorINSS13;
    FAliquota13 = FBaseCalculo13.IsZero() ? Currency() : (FValorPago13 * 100).DividedBy(FBaseCalculo13, 2, RoundingRule::HalfUp);
    // These start as copies of the normal payroll's figures, so they must come after the sums
    // above.
    FBaseCalculoAut = FBaseCalculo;
    FAliquotaAut = FAliquota;
    FValorPagoAut = FValorPago;
}

// The lists are loaded before the page is chosen, since loading may hide a page.
void TfrConsultaBasesPadrao::FormShow() {
    TfrSimples_VEK::FormShow();
    Carrega();
    // The number is checked before the cast, which relies on INSS and GRRF being the ends of the
    // enumeration. Outside that range the current page stays.
    if (tipoBase_ >= static_cast<int>(TTipoBaseDetalhe::INSS) && tipoBase_ <= static_cast<int>(TTipoBaseDetalhe::GRRF))
        SetTabSheetBase(TabDaBase(static_cast<TTipoBaseDetalhe>(tipoBase_)));
}

// Can run again on the same form: the register's manager is created only the first time, and the
// lists are rebuilt from verbas_.
void TfrConsultaBasesPadrao::Carrega() {
    if (FVerbasMGR == nullptr) {
        FVerbasMGR = Possui(TVerbasMGR::CreateMgr(Db(), this, false));
        AfterCreateListaBasesConsultaBase();
    }
    // Without this a second load would add the same verbas on top of the first ones.
    ClearBases();
    CarregaBases(LeVerbas(verbas_));
    CalculaTodasBases();
    CarregaListView();
}

// Value, type and texts come from the calculation; the incidences and base flags come from the
// register. A verba the register does not have keeps the defaults, no incidence and no flag, and
// so enters none of the bases.
std::vector<TVerbaGridConsulta> TfrConsultaBasesPadrao::LeVerbas(const TVerbasCalc& verbas) {
    std::vector<TVerbaGridConsulta> lidas;
    for (const TVerbaCalc& c : verbas.Itens()) {
        TVerbaGridConsulta v;
        v.FCodVerba = c.codigo;
        v.FDescVerba = c.descricao;
        v.FClassificacaoVerba = c.classificacao;
        v.FValorVerba = c.valor;
        v.FTipo = c.tipo;
        if (FVerbasMGR->SearchVerba(c.codigo)) {
            // The getters take no code: they read the record the search has just found, so they
            // must all be read before the next search.
            const TVerbasMGR& r = *FVerbasMGR;
            v.FIncidINSS = r.GetINSSVER();
            v.FIncidIR = r.GetIRVER();
            v.FIncidFGTS = r.GetFGTSVER();
            v.FRais = r.GetRAISVER();
            v.FPis = r.GetPISVER();
            v.FBaseSF = r.GetBASESFVER();
            v.FBaseVT = r.FN("BDBASEVTVER").AsFlag();
            v.FBaseHE = r.FN("BDBASEHEVER").AsFlag();
            v.FMaiorRemuneracao = r.FN("BDMAIORREMVER").AsFlag();
        }
        lidas.push_back(std::move(v));
    }
    return lidas;
}

// Only the lines go. The deduction and the simplified discount that LinhasCalculadas may have
// filled in stay for the next load.
void TfrConsultaBasesPadrao::ClearBases() {
    for (TListaBasesConsultaBase* l : {&FBaseINSS, &FBaseINSSDetNormal, &FBaseINSSDet13, &FBaseFGTS, &FBaseIRRF, &FBaseIRRFDet,
                                       &FBaseIRRFRRA, &FBaseRais, &FBaseSalFam, &FBasePIS})
        l->Clear();
}

// One verba can enter several lists, as each incidence is tested on its own. With INSS on
// vacation, FGTS on the 13th salary and the PIS flag set, it lands on the normal INSS line, the
// 13th salary FGTS line and the PIS line.
void TfrConsultaBasesPadrao::BasesDaVerba(const TVerbaGridConsulta& v) {
    if (v.FTipo == TTipoCodVerba::Informativo) return;
    using I = TVerbaIncidencia;
    // Vacation shares the line of the normal payroll; the 13th salary has its own.
    auto normal = [](I i) { return i == I::viFolha_Normal || i == I::viFerias; };
    if (normal(v.FIncidINSS)) AddVerba(Linha(FBaseINSS, kINSSNormal, "INSS", "FOLHA NORMAL"), v);
    if (v.FIncidINSS == I::vi13_Salario) AddVerba(Linha(FBaseINSS, kINSS13, "INSS", "13º SALÁRIO"), v);
    if (normal(v.FIncidFGTS)) AddVerba(Linha(FBaseFGTS, kFGTSNormal, "FGTS", "FOLHA NORMAL"), v);
    if (v.FIncidFGTS == I::vi13_Salario) AddVerba(Linha(FBaseFGTS, kFGTS13, "FGTS", "13º SALÁRIO"), v);
    if (normal(v.FIncidIR)) AddVerba(Linha(FBaseIRRF, kIRRFNormal, "IRRF", "FOLHA NORMAL"), v);
    if (v.FIncidIR == I::vi13_Salario) AddVerba(Linha(FBaseIRRF, kIRRF13, "IRRF", "13º SALÁRIO"), v);
    if (v.FRais) AddVerba(Linha(FBaseRais, kRais, "BASE", "RAIS"), v);
    if (v.FBaseSF) {
        TBaseConsultaBase& sf = Linha(FBaseSalFam, kSalFamilia, "BASE", "SALÁRIO FAMÍLIA");
        if (ConsiderarVerbasIntegraisSF() && v.FValorIntegralVerba > Currency()) {
            // The full value goes into a copy, because v still has to enter the PIS base below
            // with its own value. A verba of 1.500,00 whose full value is 3.000,00 counts 3.000,00
            // here and 1.500,00 elsewhere.
            TVerbaGridConsulta integral = v;
            integral.FValorVerba = v.FValorIntegralVerba;
            AddVerba(sf, integral);
        } else {
            AddVerba(sf, v);
        }
    }
    if (v.FPis) AddVerba(Linha(FBasePIS, kPIS, "BASE", "PIS"), v);
}

// The order matters: the verbas create the base lines, the computed amounts attach to them, the
// After... calls see both, and the opener's extra lines come last.
void TfrConsultaBasesPadrao::CarregaBases(const std::vector<TVerbaGridConsulta>& verbas) {
    for (const TVerbaGridConsulta& v : verbas) {
        BasesDaVerba(v);
        AfterCarregaVerba(v, -1);
    }
    // Needs the complete verba lines, since it reads the IRRF income from their total. It may also
    // switch on FUsaDescontoSimplificado, which is passed on further down.
    LinhasCalculadas();
    getBaseIRRFOutrosCalculos();
    AfterCarregaBasesINSS(FBaseINSS);
    // Either the normal and 13th salary details are filled, or the contributor's single one with
    // the 13th salary page hidden.
    if (PossuiINSSDet()) {
        AfterCarregaCalculoINSS(FBaseINSSDetNormal);
        AfterCarregaCalculoINSS13(FBaseINSSDet13);
    } else {
        // a contributor has no 13th salary
        tsINSSDet13->SetTabVisible(false);
        AfterCarregaCalculoINSSAut(FBaseINSSDetNormal);
    }
    AfterCarregaBasesFGTS(FBaseFGTS);
    AfterCarregaBasesIRRF(FBaseIRRF, FUsaDescontoSimplificado);
    AfterCarregaBasesRais(FBaseRais);
    AfterCarregaBasesSalFam(FBaseSalFam);
    // Comes after the After... calls because it adds the other links' base only where no line with
    // that identifier exists yet.
    LinhasDoDetalhe();
}

// The amounts the calculation computed on its bases: the contributions and taxes, and the IR's
// deductions, which turn the taxable income into the IR base.
void TfrConsultaBasesPadrao::LinhasCalculadas() {
    const TBasesFolha& b = FBasesFolha;
    // An amount is shown only under a line that some verba created, so a base without verbas shows
    // none. The "other" kinds used here keep the contribution out of the base's total.
    if (TBaseConsultaBase* l = FBaseINSS.GetItem_ID(kINSSNormal)) AddValor(*l, "Valor INSS", FValorPago, kOutrosDesc, true);
    if (TBaseConsultaBase* l = FBaseINSS.GetItem_ID(kINSS13))
        AddValor(*l, "Valor INSS 13º salário", FValorPago13, kOutrosDesc, true);
    if (TBaseConsultaBase* l = FBaseFGTS.GetItem_ID(kFGTSNormal))
        AddValor(*l, "Valor FGTS", b.FValorFGTSN + b.FValorFGTSFeFol, kOutrosProv, true);
    if (TBaseConsultaBase* l = FBaseFGTS.GetItem_ID(kFGTS13)) AddValor(*l, "Valor FGTS 13º salário", b.FValorFGTS13, kOutrosProv, true);
    if (TBaseConsultaBase* l = FBaseIRRF.GetItem_ID(kIRRFNormal)) {
        // Read before the deductions are added below, as they lower this same total. With 5.000,00
        // of income, 500,00 of INSS and 200,00 for dependents, it is 5.000,00 here and 4.300,00
        // afterwards.
        const Currency rendimento = l->GetTotal(), legais = FValorPago + b.FValorDepN;
        // A deduction that came as zero is taken as INSS plus dependents.
        if (FDeducaoFolha.IsZero()) FDeducaoFolha = legais;
        // When the opener did not flag the simplified discount but the helper recognises it in the
        // IR base, its value is worked back from the two amounts: income of 3.000,00 with a base
        // of 2.500,00 gives 500,00.
        if (!FUsaDescontoSimplificado && DescontoSimplificadoNaBase(rendimento, legais, b.FBaseIRN)) {
            FUsaDescontoSimplificado = true;
            FValorDescSimplificado = rendimento - b.FBaseIRN;
        }
        if (FUsaDescontoSimplificado) {
            // The discount stands on a line of its own as a deduction, so the list's total, not
            // the normal line's, comes down to the IR base. Adding this line leaves l valid,
            // because the list is a deque.
            TBaseConsultaBase& ds = Linha(FBaseIRRF, kDescSimplificado, "IRRF", "DESCONTO SIMPLIFICADO");
            AddValor(ds, " Desconto Simplificado", FValorDescSimplificado, kDesc, false);
        } else if (!FGrupoClassificacaoEstrangeiro) {
            // INSS and dependents are alternatives to the simplified discount, so they appear only
            // without it, and not for the foreign group either.
            if (!FValorPago.IsZero()) AddValor(*l, " INSS", FValorPago, kDesc, false);
            if (!b.FValorDepN.IsZero()) AddValor(*l, " Dependente(s)", b.FValorDepN, kDesc, false);
        }
        // Shown whichever deduction applied, and outside the total, since the tax does not form
        // its own base.
        AddValor(*l, "Valor IRRF", b.FValorIRN, kOutrosDesc, true);
    }
    if (TBaseConsultaBase* l = FBaseIRRF.GetItem_ID(kIRRF13)) {
        // The 13th salary's INSS lowers its IR base, so it counts in the total, unlike the tax
        // below it.
        if (!FValorPago13.IsZero()) AddValor(*l, " INSS 13º salário", FValorPago13, kDesc, false);
        AddValor(*l, "Valor IRRF 13º salário", b.FValorIR13, kOutrosDesc, true);
    }
    // The detailed IRRF: the month's taxable income verba by verba, then the tax by the table on the
    // base and the reduction on that income.
    if (const TBaseConsultaBase* n = FBaseIRRF.GetItem_ID(kIRRFNormal)) {
        TBaseConsultaBase& r = Linha(FBaseIRRFDet, kIRRFDetalhado, "IRRF", "FOLHA NORMAL - RENDIMENTOS TRIBUTÁVEIS");
        for (const TVerbaConsultaBase& v : n->Verbas())
            if (v.FCodVer != 0) r.Add(v.FCodVer, v.FDescVer) = v;
    }
    // A month with neither IR base nor tax gets no calculation block.
    if (!b.FBaseIRN.IsZero() || !b.FValorIRN.IsZero()) {
        TBaseConsultaBase& d = Linha(FBaseIRRFDet, kIRRFDetalhadoCalculo, "IRRF", "CÁLCULO FOLHA NORMAL");
        // The only amount of this block that enters its total, so the header shows the IR base
        // itself.
        AddValor(d, "Base de cálculo", b.FBaseIRN, kProv, false);
        // Without a gross tax the withheld tax is shown in its place.
        AddValor(d, "IRRF pela tabela", b.FValorIRBruto.IsZero() ? b.FValorIRN : b.FValorIRBruto, kOutrosProv, true);
        AddValor(d, "Redução", b.FReducaoIR, kOutrosDesc, true);
        AddValor(d, "IRRF retido", b.FValorIRN, kOutrosProv, true);
    }
    if (TBaseConsultaBase* l = FBaseSalFam.GetItem_ID(kSalFamilia))
        AddValor(*l, "Valor salário família", b.FValorSalFam, kOutrosProv, true);
}

// Null tells the callers to skip the entry.
TListaBasesConsultaBase* TfrConsultaBasesPadrao::ListaDaBase(TTipoBaseDetalhe tipo) {
    switch (tipo) {
        case TTipoBaseDetalhe::INSS: return &FBaseINSS;
        case TTipoBaseDetalhe::FGTS: return &FBaseFGTS;
        case TTipoBaseDetalhe::IRRF: return &FBaseIRRF;
        case TTipoBaseDetalhe::SalarioFamilia: return &FBaseSalFam;
        case TTipoBaseDetalhe::Rais: return &FBaseRais;
        case TTipoBaseDetalhe::PIS: return &FBasePIS;
        default: return nullptr;  // overtime and GRRF have no lines of other calculations
    }
}

// Maps every kind of base to a page; INSS is both its own case and the fallback.
TTipoBase TfrConsultaBasesPadrao::TabDaBase(TTipoBaseDetalhe tipo) {
    switch (tipo) {
        case TTipoBaseDetalhe::FGTS: return TTipoBase::baseFGTS;
        case TTipoBaseDetalhe::IRRF: return TTipoBase::baseIRRF;
        case TTipoBaseDetalhe::SalarioFamilia: return TTipoBase::baseSalFamilia;
        case TTipoBaseDetalhe::HorasExtras: return TTipoBase::baseHorasExtras;
        case TTipoBaseDetalhe::Rais: return TTipoBase::baseRais;
        case TTipoBaseDetalhe::PIS: return TTipoBase::basePIS;
        case TTipoBaseDetalhe::GRRF: return TTipoBase::baseGRRF;
        default: return TTipoBase::baseINSS;
    }
}

// What the opener handed beside its verbas. The other calculations' verbas are shown under a line
// of their own per base (the 13th salary's apart), beside the bases and not counted in them: the
// earlier payments' bases the calculation added up with are the kinds' own lines. The other links'
// amounts stand in only where the kind has no such line; other IR bases and informative amounts
// get a line each.
void TfrConsultaBasesPadrao::LinhasDoDetalhe() {
    struct Cabecalho {
        TTipoBaseDetalhe tipo;
        int id;
        const char* caption;
    };
    // Must have a row for each kind ListaDaBase gives a list for. One added there but not here
    // would leave c null below, where it is used unchecked.
    static constexpr Cabecalho kCabecalhos[] = {
        {TTipoBaseDetalhe::INSS, kDetalheINSS, "INSS"},         {TTipoBaseDetalhe::FGTS, kDetalheFGTS, "FGTS"},
        {TTipoBaseDetalhe::IRRF, kDetalheIRRF, "IRRF"},         {TTipoBaseDetalhe::Rais, kDetalheRais, "BASE"},
        {TTipoBaseDetalhe::SalarioFamilia, kDetalheSalFamilia, "BASE"}, {TTipoBaseDetalhe::PIS, kDetalhePIS, "BASE"}};
    // Keyed by the line's address, which stays the same while lines are added because the lists
    // are deques.
    std::map<TBaseConsultaBase*, Currency> somas;  // what each line shows: the other calculation's base
    for (const TLinhaBase& l : basesComplementares_.Linhas()) {
        TListaBasesConsultaBase* lista = ListaDaBase(l.tipoBase);
        if (lista == nullptr) continue;
        const Cabecalho* c = nullptr;
        for (const Cabecalho& k : kCabecalhos)
            if (k.tipo == l.tipoBase) c = &k;
        const bool decimo = l.incidencia == static_cast<int>(TVerbaIncidencia::vi13_Salario);
        const std::string descricao = "FOLHA NORMAL " + l.competencia + (decimo ? " - 13º SALÁRIO" : "");
        // The 13th salary uses the next identifier, so the number after each of the kDetalhe
        // identifiers in the table must stay free.
        TBaseConsultaBase& cab = Linha(*lista, c->id + (decimo ? 1 : 0), c->caption, descricao.c_str());
        // An informative verba still makes its header appear, but adds neither a line nor a value.
        if (l.tipo == TTipoCodVerba::Informativo) continue;
        TVerbaConsultaBase& v = cab.Add(l.codVer, l.descricao);
        v.FValorVer = l.valor;
        // The "other" kinds keep these verbas out of the list's total.
        v.FProvDescVer = l.tipo == TTipoCodVerba::Desconto ? kOutrosDesc : kOutrosProv;
        somas[&cab] += l.tipo == TTipoCodVerba::Desconto ? -l.valor : l.valor;
    }
    // Those kinds leave the header's own total at zero, so the sum is written as its text:
    // 1.000,00 of earnings and 200,00 of deductions show as "800,00".
    for (const auto& [cab, soma] : somas) cab->FValor = soma.ToString(2);
    for (const TLinhaBase& l : multiplosVinculos_.Linhas()) {
        const bool inss = l.tipoBase == TTipoBaseDetalhe::INSS;
        // Only INSS and IRRF take amounts from other links.
        if (!inss && l.tipoBase != TTipoBaseDetalhe::IRRF) continue;
        TListaBasesConsultaBase& lista = inss ? FBaseINSS : FBaseIRRF;
        const int id = inss ? 50 : 23100;
        if (lista.GetItem_ID(id) != nullptr || l.valor.IsZero()) continue;  // the kind's own line stands
        TBaseConsultaBase& mv = Linha(lista, id, inss ? "INSS" : "IRRF", "MÚLTIPLOS VÍNCULOS");
        // Counted as an earning, so unlike the other calculations' verbas it does raise the list's
        // total.
        AddValor(mv, "Base " + l.competencia, l.valor, kProv);
    }
    for (const TLinhaBase& l : irOutros_.Linhas()) {
        // All the other IR bases share this line and enter the IRRF total with the sign of their
        // type.
        TBaseConsultaBase& o = Linha(FBaseIRRF, 23150, "IRRF", "OUTRAS BASES");
        AddValor(o, l.descricao, l.valor, l.tipo == TTipoCodVerba::Desconto ? kDesc : kProv);
    }
    for (const TLinhaBase& l : outrasInformacoes_.Linhas()) {
        TListaBasesConsultaBase* lista = ListaDaBase(l.tipoBase);
        if (lista == nullptr) continue;
        // One such line per list gathers the informative amounts, which are shown without changing
        // the total.
        TBaseConsultaBase& o = Linha(*lista, kOutrasInformacoes, "", "OUTRAS INFORMAÇÕES");
        AddValor(o, l.descricao, l.valor, l.tipo == TTipoCodVerba::Desconto ? kOutrosDesc : kOutrosProv);
    }
}

// Called once the lists are full and before they are shown. Nothing is done at this level, since
// lines and lists add up their totals when asked.
void TfrConsultaBasesPadrao::CalculaTodasBases() {}

void TfrConsultaBasesPadrao::CarregaListView() {
    MontaListView(FBaseINSS, *lvINSS);
    MontaListView(FBaseINSSDetNormal, *lvINSSDetNormal);
    MontaListView(FBaseINSSDet13, *lvINSSDet13);
    MontaListView(FBaseFGTS, *lvFGTS);
    MontaListView(FBaseIRRF, *lvIRRF);
    MontaListView(FBaseIRRFDet, *lvIRRFDetalhado);
    MontaListView(FBaseIRRFRRA, *lvIRRFRRA);
    MontaListView(FBaseRais, *lvRais);
    MontaListView(FBaseSalFam, *lvSalFamilia);
    MontaListView(FBasePIS, *lvPIS);
}

// Writes one item per base line, followed by one per verba under it, in the order of the list.
void TfrConsultaBasesPadrao::MontaListView(const TListaBasesConsultaBase& lista, TListView& lv) {
    lv.Clear();
    for (const TBaseConsultaBase& b : lista.Itens()) {
        TListItem* cab = lv.Add();
        cab->SetLook({b.FFontColor, b.FBrushColor, b.FFontStyle.negrito, b.FFontStyle.italico});
        cab->SubItems().Add(b.FCaption);
        cab->SubItems().Add(b.FDescricao);
        // A text set on the line comes first, then zero for a line that must show zero, and only
        // then the total of its verbas.
        cab->SubItems().Add(!b.FValor.empty() ? b.FValor : (b.FDeveZerarTot ? Currency() : b.GetTotal()).ToString(2));
        for (const TVerbaConsultaBase& v : b.Verbas()) {
            TListItem* linha = lv.Add();
            linha->SetLook({-1, -1, v.FFontStylesVer.negrito, v.FFontStylesVer.italico});
            // Computed amounts have code 0 and show no code.
            linha->SubItems().Add(v.FCodVer != 0 ? std::to_string(v.FCodVer) : std::string());
            linha->SubItems().Add(v.FDescVer);
            linha->SubItems().Add(TextoValor(v));
        }
    }
}

// Bases without a page of their own here, such as overtime and GRRF, open the INSS page.
void TfrConsultaBasesPadrao::SetTabSheetBase(TTipoBase tipo) {
    switch (tipo) {
        case TTipoBase::baseFGTS: pgcBases->SetActivePage(tsFGTS); break;
        case TTipoBase::baseIRRF: pgcBases->SetActivePage(tsIRRF); break;
        case TTipoBase::baseRais: pgcBases->SetActivePage(tsRais); break;
        case TTipoBase::baseSalFamilia: pgcBases->SetActivePage(tsSalFamilia); break;
        case TTipoBase::basePIS: pgcBases->SetActivePage(tsPIS); break;
        default: pgcBases->SetActivePage(tsINSS); break;
    }
}

}  // namespace pm
