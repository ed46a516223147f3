// The complementary payroll of one employee's competence as a clerk works it: company, employee,
// competence and payment date typed, the additional-data dialog confirmed, the grid calculating,
// F5, the save, the stored complement reopened and deleted, with the eSocial events they ask for.
#include <gmock/gmock.h>

#include <optional>

#include "ExecucaoSemTela.h"
#include "FolhaNormalIndividualTest.h"
#include "calc/general/CalculoGeralUnits.h"
#include "esocial/events/EventosESocialUnits.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/screens/paycontrols/TfrConsultaBasesPadrao.h"
#include "platform/paycontrols/verbas/TColConCalcMGR.h"
#include "platform/paycontrols/verbas/TFichaFGTSMGR.h"
#include "platform/paycontrols/verbas/TFichaINSSMGR.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TFichaRaisMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/ui/Events.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TStatusBar.h"
#include "platform/vekcontrols2/TevtPgtosZorel.h"
#include "platform/vekcontrols2/TevtRemunZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "calc/individual/LinhasConsultaBases.h"

namespace pm::test {
namespace local_calc_individual_FolhaComplementarIndividualTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using C = TStringGrid_Calculo;

// kind, employee, status, competence, statement
using Pedido = std::tuple<int, int, int, int, std::string>;

// What the complement hands its bases consult beyond the frame's objects: each object as a kind
// and its rows.
std::vector<std::string> gObjetosBases;

// Registered under the bases consult's class name while its own screen is not in the package.
class TfrConsultaBasesFolhaComp : public TfrSimples_VEK {
public:
    explicit TfrConsultaBasesFolhaComp(TComponent* owner) : TfrSimples_VEK(owner) {}
    void SetListaObj(const TListaObj& lista) override {
        TfrSimples_VEK::SetListaObj(lista);
        gObjetosBases.clear();
        const auto linhas = [](const TDAOFactory& m) { return std::to_string(m.RecordCount()); };
        for (int i = 9; i < lista.Count(); ++i) {
            if (auto* o = lista.As<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(i)) gObjetosBases.push_back("MV " + linhas(o->objeto));
            else if (lista.As<TObjetoNaLista<TBasesResc>>(i)) gObjetosBases.push_back("RESC");
            else if (auto* ir = lista.As<TObjetoNaLista<TFichaIRRFMGR>>(i)) gObjetosBases.push_back("IR " + linhas(ir->objeto));
            else if (auto* inss = lista.As<TObjetoNaLista<TFichaINSSMGR>>(i)) gObjetosBases.push_back("INSS " + linhas(inss->objeto));
            else if (auto* fgts = lista.As<TObjetoNaLista<TFichaFGTSMGR>>(i)) gObjetosBases.push_back("FGTS " + linhas(fgts->objeto));
            else if (auto* rais = lista.As<TObjetoNaLista<TFichaRaisMGR>>(i)) gObjetosBases.push_back("RAIS " + linhas(rais->objeto));
            else if (auto* c = lista.As<TObjetoNaLista<TColConCalcMGR>>(i))
                gObjetosBases.push_back("PAGTO " + (c->objeto.IsEmpty() ? std::string("-") : c->objeto.FN("BDREFCOL").AsString()));
            else if (auto* ref = lista.As<TEdit_Competencia_VEK>(i)) gObjetosBases.push_back("REF " + ref->Text());
            else gObjetosBases.push_back("?");
        }
    }
};

// Employee 20 of company 1 paid 3.000,00 in his stored normal payroll of 02/2026 and raised to
// 3.300,00 from 02/2026 afterwards: the complement of 02/2026 paid on 10/04/2026 pays 300,00.
class FolhaComplementarIndividualTest : public FolhaNormalIndividualTest {
protected:
    static constexpr const char* kTelaComp = "TfrCalculoIndividualFolhaCompAntigo";
    static constexpr const char* kDialogo = "TfrDadosFolhaComplementar";

    FolhaComplementarIndividualTest() {
        for (const TPackageUnit& unit : EventosESocialUnits()) classes.RegisterUnit(unit);
        Grant(kTelaComp, TPermissoes::Todas());
        Lotado();
        FolhaNormal(202602);
        TColaboradorContrato c = FolhaNormalFixture::Colaborador(20, "3300,00");
        c.dataAlteracao = TDateTime_VEK::FromYmd(2026, 2, 1);
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(202602));
        t.Commit();
    }

    // Employee 20's normal payroll of `mes` stored, paid on its last day.
    void FolhaNormal(int mes) {
        TTabelasCalculo tabelas;
        TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
        TInconsistenciasCalc inconsistencias;
        auto motor = TCalculo_FolhaNormal::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON",
                                                  0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        const TReferencia_VEK ref(mes);
        motor->SetDataPagamento(ref.GetUltDiaToDate());
        motor->Select_Calc(
            TSelecaoCalculo::DoColaborador(mes, 1, 20).NoPeriodo(ref.GetPriDiaToDate(), ref.GetUltDiaToDate()), tabelas,
            par);
        motor->ExecuteTodos();
        motor->CommitCalculo();
        ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
    }

    TForm& AbreComp() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTelaComp, app.get()));
        if (form == nullptr) throw Error(std::string(kTelaComp) + " não abriu");
        form->Show();
        return *form;
    }
    // The complement of 02/2026 paid on 10/04/2026 run unattended, `dados` handed to it as the
    // dialog's values (none: not given) and `mais` among its values.
    TExecucaoSemTela SemTela(const std::optional<std::string>& dados, const std::string& mais = {}) {
        return ExecutaSemTela(*app, kTelaComp,
                              R"({"cod_empresa": 1, "edCODCOL": 20, "edREFFN": "02/2026", "edDataPagFolhaComp": "10/04/2026")" +
                                  mais + "}",
                              dados);
    }
    // The person confirms the dialog as it comes.
    void ConfirmaDialogo() {
        modals.On(kDialogo, [](FormDriver& d) { d.Click("spConfirmar"); });
    }
    static void DigitaComp(FormDriver& d, const char* competencia = "02/2026", const char* pagamento = "10/04/2026") {
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edREFFN", competencia).Fill("edDataPagFolhaComp", pagamento);
    }
    // A complement of 02/2026 stored as the engine stores it, paid on `pagamento` (YYYYMMDD).
    void Complemento(int pagamento, int acordo = 0, int refVinc = 0, int tipo = 1) {
        db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202602}, {"BDREFFC", pagamento},
                                          {"BDDATAPAGFC", TDateTime_VEK::FromInt(pagamento)}, {"BDCODTIPOFC", tipo},
                                          {"BDCODACCONV", acordo}, {"BDREFVINCFN", refVinc}, {"BDBINSSFC", M("300,00")},
                                          {"BDINSSFC", M("36,00")}, {"BDLIQUIDO", M("264,00")}});
        db.Insert("KPXF_EMP_TVERBAFC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202602}, {"BDREFFC", pagamento},
                                        {"BDCODVER", verba::kSalario}, {"BDVALVFC", M("300,00")}});
    }
    int Complementos() {
        return Conta("select count(*) from KPXF_EMP_TFOLHACOMP") + Conta("select count(*) from KPXF_EMP_TVERBAFC");
    }
    Currency CabecalhoComp(const char* coluna) {
        return Valor(std::string("select ") + coluna + " from KPXF_EMP_TFOLHACOMP where BDCODEMP = 1 and BDCODCOL = 20 and "
                     "BDREFFN = 202602 and BDREFFC = 20260410");
    }
    std::vector<Pedido> Pedidos() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<Pedido> pedidos;
        for (const DbRow& r : t.Query("select BDCODTIPO, BDCODCOL, BDSTATUS, coalesce(BDREFARQ, 0), "
                                      "coalesce(BDIDDEMONSTRATIVO, '') from KPX_ESOCIAL_TARQUIVO order by BDCODIGO")
                                  .rows)
            pedidos.emplace_back(r[0].AsInt32(), r[1].AsInt32(), r[2].AsInt32(), r[3].AsInt32(), r[4].AsString());
        return pedidos;
    }
    std::vector<std::string> LogComp() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select BDTEXTO from TLOG_EVENTOS where BDFORM = ? order by BDCODLOG", {std::string(kTelaComp)});
        t.Commit();
        std::vector<std::string> log;
        for (const DbRow& r : rows.rows) log.push_back(r[0].AsString());
        return log;
    }
    static std::vector<std::string> Bases(FormDriver& d) {
        std::vector<std::string> textos;
        for (const char* p : {"pnSalarioBase", "pnBaseINSSN", "pnValorINSSN", "pnBaseFGTSN", "pnValorFGTSN", "pnBaseIRN",
                              "pnValorIRN", "pnBaseINSS13", "pnBaseFGTS13", "pnLiquido"})
            textos.push_back(d.Caption(p));
        return textos;
    }
};

TEST_F(FolhaComplementarIndividualTest, AClerkCalculatesSavesReopensAndDeletesTheComplement) {
    ConfirmaDialogo();
    std::vector<std::string> calculadas;
    std::string detalheInss;
    {
        FormDriver d(AbreComp());
        EXPECT_EQ(d.Text("edDataPagFolhaComp"), "20/03/2026") << "the host's date";
        DigitaComp(d);
        EXPECT_EQ(modals.Runs(kDialogo), 1) << "a new complement is completed in the dialog first";
        EXPECT_EQ(d.FocusedName(), "sgVerbas");
        const int salario = Linha(d, verba::kSalario);
        ASSERT_GT(salario, 0);
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, salario), "300,00");
        EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "36,00");
        // the competence's whole INSS base: 3.000,00 of February and the 300,00 of the complement
        EXPECT_EQ(d.Caption("pnBaseINSSN"), "3.300,00");
        EXPECT_EQ(d.Caption("pnValorFGTSN"), "24,00");
        EXPECT_EQ(d.Caption("pnLiquido"), "264,00");
        calculadas = Bases(d);
        detalheInss = d.Get<TStringGrid_Calculo>("sgVerbas").Detalhe(Linha(d, verba::kInss));
        EXPECT_THAT(detalheInss, HasSubstr("Base 300,00"));
        d.Key(VK_F5);
        EXPECT_EQ(Bases(d), calculadas) << "F5 without edits";
        d.Key(VK_F5, ssCtrl);
        EXPECT_EQ(Bases(d), calculadas) << "Ctrl+F5";
        d.Key('S', ssCtrl);
        EXPECT_EQ(CabecalhoComp("BDINSSFC"), M("36,00"));
        EXPECT_EQ(CabecalhoComp("BDFGTSFC"), M("24,00"));
        EXPECT_EQ(CabecalhoComp("BDLIQUIDO"), M("264,00"));
        EXPECT_EQ(Valor("select BDVALVFC from KPXF_EMP_TVERBAFC where BDCODVER = ?", {verba::kSalario}), M("300,00"));
        EXPECT_THAT(Pedidos(), ::testing::IsEmpty()) << "no termination in the competence: no termination event";
        d.Close();
    }
    auto log = LogComp();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], HasSubstr("[Inclusão] Cálculo de folha complementar individual\nEmpresa: 1 - Empresa de teste\n"
                                  "Colaborador: 20 - Colaborador 20\nComp. folha normal: 02/2026\n"
                                  "Data de pagamento: 10/04/2026\nTipo de folha complementar: Não informado\nLíquido: 264,00"));

    FormDriver d(AbreComp());
    DigitaComp(d);
    EXPECT_EQ(modals.Runs(kDialogo), 1) << "a stored complement opens without the dialog";
    EXPECT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
    EXPECT_EQ(Bases(d), calculadas) << "the stored complement shows the bases of its calculation";
    EXPECT_EQ(d.Get<TStringGrid_Calculo>("sgVerbas").Detalhe(Linha(d, verba::kInss)), detalheInss)
        << "and how each verba was reached";
    EXPECT_TRUE(d.Enabled("spOutDados"));
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Complementos(), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFC_DET"), 0);
    log = LogComp();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[1], HasSubstr("[Exclusão] Cálculo de folha complementar individual"));
    d.Close();
}

// The GRRF caption opens the real bases consult of the complement on its GRRF tab, with the INSS
// tab's lines beside it: its own salary of 300,00, the
// stored normal payroll of 02/2026 it adds to (3.000,00, INSS 248,60 already withheld) with that
// payroll's verbas listed under it, and the link to the accumulated-income calculator in bold and
// underlined as a link.
TEST_F(FolhaComplementarIndividualTest, TheGRRFCaptionOpensTheComplementsConsultBesideTheNormalPayroll) {
    for (const TPackageUnit& unit : CalculoGeralUnits()) classes.RegisterUnit(unit);
    Grant("TfrConsultaBasesFolhaComp", TPermissoes::Todas());
    ConfirmaDialogo();
    FormDriver d(AbreComp());
    DigitaComp(d);
    d.SelectTab("pcCalculo", "tsBases").Click("pnDescGRRF");
    auto* c = dynamic_cast<TfrConsultaBasesPadrao*>(app->FindOpenForm("TfrConsultaBasesFolhaComp"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetTipoCalculo(), 1);
    EXPECT_EQ(c->pgcBases->ActivePage()->Name(), "tsGRRF");
    const TBaseConsultaBase* proprio = c->BaseINSS().GetItem_ID(TfrConsultaBasesPadrao::kINSSNormal);
    ASSERT_NE(proprio, nullptr);
    EXPECT_EQ(proprio->GetTotal(), M("300,00"));
    using L = std::pair<std::string, Currency>;
    EXPECT_THAT(LinhasDaBase(c->BaseINSS(), 60),
                ElementsAre(L("Folha normal 02/2026", M("3000,00")), L("  Valor INSS Folha normal 02/2026", M("-248,60"))));
    const TBaseConsultaBase* normal = c->BaseINSS().GetItem_ID(TfrConsultaBasesPadrao::kDetalheINSS);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->FDescricao, "FOLHA NORMAL 02/2026");
    EXPECT_EQ(normal->FValor, "3.000,00");
    const TLabel& rra = FormDriver(*c).Get<TLabel>("LBAbreIRRFFaixa");
    EXPECT_TRUE(rra.FontBold());
    EXPECT_TRUE(rra.FontUnderline());
    FormDriver(*c).Close();
    d.Close();
}

// The accounting panel opens the complement's entries: the calculation's before the save, the
// stored ones after it, the same rows.
TEST_F(FolhaComplementarIndividualTest, TheAccountingConsultListsTheComplementsEntries) {
    ConfirmaDialogo();
    std::vector<std::vector<std::string>> vistas;
    modals.On("TfrConsultaContabilizacao", [&](FormDriver& m) {
        std::vector<std::string> linhas{m.Caption("lbTitulo")};
        for (int r = 1; r < m.Get<TStringGrid>("sgLancamentos").RowCount(); ++r)
            linhas.push_back(m.Cell("sgLancamentos", 0, r) + "|" + m.Cell("sgLancamentos", 1, r) + "|" +
                             m.Cell("sgLancamentos", 2, r) + "|" + m.Cell("sgLancamentos", 3, r));
        linhas.push_back(m.Caption("pnTotalDebito") + "|" + m.Caption("pnTotalCredito"));
        vistas.push_back(linhas);
        m.Click("btFechar");
    });
    {
        FormDriver d(AbreComp());
        DigitaComp(d);
        d.SelectTab("pcCalculo", "tsBases").Click("pnDescContab");
        d.Key('S', ssCtrl);
        d.Close();
    }
    FormDriver d(AbreComp());
    DigitaComp(d);
    d.SelectTab("pcCalculo", "tsBases").Click("pnDescContab");
    d.Close();
    ASSERT_EQ(vistas.size(), 2u);
    const std::vector<std::string> lancamentos = {"1|Salário mensal|300,00|", "300|INSS||36,00", "|Líquido a pagar||264,00",
                                                  "300,00|300,00"};
    EXPECT_EQ(vistas[0].front(), "Contabilização do cálculo (prévia)");
    EXPECT_EQ(std::vector<std::string>(vistas[0].begin() + 1, vistas[0].end()), lancamentos);
    EXPECT_EQ(vistas[1].front(), "Contabilização do cálculo gravado");
    EXPECT_EQ(std::vector<std::string>(vistas[1].begin() + 1, vistas[1].end()), lancamentos);
}

// The GRRF details open the bases consult on the complement: after the frame's objects, the other
// links, its termination's FGTS, its own IR sheet and the rest of its IR month, the INSS, FGTS and
// RAIS sheets of its competence, how the employee is paid in the payment month, and the competence.
TEST_F(FolhaComplementarIndividualTest, TheBasesConsultGetsTheSheetsOfTheCompetenceAndOfThePaymentMonth) {
    classes.RegisterUnit(TPackageUnit{
        "uConsultaBasesFolhaCompTeste",
        TRegisteredClass{"TfrConsultaBasesFolhaComp", TClassKind::Consult, "Consulta de bases da folha complementar",
                         [](TComponent* owner) { return TOwnedPtr<TComponent>(new TfrConsultaBasesFolhaComp(owner)); },
                         {}, {}}});
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 4, 10);
    // the payments of 02/2026 before this complement: the stored normal payroll (that of 03/2026 is not)
    struct Ir { int codigo, tipo, competencia, mes; TDateTime_VEK data; };
    // after the rows the stored normal payrolls wrote themselves
    const int ultimo = db.QueryValue("select coalesce(max(BDCODFIR), 0) from KPXF_EMP_TFICHAIRRF where BDCODCOL = 20").AsInt32();
    for (const Ir& l : {Ir{1, 1, 202602, 202604, pagamento}, Ir{2, 0, 202603, 202604, TDateTime_VEK::FromYmd(2026, 4, 5)},
                        Ir{3, 0, 202602, 202603, TDateTime_VEK::FromYmd(2026, 3, 5)}})
        db.Insert("KPXF_EMP_TFICHAIRRF", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODFIR", ultimo + l.codigo}, {"BDTIPOCALCFIR", l.tipo},
                                          {"BDREFFIR", l.competencia}, {"BDREFIRFIR", l.mes}, {"BDDATAFIR", l.data}});
    for (int ref : {202512, 202603, 202605})
        db.Insert("KPXF_EMP_TCOLCON_CALC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFCOL", ref}, {"BDFORMAPAGTOCOL", 0}});
    ConfirmaDialogo();
    FormDriver d(AbreComp());
    DigitaComp(d);
    d.SelectTab("pcCalculo", "tsBases").Click("pnDescGRRF");
    ASSERT_NE(app->FindOpenForm("TfrConsultaBasesFolhaComp"), nullptr);
    // the RAIS sheet: a row per verba paid
    const int verbasPagas =
        db.QueryValue("select count(*) from KPXF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 20 and BDREFFN = 202602").AsInt32();
    EXPECT_THAT(gObjetosBases, ElementsAre("MV 0", "RESC", "IR 1", "IR 1", "INSS 1", "FGTS 1", "RAIS " + std::to_string(verbasPagas),
                                           "PAGTO 202603", "REF 02/2026"));
    d.Close();
}

// What keeps the grid shut, with the words the clerk reads.
TEST_F(FolhaComplementarIndividualTest, TheEntryRefusesWhatCannotBeComplemented) {
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 5, 15)}, {"BDREFRESCISAO", 202605}});
    // 01/2026 to 02/2026 paid inside the normal payroll of 04/2026
    db.Insert("RH_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFINI", 202601}, {"BDREFFIM", 202602},
                                    {"BDREFPAGFN", 202604}});
    struct Caso {
        const char* competencia;
        const char* pagamento;
        const char* mensagem;
        int resposta;
    };
    const Caso casos[] = {
        {"", "10/04/2026", "Referência da folha normal não informada", mrOk},
        {"02/2026", "", "Data de pagamento da folha complementar não informada", mrOk},
        {"01/2020", "10/04/2026", "A data de admissão é posterior a competência do cálculo (03/02/2020)", mrOk},
        {"06/2026", "10/07/2026", "Esse colaborador/contribuinte já foi desligado da empresa (15/05/2026)", mrOk},
        {"01/2026", "10/04/2026", "Não existe folha normal calculada em 01/2026.\r\rDeseja continuar?", mrNo},
        {"02/2026", "10/04/2026",
         "Foi encontrada uma indicação de que essa folha complementar será/foi paga na folha normal em 04/2026", mrOk},
    };
    FormDriver d(AbreComp());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        dialogs.Expect(c.mensagem, c.resposta);
        DigitaComp(d, c.competencia, c.pagamento);
        dialogs.VerifyAllShown();
        EXPECT_NE(d.FocusedName(), "sgVerbas");
        EXPECT_FALSE(d.Enabled("spOK"));
    }
    EXPECT_EQ(modals.Runs(kDialogo), 0);
    // a payment in the competence's own month, for a company that pays complements later
    dialogs.Expect("Data de pagamento da folha complementar incompatível com a competência da folha normal!");
    d.Fill("edREFFN", "02/2026").Fill("edDataPagFolhaComp", "27/02/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edDataPagFolhaComp");
    d.Close();
}

// Without a normal payroll the clerk may go on: the whole month is the complement.
TEST_F(FolhaComplementarIndividualTest, ACompetenceWithoutNormalPayrollIsComplementedWhenTheClerkSaysSo) {
    ConfirmaDialogo();
    FormDriver d(AbreComp());
    dialogs.Expect("Não existe folha normal calculada em 01/2026.\r\rDeseja continuar?", mrYes);
    DigitaComp(d, "01/2026");
    EXPECT_EQ(d.FocusedName(), "sgVerbas");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "3.000,00");
    d.Close();
}

// One complement per competence on this screen: a new payment date is refused, and a stored one
// with another beside it is shown read-only.
TEST_F(FolhaComplementarIndividualTest, ACompetenceWithComplementsTakesNoOtherAndShowsThemReadOnly) {
    Complemento(20260410);
    FormDriver d(AbreComp());
    dialogs.Expect("Colaborador com folha complementar calculada na mesma competência:\rPagamento em 10/04/2026");
    DigitaComp(d, "02/2026", "15/05/2026");
    dialogs.VerifyAllShown();
    EXPECT_NE(d.FocusedName(), "sgVerbas");

    Complemento(20260515);
    dialogs.Expect("Essa folha complementar não pode ser alterada, pois existem outras folhas complementares:\r"
                   "Pagamento em 15/05/2026");
    d.Fill("edDataPagFolhaComp", "10/04/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "300,00");
    for (const char* botao : {"spOK", "spExcluir", "spRecalcularFolha", "spPlanilhaLancamento", "spOutDados"})
        EXPECT_FALSE(d.Enabled(botao)) << botao;
    d.Close();
}

// A complement abandoned in the dialog is not calculated, and what the person typed there reaches
// nothing: only a confirmation that passes its checks hands the process over.
TEST_F(FolhaComplementarIndividualTest, AnAbandonedDialogLeavesTheEngineAndTheGridUntouched) {
    // 11/2025 paid in 2026: income of an earlier year, with its process
    FolhaNormal(202511);
    int tentativa = 0;
    modals.On(kDialogo, [&](FormDriver& m) {
        EXPECT_TRUE(m.Enabled("cbTipoProcesso"));
        EXPECT_EQ(m.Text("cbTipoProcesso"), "Administrativo");
        m.Pick("cbTipoProcesso", "Judiciário");
        if (++tentativa == 1) {
            m.Type("edNumeroProcesso", "1234567890123456789");
            dialogs.Expect(TMsgDlgType::mtWarning, "Número de processo, quando judicial, deve ter 20 dígitos.");
            m.Click("spConfirmar");
            dialogs.VerifyAllShown();
            m.Close();
            return;
        }
        m.Type("edNumeroProcesso", "12345678901234567890");
        m.Type("mmDescRRA", "Diferenças salariais");
        m.Click("spConfirmar");
    });
    FormDriver d(AbreComp());
    DigitaComp(d, "11/2025", "10/03/2026");
    EXPECT_NE(d.FocusedName(), "sgVerbas") << "the dialog given up keeps the grid shut";
    EXPECT_FALSE(d.Enabled("spOK"));
    d.Fill("edDataPagFolhaComp", "10/03/2026");
    d.Focus("sgVerbas");
    ASSERT_EQ(tentativa, 2);
    d.Key('S', ssCtrl);
    EXPECT_EQ(Valor("select BDTIPOPROCESSO from KPXF_EMP_TFOLHACOMP"), Currency::FromInteger(2));
    EXPECT_EQ(db.QueryValue("select BDNUMPROCESSO from KPXF_EMP_TFOLHACOMP").AsString(), "12345678901234567890");
    EXPECT_EQ(Valor("select BDMESESRRA from KPXF_EMP_TFOLHACOMP"), Currency::FromInteger(1));
    d.Close();
}

// The termination events go with a save only for an employee terminated in the competence.
TEST_F(FolhaComplementarIndividualTest, SavingRequestsTheTerminationEventsOnlyForATerminationOfTheCompetence) {
    ConfirmaDialogo();
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 5, 15)}, {"BDREFRESCISAO", 202605}});
    {
        FormDriver d(AbreComp());
        DigitaComp(d);
        d.Key('S', ssCtrl);
        EXPECT_THAT(Pedidos(), ::testing::IsEmpty()) << "a termination of May is not February's";
        dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
        d.Click("spExcluir");
        d.Close();
    }
    db.Execute("update KPX_EMP_TRESCISAO set BDDATARESCISAO = ?, BDREFRESCISAO = 202602", {TDateTime_VEK::FromYmd(2026, 2, 28)});
    FormDriver d(AbreComp());
    DigitaComp(d);
    d.Key('S', ssCtrl);
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(std::get<0>(pedidos[0]), kEvtS2299);
    d.Close();
}

// A complement paid inside a normal payroll already calculated is deleted only when the clerk,
// told so, says yes; the default keeps it.
TEST_F(FolhaComplementarIndividualTest, DeletingAComplementPaidInACalculatedNormalPayrollAsksFirst) {
    Complemento(20260410, 0, 202604);
    FolhaNormal(202604);
    FormDriver d(AbreComp());
    dialogs.Expect("Essa folha complementar foi paga na folha normal de 04/2026.");
    DigitaComp(d);
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Caption("lbRefVincFN"), "Pagamento na folha normal de 04/2026");
    for (const int resposta : {mrNo, mrYes}) {
        SCOPED_TRACE(resposta);
        dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
        dialogs.ExpectList({"A folha complementar é paga na folha normal de 04/2026, que já está calculada: calcule-a "
                            "novamente depois da exclusão."});
        dialogs.Expect("Deseja excluir a folha complementar mesmo assim?", resposta);
        d.Click("spExcluir");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Complementos(), resposta == mrYes ? 0 : 2);
    }
    d.Close();
}

// A change in a closed period of the eSocial reopens it for the head office, with its audit line.
TEST_F(FolhaComplementarIndividualTest, SavingInAClosedPeriodReopensItForTheHeadOffice) {
    ConfirmaDialogo();
    EmpresaDeTeste(db, 2, "Matriz de teste");
    db.Execute("update TEMPRESAS set BDCODMATRIZ = 2 where BDCODEMP = 1");
    db.Insert("KPX_ESOCIAL_TPERIODO", {{"BDCODEMP", 2}, {"BDPERAPUR", 202602}, {"BDFECHADO", "TRUE"}});
    db.Insert("KPX_ESOCIAL_TPERIODO", {{"BDCODEMP", 1}, {"BDPERAPUR", 202602}, {"BDFECHADO", "TRUE"}});
    FormDriver d(AbreComp());
    DigitaComp(d);
    d.Key('S', ssCtrl);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMP"), 1);
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(std::get<0>(pedidos[0]), kEvtS1298);
    EXPECT_EQ(std::get<2>(pedidos[0]), kStatusEvtGerado) << "the reopening is generated, valid against the layout";
    const auto log = LogComp();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[0], HasSubstr("Evento gerado pela alteração da folha na referência fechada.(Cálculo individual - "
                                  "Folha complementar)\nApuração: Mensal\nReferência: 02/2026\n"
                                  "S-1298 Reabertura dos eventos periódicos(Matriz)"));
    d.Close();
}

// The competence's remuneration declares the complement as a statement of its own; deleting the
// complement asks the exclusion of that statement.
TEST_F(FolhaComplementarIndividualTest, TheRemunerationDeclaresTheComplementAndItsDeletionExcludesIt) {
    ConfirmaDialogo();
    db.Execute("delete from KPXF_EMP_TVERBAFN_DET");
    db.Execute("delete from KPXF_EMP_TVERBAFN");
    db.Execute("delete from KPXF_EMP_TFOLHANORMAL");
    dialogs.Expect("Não existe folha normal calculada em 02/2026.\r\rDeseja continuar?", mrYes);
    {
        FormDriver d(AbreComp());
        DigitaComp(d);
        d.Key('S', ssCtrl);
        d.Close();
    }
    {
        TevtRemunZorel s1200(db.Context(), nullptr);
        s1200.SetCodigoEmpresa(1);
        s1200.SetCodigoColaborador(20);
        s1200.FReferencia = 202602;
        ASSERT_GT(s1200.ExecuteColCon_Terc(true), 0);
    }
    EXPECT_THAT(Pedidos(), ElementsAre(Pedido{kEvtS1200, 20, kStatusEvtGerado, 202602, "FC20260410"}));
    const std::string xml = db.QueryValue("select BDXML from KPX_ESOCIAL_TARQUIVO_XML").AsString();
    EXPECT_THAT(xml, HasSubstr("<ideDmDev>FC20260410</ideDmDev>"));
    EXPECT_THAT(xml, HasSubstr("<codRubr>1</codRubr>"));
    db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDRECIBO = '1.1.0000000000000000777'", {kStatusEvtAceito});

    FormDriver d(AbreComp());
    DigitaComp(d);
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    EXPECT_EQ(Complementos(), 0);
    EXPECT_THAT(Pedidos(), ElementsAre(Pedido{kEvtS1200, 20, kStatusEvtAceito, 202602, "FC20260410"},
                                       Pedido{kEvtS3000, 20, kStatusEvtGerado, 202602, "FC20260410"}));
    d.Close();
}

// The payments of April declare the complement of 02/2026 paid on 10/04/2026 with the competence
// whose remuneration declared it, beside nothing else paid that month; valid against the layout.
TEST_F(FolhaComplementarIndividualTest, ThePaymentsOfItsMonthDeclareTheComplementWithItsCompetence) {
    Complemento(20260410);
    TInconsistencias_VEK lista(nullptr);
    TevtPgtosZorel g(db.Context(), nullptr);
    g.SetCodigoEmpresa(1);
    g.SetCodigoColaborador(20);
    g.SetMesPagamento(202604);
    g.SetInconsistencia(lista);
    const int codigo = g.ExecuteColCon_Terc(true);
    ASSERT_GT(codigo, 0) << ::testing::PrintToString(lista.Textos());
    EXPECT_THAT(Pedidos(), ElementsAre(Pedido{kEvtS1210, 20, kStatusEvtGerado, 202604, "FC20260410"}));
    const std::string xml = db.QueryValue("select BDXML from KPX_ESOCIAL_TARQUIVO_XML where BDCODIGO = ?", {codigo}).AsString();
    EXPECT_THAT(xml, HasSubstr("<perApur>2026-04</perApur>"));
    EXPECT_THAT(xml, HasSubstr("<infoPgto><dtPgto>2026-04-10</dtPgto><tpPgto>1</tpPgto><perRef>2026-02</perRef>"
                               "<ideDmDev>FC20260410</ideDmDev><vrLiq>264.00</vrLiq></infoPgto>"));
    EXPECT_THAT(xml, ::testing::Not(HasSubstr("FN202602"))) << "February's payroll was paid in February";
    // a month without payments asks for nothing
    TevtPgtosZorel maio(db.Context(), nullptr);
    maio.SetCodigoEmpresa(1);
    maio.SetCodigoColaborador(20);
    maio.SetMesPagamento(202605);
    maio.SetInconsistencia(lista);
    EXPECT_EQ(maio.ExecuteColCon_Terc(true), 0);
    EXPECT_THAT(lista.Textos(), ElementsAre("Colaborador 20: não há pagamento gravado em 05/2026; o S-1210 não foi gerado."));
}

// With the competence's normal payroll declared beside it, deleting the sent complement declares the
// competence again with the normal payroll alone: no exclusion of the month.
TEST_F(FolhaComplementarIndividualTest, DeletingTheComplementOfADeclaredMonthDeclaresItAgainWithoutIt) {
    ConfirmaDialogo();
    {
        FormDriver d(AbreComp());
        DigitaComp(d);
        d.Key('S', ssCtrl);
        d.Close();
    }
    {
        TevtRemunZorel s1200(db.Context(), nullptr);
        s1200.SetCodigoEmpresa(1);
        s1200.SetCodigoColaborador(20);
        s1200.FReferencia = 202602;
        ASSERT_GT(s1200.ExecuteColCon_Terc(true), 0);
    }
    EXPECT_THAT(db.QueryValue("select BDXML from KPX_ESOCIAL_TARQUIVO_XML").AsString(), HasSubstr("<ideDmDev>FC20260410</ideDmDev>"));
    db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDRECIBO = '1.1.0000000000000000777'", {kStatusEvtAceito});

    FormDriver d(AbreComp());
    DigitaComp(d);
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Complementos(), 0);
    EXPECT_THAT(Pedidos(), ElementsAre(Pedido{kEvtS1200, 20, kStatusEvtAceito, 202602, "FN202602"},
                                       Pedido{kEvtS1200, 20, kStatusEvtGerado, 202602, "FN202602"}));
    const std::string xml = db.QueryValue("select first 1 X.BDXML from KPX_ESOCIAL_TARQUIVO_XML X join KPX_ESOCIAL_TARQUIVO A "
                                          "on A.BDCODEMP = X.BDCODEMP and A.BDCODIGO = X.BDCODIGO where A.BDSTATUS = ?",
                                          {kStatusEvtGerado})
                                .AsString();
    EXPECT_THAT(xml, HasSubstr("<nrRecibo>1.1.0000000000000000777</nrRecibo>"));
    EXPECT_THAT(xml, HasSubstr("<ideDmDev>FN202602</ideDmDev>"));
    EXPECT_THAT(xml, ::testing::Not(HasSubstr("FC20260410")));
    d.Close();
}

// The process number of income received in arrears, checked as it is left: 17 or 21 characters
// (or none) for an administrative process, exactly 20 for a judicial one.
TEST_F(FolhaComplementarIndividualTest, TheDialogChecksTheProcessNumberByItsKind) {
    FolhaNormal(202511);
    struct Caso {
        const char* tipo;
        const char* numero;
        const char* recusa;  // nullptr: accepted
    };
    const Caso casos[] = {
        {"Administrativo", "123456789012345678", "Número de processo, quando administrativo, deve ter 17 ou 21 dígitos."},
        {"Administrativo", "12345678901234567", nullptr},
        {"Administrativo", "123456789012345678901", nullptr},
        {"Administrativo", "", nullptr},
        {"Judiciário", "", "Número de processo, quando judicial, deve ter 20 dígitos."},
        {"Judiciário", "1234567890123456789", "Número de processo, quando judicial, deve ter 20 dígitos."},
        {"Judiciário", "12345678901234567890", nullptr},
    };
    modals.On(kDialogo, [&](FormDriver& m) {
        // the eSocial marks of the process fields, each with its picture: the number's optional
        // one while the process is administrative
        for (const char* marca : {"imESOTipoProcesso", "imESFNumeroProcesso", "imESONumeroProcesso", "imESODescricaoRRA",
                                  "imESFTotDespJudiciais", "imESFTotDespAdvogado"}) {
            EXPECT_FALSE(m.Get<TImage>(marca).Picture().empty()) << marca;
            EXPECT_EQ(m.Get<TImage>(marca).Hint(), "campo obrigatório eSocial") << marca;
        }
        EXPECT_TRUE(m.Visible("imESFNumeroProcesso"));
        EXPECT_FALSE(m.Visible("imESONumeroProcesso"));
        EXPECT_NE(m.Get<TImage>("imESOTipoProcesso").Picture(), m.Get<TImage>("imESFNumeroProcesso").Picture());
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.tipo) + " " + c.numero);
            if (m.Text("cbTipoProcesso") != c.tipo) m.Pick("cbTipoProcesso", c.tipo);
            if (c.recusa) dialogs.Expect(TMsgDlgType::mtWarning, c.recusa);
            m.Fill("edNumeroProcesso", c.numero);
            dialogs.VerifyAllShown();
            EXPECT_EQ(m.FocusedName() == "edNumeroProcesso", c.recusa != nullptr);
            const bool judicial = std::string(c.tipo) == "Judiciário";
            EXPECT_EQ(m.Visible("imESONumeroProcesso"), judicial) << "the number required for a judicial process";
            EXPECT_EQ(m.Visible("imESFNumeroProcesso"), !judicial);
        }
        m.Close();
    });
    FormDriver d(AbreComp());
    DigitaComp(d, "11/2025", "10/03/2026");
    EXPECT_EQ(modals.Runs(kDialogo), 1);
    d.Close();
}

// A company inactive for complements in the working competence is told as Enter or Tab goes down
// on it, and again as the key comes up where the company keeps the focus (Shift+Enter moves on to
// nothing); leaving it with Tab the release belongs to the next field.
TEST_F(FolhaComplementarIndividualTest, AnInactiveCompanyIsToldOnTheKeyAndAgainOnItsRelease) {
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202602}, {"BDNOMEMP", "Empresa de teste"}, {"BDSITEMP", "TRUE"}});
    const std::string aviso = "Empresa: 1 está inativa para cálculo de folha complementar nesta competência: 03/2026";
    FormDriver d(AbreComp());
    d.Type("edCODEMP", "1");
    dialogs.ExpectList({aviso}).ExpectList({aviso});
    d.KeyOn("edCODEMP", VK_RETURN, ssShift);
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODEMP");
    dialogs.ExpectList({aviso});
    d.Tab();
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    d.Close();
}

// Enter on the control the person starts on confirms the dialog once that control's own check
// passes: the process kind of income received in arrears, the first control enabled there.
TEST_F(FolhaComplementarIndividualTest, EnterOnTheDialogsFirstControlConfirmsItWhenItsCheckPasses) {
    FolhaNormal(202511);
    struct Caso {
        const char* tipo;
        const char* recusa;  // nullptr: confirmed
    };
    for (const Caso& c : {Caso{"Administrativo", nullptr},
                          Caso{"Nenhum", "O processo selecionado deve ser Administrativo ou Judicial !"}}) {
        SCOPED_TRACE(c.tipo);
        modals.On(kDialogo, [&](FormDriver& m) {
            ASSERT_EQ(m.FocusedName(), "cbTipoProcesso") << "the first control enabled";
            if (m.Text("cbTipoProcesso") != c.tipo) m.Pick("cbTipoProcesso", c.tipo);
            ASSERT_EQ(m.FocusedName(), "cbTipoProcesso");
            if (c.recusa) dialogs.Expect(c.recusa);
            m.Enter();
            dialogs.VerifyAllShown();
            if (!c.recusa) return;
            EXPECT_EQ(m.FocusedName(), "cbTipoProcesso") << "the check keeps the person there";
            m.Close();
        });
        FormDriver d(AbreComp());
        DigitaComp(d, "11/2025", "10/03/2026");
        EXPECT_EQ(d.FocusedName() == "sgVerbas", c.recusa == nullptr) << "only a confirmation opens the grid";
        d.Close();
    }
}

// Terminated on 20/02/2026 at 3.300,00 with 30 days of notice projected to 22/03/2026, and a raise
// to 3.630,00 from 01/03/2026 that the termination records as falling in the projected notice:
// March has no normal payroll, the clerk is told of the projection, and the complement of 03/2026
// pays what the raise adds to the termination (the notice 3.300,00 -> 3.630,00).
TEST_F(FolhaComplementarIndividualTest, ARaiseInsideTheProjectedNoticeIsComplementedInTheProjectionsMonth) {
    db.Execute("delete from KPXF_EMP_TVERBAFN_DET");
    db.Execute("delete from KPXF_EMP_TVERBAFN");
    db.Execute("delete from KPXF_EMP_TFOLHANORMAL");
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 1},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 2, 20)}, {"BDREFRESCISAO", 202602},
                                    {"BDTIPOAVPREV", 0}, {"BDDIASINDENIZADOS", 30},
                                    {"BDPROJECAOAVISO", TDateTime_VEK::FromYmd(2026, 3, 22)},
                                    {"BDDATAEFEITOHAUM", TDateTime_VEK::FromYmd(2026, 3, 1)}});
    FolhaNormal(202602);
    TColaboradorContrato c = FolhaNormalFixture::Colaborador(20, "3630,00");
    c.dataAlteracao = TDateTime_VEK::FromYmd(2026, 3, 1);
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(202603));
        t.Commit();
    }
    ConfirmaDialogo();
    dialogs.Expect("Existe rescisão com projeção de aviso dentro da competência da folha normal informada:\r"
                   "^Data da rescisão: 20/02/2026\r^Projeção do aviso: 22/03/2026");
    FormDriver d(AbreComp());
    DigitaComp(d, "03/2026", "10/04/2026");
    dialogs.VerifyAllShown();
    ASSERT_EQ(d.FocusedName(), "sgVerbas");
    const int aviso = Linha(d, 700);
    ASSERT_GT(aviso, 0);
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, aviso), "330,00");
    EXPECT_EQ(Linha(d, verba::kSalario), -1) << "February's balance came before the raise";
    d.Close();
}

// The GRRF of a termination that carries it is paid on or after the complement's payment date.
TEST_F(FolhaComplementarIndividualTest, TheGrrfDateMayNotComeBeforeThePayment) {
    db.Execute("delete from KPXF_EMP_TVERBAFN_DET");
    db.Execute("delete from KPXF_EMP_TVERBAFN");
    db.Execute("delete from KPXF_EMP_TFOLHANORMAL");
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 1},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 2, 20)}, {"BDREFRESCISAO", 202602},
                                    // the notice worked: an indemnified one would project the termination into March
                                    {"BDTIPOAVPREV", 1}, {"BDSALDOFGTS", M("6.200,00")}});
    modals.On(kDialogo, [&](FormDriver& m) {
        EXPECT_TRUE(m.Enabled("edDATAGRRFFC"));
        EXPECT_EQ(m.Text("edDATAGRRFFC"), "10/04/2026") << "the payment date to begin with";
        m.Fill("edDATAGRRFFC", "09/04/2026");
        dialogs.Expect("A data de pagamento da ^GRRF não pode ser inferior a data de pagamento da folha complementar!");
        m.Click("spConfirmar");
        dialogs.VerifyAllShown();
        m.Fill("edDATAGRRFFC", "10/04/2026");
        m.Click("spConfirmar");
    });
    dialogs.Expect("Não existe folha normal calculada em 02/2026.\r\rDeseja continuar?", mrYes);
    FormDriver d(AbreComp());
    DigitaComp(d);
    ASSERT_EQ(d.FocusedName(), "sgVerbas");
    d.Key('S', ssCtrl);
    EXPECT_EQ(db.QueryValue("select BDDATAGRRFFC from KPXF_EMP_TFOLHACOMP").AsDate(), TDateTime_VEK::FromYmd(2026, 4, 10));
    d.Close();
}

// A stored complement of an agreement reviewed in the dialog: the agreement must fit the kind of
// complement, the competence and the employee's termination.
TEST_F(FolhaComplementarIndividualTest, TheDialogRefusesAnAgreementThatDoesNotFit) {
    struct Caso {
        int tipoComplemento;
        int tipoAcordo;  // BDCODTPACCONV
        const char* letra;
        TDateTime_VEK efeito;
        TDateTime_VEK rescisao;  // empty: none
        const char* vinculo;     // the normal payroll typed to pay it; nullptr: none
        const char* recusa;
    };
    const TDateTime_VEK nada;
    const Caso casos[] = {
        {1, 5, "F", TDateTime_VEK::FromYmd(2026, 2, 1), nada, nullptr,
         "Somente é permitido utilizar o tipo de complementar “^F- Outras verbas de natureza salarial ou não salarial "
         "devidas após o desligamento” para colaboradores com rescisão."},
        {1, 5, "F", TDateTime_VEK::FromYmd(2026, 2, 1), TDateTime_VEK::FromYmd(2026, 5, 20), nullptr,
         "Data de pagamento (10/04/2026) não pode ser anterior à data de desligamento (20/05/2026)!"},
        {3, 5, "F", TDateTime_VEK::FromYmd(2026, 2, 1), nada, nullptr,
         "Acordo/convenção coletiva (dissídio) inválido para esse motivo!"},
        {1, 2, "A", TDateTime_VEK::FromYmd(2026, 2, 1), nada, nullptr,
         "Acordo/convenção coletiva (dissídio) inválido para esse motivo!"},
        {3, 2, "A", TDateTime_VEK::FromYmd(2026, 3, 1), nada, nullptr,
         "Data de efeito (01/03/2026) não pode ser maior que a referência da folha normal (02/2026)!"},
        {3, 2, "F", TDateTime_VEK::FromYmd(2026, 2, 1), nada, "02/2026",
         "O pagamento na folha normal (02/2026) não pode ser menor que a referência da folha normal (02/2026)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa);
        db.Execute("delete from KPX_EMP_TRESCISAO");
        db.Execute("delete from KPXF_EMP_TVERBAFC");
        db.Execute("delete from KPXF_EMP_TFOLHACOMP");
        db.Execute("delete from KPX_EMP_TACCONV");
        db.Insert("KPX_EMP_TACCONV", {{"BDCODEMP", 1}, {"BDCODACCONV", 7}, {"BDDESCACCONV", "Dissídio 2026"},
                                      {"BDTPACCONV", c.letra}, {"BDCODTPACCONV", c.tipoAcordo},
                                      {"BDDTACCONV", TDateTime_VEK::FromYmd(2026, 3, 15)}, {"BDDTEFACCONV", c.efeito},
                                      {"BDCOMPACCONV", TDateTime_VEK::FromYmd(2026, 4, 10)}, {"BDPAGAMENTO", 0}});
        if (!c.rescisao.IsEmpty())
            db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 2}, {"BDDATARESCISAO", c.rescisao},
                                            {"BDREFRESCISAO", c.rescisao.GetAnoMes()}});
        Complemento(20260410, 7, 0, c.tipoComplemento);
        modals.On(kDialogo, [&](FormDriver& m) {
            if (c.vinculo) {
                m.Check("ckVincFN", true);
                m.Type("edRefVincFN", c.vinculo);
            }
            dialogs.Expect(c.recusa);
            m.Click("spConfirmar");
            dialogs.VerifyAllShown();
            m.Close();
        });
        FormDriver d(AbreComp());
        DigitaComp(d);
        ASSERT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
        d.Click("spOutDados");
        d.Close();
    }
}


// Run unattended, the additional data come from the run's "dados_complementar", typed into the
// dialog and confirmed; without them the run stops at the dialog naming them, and a value the
// dialog refuses stops it with the dialog's message. Nothing is stored unless the dialog was
// confirmed: the complement of 300,00 (INSS 12% of 300,00 = 36,00, net 264,00) only then.
TEST_F(FolhaComplementarIndividualTest, AnUnattendedRunCompletesTheDialogFromItsValuesOrStopsNamingThem) {
    const std::string janela = "A janela \"Informações adicionais da folha complementar\"";
    const std::string naoConfirmada = janela + " não foi confirmada.";
    struct Caso {
        const char* nome;
        std::optional<std::string> dados;
        bool concluido;
        std::string dito;  // what the run's refusal or its errors say
    };
    const Caso casos[] = {
        {"no values", std::nullopt, false,
         janela + " (TfrDadosFolhaComplementar) pede suas informações à execução automática: informe-as em "
                  "\"dados_complementar\" pelos nomes de seus controles, ou {} para confirmá-la como abre (não há "
                  "controle a preencher). " + naoConfirmada},
        {"a control the dialog lacks", R"({"edNaoHa": "1"})", false,
         janela + " não tem o controle \"edNaoHa\" (em \"dados_complementar\") " + naoConfirmada},
        {"a control that is disabled", R"({"edDATAGRRFFC": "10/04/2026"})", false,
         "O valor de \"edDATAGRRFFC\" da janela \"Informações adicionais da folha complementar\" não pôde ser informado: "
         "edDATAGRRFFC está desabilitado " + naoConfirmada},
        {"the dialog as it opens", "{}", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TExecucaoSemTela e = SemTela(c.dados);
        EXPECT_EQ(e.concluido, c.concluido);
        EXPECT_THAT(e.dito, HasSubstr(c.dito));
        EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMP"), c.concluido ? 1 : 0);
    }
    EXPECT_EQ(CabecalhoComp("BDINSSFC"), M("36,00"));
    EXPECT_EQ(CabecalhoComp("BDLIQUIDO"), M("264,00"));
    EXPECT_EQ(modals.Runs(kDialogo), 0) << "no script of a person ran the dialog";
}

// The GRRF date of a termination's complement typed by the run: before the payment the dialog
// refuses it in its own words; on the payment date it is confirmed and stored.
TEST_F(FolhaComplementarIndividualTest, AnUnattendedRunTypesTheGrrfDateTheDialogChecks) {
    db.Execute("delete from KPXF_EMP_TVERBAFN_DET");
    db.Execute("delete from KPXF_EMP_TVERBAFN");
    db.Execute("delete from KPXF_EMP_TFOLHANORMAL");
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 1},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 2, 20)}, {"BDREFRESCISAO", 202602},
                                    {"BDTIPOAVPREV", 1}, {"BDSALDOFGTS", M("6.200,00")}});
    const std::string pergunta = R"(, "respostas": {"Não existe folha normal calculada em 02/2026.\r\rDeseja continuar?": "Sim"})";
    const TExecucaoSemTela recusada = SemTela(R"({"edDATAGRRFFC": "09/04/2026"})", pergunta);
    EXPECT_FALSE(recusada.concluido);
    EXPECT_THAT(recusada.dito, HasSubstr("A data de pagamento da GRRF não pode ser inferior a data de pagamento da folha "
                                         "complementar! A janela \"Informações adicionais da folha complementar\" não foi "
                                         "confirmada."));
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMP"), 0);

    const TExecucaoSemTela confirmada = SemTela(R"({"edDATAGRRFFC": "10/04/2026"})", pergunta);
    EXPECT_TRUE(confirmada.concluido) << confirmada.dito;
    EXPECT_EQ(db.QueryValue("select BDDATAGRRFFC from KPXF_EMP_TFOLHACOMP").AsDate(), TDateTime_VEK::FromYmd(2026, 4, 10));
}

}  // namespace
}  // namespace
}  // namespace pm::test
