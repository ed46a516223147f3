// The calculation grid's own consults and dialog, reached from its menu on any individual screen:
// where each verba came from, the values adjusted by hand and handed back to the calculation,
// the payment sequences of the complementary payrolls; and the salary advances of an employee.
#include <algorithm>

#include <gmock/gmock.h>

#include "FolhaNormalIndividualTest.h"
#include "calc/individual/TConsultaSequencialPagamento.h"
#include "calc/individual/TfrAjusteManualCalculo.h"
#include "calc/individual/TfrConsultaSequencialCalc.h"
#include "platform/paycontrols/calculo/TPreencheCombosRH.h"
#include "platform/ui/Cores.h"
#include "platform/ui/Events.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TListView.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TStatusBar.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm::test {

namespace local_calc_individual_ConsultasDaGradeTest {
namespace {

// The complementary payroll of an agreement over a range, as the manual adjustment reads it: its
// class and form names, the agreement, the range and its grid with the verbas per competence.
class TfrCalculoIndividualFolhaComp : public TForm {
public:
    explicit TfrCalculoIndividualFolhaComp(TComponent* owner) : TForm(owner) {
        SetName("frCalculoIndividualFolhaComp");
        edCODACCONV = Add<TEdit_Codigo_Padrao>("edCODACCONV");
        edREFFN = Add<TEdit_Competencia_VEK>("edREFFN");
        edREFFNFim = Add<TEdit_Competencia_VEK>("edREFFNFim");
        sgVerbas = Add<TStringGrid_Calculo>("sgVerbas");
        sgVerbas->OnRecalcula = [this](bool doMes) { recalculos.push_back(doMes); };
    }
    TEdit_Codigo_Padrao* edCODACCONV;
    TEdit_Competencia_VEK* edREFFN;
    TEdit_Competencia_VEK* edREFFNFim;
    TStringGrid_Calculo* sgVerbas;
    std::vector<bool> recalculos;
};

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using C = TStringGrid_Calculo;

class ConsultasDaGradeTest : public FolhaNormalIndividualTest {
protected:
    // code | description | origin of each row of the origin consult.
    static std::vector<std::string> Origens(TForm& consulta) {
        auto& lista = FormDriver(consulta).Get<TListView>("lvOrigem");
        std::vector<std::string> linhas;
        for (int i = 0; i < lista.Count(); ++i) {
            const TListItem* item = lista.Items(i);
            linhas.push_back(item->Caption() + " | " + item->SubItems()[0] + " | " + item->SubItems()[1]);
        }
        return linhas;
    }
    void Verba(int codigo, const char* descricao, const char* classificacao, const char* formula) {
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", codigo}, {"BDDESCVER", descricao}, {"BDCLAVER", classificacao},
                                       {"BDFORMULAVALVER", formula}, {"BDTIPOCODVER", 0}, {"BDATIVOVER", "TRUE"}});
    }
};

// Employee 20 has a bonus of his own, the overtime of an entry of the month, the advance deducted,
// and the company's allowance, which a verba não of his keeps out (red). The list starts in code order; its columns
// sort it.
TEST_F(ConsultasDaGradeTest, TheOriginOfTheVerbasTellsTheStandingEntryAndExcludedOnes) {
    Verba(500, "Prêmio assiduidade", "0.002.0.0.900", "150");
    Verba(501, "Ajuda de custo", "0.002.0.0.901", "80");
    db.Insert("KPXF_EMP_TVSCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODVER", 500}});
    db.Insert("KPXF_EMP_TVSEMP", {{"BDCODEMP", 1}, {"BDCODVER", 501}});
    db.Insert("KPXF_EMP_TVNCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODVER", 501}, {"BDMESINIVNCOL", 1}, {"BDANOINIVNCOL", 2020}});
    db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODVER", verba::kHorasExtras50},
                                     {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", 202603},
                                     {"BDREFLANC", Currency::Parse("10")}});
    // the advance paid on the 15th, which the month deducts
    db.Insert("KPXF_EMP_TADSAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDDATAAD", TDateTime_VEK::FromYmd(2026, 3, 15)},
                                  {"BDREFAD", 202603}, {"BDLIQUIDO", M("1200,00")}});
    FormDriver d(Abre());
    Digita(d);
    EXPECT_EQ(Linha(d, 501), -1) << "kept out of the month";
    d.Popup("sgVerbas", "mmOrigemVerbas");
    TForm& origem = Aberta("TfrConsultaOrigemVerbas");
    EXPECT_EQ(origem.Caption(), "Origem das verbas");
    const std::vector<std::string> linhas = Origens(origem);
    const std::string calculada = TPreencheCombosRH::GetDescOrigemVerbas(TOrVerba::tovNenhum);
    EXPECT_THAT(linhas, ::testing::Contains("1 | Salário mensal | " + calculada));
    EXPECT_THAT(linhas, ::testing::Contains("40 | Horas extras 50% | Planilha de lançamentos lançada em 10/03/2026"));
    EXPECT_THAT(linhas, ::testing::Contains("500 | Prêmio assiduidade | Verba sim do colaborador"));
    EXPECT_THAT(linhas, ::testing::Contains("70 | Desconto de adiantamento salarial | Cálculo do adiantamento salarial"));
    EXPECT_THAT(linhas, ::testing::Contains("501 | Ajuda de custo | Excluída por verba não do colaborador"));
    EXPECT_TRUE(std::is_sorted(linhas.begin(), linhas.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) < std::stoi(b);
    }));
    auto& lista = FormDriver(origem).Get<TListView>("lvOrigem");
    for (int i = 0; i < lista.Count(); ++i) {
        const bool excluida = lista.Items(i)->Caption() == "501";
        EXPECT_EQ(lista.Items(i)->Look().brushColor, excluida ? TColor_VEK(0xFF0000).Transparencia(90) : -1)
            << lista.Items(i)->Caption();
    }
    lista.UserColumnClick(2);
    const std::vector<std::string> porOrigem = Origens(origem);
    EXPECT_TRUE(std::is_sorted(porOrigem.begin(), porOrigem.end(), [](const std::string& a, const std::string& b) {
        return a.substr(a.rfind(" | ")) < b.substr(b.rfind(" | "));
    }));
    lista.UserColumnClick(1);
    EXPECT_THAT(Origens(origem).front(), HasSubstr("Ajuda de custo"));
    FormDriver(origem).Close();
    // recalculated with the verbas as they stand, each keeps where it came from
    d.Focus("sgVerbas").Key(VK_F5);
    d.Popup("sgVerbas", "mmOrigemVerbas");
    TForm& depois = Aberta("TfrConsultaOrigemVerbas");
    EXPECT_THAT(Origens(depois), ::testing::Contains("40 | Horas extras 50% | Planilha de lançamentos lançada em 10/03/2026"));
    EXPECT_THAT(Origens(depois), ::testing::Contains("500 | Prêmio assiduidade | Verba sim do colaborador"));
    EXPECT_THAT(Origens(depois), ::testing::Contains("501 | Ajuda de custo | Excluída por verba não do colaborador"));
    FormDriver(depois).Close();
    FechaSemGravar(d);
}

// The salary raised by hand to 3.100,00 comes back to the calculation, which recalculates its
// INSS (3.100,00 x 12 % - 111,40 = 260,60); the save's audit entry tells what was calculated and
// what was set.
TEST_F(ConsultasDaGradeTest, AManualAdjustmentRecalculatesTheCallingGridAndReachesTheAudit) {
    FormDriver d(Abre());
    Digita(d);
    ASSERT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "248,60");
    d.Popup("sgVerbas", "mmAjusteManual");
    TForm& ajuste = Aberta("TfrAjusteManualCalculo");
    FormDriver a(ajuste);
    EXPECT_EQ(ajuste.Caption(), "Ajuste manual de valores das verbas");
    EXPECT_FALSE(d.Form().Enabled()) << "the calculation waits for the adjustment";
    EXPECT_FALSE(a.Get<TMenuItem>("mmDetalhadoCompetencia").Checked()) << "a normal payroll is adjusted whole";
    auto& manual = a.Get<C>("sgCalcManual");
    int linhaSalario = -1;
    for (int row = 1; row <= manual.QuantidadeVerbas(); ++row)
        if (manual.Cells(C::colCodigo, row) == "1") linhaSalario = row;
    ASSERT_GT(linhaSalario, 0);
    a.EditCell("sgCalcManual", C::colProvento, linhaSalario, "3100");
    a.Focus("sgCalcManual").Key(VK_F5);
    EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "248,60") << "F5 here recalculates nothing";
    a.Click("spConfirmar");
    EXPECT_EQ(app->FindOpenForm("TfrAjusteManualCalculo"), nullptr);
    EXPECT_TRUE(d.Form().Enabled());
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "3.100,00");
    EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "260,60");
    d.Key('S', ssCtrl);
    EXPECT_EQ(VerbaGravada(verba::kSalario), M("3100,00"));
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0].texto, HasSubstr("\nAjuste manual da verba 1 - Salário mensal: calculado 3.000,00, ajustado 3.100,00"));
    d.Close();
}

// Closing with values changed asks first, and No keeps the dialog; confirming without a change
// leaves the calculation as it was, not recalculated.
TEST_F(ConsultasDaGradeTest, TheAdjustmentAsksBeforeItsChangesAreLostAndConfirmsNothingUnchanged) {
    FormDriver d(Abre());
    Digita(d);
    const std::string status = d.Get<TStatusBar>("sbStatus").SimpleText();
    d.Popup("sgVerbas", "mmAjusteManual");
    {
        FormDriver a(Aberta("TfrAjusteManualCalculo"));
        a.EditCell("sgCalcManual", C::colProvento, 1, "3200");
        dialogs.Expect(TfrAjusteManualCalculo::kAbandonar, mrNo);
        a.Click("spCancelar");
        dialogs.VerifyAllShown();
        ASSERT_NE(app->FindOpenForm("TfrAjusteManualCalculo"), nullptr) << "No keeps it open";
        dialogs.Expect(TfrAjusteManualCalculo::kAbandonar, mrYes);
        a.Click("spCancelar");
        dialogs.VerifyAllShown();
    }
    EXPECT_EQ(app->FindOpenForm("TfrAjusteManualCalculo"), nullptr);
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "3.000,00");
    d.Popup("sgVerbas", "mmAjusteManual");
    FormDriver(Aberta("TfrAjusteManualCalculo")).Click("spConfirmar");
    EXPECT_EQ(app->FindOpenForm("TfrAjusteManualCalculo"), nullptr);
    EXPECT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), status) << "not recalculated";
    EXPECT_FALSE(d.Get<C>("sgVerbas").FAlterouCalculo);
    d.Close();
}

// The complementary payroll of an agreement from 01/2026 to 02/2026 is adjusted competence by
// competence and cannot switch back; the grid gets the competences and their totals, and
// recalculates. Without the agreement it is adjusted whole.
TEST_F(ConsultasDaGradeTest, AComplementOverARangeWithAnAgreementIsAdjustedPerCompetence) {
    auto* tela = Create<TfrCalculoIndividualFolhaComp>(app.get());
    tela->Show();
    tela->edREFFN->SetData_AnoMesBD(202601);
    tela->edREFFNFim->SetData_AnoMesBD(202602);
    auto diferenca = [](const char* valor) {
        TVerbaCalc v;
        v.codigo = 1;
        v.descricao = "Salário";
        v.valor = M(valor);
        return v;
    };
    const TListaVerbasGridDetalheCompetencia detalhe{{202601, {diferenca("100,00")}}, {202602, {diferenca("120,00")}}};
    tela->sgVerbas->SetListaVerbasGridDetalheCompetencia(detalhe);
    tela->sgVerbas->MostraVerbas(TVerbasCalc({diferenca("220,00")}));
    auto abre = [&] {
        TListaObj lista;
        lista.Add(tela->sgVerbas);
        lista.Add(tela);
        TForm* f = TPackages_Padrao_VEK::CarregaFormParamsObj("TfrAjusteManualCalculo", tela->sgVerbas, lista);
        if (f == nullptr) throw Error("o ajuste não abriu");
        return f;
    };
    {
        tela->edCODACCONV->SetText("0");
        FormDriver a(*abre());
        EXPECT_FALSE(a.Get<TMenuItem>("mmDetalhadoCompetencia").Checked()) << "without an agreement, whole";
        EXPECT_EQ(a.Get<C>("sgCalcManual").QuantidadeVerbas(), 1);
        a.Close();
    }
    tela->edCODACCONV->SetText("3");
    FormDriver a(*abre());
    const auto& item = a.Get<TMenuItem>("mmDetalhadoCompetencia");
    EXPECT_TRUE(item.Checked());
    EXPECT_FALSE(item.Enabled()) << "it cannot switch back";
    EXPECT_EQ(a.Cell("sgCalcManual", C::colDescricao, 1), "01/2026 - Salário");
    EXPECT_EQ(a.Cell("sgCalcManual", C::colDescricao, 2), "02/2026 - Salário");
    a.EditCell("sgCalcManual", C::colProvento, 2, "150");
    a.Click("spConfirmar");
    const TListaVerbasGridDetalheCompetencia devolvido = tela->sgVerbas->GetListaVerbasGridDetalheCompetencia(false);
    ASSERT_EQ(devolvido.size(), 2u);
    EXPECT_EQ(devolvido[0].verbas.front().valor, M("100,00"));
    EXPECT_EQ(devolvido[1].verbas.front().valor, M("150,00"));
    EXPECT_EQ(tela->sgVerbas->Cells(C::colProvento, 1), "250,00") << "the competences' total";
    EXPECT_EQ(tela->recalculos, std::vector<bool>{false}) << "recalculated as F5 does";
    EXPECT_TRUE(tela->Enabled());
    tela->Close();
}

// The sequences of the complementary payrolls of the company, those per service taker with their
// taker's competence, a missing number as 0; with no company, all of them.
TEST_F(ConsultasDaGradeTest, TheSequenceConsultListsTheCompanysComplementsOrAll) {
    auto complemento = [&](int empresa, int colaborador, int referencia, DbValue sequencial) {
        db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFFN", referencia},
                                          {"BDREFFC", 20260420}, {"BDDATAPAGFC", TDateTime_VEK::FromYmd(2026, 4, 20)},
                                          {"BDSEQUENCIALPGTO", sequencial}});
    };
    EmpresaDeTeste(db, 2, "Outra empresa");
    complemento(1, 20, 202603, 2);
    complemento(1, 21, 202603, DbValue());
    complemento(2, 30, 202603, 5);
    // a complement per service taker, under its taker's competence
    db.Insert("KPXF_EMP_TFOLTOMCOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDORDEM", 1}, {"BDREFTOMADOR", 202602},
                                       {"BDREFFC", 20260420}, {"BDDATAPAGFC", TDateTime_VEK::FromYmd(2026, 4, 20)},
                                       {"BDSEQUENCIALPGTO", 1}});
    FormDriver d(Abre());
    d.Fill("edCODEMP", "1");
    d.Popup("sgVerbas", "mmConsultaSequencial");
    TForm& empresa = Aberta("TfrConsultaSequencialCalc");
    EXPECT_EQ(empresa.Caption(), "Consulta sequencial");
    EXPECT_EQ(FormDriver(empresa).Cell("grGrid_Padrao_VEK", 3, 0), "Ref. folha normal");
    EXPECT_THAT(LinhasDaGrade(empresa), ElementsAre("1 | 1 | 20 | 02/2026 | 20/04/2026", "2 | 1 | 20 | 03/2026 | 20/04/2026",
                                             "0 | 1 | 21 | 03/2026 | 20/04/2026"));
    // from the grid's menu it only shows: a row chosen changes none of the screen's keys
    FormDriver(empresa).SelectCell("grGrid_Padrao_VEK", 0, 2).Click("spOK");
    EXPECT_EQ(app->FindOpenForm("TfrConsultaSequencialCalc"), nullptr);
    EXPECT_EQ(d.Text("edCODEMP"), "1");
    // opened by itself, without the edits, it answers to its own right
    Grant("TfrConsultaSequencialCalc", TPermissoes::Todas());
    TListaObj nenhum;
    TForm* todos = TPackages_Padrao_VEK::CarregaFormParamsObj("TfrConsultaSequencialCalc", &d.Form(), nenhum);
    ASSERT_NE(todos, nullptr);
    EXPECT_EQ(LinhasDaGrade(*todos).size(), 4u) << "neither company nor employee: every complement";
    FormDriver(*todos).Close();
    d.Close();
}

// The company and the employee reach the sequence select as bound values: the text never holds them.
TEST(ConsultaSequencialCalcTest, TheCodesAreBoundNeverWrittenIntoTheSelect) {
    struct Caso {
        int empresa, colaborador;
        DbParams valores;
    };
    const Caso casos[] = {{0, 0, {}}, {0, 20, {}}, {1, 0, {1}}, {1, 20, {1, 20}}};
    for (const Caso& c : casos) {
        const auto [sql, valores] = TConsultaSequencialPagamento::Comando(c.empresa, c.colaborador);
        EXPECT_EQ(valores, c.valores) << c.empresa << "/" << c.colaborador;
        EXPECT_EQ(sql.find("= 1"), std::string::npos);
        EXPECT_EQ(sql.find("20"), std::string::npos);
        EXPECT_EQ(sql.find("WHERE") != std::string::npos, c.empresa > 0);
    }
}

// F9 on the salary-advance screen's date lists the stored advances: with company and employee
// left empty every one, with them typed the employee's; the chosen one's date comes back.
TEST_F(ConsultasDaGradeTest, TheAdvanceConsultListsTheStoredAdvancesAndReturnsTheDate) {
    constexpr const char* kAdiantamento = "TfrCalculoIndividualAdiantamentoSalarial";
    Grant(kAdiantamento, TPermissoes::Todas());
    EmpresaDeTeste(db, 2, "Outra empresa");
    auto adiantamento = [&](int empresa, int colaborador, TDateTime_VEK data, const char* liquido) {
        db.Insert("KPXF_EMP_TADSAL", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDDATAAD", data},
                                      {"BDREFAD", data.GetAnoMes()}, {"BDLIQUIDO", M(liquido)}});
    };
    adiantamento(1, 20, TDateTime_VEK::FromYmd(2026, 2, 15), "1000,00");
    adiantamento(1, 20, TDateTime_VEK::FromYmd(2026, 3, 15), "1200,00");
    adiantamento(2, 30, TDateTime_VEK::FromYmd(2026, 3, 20), "800,00");
    auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kAdiantamento, app.get()));
    ASSERT_NE(form, nullptr);
    form->Show();
    FormDriver d(*form);
    d.Focus("edCODEMP").Type("edCODEMP", "").Focus("edREFFN").Key(VK_F9);
    TForm& vazia = Aberta("TfrConsultaAdSal");
    EXPECT_EQ(vazia.Caption(), "Consulta de adiantamentos salariais");
    EXPECT_EQ(FormDriver(vazia).Cell("grGrid_Padrao_VEK", 0, 0), "Data");
    EXPECT_EQ(FormDriver(vazia).Cell("grGrid_Padrao_VEK", 1, 0), "Vlr. adiantamento");
    EXPECT_THAT(LinhasDaGrade(vazia), ElementsAre("15/03/2026 | 1.200,00", "15/02/2026 | 1.000,00", "20/03/2026 | 800,00"))
        << "company and employee 0: every advance";
    FormDriver(vazia).Close();
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Focus("edREFFN").Key(VK_F9);
    TForm& dele = Aberta("TfrConsultaAdSal");
    EXPECT_THAT(LinhasDaGrade(dele), ElementsAre("15/03/2026 | 1.200,00", "15/02/2026 | 1.000,00"));
    FormDriver(dele).SelectCell("grGrid_Padrao_VEK", 0, 2).Click("spOK");
    EXPECT_EQ(app->FindOpenForm("TfrConsultaAdSal"), nullptr);
    EXPECT_EQ(d.Text("edREFFN"), "15/02/2026");
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test
