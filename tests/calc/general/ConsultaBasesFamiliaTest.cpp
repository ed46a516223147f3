// The bases consults of the complementary, intermittent, 13th-salary, vacation and advance payrolls
// on a real database: what each lists beside the calculation shown, from the earlier payments the
// engines stored, to the cent.
#include <gmock/gmock.h>

#include "calc/general/CalculoGeralUnits.h"
#include "calc/general/TfrConsultaBasesFolha.h"
#include "calc/general/TfrConsultaBasesFolhaInt.h"
#include "calc/individual/FolhaNormalIndividualTest.h"
#include "platform/paycontrols/autonomo/TServicosAutonomoMes.h"
#include "platform/paycontrols/autonomo/TTerc_FgtsGpsMGR.h"
#include "platform/paycontrols/autonomo/TTerc_MVincMGR.h"
#include "platform/paycontrols/ferias/TFeriasBaseCalcTextos.h"
#include "platform/screens/paycontrols/TDadosConsultaBases.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/paycontrols/verbas/T13SalarioMGR.h"
#include "platform/paycontrols/verbas/TDepPensaoA13MGR.h"
#include "platform/paycontrols/verbas/TFichaFGTSMGR.h"
#include "platform/paycontrols/verbas/TFichaINSSMGR.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TFichaRaisMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAINTMGR.h"
#include "platform/paycontrols/verbas/TVerba13SalMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/core/EConvertError.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TListView.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TTabSheet.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "calc/individual/LinhasConsultaBases.h"

namespace pm::test {
namespace local_calc_general_ConsultaBasesFamiliaTest {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

Currency M(const char* v) { return Currency::Parse(v); }
TDateTime_VEK D(int d, int m, int y = 2026) { return TDateTime_VEK::FromYmd(y, m, d); }

// A consult as its screen opens it: the keys, the calculation's data, then the kind's objects.
class ConsultaBasesFamiliaTest : public FolhaNormalIndividualTest {
protected:
    ConsultaBasesFamiliaTest() {
        for (const TPackageUnit& unit : CalculoGeralUnits()) classes.RegisterUnit(unit);
    }

    TListaObj Lista(const char* competencia, std::shared_ptr<TDadosConsultaBases> dados, int colaborador = 20) {
        auto* emp = new TEdit_Codigo_Search_VEK(app.get());
        emp->Vale(1);
        auto* col = new TEdit_Codigo_Search_VEK(app.get());
        col->Vale(colaborador);
        auto* ref = new TEdit_Competencia_VEK(app.get());
        ref->SetText(competencia);
        TListaObj lista{emp, col, ref, nullptr, dados ? dados : std::make_shared<TDadosConsultaBases>()};
        while (lista.Count() < 9) lista.Add(nullptr);
        return lista;
    }

    template <class T>
    TfrConsultaBasesPadrao& Abre(const char* classe, const TListaObj& lista) {
        auto* c = dynamic_cast<TfrConsultaBasesPadrao*>(classes.CreateInstance(classe, app.get()));
        if (c == nullptr) throw Error(std::string(classe) + " não abriu");
        c->SetListaObj(lista);
        c->Show();
        return *c;
    }
    TfrConsultaBasesPadrao& Abre(const char* classe, const TListaObj& lista) { return Abre<void>(classe, lista); }

    // The rows of a consult's list as it shows them, each its columns after the first.
    static std::vector<std::vector<std::string>> Vistas(const TListView& lv) {
        std::vector<std::vector<std::string>> vistas;
        for (int i = 0; i < lv.Count(); ++i) {
            const TStrings& sub = lv.Items(i)->SubItems();
            std::vector<std::string> linha;
            for (int j = 0; j < sub.Count(); ++j) linha.push_back(sub[j]);
            vistas.push_back(linha);
        }
        return vistas;
    }

    // The service shown, as the self-employed screen hands it: its date panel, its code edit, its time.
    void ServicoMostrado(TListaObj& lista, const char* data, int codigo, const char* hora) {
        auto* painel = new TPanel(app.get());
        painel->SetCaption(data);
        lista.Add(painel);
        auto* servico = new TEdit_Codigo_Search_VEK(app.get());
        servico->SetName("edCodServ");
        servico->Vale(codigo);
        lista.Add(servico);
        lista.AddString(hora);
    }

    template <class T>
    static void Empresta(TListaObj& lista, T& objeto) {
        lista.Add(std::make_shared<TObjetoNaLista<T>>(objeto));
    }

    static std::vector<std::pair<std::string, Currency>> Linhas(const TListaBasesConsultaBase& lista, int id) {
        return LinhasDaBase(lista, id);
    }

    void Verba(int codigo, const char* classe, bool rais, int baseSF) {
        db.Execute("update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDRAISVER, BDBASESFVER) values "
                   "(?, ?, ?, ?, ?) matching (BDCODVER)",
                   {codigo, "Verba " + std::to_string(codigo), classe, rais ? "TRUE" : "FALSE", baseSF});
    }
};

// Employee 20's normal payroll of 02/2026 (3.000,00) and a first complement of 300,00 paid on
// 10/04/2026 (the raise to 3.300,00), the 2026 INSS by its progressive table: 3.000,00 x 12 % -
// 111,40 = 248,60; on 3.300,00: 284,60, the complement withholding 36,00. FGTS 8 %: 240,00 and
// 24,00. The second complement of 200,00 paid on 20/05/2026 (3.500,00: 308,60, it withholding
// 24,00) sees both earlier payments, and the base of its rate adds both: 3.300,00.
TEST_F(ConsultaBasesFamiliaTest, AComplementAfterTwoEarlierPaymentsListsBothAndSumsTheirBases) {
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202602}, {"BDDATAPGTOFN", D(5, 3)},
                                        {"BDBINSSFN", M("3000,00")}, {"BDINSSFN", M("248,60")}, {"BDBFGTSFN", M("3000,00")},
                                        {"BDFGTSFN", M("240,00")}});
    db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202602}, {"BDREFFC", 20260410},
                                      {"BDDATAPAGFC", D(10, 4)}, {"BDBINSSFC", M("300,00")}, {"BDINSSFC", M("36,00")},
                                      {"BDBFGTSFC", M("300,00")}, {"BDFGTSFC", M("24,00")}});
    // the complement consulted, stored already, and a later one: neither is an earlier payment
    for (int pagamento : {20260520, 20260610})
        db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202602}, {"BDREFFC", pagamento},
                                          {"BDBINSSFC", M("200,00")}, {"BDINSSFC", M("24,00")}});
    // RAIS: the salary (9101) and an overtime (9102) declared, the salário-família (9103) paid
    Verba(9101, "0.001.9.1", true, 1);
    Verba(9102, "0.006.9.2", true, 2);
    Verba(9103, "9.050.0.9", false, 0);
    for (auto [verba, valor, integral] : {std::tuple{9101, "3000,00", "3000,00"}, {9102, "150,00", "150,00"}, {9103, "65,00", "65,00"}})
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202602}, {"BDCODVER", verba},
                                        {"BDVALVFN", M(valor)}, {"BDVALVIFN", M(integral)}});
    db.Insert("KPXF_EMP_TVERBAFC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202602}, {"BDREFFC", 20260410},
                                    {"BDCODVER", 9101}, {"BDVALVFC", M("300,00")}, {"BDVALVIFC", M("300,00")}});

    TFichaINSSMGR inss(db.Context(), nullptr, false);
    TFichaFGTSMGR fgts(db.Context(), nullptr, false);
    TFichaRaisMGR rais(db.Context(), nullptr, false);
    inss.SelectCalculosFolhaComplementar(1, 20, 202602, 202602, 20260520);
    fgts.SelectCalculosFolhaComplementar(1, 20, 202602, 202602, 20260520);
    rais.Select_CalculoFolhaComplementar(1, 20, 202602, 202602, 20260520);
    auto dados = std::make_shared<TDadosConsultaBases>();
    dados->tipoCalculo = 8;
    dados->dataPagamento = D(20, 5);
    dados->bases.FBaseINSSN = M("200,00");
    dados->bases.FValorINSSN = M("24,00");
    TListaObj lista = Lista("02/2026", dados);
    Empresta(lista, inss);
    Empresta(lista, fgts);
    Empresta(lista, rais);
    auto& c = dynamic_cast<TfrConsultaBasesFolha&>(Abre("TfrConsultaBasesFolhaComp", lista));

    EXPECT_THAT(Linhas(c.BaseINSS(), 60),
                ElementsAre(Pair("Folha normal 02/2026", M("3000,00")), Pair("  Valor INSS Folha normal 02/2026", M("-248,60")),
                            Pair("Folha complementar paga em 10/04/2026", M("300,00")),
                            Pair("  Valor INSS Folha complementar paga em 10/04/2026", M("-36,00"))));
    EXPECT_EQ(c.BaseINSS().GetItem_ID(60)->GetTotal(), M("3300,00")) << "the paid amounts are shown beside the bases";
    EXPECT_EQ(c.BasesAnteriores().folha, M("3300,00")) << "both earlier payments enter the base of the rate";
    EXPECT_EQ(c.BaseINSS().GetItem_ID(61), nullptr) << "no 13th salary paid in the competence";
    EXPECT_THAT(Linhas(c.BaseFGTS(), 16000),
                ElementsAre(Pair("Folha normal 02/2026", M("3000,00")), Pair("  Valor FGTS Folha normal 02/2026", M("-240,00")),
                            Pair("Folha complementar paga em 10/04/2026", M("300,00")),
                            Pair("  Valor FGTS Folha complementar paga em 10/04/2026", M("-24,00"))));
    // RAIS: 3.000,00 + 150,00 + 300,00 declared, told by the last row read
    EXPECT_THAT(Linhas(c.BaseRais(), 38000), ElementsAre(Pair("Folha complementar paga em 10/04/2026", M("3450,00"))));
    EXPECT_EQ(c.GetTipoCalculo(), 1);

    // the same competence loaded again adds the earlier bases once
    c.Carrega();
    EXPECT_EQ(c.BasesAnteriores().folha, M("3300,00"));
    FormDriver(c).Close();
}

// Salário-família of the earlier payments: a verba of integral base counts at its integral value
// unless the complement pays it again; one of proportional base at what was paid; the amount
// paid under the verba of class 9.050.0.
TEST_F(ConsultaBasesFamiliaTest, TheEarlierSalarioFamiliaBaseLeavesOutAVerbaTheComplementPaysAgain) {
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202602}, {"BDDATAPGTOFN", D(5, 3)}});
    Verba(9101, "0.001.9.1", true, 1);
    Verba(9104, "0.002.9.3", false, 1);
    Verba(9102, "0.006.9.2", true, 2);
    Verba(9103, "9.050.0.9", false, 0);
    for (auto [verba, valor, integral] : {std::tuple{9101, "1500,00", "1800,00"}, {9104, "100,00", "120,00"},
                                          {9102, "150,00", "180,00"}, {9103, "65,00", "65,00"}})
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202602}, {"BDCODVER", verba},
                                        {"BDVALVFN", M(valor)}, {"BDVALVIFN", M(integral)}});
    TFichaRaisMGR rais(db.Context(), nullptr, false);
    rais.Select_CalculoFolhaComplementar(1, 20, 202602, 202602, 20260410);
    auto dados = std::make_shared<TDadosConsultaBases>();
    dados->tipoCalculo = 8;
    TVerbaCalc paga;
    paga.codigo = 9104;
    paga.valor = M("20,00");
    dados->verbas = TVerbasCalc({paga});
    TListaObj lista = Lista("02/2026", dados);
    Empresta(lista, rais);
    TfrConsultaBasesPadrao& c = Abre("TfrConsultaBasesFolhaComp", lista);
    // 1.800,00 integral + 150,00 proportional; 9104 is paid again by the complement
    auto& lv = FormDriver(c).Get<TListView>("lvSalFamilia");
    std::vector<std::pair<std::string, std::string>> vistos;
    for (int i = 0; i < lv.Count(); ++i) vistos.emplace_back(lv.Items(i)->SubItems()[1], lv.Items(i)->SubItems()[2]);
    EXPECT_THAT(vistos, ::testing::IsSupersetOf({Pair("SALÁRIO FAMÍLIA OUTROS", "1.950,00"), Pair("Folha normal 02/2026", "1.950,00"),
                                                Pair("  Valor salário família folha normal 02/2026", "-65,00")}));
    FormDriver(c).Close();
}

// Worker 20's three intermittent calls of 03/2026: call 1 paid on 10/03/2026 (1.000,00, INSS 7,5 %:
// 75,00), call 3 on 15/03/2026 (500,00: on 1.500,00 112,50, it withholding 37,50) and call 2 on
// 20/03/2026 (800,00: on 2.300,00 the 2026 table gives 2.300,00 x 9 % - 24,32 = 182,68, call 2
// withholding 70,18). Call 2's consult lists calls 1 and 3 (also when the manager was handed at its
// end) and their IR lines; the IR deductions of the other calls are each counted once, a 13th
// salary's of every 13th-salary kind apart from the month's.
TEST_F(ConsultaBasesFamiliaTest, AnIntermittentCallSeesTheOtherCallsOfTheMonthAndTheirDeductionsOnce) {
    for (auto [contrato, pagamento, base, inss] : {std::tuple{1, D(10, 3), "1000,00", "75,00"}, {3, D(15, 3), "500,00", "37,50"},
                                                   {2, D(20, 3), "800,00", "70,18"}})
        db.Insert("KPXF_EMP_TFOLHAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODCONTTI", contrato}, {"BDREFFN", 202603},
                                         {"BDDATAPGTOFN", pagamento}, {"BDBINSSFN", M(base)}, {"BDINSSFN", M(inss)}});
    struct Ir {
        int codigo, tipo, contrato;
        TDateTime_VEK data;
        const char *base, *inss, *pensao;
    };
    for (const Ir& l : {Ir{901, 0, 1, D(10, 3), "925,00", "75,00", "0"}, Ir{902, 9100, 1, D(10, 3), "460,00", "40,00", "0"},
                        Ir{903, 0, 3, D(15, 3), "462,50", "37,50", "10,00"}, Ir{904, 0, 2, D(20, 3), "729,82", "70,18", "0"}})
        db.Insert("KPXF_EMP_TFICHAIRRF", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODFIR", l.codigo}, {"BDTIPOCALCFIR", l.tipo},
                                          {"BDREFFIR", 202603}, {"BDREFIRFIR", 202603}, {"BDDATAFIR", l.data},
                                          {"BDBASEIRFIR", M(l.base)}, {"BDVALINSSFIR", M(l.inss)}, {"BDPENALIMFIR", M(l.pensao)},
                                          {"BDCODCONTTI", l.contrato}});
    TKPXF_EMP_TFOLHAINTMGR outros(db.Context(), nullptr, false);
    outros.Select_BasesCalculoIndividual(1, 20, 2, 202603, D(20, 3));
    outros.Last();
    TFichaIRRFMGR ir(db.Context(), nullptr, false);
    ir.Select_CalculoIntermitente(1, 20, 202603, 202603);
    auto dados = std::make_shared<TDadosConsultaBases>();
    dados->tipoCalculo = 1;
    dados->dataPagamento = D(20, 3);
    TListaObj lista = Lista("03/2026", dados);
    lista.Add(nullptr);
    Empresta(lista, outros);
    Empresta(lista, ir);
    lista.AddString("2");
    auto& c = dynamic_cast<TfrConsultaBasesFolhaInt&>(Abre("TfrConsultaBasesFolhaInt", lista));
    EXPECT_THAT(Linhas(c.BaseINSS(), 60),
                ElementsAre(Pair("Contrato: 1, pagamento 10/03/2026", M("1000,00")), Pair("Valor INSS pago", M("75,00")),
                            Pair("Contrato: 3, pagamento 15/03/2026", M("500,00")), Pair("Valor INSS pago", M("37,50"))));
    EXPECT_EQ(c.BasesAnteriores().folha, M("1500,00"));
    EXPECT_THAT(Linhas(c.BaseIRRF(), 20000),
                ::testing::IsSupersetOf({Pair("Contrato: 1, pagamento 10/03/2026", M("925,00")), Pair("Valor INSS pago", M("75,00")),
                                         Pair("Contrato: 3, pagamento 15/03/2026", M("462,50"))}));
    EXPECT_THAT(Linhas(c.BaseIRRF(), 20), ElementsAre(Pair("Contrato: 1, pagamento 10/03/2026", M("460,00")),
                                                      Pair("Valor INSS 13º salário pago", M("40,00"))))
        << "a 13th salary of the summary kinds is the 13th's";
    for (const auto& [descricao, valor] : Linhas(c.BaseIRRF(), 20000)) EXPECT_NE(descricao, "Contrato: 2, pagamento 20/03/2026");
    // the month's: 75,00 + 37,50 + 10,00 of alimony; the 13th's: 40,00
    EXPECT_EQ(c.getBaseIRRFOutrosCalculos(), M("162,50"));
    FormDriver(c).Close();
}

// The complement of call 2 paid on 20/04/2026 after an earlier one of 100,00 paid on 10/04/2026
// (1.900,00: 146,68, the earlier complement withholding 9,00): every call's payroll and the earlier
// complement are listed by call, and the base of the rate adds all three.
TEST_F(ConsultaBasesFamiliaTest, AComplementOfACallListsEveryCallAndTheEarlierComplementByCall) {
    for (auto [contrato, pagamento, base, inss] : {std::tuple{1, D(10, 3), "1000,00", "75,00"}, {2, D(20, 3), "800,00", "62,68"}})
        db.Insert("KPXF_EMP_TFOLHAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODCONTTI", contrato}, {"BDREFFN", 202603},
                                         {"BDDATAPGTOFN", pagamento}, {"BDBINSSFN", M(base)}, {"BDINSSFN", M(inss)}});
    for (auto [pagamento, dia] : {std::pair{20260410, 10}, {20260420, 20}})
        db.Insert("KPXF_EMP_TFOLHACOMPINT", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODCONTTI", 2}, {"BDREFFN", 202603},
                                             {"BDREFFC", pagamento}, {"BDDATAPAGFC", D(dia, 4)}, {"BDBINSSFC", M("100,00")},
                                             {"BDINSSFC", M("9,00")}});
    TFichaINSSMGR inss(db.Context(), nullptr, false);
    inss.SelectCalculosFolhaComplementarInt(1, 20, 2, 202603, 20260420);
    auto dados = std::make_shared<TDadosConsultaBases>();
    dados->tipoCalculo = 8;
    TListaObj lista = Lista("03/2026", dados);
    Empresta(lista, inss);
    auto& c = dynamic_cast<TfrConsultaBasesFolha&>(Abre("TfrConsultaBasesFolhaCompInt", lista));
    EXPECT_THAT(Linhas(c.BaseINSS(), 60),
                ElementsAre(Pair("Contrato: 1, pagamento 10/03/2026", M("1000,00")),
                            Pair("  Valor INSS Folha normal 03/2026", M("-75,00")),
                            Pair("Contrato: 2, pagamento 20/03/2026", M("800,00")),
                            Pair("  Valor INSS Folha normal 03/2026", M("-62,68")),
                            Pair("Folha complementar contrato: 2, pagamento 10/04/2026", M("100,00")),
                            Pair("  Valor INSS Folha complementar paga em 10/04/2026", M("-9,00"))));
    EXPECT_EQ(c.BasesAnteriores().folha, M("1900,00"));
    EXPECT_EQ(c.GetTipoCalculo(), 1);
    FormDriver(c).Close();
}

// The vacation base of 30 days: the salary 2.500,00 and the averages of overtime and night work;
// a description may hold underscores, and a verba fixed by hand replaces its own line only.
TEST_F(ConsultaBasesFamiliaTest, TheVacationBaseReadsEachRowAndAFixedVerbaReplacesItsOwnLine) {
    TFeriasBaseCalcTextos base;
    base.linhas = {TFeriasBaseCalcTextos::Texto(30005, "Salário base", M("2500,00")),
                   TFeriasBaseCalcTextos::Texto(1001, "Média HE_50%", M("350,00")),
                   TFeriasBaseCalcTextos::Texto(1002, "Média adicional noturno", M("120,00"))};
    TGlobaisBaseFerias fixada;
    fixada.FCodVerba = 1002;
    fixada.FValVerba = M("130,00");
    auto dados = std::make_shared<TDadosConsultaBases>();
    dados->tipoCalculo = 6;
    TListaObj lista = Lista("03/2026", dados);
    lista.Add(std::make_shared<TCopiaNaLista<TFeriasBaseCalcTextos>>(base));
    lista.Add(std::make_shared<TCopiaNaLista<TGlobaisBaseFerias>>(fixada));
    TfrConsultaBasesPadrao& c = Abre("TfrConsultaBasesFerias", lista);
    auto& lv = FormDriver(c).Get<TListView>("lvBaseDeCalculo");
    const std::vector<std::vector<std::string>> vistas = Vistas(lv);
    using V = std::vector<std::string>;
    EXPECT_THAT(vistas, ElementsAre(V{"FÉRIAS", "BASE DE CÁLCULO", "2.980,00"}, V{"30005", "Salário base", "2.500,00"},
                                    V{"1001", "Média HE_50%", "350,00"}, V{"1002", "Média adicional noturno", "130,00"},
                                    V{"TOTAL", "BASE DE CÁLCULO", "2.980,00"}));
    EXPECT_EQ(lv.Items(4)->Look().fontColor, 0xFF0000) << "the total in red";
    EXPECT_EQ(c.GetTipoCalculo(), 3);
    FormDriver(c).Close();
    EXPECT_THROW(TFeriasBaseCalcTextos::Le("1001_Média_trezentos"), EConvertError);
    const TFeriasBaseCalcTextos::TLinha semValor = TFeriasBaseCalcTextos::Le("1001_Média");
    EXPECT_EQ(semValor.codigo, 1001);
    EXPECT_EQ(semValor.valor, Currency());
}

// The salary advance of 03/2026 paid on 15/03/2026: an earlier advance of the month with a base is
// another base, the advance itself and one without base are not; each kind by its name.
TEST_F(ConsultaBasesFamiliaTest, TheSalaryAdvanceListsTheOtherCalculationsOfItsMonthByKind) {
    struct Ir {
        int codigo, tipo;
        TDateTime_VEK data;
        const char *base, *inss, *ir;
    };
    for (const Ir& l : {Ir{911, 2, D(5, 3), "1000,00", "0", "0"}, Ir{912, 2, D(15, 3), "1200,00", "0", "0"},
                        Ir{913, 2, D(1, 3), "0", "0", "0"}, Ir{914, 3, D(2, 3), "2000,00", "150,00", "20,00"},
                        Ir{915, 77, D(3, 3), "10,00", "0", "-5,00"}})
        db.Insert("KPXF_EMP_TFICHAIRRF", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODFIR", l.codigo}, {"BDTIPOCALCFIR", l.tipo},
                                          {"BDREFFIR", 202603}, {"BDREFIRFIR", 202603}, {"BDDATAFIR", l.data},
                                          {"BDBASEIRFIR", M(l.base)}, {"BDVALINSSFIR", M(l.inss)}, {"BDVALIRFIR", M(l.ir)}});
    TFichaIRRFMGR ir(db.Context(), nullptr, false);
    ir.Select_Calculo_AdiantamentoSalarial(1, 20, 202603);
    auto dados = std::make_shared<TDadosConsultaBases>();
    dados->tipoCalculo = 2;
    dados->dataPagamento = D(15, 3);
    TListaObj lista = Lista("03/2026", dados);
    Empresta(lista, ir);
    TfrConsultaBasesPadrao& c = Abre("TfrConsultaBasesAdiantamento", lista);
    EXPECT_THAT(Linhas(c.BaseIRRF(), 23150),
                ElementsAre(Pair("Férias com pagamento em: 02/03/2026", M("2000,00")), Pair(" INSS 02/03/2026", M("150,00")),
                            Pair(" IR 02/03/2026", M("20,00")), Pair(" com pagamento em: 03/03/2026", M("10,00")),
                            Pair("Adiantamento salarial com pagamento em: 05/03/2026", M("1000,00"))));
    EXPECT_EQ(c.GetTipoCalculo(), 4);
    FormDriver(c).Close();
    TfrConsultaBasesPadrao& ad13 = Abre("TfrConsultaBasesAd13Salario", Lista("03/2026", nullptr));
    EXPECT_EQ(ad13.GetTipoCalculo(), 6);
    EXPECT_EQ(ad13.BaseIRRF().GetItem_ID(23150), nullptr);
    FormDriver(ad13).Close();
}

// The 13th complement of 2026 after the 13th paid on 18/12/2026 (3.000,00, INSS 248,60): the
// 13th's amounts beside the complement's lines, its two alimony verbas summed, and the alimony of
// the June advance told by the month of the advance that paid it.
TEST_F(ConsultaBasesFamiliaTest, TheThirteenthComplementShowsWhatTheThirteenthPaidAndDeducted) {
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREF13", 202612}, {"BDDATAPGTO13", D(18, 12)},
                                  {"BDBINSS13", M("3000,00")}, {"BDINSS13", M("248,60")}, {"BDBIRRF13", M("2451,40")}});
    Verba(9201, "5.001.8.1.1", false, 0);
    Verba(9202, "5.001.8.1.2", false, 0);
    for (auto [verba, valor] : {std::pair{9201, "100,00"}, {9202, "50,00"}})
        db.Insert("KPXF_EMP_TVERBA13", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREF13", 202612}, {"BDCODVER", verba},
                                        {"BDVALV13", M(valor)}});
    for (auto [ref, valor] : {std::pair{202606, "80,00"}, {202611, "0"}})
        db.Insert("KPXF_EMP_TA13PENSAO_DEP", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFA13", ref}, {"BDCODVER", 9201},
                                              {"BDCODDPN", 1}, {"BDVALOR", M(valor)}});
    T13SalarioMGR pago(db.Context(), nullptr, false);
    pago.Select_Calculo13DoAno(1, 20, 2026);
    TVerba13SalMGR verbas(db.Context(), nullptr, false);
    verbas.Select_Calculo(1, 20, 2026);
    TDepPensaoA13MGR pensao(db.Context(), nullptr, false);
    pensao.Select_Calculo(1, 20, 2026);
    auto dados = std::make_shared<TDadosConsultaBases>();
    dados->tipoCalculo = 5;
    dados->bases.FBaseINSS13 = M("200,00");
    dados->bases.FValorINSS13 = M("28,00");
    dados->bases.FBaseIR13 = M("172,00");
    // the complement's verba of the 13th salary, on the INSS and IR of the 13th
    db.Execute("update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDINSSVER, BDIRVER) values (9203, "
               "'Complemento 13º', '0.001.0.0', ?, ?) matching (BDCODVER)",
               {static_cast<int>(TVerbaIncidencia::vi13_Salario), static_cast<int>(TVerbaIncidencia::vi13_Salario)});
    TVerbaCalc v;
    v.codigo = 9203;
    v.valor = M("200,00");
    dados->verbas = TVerbasCalc({v});
    TListaObj lista = Lista("12/2026", dados);
    Empresta(lista, pago);
    Empresta(lista, verbas);
    Empresta(lista, pensao);
    TfrConsultaBasesPadrao& c = Abre("TfrConsultaBasesComp13", lista);
    EXPECT_THAT(Linhas(c.BaseINSS(), TfrConsultaBasesPadrao::kINSS13),
                ::testing::IsSupersetOf({Pair("Base INSS 13º pagamento em : 12/2026", M("3000,00")),
                                         Pair("Valor INSS 13º pagamento em : 12/2026", M("248,60"))}));
    EXPECT_THAT(Linhas(c.BaseIRRF(), TfrConsultaBasesPadrao::kIRRF13),
                ::testing::IsSupersetOf({Pair(" Pensão alimentícia em: 12/2026", M("150,00")),
                                         Pair(" Pensão alimentícia adto. 13º em: 06/2026", M("80,00")),
                                         Pair("Valor INSS 13º pagamento em: 12/2026", M("248,60")),
                                         Pair("Base IRRF 13º pagamento em : 12/2026", M("2451,40"))}));
    EXPECT_EQ(c.GetTipoCalculo(), 6);
    FormDriver(c).Close();
}

// Contributor 7's services to company 1 on 04/03/2026: service 1 at 08:00 (1.000,00, INSS 11 %:
// 110,00, paid on 06/04/2026), service 2 at 14:30 (the one shown) and service 3 at 14:30 too (a
// higher code: later); a service to company 2 on 02/03/2026 is another company's. A freight whose
// INSS base is 20 % of its value.
TEST_F(ConsultaBasesFamiliaTest, AServiceSeesTheContributorsEarlierServicesOfTheDayAndTheFreightShare) {
    struct Servico {
        int empresa, codigo;
        const char* hora;
        const char *base, *inss;
    };
    for (const Servico& s : {Servico{1, 1, "08:00", "1000,00", "110,00"}, Servico{1, 2, "14:30", "2000,00", "220,00"},
                             Servico{1, 3, "14:30", "500,00", "55,00"}, Servico{2, 1, "09:00", "700,00", "77,00"}})
        db.Insert("KPXF_BASE_CALC_TERC", {{"BDCODEMP", s.empresa}, {"BDCODTER", 7}, {"BDCODSERV", s.codigo},
                                          {"BDDATASERV", s.empresa == 1 ? D(4, 3) : D(2, 3)}, {"BDHORASERV", s.hora},
                                          {"BDDATAPAGSERV", D(6, 4)}, {"BDREFINSSSERV", 202603}, {"BDREFIRSERV", 202604},
                                          {"BDBASEINSS", M(s.base)}, {"BDVALORINSS", M(s.inss)}, {"BDBASEIRSERV", M(s.base)},
                                          {"BDVALORIR", Currency()}});
    db.Execute("update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDINSSVER, BDIRVER) values (9301, "
               "'Frete', '0.001.9.7', 1, 1) matching (BDCODVER)");
    auto dados = std::make_shared<TDadosConsultaBases>();
    TVerbaCalc frete;
    frete.codigo = 9301;
    frete.valor = M("2000,00");
    dados->verbas = TVerbasCalc({frete});
    TListaObj lista = Lista("03/2026", dados, 7);
    TTerc_FgtsGps percentuais;
    percentuais.categoria = 15;  // a carrier: the engine took 20 % of the freight
    percentuais.GetPERTRANSPINSSTER = M("20,00");
    lista.Add(std::make_shared<TCopiaNaLista<TTerc_FgtsGps>>(percentuais));
    ServicoMostrado(lista, "04/03/2026", 2, "14:30");
    lista.AddDate(D(6, 4));
    lista.Add(std::make_shared<TCopiaNaLista<TServicosAutonomoMes>>(TServicosAutonomoMes::DoMesInss(db.Context(), 7, 202603)));
    lista.Add(std::make_shared<TCopiaNaLista<TServicosAutonomoMes>>(TServicosAutonomoMes::DoMesIr(db.Context(), 7, 202604)));
    TfrConsultaBasesPadrao& c = Abre("TfrConsultaBasesAut", lista);
    EXPECT_THAT(Linhas(c.BaseINSS(), 60), ElementsAre(Pair("Serviço: 1 Autonomo: 7. Data: 04/03/2026", M("1000,00")),
                                                      Pair("Valor INSS pago", M("110,00"))));
    EXPECT_THAT(Linhas(c.BaseIRRF(), 23150),
                ElementsAre(Pair("Serviço: 1 Autonomo: 7. Data pagamento: 06/04/2026", M("1000,00")), Pair(" Valor INSS", M("110,00")),
                            Pair("Valor IRRF pago", Currency())));
    EXPECT_THAT(Linhas(c.BaseINSS(), TfrConsultaBasesPadrao::kINSSNormal),
                ::testing::Contains(Pair("Percentual (%) da base do transportador", M("20,00"))));
    EXPECT_EQ(c.BaseINSS().GetItem_ID(TfrConsultaBasesPadrao::kINSSNormal)->FPercBase, M("20,00"));
    // the detailed IRRF lists the earlier service's taxable income beside this one's
    EXPECT_THAT(Linhas(c.BaseIRRFDetalhado(), TfrConsultaBasesPadrao::kIRRFDetalhado),
                ::testing::Contains(Pair("Serviço: 1 Autonomo: 7. Data pagamento: 06/04/2026", M("1000,00"))));
    EXPECT_EQ(c.getBaseIRRFOutrosCalculos(), M("110,00"));
    EXPECT_EQ(c.GetTipoCalculo(), 2);
    EXPECT_FALSE(c.tsINSSDet13->TabVisible()) << "a contributor has no 13th salary";
    FormDriver(c).Close();

    // a share set for a contributor who is no carrier: the engine took the whole freight
    percentuais.categoria = 13;
    TListaObj outro = Lista("03/2026", dados, 7);
    outro.Add(std::make_shared<TCopiaNaLista<TTerc_FgtsGps>>(percentuais));
    TfrConsultaBasesPadrao& sem = Abre("TfrConsultaBasesAut", outro);
    EXPECT_THAT(Linhas(sem.BaseINSS(), TfrConsultaBasesPadrao::kINSSNormal),
                ::testing::Not(::testing::Contains(Pair("Percentual (%) da base do transportador", M("20,00")))));
    FormDriver(sem).Close();
}

// Contributor 7's service 2 of 10/02/2020 (2.000,00, INSS 11 %: 220,00), before the progressive
// table: the rate came from all his INSS bases of the month. An outside link of his group (701)
// based 1.500,00; an employee's link (101) is of another group; service 1 of that morning based
// 1.000,00. The rate base: 1.500,00 + 2.000,00 + 1.000,00 = 4.500,00. From 03/2020 no detail.
TEST_F(ConsultaBasesFamiliaTest, AServiceBeforeTheProgressiveTableDetailsTheBaseOfItsRate) {
    db.Insert("KPXF_BASE_TTERC_FGTSGPS", {{"BDCODTER", 7}, {"BDREFTER", 202001}, {"BDCATEGORIATER", 13}, {"BDCATEGORIAESOCIAL", 701}});
    int mv = 0;
    for (auto [categoria, base, inss] : {std::tuple(701, "1500,00", "165,00"), std::tuple(101, "900,00", "0")})
        db.Insert("KPXF_BASE_TTERC_MVINC", {{"BDIDEMP", 1}, {"BDCODEMP", 1}, {"BDCODTER", 7}, {"BDCODMV", ++mv},
                                            {"BDREFTERC", 202001}, {"BDREFTERCFIM", 0}, {"BDCNPJRESP", "11222333000181"},
                                            {"BDCATEGORIAESOCIAL", categoria}, {"BDBASEINSSNTER", M(base)},
                                            {"BDVALORINSSNTER", M(inss)}});
    for (auto [codigo, hora, base] : {std::tuple(1, "08:00", "1000,00"), std::tuple(2, "14:30", "2000,00")})
        db.Insert("KPXF_BASE_CALC_TERC", {{"BDCODEMP", 1}, {"BDCODTER", 7}, {"BDCODSERV", codigo}, {"BDDATASERV", D(10, 2, 2020)},
                                          {"BDHORASERV", hora}, {"BDDATAPAGSERV", D(12, 2, 2020)}, {"BDREFINSSSERV", 202002},
                                          {"BDREFIRSERV", 202002}, {"BDBASEINSS", M(base)},
                                          {"BDVALORINSS", M(base).Percent(M("11"), 2, RoundingRule::HalfUp)}});
    auto dados = std::make_shared<TDadosConsultaBases>();
    dados->bases.FBaseINSSN = M("2000,00");
    dados->bases.FValorINSSN = M("220,00");
    auto abre = [&](const char* competencia) -> TfrConsultaBasesPadrao& {
        TListaObj lista = Lista(competencia, dados, 7);
        lista.Add(std::make_shared<TCopiaNaLista<std::vector<TTerc_MVinc>>>(TTerc_MVincMGR(db.Context()).Select_Calc(1, 7, 202002)));
        ServicoMostrado(lista, "10/02/2020", 2, "14:30");
        return Abre("TfrConsultaBasesAut", lista);
    };
    TfrConsultaBasesPadrao& c = abre("02/2020");
    EXPECT_THAT(Linhas(c.BaseINSSDetNormal(), 9300),
                ElementsAre(Pair("Base de cálculo", M("2000,00")), Pair("Base da alíquota", M("4500,00")),
                            Pair("Alíquota INSS(%)", M("11,00")), Pair("INSS calculado", M("220,00"))));
    EXPECT_NE(c.BaseINSSDetNormal().GetItem_ID(9200), nullptr);
    FormDriver(c).Close();
    TfrConsultaBasesPadrao& depois = abre("03/2020");
    EXPECT_TRUE(depois.BaseINSSDetNormal().IsEmpty());
    FormDriver(depois).Close();
}

// Employee 20's 13th salary of 2026 on its screen, 12/12 of 3.000,00: its INSS by the 2026 table,
// 3.000,00 x 12 % - 111,40 = 248,60. The bases panel of the screen opens the 13th's consult on it.
TEST_F(ConsultaBasesFamiliaTest, TheThirteenthSalaryScreenOpensItsBasesConsultOnTheCalculationShown) {
    Grant("TfrCalculoIndividual13Salario", TPermissoes::Todas());
    db.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026");
    auto* tela = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalculoIndividual13Salario", app.get()));
    ASSERT_NE(tela, nullptr);
    tela->Show();
    FormDriver d(*tela);
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edREFFN", "12/2026");
    d.SelectTab("pcCalculo", "tsBases").Click("pnBaseINSS13");
    auto* c = dynamic_cast<TfrConsultaBasesPadrao*>(app->FindOpenForm("TfrConsultaBases13Sal"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->BaseINSS().GetItem_ID(TfrConsultaBasesPadrao::kINSS13)->GetTotal(), M("3000,00"));
    EXPECT_THAT(Linhas(c->BaseINSS(), TfrConsultaBasesPadrao::kINSS13), ::testing::Contains(Pair("Valor INSS 13º salário", M("248,60"))));
    EXPECT_EQ(c->GetTipoCalculo(), 6);
    EXPECT_EQ(c->BaseINSS().GetItem_ID(51), nullptr) << "no other employment link";
    FormDriver(*c).Close();
    d.Close();
}

// Employee 20's 13th salary of 2026 while another employer's link, in force from 01/2026 to 02/2027,
// declares a 13th-salary base of 1.000,00 and INSS of 75,00: the INSS of the whole 4.000,00 by the
// 2026 table is 4.000,00 x 12 % - 111,40 = 368,60, of which this employer withholds 293,60. The
// consult opened from the screen shows the link beside the 13th.
TEST_F(ConsultaBasesFamiliaTest, TheThirteenthWithALinkValidAfterDecemberShowsItBesideItsBase) {
    Grant("TfrCalculoIndividual13Salario", TPermissoes::Todas());
    db.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026");
    db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODMV", 1}, {"BDREFCOL", 202601},
                                         {"BDREFFIM", 202702}, {"BDTIPOCALC", 1}, {"BDCNPJRESP", "11222333000181"},
                                         {"BDCATEGORIAESOCIAL", 101}, {"BDBASEINSS13COL", M("1000,00")},
                                         {"BDVALORINSS13COL", M("75,00")}});
    auto* tela = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalculoIndividual13Salario", app.get()));
    ASSERT_NE(tela, nullptr);
    tela->Show();
    FormDriver d(*tela);
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edREFFN", "12/2026");
    EXPECT_EQ(d.Cell("sgVerbas", TStringGrid_Calculo::colDesconto, Linha(d, 302)), "293,60");
    d.SelectTab("pcCalculo", "tsBases").Click("pnBaseINSS13");
    auto* c = dynamic_cast<TfrConsultaBasesPadrao*>(app->FindOpenForm("TfrConsultaBases13Sal"));
    ASSERT_NE(c, nullptr);
    EXPECT_THAT(Linhas(c->BaseINSS(), 51),
                ElementsAre(Pair("Base", M("1000,00")), Pair("Valor INSS 13º salário pago", M("75,00"))));
    EXPECT_EQ(c->BaseINSS().GetItem_ID(TfrConsultaBasesPadrao::kINSS13)->GetTotal(), M("3000,00"));
    FormDriver(*c).Close();
    d.Close();
}

// Employee 20's 13th salary of 2019, before the progressive table (3.000,00, INSS 11 %: 330,00):
// its rate came from the band of its base with the 13th-salary bases of his links in force in
// December, also one valid into 2020 (1.000,00) and one open-ended (200,00); one that ended in
// November (500,00) is not. The base of the rate: 3.000,00 + 1.000,00 + 200,00 = 4.200,00.
TEST_F(ConsultaBasesFamiliaTest, TheThirteenthBeforeTheProgressiveTableCountsTheLinksValidAfterDecember) {
    int mv = 0;
    for (auto [fim, base] : {std::pair(202002, "1000,00"), std::pair(0, "200,00"), std::pair(201911, "500,00")})
        db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODMV", ++mv}, {"BDREFCOL", 201901},
                                             {"BDREFFIM", fim}, {"BDTIPOCALC", 1}, {"BDCNPJRESP", "11222333000181"},
                                             {"BDCATEGORIAESOCIAL", 101}, {"BDBASEINSSNCOL", M(base)},
                                             {"BDVALORINSSNCOL", M("50,00")}});
    TRHF_COLCON_MVINCMGR vinculos(db.Context(), nullptr, false);
    vinculos.Select_Calc(1, 20, 201912, 1);
    auto dados = std::make_shared<TDadosConsultaBases>();
    dados->bases.FBaseINSS13 = M("3000,00");
    dados->bases.FValorINSS13 = M("330,00");
    TListaObj lista = Lista("12/2019", dados);
    Empresta(lista, vinculos);
    TfrConsultaBasesPadrao& c = Abre("TfrConsultaBases13Sal", lista);
    EXPECT_THAT(Linhas(c.BaseINSSDet13(), 9500),
                ElementsAre(Pair("Base de cálculo", M("3000,00")), Pair("Base da alíquota", M("4200,00")),
                            Pair("Alíquota INSS(%)", M("11,00")), Pair("INSS calculado", M("330,00"))));
    FormDriver(c).Close();
}

// Employee 20's vacation of the period from 03/02/2025, 30 days from 16/03/2026 on 3.000,00, with
// the overtime of the period's stored payrolls averaged in: 1.200,06 of 50 % and 600,06 of 100 % in
// 05/2025 (the 999,99 of 02/2026 is past the twelve competences). Each average on its own, rounded
// once: 1.200,06 / 12 = 100,005 -> 100,01 and 600,06 / 12 = 50,005 -> 50,01; the vacation is paid on
// their sum, 150,02 (not on the whole 1.800,12 / 12 = 150,01): 3.000,00 + 150,02 and a third of
// 3.150,02, 1.050,0067 -> 1.050,01. The consult opened from the screen lists what the engine used,
// before the save and from the stored rows after.
TEST_F(ConsultaBasesFamiliaTest, TheVacationScreenShowsTheSalaryAndEachAverageTheEngineUsed) {
    Grant("TfrCalculoIndividualFerias", TPermissoes::Todas());
    db.Execute("update KPX_BASE_TVERBAS set BDMEDIAFERVER = 'TRUE' where BDCODVER in (40, 41)");
    for (int ref : {202505, 202602})
        db.Execute("update or insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, 20, ?) "
                   "matching (BDCODEMP, BDCODCOL, BDREFFN)",
                   {ref});
    struct Hora { int ref, verba; const char* valor; };
    for (const Hora& h : {Hora{202505, 40, "1200,06"}, Hora{202505, 41, "600,06"}, Hora{202602, 40, "999,99"}})
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", h.ref}, {"BDCODVER", h.verba},
                                        {"BDVALVFN", M(h.valor)}, {"BDTIPOCODVFN", 0}});
    auto* tela = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalculoIndividualFerias", app.get()));
    ASSERT_NE(tela, nullptr);
    tela->Show();
    FormDriver d(*tela);
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edINIPERAQUISFE", "03/02/2025").Fill("edCODFE", "1");
    d.Fill("edINIPERGOZOFE", "16/03/2026").Focus("sgVerbas");
    EXPECT_EQ(d.Cell("sgVerbas", TStringGrid_Calculo::colProvento, Linha(d, 90402)), "1.050,01");
    const auto consulta = [&] {
        d.SelectTab("pcCalculo", "tsBases").Click("pnBaseINSSFe");
        auto* c = dynamic_cast<TfrConsultaBasesPadrao*>(app->FindOpenForm("TfrConsultaBasesFerias"));
        if (c == nullptr) throw Error("a consulta de bases de férias não abriu");
        const std::vector<std::vector<std::string>> vistas = Vistas(FormDriver(*c).Get<TListView>("lvBaseDeCalculo"));
        FormDriver(*c).Close();
        return vistas;
    };
    using V = std::vector<std::string>;
    const auto esperadas = ElementsAre(V{"FÉRIAS", "BASE DE CÁLCULO", "3.150,02"}, V{"30005", "Salário base", "3.000,00"},
                                       V{"40", "Horas extras 50%", "100,01"}, V{"41", "Horas extras 100%", "50,01"},
                                       V{"TOTAL", "BASE DE CÁLCULO", "3.150,02"});
    EXPECT_THAT(consulta(), esperadas) << "the run not yet saved";
    d.Key('S', ssCtrl);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFERIASBASECALC where BDCODCOL = 20").AsInt32(), 3);
    EXPECT_THAT(consulta(), esperadas) << "the stored vacation";
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test
