// The complementary payroll of a collective agreement over a range of competences as a clerk works
// it: the agreement's type and code typed, its register filling the range and the payment date, the
// dialog confirmed, the grid calculating every competence, F5, the save, the stored complement
// reopened and deleted; the entry checks and the payment-date refusals with their messages.
#include <gmock/gmock.h>

#include <map>
#include <tuple>

#include "ExecucaoSemTela.h"
#include "FolhaNormalIndividualTest.h"
#include "calc/individual/TfrCalculoIndividualFolhaComp.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementarAgrupado.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/paycontrols/verbas/TColConCalcMGR.h"
#include "platform/paycontrols/verbas/TFichaFGTSMGR.h"
#include "platform/paycontrols/verbas/TFichaINSSMGR.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TFichaRaisMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TStatusBar.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/vekcontrols/Uutil_vek.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TevtPgtosZorel.h"
#include "platform/vekcontrols2/TevtRemunZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm::test {
namespace local_calc_individual_FolhaComplementarAgrupadaIndividualTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using C = TStringGrid_Calculo;

// A report the screen opens by name, keeping what it was handed: the controls by name, numbers as
// they are.
class ImpressaoAberta : public TfrSimples_VEK {
public:
    ImpressaoAberta(TComponent* owner, std::string nome) : TfrSimples_VEK(owner), nome_(std::move(nome)) {}
    std::string ClassName() const override { return nome_; }
    void SetListaObj(const TListaObj& lista) override {
        std::vector<std::string>& l = recebidas[nome_];
        l.clear();
        for (int i = 0; i < lista.Count(); ++i) {
            if (const auto* c = lista.As<TComponent>(i)) l.push_back(c->Name());
            else if (const auto* n = lista.As<TInteger_VEK>(i)) l.push_back(std::to_string(n->GetValor()));
            else l.push_back("?");
        }
    }
    static void Registra(TClassRegistry& classes, const std::string& nome) {
        classes.RegisterUnit(TPackageUnit{"u" + nome + "Teste",
                                          TRegisteredClass{nome, TClassKind::Report, nome,
                                                           [nome](TComponent* owner) {
                                                               return TOwnedPtr<TComponent>(new ImpressaoAberta(owner, nome));
                                                           },
                                                           {}, {}}});
    }
    static inline std::map<std::string, std::vector<std::string>> recebidas;

private:
    std::string nome_;
};

// The bases consult of the range, keeping what it is handed beyond the frame's objects: each
// object as a kind and its rows, the verbas lists as their salary line.
class ConsultaBasesDaFaixa : public TfrSimples_VEK {
public:
    explicit ConsultaBasesDaFaixa(TComponent* owner) : TfrSimples_VEK(owner) {}
    std::string ClassName() const override { return "TfrConsultaBasesFolhaComp"; }
    void SetListaObj(const TListaObj& lista) override {
        TfrSimples_VEK::SetListaObj(lista);
        objetos.clear();
        const auto linhas = [](const TDAOFactory& m) { return std::to_string(m.RecordCount()); };
        const auto salario = [](const TListaVerbasGrid& l) {
            const auto* v = const_cast<TListaVerbasGrid&>(l).GetVerba(verba::kSalario);
            return v ? v->valor.ToString(2) : std::string("-");
        };
        int listas = 0;
        for (int i = 9; i < lista.Count(); ++i) {
            if (auto* o = lista.As<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(i)) objetos.push_back("MV " + linhas(o->objeto));
            else if (lista.As<TObjetoNaLista<TBasesResc>>(i)) objetos.push_back("RESC");
            else if (auto* ir = lista.As<TObjetoNaLista<TFichaIRRFMGR>>(i)) objetos.push_back("IR " + linhas(ir->objeto));
            else if (auto* inss = lista.As<TObjetoNaLista<TFichaINSSMGR>>(i)) objetos.push_back("INSS " + linhas(inss->objeto));
            else if (auto* fgts = lista.As<TObjetoNaLista<TFichaFGTSMGR>>(i)) objetos.push_back("FGTS " + linhas(fgts->objeto));
            else if (auto* rais = lista.As<TObjetoNaLista<TFichaRaisMGR>>(i)) objetos.push_back("RAIS " + linhas(rais->objeto));
            else if (auto* c = lista.As<TObjetoNaLista<TColConCalcMGR>>(i))
                objetos.push_back("PAGTO " + (c->objeto.IsEmpty() ? std::string("-") : c->objeto.FN("BDREFCOL").AsString()));
            else if (auto* ref = lista.As<TEdit_Competencia_VEK>(i)) objetos.push_back("REF " + ref->Text());
            else if (auto* data = lista.As<TEdit_Date_Padrao_VEK>(i)) objetos.push_back("PAG " + data->Text());
            else if (lista.As<TObjetoNaLista<TCalculo_FolhaComplementarAgrupado>>(i)) objetos.push_back("MOTOR");
            else if (auto* l = lista.As<TCopiaNaLista<TListaVerbasGrid>>(i))
                objetos.push_back((listas++ == 0 ? "NAO RRA " : "RRA ") + salario(l->objeto));
            else if (auto* n = lista.As<TInteger_VEK>(i)) objetos.push_back("MESES " + std::to_string(n->GetValor()));
            else objetos.push_back("?");
        }
    }
    static inline std::vector<std::string> objetos;
};

// Employee 20 of company 1 paid 3.000,00 from 09/2025 to 02/2026 and in 04/2026 (paid on the last
// day of each month); agreement 7 raises him 6 % from 09/2025 to 02/2026, signed on 10/02/2026 and
// paid on 15/04/2026: 180,00 a month, INSS 21,60 and FGTS 14,40 of each competence.
class FolhaComplementarAgrupadaIndividualTest : public FolhaNormalIndividualTest {
protected:
    static constexpr const char* kTela = "TfrCalculoIndividualFolhaComp";
    static constexpr const char* kDialogo = "TfrDadosFolhaComplementar";

    FolhaComplementarAgrupadaIndividualTest() {
        Grant(kTela, TPermissoes::Todas());
        Lotado();
        for (int mes : {202509, 202510, 202511, 202512, 202601, 202602}) FolhaNormal(mes);
        TColaboradorContrato c = FolhaNormalFixture::Colaborador(20, "3180,00");
        c.dataAlteracao = TDateTime_VEK::FromYmd(2025, 9, 1);
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(202509));
        t.Commit();
        FolhaNormal(202604);
        Acordo(7, 3);
    }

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
    // Agreement `codigo` paid as `pagamento` says (0: not informed, 1 inside the normal payroll of 04/2026).
    void Acordo(int codigo, int pagamento, int tipoAcordo = 1) {
        db.Execute("delete from KPX_EMP_TACCONV where BDCODEMP = 1 and BDCODACCONV = ?", {codigo});
        db.Insert("KPX_EMP_TACCONV", {{"BDCODEMP", 1},
                                      {"BDCODACCONV", codigo},
                                      {"BDDESCACCONV", "Dissídio 2025"},
                                      {"BDTIPOFC", 3},
                                      {"BDCODTPACCONV", tipoAcordo},
                                      {"BDDTACCONV", TDateTime_VEK::FromYmd(2026, 2, 10)},
                                      {"BDDTEFACCONV", TDateTime_VEK::FromYmd(2025, 9, 1)},
                                      {"BDDTEFACCONVFIM", TDateTime_VEK::FromYmd(2026, 2, 1)},
                                      {"BDCOMPACCONV", TDateTime_VEK::FromYmd(2026, 4, 15)},
                                      {"BDPAGAMENTO", pagamento},
                                      {"BDCOMPETENCIA", 202604},
                                      {"BDTIPOPROCESSO", 2},
                                      {"BDNUMPROCESSO", "00012345620258010001"},
                                      {"BDDESCRRA", "Dissídio coletivo"},
                                      {"BDTOTALDESPJDC", M("0,00")}});
    }
    TForm& Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        if (form == nullptr) throw Error(std::string(kTela) + " não abriu");
        form->Show();
        return *form;
    }
    void ConfirmaDialogo() {
        modals.On(kDialogo, [](FormDriver& d) { d.Click("spConfirmar"); });
    }
    static void DigitaADC(FormDriver& d, const char* acordo = "7") {
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").PickIndex("cbTipoFC", 1).Fill("edCODACCONV", acordo);
    }
    int Gravados(int pagamento = 20260415) {
        return Conta("select count(*) from KPXF_EMP_TFOLHACOMP where BDREFFC = " + std::to_string(pagamento));
    }
    // The event log: kind, status, competence and the statement each row names.
    using Pedido = std::tuple<int, int, int, std::string>;
    std::vector<Pedido> Pedidos() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<Pedido> pedidos;
        for (const DbRow& r : t.Query("select BDCODTIPO, BDSTATUS, coalesce(BDREFARQ, 0), coalesce(BDIDDEMONSTRATIVO, '') "
                                      "from KPX_ESOCIAL_TARQUIVO order by BDCODIGO")
                                  .rows)
            pedidos.emplace_back(r[0].AsInt32(), r[1].AsInt32(), r[2].AsInt32(), r[3].AsString());
        return pedidos;
    }
    std::string Xml(int codigo) {
        return db.QueryValue("select BDXML from KPX_ESOCIAL_TARQUIVO_XML where BDCODIGO = ?", {codigo}).AsString();
    }
    std::string UltimoXml() {
        return db.QueryValue("select first 1 BDXML from KPX_ESOCIAL_TARQUIVO_XML order by BDCODIGO desc").AsString();
    }
    // The remuneration of 04/2026, the month that pays the agreement, generated and accepted.
    void RemuneracaoDeAbrilAceita() {
        TInconsistencias_VEK lista(nullptr);
        TevtRemunZorel g(db.Context(), nullptr);
        g.SetCodigoEmpresa(1);
        g.SetCodigoColaborador(20);
        g.FReferencia = 202604;
        g.SetInconsistencia(lista);
        ASSERT_GT(g.ExecuteColCon_Terc(true), 0) << ::testing::PrintToString(lista.Textos());
        db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDRECIBO = '1.1.0000000000000000777'", {kStatusEvtAceito});
    }
    void SalvaADC() {
        ConfirmaDialogo();
        FormDriver d(Abre());
        DigitaADC(d);
        d.Key('S', ssCtrl);
        d.Close();
    }
    void ExcluiADC() {
        FormDriver d(Abre());
        DigitaADC(d);
        dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
        d.Click("spExcluir");
        dialogs.VerifyAllShown();
        d.Close();
    }
    std::vector<std::string> Log() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select BDTEXTO from TLOG_EVENTOS where BDFORM = ? order by BDCODLOG", {std::string(kTela)});
        t.Commit();
        std::vector<std::string> log;
        for (const DbRow& r : rows.rows) log.push_back(r[0].AsString());
        return log;
    }
};

TEST_F(FolhaComplementarAgrupadaIndividualTest, AClerkCalculatesSavesReopensAndDeletesAnAgreementsComplement) {
    ConfirmaDialogo();
    {
        FormDriver d(Abre());
        DigitaADC(d);
        EXPECT_EQ(d.Text("edREFFN"), "09/2025") << "the range and the date are the agreement's";
        EXPECT_EQ(d.Text("edREFFNFim"), "02/2026");
        EXPECT_EQ(d.Text("edDataPagFolhaComp"), "15/04/2026");
        EXPECT_FALSE(d.Enabled("edREFFN"));
        EXPECT_FALSE(d.Enabled("edDataPagFolhaComp"));
        EXPECT_EQ(modals.Runs(kDialogo), 1);
        EXPECT_EQ(d.FocusedName(), "sgVerbas");
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "1.080,00");
        EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "129,60");
        EXPECT_EQ(d.Caption("pnLiquido"), "950,40");
        d.Key(VK_F5);
        EXPECT_EQ(d.Caption("pnLiquido"), "950,40") << "F5 without edits";
        d.Key('S', ssCtrl);
        EXPECT_EQ(Gravados(), 6);
        EXPECT_EQ(Valor("select sum(BDVALVFC) from KPXF_EMP_TVERBAFC where BDCODVER = ? and BDREFFC = 20260415",
                        {verba::kSalario}),
                  M("1080,00"));
        EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMP where BDREFFNINI = 202509 and BDREFFNFIM = 202602 and "
                        "BDCODACCONV = 7 and BDCODTIPOFC = 3"),
                  6);
        d.Close();
    }
    auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], HasSubstr("Comp. folha normal: 09/2025 até 02/2026\nData de pagamento: 15/04/2026\n"
                                  "Tipo de folha complementar: 7 - Acordo/convenção coletiva (dissídio)\nLíquido: 950,40\n"
                                  "Tipo de processo: 2\nNúmero do processo: 00012345620258010001\n"
                                  "Descrição RRA: Dissídio coletivo\nTotal despesas judiciais: R$ 0,00\n"
                                  "Total despesas advogado: R$ 0,00"));

    FormDriver d(Abre());
    DigitaADC(d);
    EXPECT_EQ(modals.Runs(kDialogo), 1) << "a stored complement opens without the dialog";
    EXPECT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "1.080,00");
    EXPECT_EQ(d.Caption("pnLiquido"), "950,40");
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Gravados(), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFC"), 0);
    d.Close();
}

// The remuneration of 04/2026, the month that pays the agreement, declares each competence of its
// range as a period before (infoPerAnt, ideADC) with the stored complement's values, valid against
// the layout's schema.
TEST_F(FolhaComplementarAgrupadaIndividualTest, TheMonthThatPaysTheAgreementDeclaresItsCompetencesAsPeriodsBefore) {
    ConfirmaDialogo();
    {
        FormDriver d(Abre());
        DigitaADC(d);
        d.Key('S', ssCtrl);
        d.Close();
    }
    ASSERT_EQ(Gravados(), 6);
    TInconsistencias_VEK lista(nullptr);
    TevtRemunZorel g(db.Context(), nullptr);
    g.SetCodigoEmpresa(1);
    g.SetCodigoColaborador(20);
    g.FReferencia = 202604;
    g.SetInconsistencia(lista);
    const int codigo = g.ExecuteColCon_Terc(true);
    ASSERT_GT(codigo, 0) << ::testing::PrintToString(lista.Textos());
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query("select A.BDSTATUS, coalesce(A.BDMOTIVO, ''), X.BDXML from KPX_ESOCIAL_TARQUIVO A join "
                             "KPX_ESOCIAL_TARQUIVO_XML X on X.BDCODEMP = A.BDCODEMP and X.BDCODIGO = A.BDCODIGO where "
                             "A.BDCODIGO = ?",
                             {codigo});
    t.Commit();
    ASSERT_EQ(r.rows.size(), 1u);
    const std::string xml = r.rows[0][2].AsString();
    EXPECT_EQ(r.rows[0][0].AsInt32(), kStatusEvtGerado) << r.rows[0][1].AsString() << "\n" << xml;
    EXPECT_THAT(xml, HasSubstr("<ideDmDev>FC20260415</ideDmDev>"));
    EXPECT_THAT(xml, HasSubstr("<dtAcConv>2026-02-10</dtAcConv><tpAcConv>A</tpAcConv><dsc>Dissídio 2025</dsc>"
                               "<remunSuc>N</remunSuc>"));
    for (const char* mes : {"2025-09", "2025-10", "2025-11", "2025-12", "2026-01", "2026-02"})
        EXPECT_THAT(xml, HasSubstr(std::string("<perRef>") + mes + "</perRef>"));
    EXPECT_THAT(xml, HasSubstr("<vrRubr>180.00</vrRubr>"));
    EXPECT_THAT(xml, HasSubstr("<indRRA>S</indRRA><infoRRA><tpProcRRA>2</tpProcRRA><nrProcRRA>00012345620258010001</nrProcRRA>"
                               "<descRRA>Dissídio coletivo</descRRA><qtdMesesRRA>5</qtdMesesRRA></infoRRA>"));
}

// An agreement paid inside the normal payroll of 04/2026 takes that payroll's payment date and
// shows the link.
TEST_F(FolhaComplementarAgrupadaIndividualTest, AnAgreementPaidInsideTheNormalPayrollTakesItsDate) {
    Acordo(7, 1);
    // the dialog given up keeps the header as the agreement filled it
    modals.On(kDialogo, [](FormDriver& m) { m.Close(); });
    FormDriver d(Abre());
    DigitaADC(d);
    EXPECT_EQ(d.Text("edDataPagFolhaComp"), "30/04/2026");
    EXPECT_EQ(d.Caption("lbRefVincFN"), "Pagamento na folha normal de 04/2026");
    d.Close();
}

// An agreement whose payment kind is not informed keeps competence and date editable and offers
// its register; no keeps the focus on the agreement.
TEST_F(FolhaComplementarAgrupadaIndividualTest, AnIncompleteAgreementOffersItsRegister) {
    Acordo(7, 0);
    dialogs.Expect("Este ^A^D^C selecionado não possui todas as informações obrigatórias. \r\rAcesse o cadastro e informe o "
                   "tipo de pagamento e demais campos faltantes.\r\rDeseja abrir a tela de cadastro do ^A^D^C ?",
                   mrNo);
    FormDriver d(Abre());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").PickIndex("cbTipoFC", 1).Fill("edCODACCONV", "7");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(d.Enabled("edREFFN"));
    EXPECT_TRUE(d.Enabled("edDataPagFolhaComp"));
    EXPECT_EQ(d.Text("edDataPagFolhaComp"), "15/04/2026") << "the register's date";
    EXPECT_EQ(d.FocusedName(), "edCODACCONV");
    d.Close();
}

// The agreement's kind and the complement's must match; type 3 without an agreement is refused.
TEST_F(FolhaComplementarAgrupadaIndividualTest, TheEntryChecksTellWhatIsWrong) {
    {
        Acordo(8, 3, 5);
        dialogs.Expect("Acordo/convenção coletiva (dissídio) inválido para esse motivo!", mrOk);
        FormDriver d(Abre());
        DigitaADC(d, "8");
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), "edCODACCONV");
        d.Close();
    }
    {
        dialogs.Expect("Código do acordo/convenção coletiva (dissídio) não informado!", mrOk);
        FormDriver d(Abre());
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").PickIndex("cbTipoFC", 1).Fill("edCODACCONV", "");
        d.Fill("edREFFN", "02/2026").Fill("edDataPagFolhaComp", "15/04/2026");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Gravados(), 0);
        d.Close();
    }
}

// The employee terminated on 15/12/2025 inside the range: the grid is entered and the mark tells
// the competences left out.
TEST_F(FolhaComplementarAgrupadaIndividualTest, ATerminationInsideTheRangeLeavesTheLaterCompetencesOut) {
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 1},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2025, 12, 15)}, {"BDREFRESCISAO", 202512},
                                    {"BDTIPOAVPREV", 0}, {"BDDIASINDENIZADOS", 33}, {"BDSALDOFGTS", M("9.000,00")}});
    ConfirmaDialogo();
    FormDriver d(Abre());
    DigitaADC(d);
    EXPECT_EQ(d.FocusedName(), "sgVerbas");
    EXPECT_TRUE(d.Get<TImage>("imgInformADC").Visible());
    EXPECT_EQ(d.Get<TImage>("imgInformADC").Hint(),
              "Colaborador demitido em 15/12/2025, as competências de 01/2026 a 02/2026 não serão calculadas, pois a data de "
              "demissão é anterior ao fim do período.");
    d.Close();
}

// The payment date of an agreement against the first competence: in or before its month only with
// the company's option or a termination paid before it, and then not in the agreement's own month.
TEST_F(FolhaComplementarAgrupadaIndividualTest, ThePaymentDateOfAnAgreementIsCheckedAgainstTheCompetence) {
    struct Caso {
        bool opcaoEmpresa;
        int pagamento;  // BDPAGAMENTO of the register
        const char* data;
        bool recusa;
    };
    const Caso casos[] = {
        {false, 3, "20/02/2026", true},   // in the competence's month without the option
        {true, 3, "20/02/2026", false},   // the option allows it
        {false, 3, "10/03/2026", false},  // after the competence: always
    };
    Acordo(9, 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data);
        db.Execute("delete from KPXF_BASE_TEMPCALC where BDCODEMP = 1", {});
        if (c.opcaoEmpresa) db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDPAGEMP", 1}});
        db.Execute("update KPX_EMP_TACCONV set BDPAGAMENTO = ?, BDCOMPACCONV = ? where BDCODACCONV = 9",
                   {c.pagamento, TDateTime_VEK::FromYmd(2026, 4, 15)});
        auto& tela = dynamic_cast<TfrCalculoIndividualFolhaComp&>(Abre());
        FormDriver d(tela);
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").PickIndex("cbTipoFC", 1);
        tela.edCODACCONV->SetText("9");
        tela.edREFFN->SetData_AnoMesBD(202602);
        tela.edDataPagFolhaComp->SetEnabled(true);
        if (c.recusa) dialogs.Expect("Data de pagamento da folha complementar incompatível com a competência da folha normal!", mrOk);
        tela.edDataPagFolhaComp->SetText(c.data);
        tela.edDataPagFolhaComp->SetInconsistente(false);
        bool aceita = true;
        try {
            tela.edDataPagFolhaComp->OnExit(tela.edDataPagFolhaComp);
        } catch (const EAbort&) {
            aceita = false;
        }
        dialogs.VerifyAllShown();
        EXPECT_EQ(aceita, !c.recusa);
        d.Close();
    }
}

// Deleting an agreement's complement that the remuneration of 04/2026 declared beside that month's
// normal payroll declares the month again without it (a retification of the accepted event); the
// months of its range, which never declared it, are left alone.
TEST_F(FolhaComplementarAgrupadaIndividualTest, DeletingAnAgreementsComplementDeclaresThePayingMonthAgainWithoutIt) {
    SalvaADC();
    RemuneracaoDeAbrilAceita();
    EXPECT_THAT(UltimoXml(), HasSubstr("<ideDmDev>FC20260415</ideDmDev>"));
    ExcluiADC();
    EXPECT_EQ(Gravados(), 0);
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 2u) << ::testing::PrintToString(pedidos);
    EXPECT_EQ(pedidos[0], (Pedido{kEvtS1200, kStatusEvtAceito, 202604, "FN202604"}));
    EXPECT_EQ(pedidos[1], (Pedido{kEvtS1200, kStatusEvtGerado, 202604, "FN202604"})) << "valid against the layout";
    const std::string xml = UltimoXml();
    EXPECT_THAT(xml, HasSubstr("<nrRecibo>1.1.0000000000000000777</nrRecibo>"));
    EXPECT_THAT(xml, HasSubstr("<ideDmDev>FN202604</ideDmDev>"));
    EXPECT_THAT(xml, ::testing::Not(HasSubstr("FC20260415")));
    EXPECT_THAT(xml, ::testing::Not(HasSubstr("infoPerAnt")));
}

// When the complement was all the month declared, its deletion excludes the remuneration of the
// month that paid it (S-3000, valid against the layout), not one of its range's.
TEST_F(FolhaComplementarAgrupadaIndividualTest, DeletingTheOnlyStatementOfThePayingMonthExcludesItsRemuneration) {
    for (const char* tabela : {"KPXF_EMP_TVERBAFN_DET", "KPXF_EMP_TVERBAFN", "KPXF_EMP_TFOLHANORMAL"})
        db.Execute(std::string("delete from ") + tabela + " where BDREFFN = 202604");
    SalvaADC();
    RemuneracaoDeAbrilAceita();
    ExcluiADC();
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 2u) << ::testing::PrintToString(pedidos);
    EXPECT_EQ(pedidos[0], (Pedido{kEvtS1200, kStatusEvtAceito, 202604, "FC20260415"}));
    EXPECT_EQ(pedidos[1], (Pedido{kEvtS3000, kStatusEvtGerado, 202604, "FC20260415"})) << "valid against the layout";
    const std::string xml = UltimoXml();
    EXPECT_THAT(xml, HasSubstr("<tpEvento>S-1200</tpEvento><nrRecEvt>1.1.0000000000000000777</nrRecEvt>"));
    EXPECT_THAT(xml, HasSubstr("<ideFolhaPagto><indApuracao>1</indApuracao><perApur>2026-04</perApur></ideFolhaPagto>"));
}

// Saved while the months up to April are closed, the agreement's complement reopens the month of
// its obligations' payment (15/04/2026), valid against the layout, with its audit line; the
// remuneration of that month can then be declared.
TEST_F(FolhaComplementarAgrupadaIndividualTest, SavingInClosedMonthsReopensTheMonthThatPaysTheAgreement) {
    for (int mes : {202602, 202603, 202604})
        db.Insert("KPX_ESOCIAL_TPERIODO", {{"BDCODEMP", 1}, {"BDPERAPUR", mes}, {"BDFECHADO", "TRUE"}});
    SalvaADC();
    ASSERT_EQ(Gravados(), 6);
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 1u) << ::testing::PrintToString(pedidos);
    EXPECT_EQ(std::get<0>(pedidos[0]), kEvtS1298);
    EXPECT_EQ(std::get<1>(pedidos[0]), kStatusEvtGerado) << "valid against the layout";
    EXPECT_EQ(std::get<2>(pedidos[0]), 202604);
    EXPECT_THAT(UltimoXml(), HasSubstr("<indApuracao>1</indApuracao><perApur>2026-04</perApur>"));
    const auto log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[0], HasSubstr("Evento gerado pela alteração da folha na referência fechada.(Cálculo individual - "
                                  "Folha complementar)\nApuração: Mensal\nReferência: 04/2026\n"
                                  "S-1298 Reabertura dos eventos periódicos"));
    RemuneracaoDeAbrilAceita();
}

// The payments of April: the agreement's complement on 15/04/2026 (declared by April's
// remuneration, its net pay the stored one) and April's normal payroll on 30/04/2026, in one
// event of the month valid against the layout.
TEST_F(FolhaComplementarAgrupadaIndividualTest, ThePaymentsOfTheMonthDeclareTheAgreementsComplement) {
    SalvaADC();
    const Currency liquidoNormal =
        Valor("select BDLIQUIDO from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 20 and BDREFFN = 202604");
    TInconsistencias_VEK lista(nullptr);
    TevtPgtosZorel g(db.Context(), nullptr);
    g.SetCodigoEmpresa(1);
    g.SetCodigoColaborador(20);
    g.SetMesPagamento(202604);
    g.SetInconsistencia(lista);
    const int codigo = g.ExecuteColCon_Terc(true);
    ASSERT_GT(codigo, 0) << ::testing::PrintToString(lista.Textos());
    EXPECT_EQ(Pedidos(), (std::vector<Pedido>{{kEvtS1210, kStatusEvtGerado, 202604, "FC20260415"}}))
        << ::testing::PrintToString(lista.Textos()) << Xml(codigo);
    const std::string xml = Xml(codigo);
    EXPECT_THAT(xml, HasSubstr("<perApur>2026-04</perApur>"));
    EXPECT_THAT(xml, HasSubstr("<infoPgto><dtPgto>2026-04-15</dtPgto><tpPgto>1</tpPgto><perRef>2026-04</perRef>"
                               "<ideDmDev>FC20260415</ideDmDev><vrLiq>950.40</vrLiq></infoPgto>"));
    EXPECT_THAT(xml, HasSubstr("<infoPgto><dtPgto>2026-04-30</dtPgto><tpPgto>1</tpPgto><perRef>2026-04</perRef>"
                               "<ideDmDev>FN202604</ideDmDev><vrLiq>" +
                               TEventoXml::FormataValor(liquidoNormal, 2) + "</vrLiq></infoPgto>"));
    // the normal payroll of 04/2026 asks for the same event of its payment month
    TevtPgtosZorel porFolha(db.Context(), nullptr);
    porFolha.SetCodigoEmpresa(1);
    porFolha.SetCodigoColaborador(20);
    porFolha.FReferencia = 202604;
    porFolha.SetInconsistencia(lista);
    EXPECT_EQ(porFolha.ExecuteColCon_Terc(true), codigo) << "one event per month of payment";
}

// "Impressões" drops its menu down: the payroll receipt of the complement (kind 7), the termination
// receipt once the employee has a termination calculated, and the detailed IRRF conference of the
// income received in arrears, each opened by name with its objects.
TEST_F(FolhaComplementarAgrupadaIndividualTest, ThePrintsMenuOpensTheReceiptsAndTheIrrfConference) {
    for (const char* nome : {"TfrRelatorioReciboFolha", "TfrRelatorioReciboRescisao", "TfrRelConfDetalhadaIRRFRRA"})
        ImpressaoAberta::Registra(classes, nome);
    ImpressaoAberta::recebidas.clear();
    SalvaADC();
    auto& tela = dynamic_cast<TfrCalculoIndividualFolhaComp&>(Abre());
    FormDriver d(tela);
    EXPECT_EQ(tela.spImpressora->ShownCaption(), "Impressões");
    DigitaADC(d);
    d.Click("spImpressora");
    EXPECT_EQ(tela.pmImpressora->PopupComponent(), tela.spImpressora) << "the click drops the menu down";
    EXPECT_TRUE(ImpressaoAberta::recebidas.empty()) << "the button prints nothing of its own";
    EXPECT_EQ(tela.pmiRecibo->Caption(), "Impressão do recibo");
    EXPECT_EQ(tela.pmiConferenciaDetalhada->Caption(), "Relatório conferência detalhada IRRF");
    d.Menu("pmiRecibo");
    EXPECT_EQ(ImpressaoAberta::recebidas["TfrRelatorioReciboFolha"],
              (std::vector<std::string>{"edCODEMP", "edCODCOL", "edREFFN", "7"}));
    d.Menu("pmiConferenciaDetalhada");
    EXPECT_EQ(ImpressaoAberta::recebidas["TfrRelConfDetalhadaIRRFRRA"],
              (std::vector<std::string>{"edCODEMP", "edCODCOL", "edDataPagFolhaComp"}));
    EXPECT_EQ(ImpressaoAberta::recebidas.count("TfrRelatorioReciboRescisao"), 0u);
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 1},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 4, 20)}, {"BDREFRESCISAO", 202604},
                                    {"BDTIPOAVPREV", 0}, {"BDDIASINDENIZADOS", 33}, {"BDSALDOFGTS", M("9.000,00")}});
    d.Menu("pmiRecibo");
    EXPECT_EQ(ImpressaoAberta::recebidas["TfrRelatorioReciboRescisao"],
              (std::vector<std::string>{"edCODEMP", "edCODCOL", "edREFFN", "7"}));
    d.Close();
}

// The ADC register keeps the lawyers of its process, typed in its grid and saved with it; a fee
// without a lawyer is refused with the row, nothing saved; reopened, the register shows them.
TEST_F(FolhaComplementarAgrupadaIndividualTest, TheAgreementRegisterKeepsTheLawyersOfItsProcess) {
    Grant("TfrCadAcConv", TPermissoes::Todas());
    const auto abreCadastro = [this]() -> TForm& {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance("TfrCadAcConv", app.get()));
        if (form == nullptr) throw Error("TfrCadAcConv não abriu");
        form->Show();
        return *form;
    };
    {
        FormDriver d(abreCadastro());
        d.Fill("edCODEMP", "1").Fill("edCODACCONV", "7");
        ASSERT_EQ(d.Text("edDESCACCONV"), "Dissídio 2025");
        auto& grade = d.Get<TStringGrid>("sgAdvogados");
        EXPECT_EQ(grade.Rows(0), (std::vector<std::string>{"Advogado", "Valor pago"}));
        grade.UserEditCell(0, 1, "Maria Souza");
        grade.UserEditCell(1, 1, "1500");
        EXPECT_EQ(grade.Cells(1, 1), "1.500,00");
        grade.UserEditCell(1, 2, "200,00");
        dialogs.Expect("Informe o nome do advogado da linha 2.", mrOk);
        d.Key('S', ssCtrl);
        dialogs.VerifyAllShown();
        EXPECT_EQ(Conta("select count(*) from KPX_EMP_TACCONV_ADV"), 0);
        grade.UserEditCell(0, 2, "João Lima");
        d.Key('S', ssCtrl);
        d.Close();
    }
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query("select BDSEQADV, BDNOMEADV, BDVALORPAGO from KPX_EMP_TACCONV_ADV where BDCODEMP = 1 and "
                             "BDCODACCONV = 7 order by BDSEQADV",
                             {});
    t.Commit();
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][1].AsString(), "Maria Souza");
    EXPECT_EQ(r.rows[0][2].AsCurrency(), M("1.500,00"));
    EXPECT_EQ(r.rows[1][0].AsInt32(), 2);
    EXPECT_EQ(r.rows[1][1].AsString(), "João Lima");
    EXPECT_EQ(r.rows[1][2].AsCurrency(), M("200,00"));
    const auto auditoria = [this] {
        Transaction l(db.Context().Connection(), DbContext::ReadOptions());
        const DbRows r = l.Query("select BDTIPOACAO, BDDADOSPRINCIPAIS, BDTEXTO from TLOG_EVENTOS where BDFORM = 'TfrCadAcConv' "
                                 "and BDTABELA = 'KPX_EMP_TACCONV_ADV' order by BDCODLOG",
                                 {});
        l.Commit();
        std::vector<std::string> entradas;
        for (const DbRow& e : r.rows)
            entradas.push_back(std::to_string(e[0].AsInt32()) + "|" + e[1].AsString() + "|" + e[2].AsString());
        return entradas;
    };
    EXPECT_THAT(auditoria(), ElementsAre("1|BDCODEMP=1; BDCODACCONV=7|[Inclusão] Advogado: Maria Souza - Valor pago: 1.500,00\n"
                                         "[Inclusão] Advogado: João Lima - Valor pago: 200,00"))
        << "the refused save wrote nothing";
    {
        // one fee changed, one lawyer gone, another come: each told once; saved again unchanged, nothing
        FormDriver d(abreCadastro());
        d.Fill("edCODEMP", "1").Fill("edCODACCONV", "7");
        auto& grade = d.Get<TStringGrid>("sgAdvogados");
        EXPECT_EQ(grade.Rows(1), (std::vector<std::string>{"Maria Souza", "1.500,00"}));
        EXPECT_EQ(grade.Rows(2), (std::vector<std::string>{"João Lima", "200,00"}));
        grade.UserEditCell(1, 1, "1.750,50");
        grade.UserEditCell(0, 2, "Ana Prado");
        d.Key('S', ssCtrl);
        d.Fill("edDESCACCONV", "Dissídio 2025/2026");
        d.Key('S', ssCtrl);
        d.Close();
    }
    EXPECT_THAT(auditoria(),
                ElementsAre(::testing::_, "1|BDCODEMP=1; BDCODACCONV=7|[Exclusão] Advogado: João Lima - Valor pago: 200,00\n"
                                          "[Alteração] Advogado: Maria Souza - Valor pago: 1.500,00 -> 1.750,50\n"
                                          "[Inclusão] Advogado: Ana Prado - Valor pago: 200,00"));
}

// "Orientações RRA" opens the step-by-step guide of income received in arrears.
TEST_F(FolhaComplementarAgrupadaIndividualTest, TheRraButtonOpensTheStepByStepGuide) {
    FormDriver d(Abre());
    EXPECT_EQ(d.Get<TSpeedButton>("spManual").Hint(), "Orientações RRA");
    d.Click("spManual");
    TForm* guia = app->FindOpenForm("TfrPassoAPassoRRA");
    ASSERT_NE(guia, nullptr);
    EXPECT_EQ(guia->Caption(), "Passo a passo do cálculo de RRA");
    const auto* passos = dynamic_cast<const TMemo*>(guia->FindComponent("mmPassos"));
    ASSERT_NE(passos, nullptr);
    EXPECT_GT(passos->Lines().Count(), 5);
    d.Close();
}

// The bases consult of an agreement's complement gets the sheets of its whole range, the grid's
// verbas apart and received in arrears (the 2025 months) and the months these count, a December
// twice: 09 to 12/2025 are 5.
TEST_F(FolhaComplementarAgrupadaIndividualTest, TheBasesConsultGetsTheSheetsOfTheWholeRange) {
    classes.RegisterUnit(TPackageUnit{
        "uConsultaBasesDaFaixaTeste",
        TRegisteredClass{"TfrConsultaBasesFolhaComp", TClassKind::Consult, "Consulta de bases da folha complementar",
                         [](TComponent* owner) { return TOwnedPtr<TComponent>(new ConsultaBasesDaFaixa(owner)); }, {}, {}}});
    // the payments of the range before this complement: normal payrolls and one complement paid
    // on 10/03/2026 (one paid after it is not)
    for (int ref : {202508, 202509, 202512, 202602, 202603})
        db.Execute("update or insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBINSSFN) values (1, 20, ?, ?) "
                   "matching (BDCODEMP, BDCODCOL, BDREFFN)",
                   {ref, M("3000,00")});
    for (int dia : {20260310, 20260420})
        db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202601}, {"BDREFFC", dia}});
    for (int ref : {202509, 202602, 202604})
        db.Execute("update or insert into KPXF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values (1, 20, ?, ?, ?) "
                   "matching (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER)",
                   {ref, verba::kSalario, M("3000,00")});
    const int ultimo = db.QueryValue("select coalesce(max(BDCODFIR), 0) from KPXF_EMP_TFICHAIRRF where BDCODCOL = 20").AsInt32();
    const TDateTime_VEK pagamento = TDateTime_VEK::FromYmd(2026, 4, 15);
    int codigo = ultimo;
    for (int competencia : {202510, 202601, 202603})
        db.Insert("KPXF_EMP_TFICHAIRRF", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODFIR", ++codigo}, {"BDTIPOCALCFIR", 1},
                                          {"BDREFFIR", competencia}, {"BDREFIRFIR", 202604}, {"BDDATAFIR", pagamento}});
    for (int ref : {202512, 202605})
        db.Insert("KPXF_EMP_TCOLCON_CALC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFCOL", ref}, {"BDFORMAPAGTOCOL", 0}});
    ConfirmaDialogo();
    FormDriver d(Abre());
    DigitaADC(d);
    ASSERT_EQ(d.FocusedName(), "sgVerbas");
    d.SelectTab("pcCalculo", "tsBases").Click("pnDescGRRF");
    ASSERT_NE(app->FindOpenForm("TfrConsultaBasesFolhaComp"), nullptr);
    const auto& o = ConsultaBasesDaFaixa::objetos;
    ASSERT_EQ(o.size(), 14u) << ::testing::PrintToString(o);
    EXPECT_THAT(std::vector<std::string>(o.begin(), o.begin() + 3), ElementsAre("MV 0", "RESC", "IR 2"));
    EXPECT_THAT(o[3], ::testing::StartsWith("IR ")) << "the rest of the payment month";
    // each payment of the range's competences before this one: the normal payrolls of 09/2025 to
    // 02/2026 and the complement of 10/03/2026; the RAIS sheet a row per verba they paid
    const int folhas = db.QueryValue("select count(*) from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 20 and "
                                     "BDREFFN between 202509 and 202602").AsInt32();
    const int verbas = db.QueryValue("select count(*) from KPXF_EMP_TVERBAFN V join KPXF_EMP_TFOLHANORMAL F on F.BDCODEMP = "
                                     "V.BDCODEMP and F.BDCODCOL = V.BDCODCOL and F.BDREFFN = V.BDREFFN where V.BDCODEMP = 1 and "
                                     "V.BDCODCOL = 20 and V.BDREFFN between 202509 and 202602").AsInt32();
    ASSERT_GE(folhas, 3);
    const std::string pagamentos = std::to_string(folhas + 1);
    EXPECT_THAT(std::vector<std::string>(o.begin() + 4, o.end()),
                ElementsAre("INSS " + pagamentos, "FGTS " + pagamentos, "RAIS " + std::to_string(verbas), "PAGTO 202512", "REF 09/2025", "MOTOR", "NAO RRA 360,00", "RRA 720,00",
                            "MESES 5", "PAG 15/04/2026"));
    d.Close();
}

// The 13th salary of 2025 paid at 3.000,00 before the agreement: its December pays the difference,
// 180,00, on the grid beside the months' salary, and the bases show the 13th's INSS (275,01 on the
// whole less 253,41) and FGTS; received in arrears, no IRRF of the 13th apart.
TEST_F(FolhaComplementarAgrupadaIndividualTest, TheAgreementsDecemberPaysThe13thSalarysDifference) {
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREF13", 202512}, {"BDANO13", 2025},
                                  {"BDDATAPGTO13", TDateTime_VEK::FromYmd(2025, 12, 19)}, {"BDBRAIS13", M("3000,00")},
                                  {"BDBINSS13", M("3000,00")}, {"BDINSS13", M("253,41")}, {"BDBIRRF13", M("2392,80")},
                                  {"BDIRRF13", M("0,00")}});
    db.Insert("KPXF_EMP_TVERBA13", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREF13", 202512}, {"BDCODVER", 90510},
                                    {"BDREFV13", M("12,00")}, {"BDVALV13", M("3000,00")}});
    ConfirmaDialogo();
    FormDriver d(Abre());
    DigitaADC(d);
    ASSERT_EQ(d.FocusedName(), "sgVerbas");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, 90510)), "180,00");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "1.080,00");
    d.SelectTab("pcCalculo", "tsBases");
    EXPECT_EQ(d.Caption("pnBaseINSS13"), "180,00");
    EXPECT_EQ(d.Caption("pnValorINSS13"), "21,60");
    EXPECT_EQ(d.Caption("pnValorFGTS13"), "14,40");
    EXPECT_EQ(d.Caption("pnValorIR13"), "0,00");
    d.Close();
}

// The suite's guidance on income received in arrears shows once per screen, right after its first
// show, over the screen; what is typed later, and another show, bring it no more.
TEST_F(FolhaComplementarAgrupadaIndividualTest, TheRraGuidanceShowsOnceRightAfterTheFirstShow) {
    ImpressaoAberta::Registra(classes, kTelaOrientacoesRRA);
    ImpressaoAberta::recebidas.clear();
    auto& tela = Abre();
    const auto vezes = [&] {
        int n = 0;
        for (int i = 0; i < app->ComponentCount(); ++i)
            if (auto* f = dynamic_cast<TForm*>(app->Components(i)); f && f->ClassName() == kTelaOrientacoesRRA) ++n;
        for (int i = 0; i < tela.ComponentCount(); ++i)
            if (auto* f = dynamic_cast<TForm*>(tela.Components(i)); f && f->ClassName() == kTelaOrientacoesRRA) ++n;
        return n;
    };
    EXPECT_EQ(vezes(), 0) << "not before the screen is up";
    app->AdvanceClock(20);
    EXPECT_EQ(vezes(), 1);
    ConfirmaDialogo();
    FormDriver d(tela);
    DigitaADC(d);
    app->AdvanceClock(1000);
    tela.Hide();
    tela.Show();
    app->AdvanceClock(1000);
    EXPECT_EQ(vezes(), 1);
    d.Close();
}

// The accounting panel of an agreement's complement shows the entries of its whole range, each
// summed over the competences: the calculation's before the save, the stored ones after it.
TEST_F(FolhaComplementarAgrupadaIndividualTest, TheAccountingConsultSumsTheEntriesOfTheRange) {
    ConfirmaDialogo();
    std::vector<std::vector<std::string>> vistas;
    LeConsultasContabilizacao(vistas);
    {
        FormDriver d(Abre());
        DigitaADC(d);
        d.SelectTab("pcCalculo", "tsBases").Click("pnDescContab");
        d.Key('S', ssCtrl);
        d.Close();
    }
    FormDriver d(Abre());
    DigitaADC(d);
    d.SelectTab("pcCalculo", "tsBases").Click("pnDescContab");
    d.Close();
    ASSERT_EQ(vistas.size(), 2u);
    const std::vector<std::string> lancamentos = {std::to_string(verba::kSalario) + "|1.080,00|",
                                                  std::to_string(verba::kInss) + "||129,60", "||950,40"};
    EXPECT_EQ(std::vector<std::string>(vistas[0].begin() + 1, vistas[0].end()), lancamentos) << "the calculation's";
    EXPECT_EQ(std::vector<std::string>(vistas[1].begin() + 1, vistas[1].end()), lancamentos) << "the stored ones";
}

// Run unattended with agreement 7 typed, the dialog's values come from the run: without them the
// run stops at the dialog naming them, a control the dialog keeps disabled is refused, and {}
// confirms it as it opens: the six competences stored, each 6 % of 3.000,00 = 180,00 with INSS
// 12 % = 21,60, in all 6 x 21,60 = 129,60.
TEST_F(FolhaComplementarAgrupadaIndividualTest, AnUnattendedRunCompletesTheDialogFromItsValuesOrStopsNamingThem) {
    const std::string janela = "A janela \"Informações adicionais da folha complementar\"";
    struct Caso {
        const char* nome;
        std::optional<std::string> dados;
        bool concluido;
        std::string dito;
    };
    const Caso casos[] = {
        {"no values", std::nullopt, false,
         janela + " (TfrDadosFolhaComplementar) pede suas informações à execução automática: informe-as em "
                  "\"dados_complementar\" pelos nomes de seus controles"},
        {"the agreement's process, which the dialog keeps", R"({"edNumeroProcesso": "12345678901234567"})", false,
         "O valor de \"edNumeroProcesso\" da janela \"Informações adicionais da folha complementar\" não pôde ser informado: "
         "edNumeroProcesso está desabilitado " + janela + " não foi confirmada."},
        {"the dialog as it opens", "{}", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TExecucaoSemTela e =
            ExecutaSemTela(*app, kTela, R"({"cod_empresa": 1, "edCODCOL": 20, "cbTipoFC": 1, "edCODACCONV": 7})", c.dados);
        EXPECT_EQ(e.concluido, c.concluido);
        EXPECT_THAT(e.dito, ::testing::HasSubstr(c.dito));
        EXPECT_EQ(Gravados(), c.concluido ? 6 : 0);
    }
    EXPECT_EQ(Valor("select sum(BDINSSFC) from KPXF_EMP_TFOLHACOMP where BDREFFC = 20260415"), M("129,60"));
    EXPECT_EQ(modals.Runs(kDialogo), 0) << "no script of a person ran the dialog";
}

}  // namespace
}  // namespace
}  // namespace pm::test
