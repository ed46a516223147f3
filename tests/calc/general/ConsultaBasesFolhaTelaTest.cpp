// The bases consult of the normal payroll opened from the normal-payroll screen as a person opens it
// (the GRRF details panel), its lines checked against the calculation the screen shows and stores,
// worked by hand from the 2026 tables.
#include <functional>

#include "calc/general/CalculoGeralUnits.h"
#include "calc/general/TfrConsultaBasesFolha.h"
#include "calc/individual/FolhaNormalIndividualTest.h"
#include "platform/paycontrols/calculo/TCalculo_Ferias.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/staff/managers/DataPagamentoFolha.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/paycontrols/verbas/T13SalarioMGR.h"
#include "platform/ui/TListView.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm::test {
namespace {

constexpr int kHE50 = 40, kHENoturna50 = 42, kDSRHorasExtras = 31;

class ConsultaBasesFolhaTelaTest : public FolhaNormalIndividualTest {
protected:
    ConsultaBasesFolhaTelaTest() {
        for (const TPackageUnit& unit : CalculoGeralUnits()) classes.RegisterUnit(unit);
    }

    void Lanca(int verba, const char* horas) {
        db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODVER", verba},
                                         {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", 202603},
                                         {"BDREFLANC", Currency::Parse(horas)}});
    }

    // The consult the screen opened.
    TfrConsultaBasesFolha& Consulta(FormDriver&) {
        if (auto* c = dynamic_cast<TfrConsultaBasesFolha*>(app->FindOpenForm("TfrConsultaBasesFolha"))) return *c;
        throw Error("a consulta de bases não abriu");
    }

    static Currency Total(const TListaBasesConsultaBase& lista, int id) {
        const TBaseConsultaBase* b = lista.GetItem_ID(id);
        return b == nullptr ? Currency::Parse("-999999") : b->GetTotal();
    }
    static Currency Verba(const TListaBasesConsultaBase& lista, int id, int verba) {
        const TBaseConsultaBase* b = lista.GetItem_ID(id);
        if (b == nullptr) return Currency::Parse("-999999");
        for (const TVerbaConsultaBase& v : b->Verbas())
            if (v.FCodVer == verba) return v.FValorVer;
        return {};
    }
    static Currency Linha(const TListaBasesConsultaBase& lista, int id, const std::string& descricao) {
        const TBaseConsultaBase* b = lista.GetItem_ID(id);
        if (b == nullptr) return Currency::Parse("-999999");
        for (const TVerbaConsultaBase& v : b->Verbas())
            if (v.FDescVer == descricao) return v.FValorVer;
        return Currency::Parse("-888888");
    }
    static Currency M(const char* v) { return Currency::Parse(v); }
};

// 10 hours of overtime at 50 % and 5 night hours at 50 % (factor 1,8) on 3.000,00 / 220 hours:
// 204,55 and 122,73; their DSR over March 2026's 26 working days and 5 Sundays: 327,28 / 26 x 5 =
// 62,94. Gross 3.390,22: INSS 3.390,22 x 12 % - 111,40 = 295,43. IR: legal base 3.094,79 (15 %:
// 70,06) against the simplified 2.783,02 (7,5 %: 26,57): the simplified one, whose 26,57 the 2026
// reduction of up to 312,89 takes whole: no IR.
TEST_F(ConsultaBasesFolhaTelaTest, HorasExtrasComDSRIgualAoCalculoGravado) {
    Lanca(kHE50, "10");
    Lanca(kHENoturna50, "5");
    FormDriver d(Abre());
    Digita(d);
    d.Click("pnDescGRRF");
    TfrConsultaBasesFolha& c = Consulta(d);
    EXPECT_EQ(c.pgcBases->ActivePage()->Name(), "tsGRRF") << "the GRRF caption opens the GRRF detail";
    EXPECT_EQ(Verba(c.BaseHE(), 60000, kHE50), M("204,55"));
    EXPECT_EQ(Verba(c.BaseHE(), 60001, kHENoturna50), M("122,73"));
    EXPECT_EQ(Verba(c.BaseHE(), 69998, kDSRHorasExtras), M("62,94"));
    const TBaseConsultaBase* total = c.BaseHE().GetItem_ID(69999);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->FCaption, "TOTAL");
    EXPECT_EQ(total->FDescricao, "HORAS EXTRAS");
    EXPECT_EQ(total->FValor, "390,22");

    EXPECT_EQ(Total(c.BaseINSS(), TfrConsultaBasesPadrao::kINSSNormal), M("3390,22"));
    EXPECT_EQ(Linha(c.BaseINSS(), TfrConsultaBasesPadrao::kINSSNormal, "Valor INSS"), M("295,43"));
    EXPECT_EQ(Total(c.BaseIRRF(), TfrConsultaBasesPadrao::kIRRFNormal), M("3390,22"));
    EXPECT_EQ(Linha(c.BaseIRRF(), TfrConsultaBasesPadrao::kDescSimplificado, " Desconto Simplificado"), M("607,20"));
    EXPECT_EQ(Total(c.BaseIRRF(), TfrConsultaBasesPadrao::kIRRFNormal) +
                  Total(c.BaseIRRF(), TfrConsultaBasesPadrao::kDescSimplificado),
              M("2783,02"));
    EXPECT_EQ(Linha(c.BaseIRRF(), TfrConsultaBasesPadrao::kIRRFNormal, "Valor IRRF"), Currency());

    // the list view shows the lines as the person reads them, in the verbas' print order
    auto& lv = FormDriver(c).Get<TListView>("lvHE");
    ASSERT_EQ(lv.Count(), 7);
    EXPECT_EQ(lv.Items(0)->SubItems()[1], "DSR HORAS EXTRAS");
    EXPECT_EQ(lv.Items(1)->SubItems()[0], std::to_string(kDSRHorasExtras));
    EXPECT_EQ(lv.Items(1)->SubItems()[2], "62,94");
    EXPECT_EQ(lv.Items(6)->SubItems()[0], "TOTAL");
    EXPECT_EQ(lv.Items(6)->SubItems()[2], "390,22");
    // each line drawn with its own look: the total red and bold on the selection colour lightened
    // 85 %, a verba line as the list draws it
    EXPECT_EQ(lv.Items(6)->Look(), (TListItemLook{0xFF0000, 0xD8EAF9, true, false}));
    EXPECT_EQ(lv.Items(1)->Look(), TListItemLook{});
    FormDriver(c).Close();

    d.Click("spOK");
    EXPECT_EQ(Valor("select BDBINSSFN from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 20 and BDREFFN = 202603"),
              M("3390,22"));
    EXPECT_EQ(Valor("select BDINSSFN from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 20 and BDREFFN = 202603"),
              M("295,43"));
    EXPECT_EQ(Valor("select BDBIRRFFN from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 20 and BDREFFN = 202603"),
              M("2783,02"));
    // the stored calculation, opened again, shows the same bases
    d.Close();
    FormDriver r(Abre());
    Digita(r);
    r.Click("pnDescGRRF");
    TfrConsultaBasesFolha& g = Consulta(r);
    EXPECT_EQ(Total(g.BaseINSS(), TfrConsultaBasesPadrao::kINSSNormal), M("3390,22"));
    EXPECT_EQ(Linha(g.BaseIRRF(), TfrConsultaBasesPadrao::kDescSimplificado, " Desconto Simplificado"), M("607,20"));
    EXPECT_EQ(g.BaseHE().GetItem_ID(69999)->FValor, "390,22");
    FormDriver(g).Close();
    r.Close();
}

// Employee 22, 16/08/2023 to 15/03/2026 at 2.500,00, dismissed without cause with 36 days of notice
// indemnified, 6.200,00 deposited before: the month's FGTS 8 % of 1.250,00 + 3.000,00 = 340,00 and
// 66,67 of the 13th (833,33); the fine 40 % of 406,67 = 162,67 and of 6.200,00 = 2.480,00, 2.642,67
// in all, as stored. No 10 % line: it ended in 01/2020.
TEST_F(ConsultaBasesFolhaTelaTest, AMultaDe40PorCentoDaRescisaoDoMes) {
    TColaboradorContrato c = FolhaNormalFixture::Colaborador(22, "2500,00");
    c.admissao = TDateTime_VEK::FromYmd(2023, 8, 16);
    Grava(c);
    // his termination's S-2299 declares where he worked
    Lotado();
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 22}, {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2023, 8, 16)},
                                   {"BDCODCENTRO", 9}, {"BDCODTPCC", 1}});
    db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", 22}, {"BDINIPERAQUISFE", TDateTime_VEK::FromYmd(2023, 8, 16)},
                                  {"BDCODFE", 1}, {"BDINIPERGOZOFE", TDateTime_VEK::FromYmd(2024, 9, 2)},
                                  {"BDFIMPERGOZOFE", TDateTime_VEK::FromYmd(2024, 10, 1)}, {"BDQTDGOZOFE", M("30")},
                                  {"BDQTDABONOFE", M("0")}});
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 22}, {"BDCODPRES", 1},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 15)}, {"BDREFRESCISAO", 202603},
                                    {"BDTIPOAVPREV", 0}, {"BDDIASINDENIZADOS", 36}, {"BDSALDOFGTS", M("6200,00")},
                                    // as the entry projects it: 36 days from 16/03/2026
                                    {"BDPROJECAOAVISO", TDateTime_VEK::FromYmd(2026, 4, 20)}});
    FormDriver d(Abre());
    Digita(d, "22");
    d.Click("pnDescGRRF");
    TfrConsultaBasesFolha& g = Consulta(d);
    EXPECT_EQ(Total(g.BaseGRRF(), 70000), M("2642,67"));
    EXPECT_EQ(Linha(g.BaseGRRF(), 70000, "FGTS mês da rescisão Base: 406,67"), M("162,67"));
    EXPECT_EQ(Linha(g.BaseGRRF(), 70000, "Saldo para fins rescisórios Base: 6.200,00"), M("2480,00"));
    EXPECT_EQ(g.BaseGRRF().GetItem_ID(71000), nullptr);
    auto& lv = FormDriver(g).Get<TListView>("lvGRRF");
    ASSERT_GE(lv.Count(), 1);
    EXPECT_EQ(lv.Items(0)->SubItems()[1], "40%");
    FormDriver(g).Close();
    d.Click("spOK");
    EXPECT_EQ(Valor("select BDMULTAFGTS from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 22 and BDREFFN = 202603"),
              M("2642,67"));
    d.Close();
}

// March's payroll of employee 20 is paid in April, and so is his vacation of 30 days from 13/04/2026,
// stored by its engine with the payment on 10/04: 4.000,00 (3.000,00 + 1.000,00 of third), its IR
// apart on the simplified base 3.392,80 (114,76 by the table, which the 2026 reduction takes whole).
// The payroll's screen opens its bases consult: "OUTRAS BASES" lists what the vacation wrote into
// the IR record sheet for April's IR; the payroll takes the simplified discount itself (legal
// deductions 248,60 against 607,20), so the discount is not shown again beside the vacation.
TEST_F(ConsultaBasesFolhaTelaTest, OutrasBasesMostraAsFeriasGravadasNaFichaDeIR) {
    {
        TTabelasCalculo tabelas;
        TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
        TInconsistenciasCalc inconsistencias;
        auto ferias = TCalculo_Ferias::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                              "KPX_EMP_TCOLCON", 0, 0);
        ferias->pGravaCalculo(false);
        ferias->SetInconsistencia(inconsistencias);
        TDadosCalculoFerias dados;
        dados.iniPerAquis = TDateTime_VEK::FromYmd(2025, 2, 3);
        dados.fimPerAquis = TDateTime_VEK::FromYmd(2026, 2, 2);
        dados.codigo = 1;
        dados.iniGozo = TDateTime_VEK::FromYmd(2026, 4, 13);
        dados.diasGozo = M("30");
        dados.dataPagamento = TDateTime_VEK::FromYmd(2026, 4, 10);
        ferias->SetDadosFerias(dados);
        ferias->Select_Calc(TSelecaoCalculo::DoColaborador(202604, 1, 20)
                                .NoPeriodo(TDateTime_VEK::FromYmd(2026, 4, 1), TDateTime_VEK::FromYmd(2026, 4, 30)),
                            tabelas, par);
        ferias->Execute();
        ASSERT_TRUE(inconsistencias.Textos().empty()) << inconsistencias.Textos().front();
        ferias->CommitCalculo();
    }
    ASSERT_EQ(DataPagamentoFolhaNormal(db.Context(), 1, 20, 202603).GetAnoMes(), 202604);
    FormDriver d(Abre());
    Digita(d);
    d.Click("pnDescGRRF");
    TfrConsultaBasesFolha& c = Consulta(d);
    const TBaseConsultaBase* outras = c.BaseIRRF().GetItem_ID(23150);
    ASSERT_NE(outras, nullptr);
    EXPECT_EQ(outras->FDescricao, "OUTRAS BASES");
    ASSERT_EQ(outras->Verbas().size(), 1u);
    EXPECT_EQ(Linha(c.BaseIRRF(), 23150, "Férias pagamento: 10/04/2026"), M("4000,00"));
    EXPECT_EQ(outras->GetTotal(), M("4000,00"));
    EXPECT_NE(c.BaseIRRF().GetItem_ID(TfrConsultaBasesPadrao::kDescSimplificado), nullptr);
    FormDriver(c).Close();
    d.Close();
}

// The consult opened on the normal-payroll screen's keys with a calculation of the month that pays
// a 13th salary (a termination's): 3.000,00 of salary and 1.500,00 of 13th salary; the screen's
// other links of the competence follow at position 9.
class ConsultaBasesFolhaVinculosTest : public ConsultaBasesFolhaTelaTest {
protected:
    ConsultaBasesFolhaVinculosTest() {
        db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = 101 where BDCODEMP = 1 and BDCODCOL = 20");
    }

    void Vinculo(int codigo, int tipoCalc, int de, int ate, const char* base, const char* inss, const char* base13,
                 const char* inss13) {
        db.Insert("KPXF_EMP_TCOLCON_MVINC",
                  {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODMV", codigo}, {"BDREFCOL", de}, {"BDREFFIM", ate},
                   {"BDTIPOCALC", tipoCalc}, {"BDCATEGORIAESOCIAL", 101}, {"BDBASEINSSNCOL", M(base)},
                   {"BDVALORINSSNCOL", M(inss)}, {"BDBASEINSS13COL", M(base13)}, {"BDVALORINSS13COL", M(inss13)}});
    }

    // The screen's company and employee typed, its competence set without entering the grid.
    FormDriver Tela(int competencia) {
        FormDriver d(Abre());
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20");
        d.Get<TEdit_Date_Padrao_VEK>("edREFFN").SetData_AnoMesBD(competencia);
        return d;
    }

    TfrConsultaBasesFolha& AbreConsulta(FormDriver& tela, int competencia = 202603,
                                        const std::function<void(TDadosConsultaBases&)>& ajusta = {}) {
        const int verba13 = db.QueryValue("select first 1 BDCODVER from KPX_BASE_TVERBAS where BDINSSVER = 3 and "
                                          "char_length(BDCLAVER) = 13 and BDTIPOCODVER = 0 order by BDCODVER")
                                .AsInt32();
        auto dados = std::make_shared<TDadosConsultaBases>();
        dados->tipoCalculo = 1;
        dados->verbas = TVerbasCalc({TVerbaCalc{1, "Salário", "0.001.0.0.001", TTipoCodVerba::Provento, 1, {}, {}, M("3000,00"), {}},
                                     TVerbaCalc{verba13, "13º salário", "5.000.0.0.001", TTipoCodVerba::Provento, 2, {}, {},
                                                M("1500,00"), {}}});
        dados->bases.FBaseINSSN = M("3000,00");
        dados->bases.FValorINSSN = M("248,60");
        dados->bases.FBaseINSS13 = M("1500,00");
        dados->bases.FValorINSS13 = M("112,50");
        if (ajusta) ajusta(*dados);
        vinculos_ = TRHF_COLCON_MVINCMGR::CreateMgr(db.Context(), nullptr);
        vinculos_->Select_Calc(1, 20, competencia, 0);
        TListaObj lista;
        lista.Add(&tela.Get<TEdit_Codigo_Search_VEK>("edCODEMP"));
        lista.Add(&tela.Get<TEdit_Codigo_Search_VEK>("edCODCOL"));
        lista.Add(&tela.Get<TEdit_Date_Padrao_VEK>("edREFFN"));
        lista.Add(nullptr);
        lista.Add(dados);
        while (lista.Count() < 9) lista.Add(nullptr);
        lista.Add(std::make_shared<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(*vinculos_));
        if (pago13_) lista.Add(std::make_shared<TObjetoNaLista<T13SalarioMGR>>(*pago13_));
        auto* f = dynamic_cast<TfrConsultaBasesFolha*>(
            TPackages_Padrao_VEK::CarregaFormParamsObj("TfrConsultaBasesFolha", &tela.Form(), lista));
        if (f == nullptr) throw Error("a consulta de bases não abriu");
        return *f;
    }

    std::unique_ptr<TRHF_COLCON_MVINCMGR> vinculos_;
    std::unique_ptr<T13SalarioMGR> pago13_;
};

// Two other links declare 1.000,00 + 500,00 of the month and 200,00 + 100,00 of the 13th salary:
// both lines show the sums, and the 13th salary's base is not the last link's alone.
TEST_F(ConsultaBasesFolhaVinculosTest, MultiplosVinculosSomamOMesEO13) {
    Vinculo(1, 0, 202601, 0, "1000,00", "80,00", "200,00", "16,00");
    Vinculo(2, 0, 202602, 202612, "500,00", "40,00", "100,00", "8,00");
    FormDriver d = Tela(202603);
    TfrConsultaBasesFolha& c = AbreConsulta(d);
    EXPECT_EQ(Linha(c.BaseINSS(), 50, "Base"), M("1500,00"));
    EXPECT_EQ(Linha(c.BaseINSS(), 50, "Valor INSS pago"), M("120,00"));
    EXPECT_EQ(Linha(c.BaseINSS(), 51, "Base"), M("300,00"));
    EXPECT_EQ(Linha(c.BaseINSS(), 51, "Valor INSS 13º salário pago"), M("24,00"));
    // the INSS paid elsewhere is shown, not counted in the base
    EXPECT_EQ(Total(c.BaseINSS(), 50), M("1500,00"));
    FormDriver(c).Close();
    d.Close();
}

// Up to 02/2020 the detail shows the rate's base with the links'; the 13th salary's link that goes on
// after the competence counts (1.500,00 + 700,00), one ended before it does not; from 03/2020 the
// monthly detail is gone and the 13th salary's stays.
TEST_F(ConsultaBasesFolhaVinculosTest, DetalheINSSComVinculosEmVigor) {
    Vinculo(1, 0, 201901, 0, "1000,00", "80,00", "0", "0");
    Vinculo(2, 1, 201901, 202012, "700,00", "56,00", "0", "0");
    Vinculo(3, 1, 201901, 201912, "9999,00", "0", "0", "0");
    FormDriver d = Tela(202002);
    TfrConsultaBasesFolha& c = AbreConsulta(d, 202002);
    EXPECT_EQ(Linha(c.BaseINSSDetNormal(), 9300, "Base de cálculo"), M("3000,00"));
    EXPECT_EQ(Linha(c.BaseINSSDetNormal(), 9300, "Base da alíquota"), M("4000,00"));
    EXPECT_EQ(Linha(c.BaseINSSDetNormal(), 9300, "Alíquota INSS(%)"), M("8,29"));
    EXPECT_EQ(Linha(c.BaseINSSDet13(), 9500, "Base da alíquota"), M("2200,00"));
    FormDriver(c).Close();

    d.Close();
    FormDriver m = Tela(202003);
    TfrConsultaBasesFolha& c3 = AbreConsulta(m, 202003);
    EXPECT_EQ(c3.BaseINSSDetNormal().GetItem_ID(9300), nullptr);
    EXPECT_EQ(Linha(c3.BaseINSSDet13(), 9500, "Base da alíquota"), M("2200,00"));
    FormDriver(c3).Close();
    m.Close();
}

// A dismissal without cause with 240,00 of FGTS of the month and 10.000,00 deposited before: the
// 40 % fine is 96,00 + 4.000,00 = 4.096,00. The 10 % of LC 110/2001 (24,00 + 1.000,00 = 1.024,00)
// is shown while the termination and its payment fall before 01/2020, when Lei 13.932/2019 ended it.
TEST_F(ConsultaBasesFolhaVinculosTest, AMultaDe10PorCentoSoAntesDe2020) {
    const struct {
        int competencia;
        TDateTime_VEK rescisao, pagamento;
        bool multa10;
    } casos[] = {
        {201912, TDateTime_VEK::FromYmd(2019, 12, 16), TDateTime_VEK::FromYmd(2019, 12, 26), true},
        {201912, TDateTime_VEK::FromYmd(2019, 12, 27), TDateTime_VEK::FromYmd(2020, 1, 6), false},
        {202001, TDateTime_VEK::FromYmd(2020, 1, 15), TDateTime_VEK::FromYmd(2020, 1, 24), false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.rescisao.ToString() + " paga em " + caso.pagamento.ToString());
        FormDriver d = Tela(caso.competencia);
        TfrConsultaBasesFolha& c = AbreConsulta(d, caso.competencia, [&](TDadosConsultaBases& dados) {
            dados.dataRescisao = caso.rescisao;
            dados.dataPagamento = caso.pagamento;
            dados.refRescisao = caso.competencia;
            dados.demitidoNoMes = true;
            dados.resc.FTemRescisao = true;
            dados.resc.FPercMulta40 = M("40");
            dados.resc.FPercMulta10 = M("10");
            dados.resc.FFGTSMes = M("240,00");
            dados.resc.FSaldoFGTS = M("10000,00");
        });
        EXPECT_EQ(Total(c.BaseGRRF(), 70000), M("4096,00"));
        EXPECT_EQ(Linha(c.BaseGRRF(), 70000, "FGTS mês da rescisão Base: 240,00"), M("96,00"));
        EXPECT_EQ(Linha(c.BaseGRRF(), 70000, "Saldo para fins rescisórios Base: 10.000,00"), M("4000,00"));
        if (caso.multa10) {
            EXPECT_EQ(Total(c.BaseGRRF(), 71000), M("1024,00"));
            EXPECT_EQ(Linha(c.BaseGRRF(), 71000, "FGTS mês da rescisão Base: 240,00"), M("24,00"));
            EXPECT_EQ(Linha(c.BaseGRRF(), 71000, "Saldo para fins rescisórios Base: 10.000,00"), M("1000,00"));
        } else {
            EXPECT_EQ(c.BaseGRRF().GetItem_ID(71000), nullptr);
        }
        FormDriver(c).Close();
        d.Close();
    }
}

// The 13th salary of 2026 paid on 10/03/2026, with his termination (base 750,00, INSS 56,25): the
// March consult shows what it took, beside the base and not in it.
TEST_F(ConsultaBasesFolhaVinculosTest, O13PagoNoMesApareceAoLadoDaBase) {
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREF13", 202612},
                                  {"BDDATAPGTO13", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDBINSS13", M("750,00")},
                                  {"BDINSS13", M("56,25")}});
    pago13_ = std::make_unique<T13SalarioMGR>(db.Context(), nullptr, false);
    ASSERT_TRUE(pago13_->Select_CalculoIndividualFolhaNormal(1, 20, 202603));
    FormDriver d = Tela(202603);
    TfrConsultaBasesFolha& c = AbreConsulta(d);
    const TBaseConsultaBase* pago = c.BaseINSS().GetItem_ID(70);
    ASSERT_NE(pago, nullptr);
    EXPECT_EQ(pago->FDescricao, "13º SALÁRIO PAGO");
    EXPECT_EQ(Linha(c.BaseINSS(), 70, "Base"), M("750,00"));
    EXPECT_EQ(Linha(c.BaseINSS(), 70, "Valor"), M("56,25"));
    EXPECT_EQ(pago->GetTotal(), Currency()) << "informative: no part of the base";
    FormDriver(c).Close();
    d.Close();
}

// Employee 20 came in March from two contracts of the head office (same CNPJ root as his branch),
// which carried 1.000,00 and 800,00 of INSS base and 80,00 and 64,00 of INSS: the base is both.
TEST_F(ConsultaBasesFolhaVinculosTest, TransferenciaSomaAsBasesDeTodosOsContratos) {
    EmpresaDeTeste(db, 2, "Matriz");
    db.Execute("update TEMPRESAS set BDCNPJEMP = (select substring(BDCNPJEMP from 1 for 8) from TEMPRESAS where "
               "BDCODEMP = 1) || '000299' where BDCODEMP = 2");
    const struct {
        int colaborador;
        int dia;
        const char *base, *inss;
    } origens[] = {{30, 5, "1000,00", "80,00"}, {31, 12, "800,00", "64,00"}};
    for (const auto& o : origens) {
        db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", 2}, {"BDCODCOLORIG", o.colaborador}, {"BDCODEMPDEST", 1},
                                        {"BDCODCOLDEST", 20}, {"BDDATATRF", TDateTime_VEK::FromYmd(2026, 3, o.dia)},
                                        {"BDREFTRF", 202603}});
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 2}, {"BDCODCOL", o.colaborador}, {"BDREFFN", 202603},
                                            {"BDBINSSFN", M(o.base)}, {"BDINSSFN", M(o.inss)}});
    }
    FormDriver d = Tela(202603);
    TfrConsultaBasesFolha& c = AbreConsulta(d);
    EXPECT_EQ(Linha(c.BaseINSS(), 80, "Base"), M("1800,00"));
    EXPECT_EQ(Linha(c.BaseINSS(), 80, "Valor INSS pago"), M("144,00"));
    FormDriver(c).Close();
    d.Close();
}

}  // namespace
}  // namespace pm::test
