#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "entries/ServicosAutonomoUnits.h"
#include "entries/TExclusaoServicoTerceiro.h"
#include "entries/TfrConsultaLancServTerc_Edit.h"
#include "entries/TfrConsultaLancamentoServicosTerc.h"
#include "entries/TfrConsultaVerbasContratoIntermitente.h"
#include "entries/TfrConsultaVerbasServico.h"
#include "entries/TfrLancamentoServicoTerceiro.h"
#include "entries/TfrLancamentoVerbasContrato.h"
#include "entries/TfrLancamentoVerbasServ.h"
#include "platform/core/Texts.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "platform/staff/employees/TEmployeeWriter.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "support/DbScreenTest.h"
#include "support/FormDriver.h"

namespace pm {
namespace local_entries_LancamentoServicoTerceiroTest {
namespace {

using namespace test;

using Tela = TfrLancamentoServicoTerceiro;

// Company 1 with city 3550308; contributors 3 (plain), 4 (cargo carrier: 20 % of the freight
// bears INSS, 10 % IR) and 5 (no class: incomplete register). Ana may use the entry screen.
class LancamentoServicoTerceiroTest : public DbScreenTest {
protected:
    LancamentoServicoTerceiroTest() : DbScreenTest(TestDatabase::Content::Seeded), cad(db) {
        for (const TPackageUnit& unit : ServicosAutonomoUnits()) classes.RegisterUnit(unit);
        Grant("TfrLancamentoServicoTerceiro", TPermissoes::Todas());
        db.Insert("TCIDADE", {{"BDCODCID", 3550308}, {"BDNOMCID", "São Paulo"}});
        cad.Terceiro(3);
        cad.Terceiro(4);
        cad.Transporte(4, 16, "20", "10");
        cad.Terceiro(5, true, 0);
    }

    struct Digitado {
        int terceiro;
        const char* data;
        const char* valor;
        const char* iss = "";
        const char* codigo = "";
        const char* pagamento = nullptr;
    };
    // A new service typed as a person does: the keys, then every field in order, then Ctrl+S.
    FormDriver& Digita(FormDriver& d, const Digitado& s) {
        d.Fill("edCODEMP", "1").Fill("edCODTER", std::to_string(s.terceiro)).Fill("edCODSERV", s.codigo);
        d.Fill("edNRDOC", "4711").Fill("edDATASERV", s.data).Fill("edHORASERV", "08:00");
        d.Fill("edDATAPAGSERV", s.pagamento ? s.pagamento : s.data).Fill("edVALORSERV", s.valor).Fill("edCODCID", "3550308");
        d.Focus("edPERCISS");
        if (*s.iss) d.Fill("edPERCISS", s.iss);
        return d;
    }
    FormDriver Abre() { return FormDriver(*Open<Tela>()); }

    Currency Calculado(const char* coluna, int terceiro, int servico) { return cad.Gravado(coluna, terceiro, servico); }
    Currency Verba(int terceiro, int servico, int verba) {
        const DbValue v = db.QueryValue("select coalesce(sum(BDVALOR), 0) from KPXF_BASE_CALC_TERC_VERBAS where BDCODEMP = 1 "
                                        "and BDCODTER = ? and BDCODSERV = ? and BDCODVER = ?",
                                        {terceiro, servico, verba});
        return v.AsCurrency();
    }
    int Conta(const std::string& sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }
    int Servicos(int terceiro) {
        return Conta("select count(*) from KPX_BASE_TSERVTERC where BDCODEMP = 1 and BDCODTER = ?", {terceiro});
    }
    int Calculos(int terceiro) {
        return Conta("select count(*) from KPXF_BASE_CALC_TERC where BDCODEMP = 1 and BDCODTER = ?", {terceiro});
    }
    void Bloqueia(int recursoCodigo, const char* recurso, TDateTime_VEK de, TDateTime_VEK ate) {
        db.Insert("TBLOQLAN", {{"BDCODBLQ", recursoCodigo}, {"BDRECURSO", recurso}, {"BDTIPOBLQ", 1}});
        db.Insert("TBLOQLAN_EMPRESA",
                  {{"BDCODEMP", 1}, {"BDCODBLQ", recursoCodigo}, {"BDCODBLE", 1}, {"BDDATAINICIAL", de}, {"BDDATAFINAL", ate}});
    }

    CadastroAutonomo cad;
};

// Worked by hand from the 2026 tables (INSS ceiling 8.475,55; IRRF exempt up to 2.428,80 and
// reduced to nothing on a month's income up to 5.000,00):
// - 2.500,00 with ISS 5 %: INSS 11 % 275,00; ISS 125,00; IR base 2.225,00 exempt; net 2.100,00;
// - a cargo freight of 6.000,00: INSS base 20 % = 1.200,00, INSS 132,00, SEST 1,5 % 18,00,
//   SENAT 1 % 12,00; IR income 10 % = 600,00 exempt; net 5.838,00.
TEST_F(LancamentoServicoTerceiroTest, ConfirmingANewServiceStoresItWithItsCalculationToTheCent) {
    struct Caso {
        Digitado servico;
        const char* inss;
        const char* iss;
        const char* sestSenat;
        const char* liquido;
    };
    const Caso casos[] = {
        {{3, "10/03/2026", "2.500,00", "5,0000"}, "275,00", "125,00", "0", "2.100,00"},
        {{4, "12/03/2026", "6.000,00"}, "132,00", "0", "30,00", "5.838,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.servico.terceiro);
        FormDriver d = Abre();
        Digita(d, c.servico);
        d.Key('S', ssCtrl);
        dialogs.VerifyAllShown();
        EXPECT_EQ(Servicos(c.servico.terceiro), 1);
        // without a code typed the service took the first of the contributor
        EXPECT_EQ(Conta("select BDCODSERV from KPX_BASE_TSERVTERC where BDCODTER = ?", {c.servico.terceiro}), 1);
        EXPECT_EQ(Conta("select BDCODTIPO from KPX_BASE_TSERVTERC where BDCODTER = ?", {c.servico.terceiro}), 201);
        EXPECT_EQ(Calculado("BDVALORINSS", c.servico.terceiro, 1), M(c.inss));
        EXPECT_EQ(Verba(c.servico.terceiro, 1, TCalculo_Autonomo::kVerbaIss), M(c.iss));
        EXPECT_EQ(Calculado("BDVALORSESTSENAT", c.servico.terceiro, 1), M(c.sestSenat));
        EXPECT_EQ(Calculado("BDVALORIR", c.servico.terceiro, 1), Currency());
        EXPECT_EQ(Calculado("BDLIQUIDO", c.servico.terceiro, 1), M(c.liquido));
        EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDTEXTO containing 'Cálculo de autônomo no lançamento'"),
                  c.servico.terceiro == 3 ? 1 : 2);
        d.Close();
    }
}

// A service for a taker declares the taker's lotação once; for a branch of the company served under
// a lotação of the company's own activity, also the branch's establishment; an outside CNPJ under
// that kind is told. Every stored service counts one use of its feature.
TEST_F(LancamentoServicoTerceiroTest, AServiceForATakerDeclaresItsLotacaoAndItsBranchOnce) {
    constexpr int kPlano = 5;
    db.Execute("update TEMPRESAS_REF set BDCODCENTROS = ?, BDCNAEPREP = 1091102 where BDCODEMP = 1", {kPlano});
    db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 1}, {"BDFPAS", 507}, {"BDCODTERC", "0079"}, {"BDDESCRICAO", "Indústria"}});
    db.Insert("KPXF_BASE_TEMPGPS", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDCODFPASTERC", 1}, {"BDFAP", M("1")}});
    db.Insert("KPX_ESOCIAL_TFASEAMENTO", {{"BDCODEMP", 1}, {"BDGRUPO", 2}, {"BDOPCAOESOCIAL", 2},
                                          {"BDDATAINITABELA", TDateTime_VEK::FromYmd(2026, 1, 1)}});
    EmpresaDeTeste(db, 2, "Filial");
    db.Execute("update TEMPRESAS set BDCODMATRIZ = 1 where BDCODEMP = 2");
    db.Execute("update TEMPRESAS_REF set BDCNAEPREP = 1091102 where BDCODEMP = 2");
    const std::string filial = OnlyDigits(db.QueryValue("select BDCNPJEMP from TEMPRESAS where BDCODEMP = 2").AsString());
    struct Centro {
        int codigo;
        const char* lotacao;
        int tipo;
        std::string cnpj;
    };
    for (const Centro& c : {Centro{7, "TOM7", 4, "11222333000181"}, Centro{8, "FIL8", 1, filial}, Centro{9, "OUT9", 1, "11222333000181"}}) {
        db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", kPlano}, {"BDCODTPCC", c.codigo}, {"BDNOMCTA", c.lotacao}, {"BDTIPO", 1}});
        db.Insert("KPX_BASE_TCUSTOM", {{"BDCODCENTRO", kPlano}, {"BDCODTPCC", c.codigo}, {"BDCODLOT", c.tipo},
                                       {"BDCODLOTACAO", c.lotacao}, {"BDCNPJTOM", c.cnpj}});
    }
    auto eventos = [&](int tipo) { return Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ?", {tipo}); };
    auto status = [&](int tipo, const std::string& chave) {
        return Conta("select BDSTATUS from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ? and BDCHAVE = ?", {tipo, chave});
    };

    FormDriver d = Abre();
    Digita(d, {3, "10/03/2026", "1.000,00"});
    d.Fill("edCODTPCC", "7").Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(status(kEvtS1020, "TOM7"), kStatusEvtGerado) << "valid against the S-1020 schema";
    EXPECT_EQ(eventos(kEvtS1005), 0) << "a taker's own lotação kind needs no establishment";

    d.Fill("edCODSERV", "1").Fill("edVALORSERV", "1.100,00").Key('S', ssCtrl);
    EXPECT_EQ(eventos(kEvtS1020), 1) << "declared once";

    d.Click("spNovo");
    Digita(d, {3, "11/03/2026", "900,00"});
    d.Fill("edCODTPCC", "8").Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(status(kEvtS1020, "FIL8"), kStatusEvtGerado);
    EXPECT_EQ(status(kEvtS1005, "1:" + filial), kStatusEvtGerado) << "the branch, valid against the S-1005 schema";

    d.Click("spNovo");
    Digita(d, {3, "12/03/2026", "800,00"});
    d.Fill("edCODTPCC", "9");
    dialogs.ExpectList({"O tomador 9 tem o CNPJ 11222333000181, que não é de um estabelecimento cadastrado da empresa 1: o "
                        "evento S-1005 não foi gerado."});
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Servicos(3), 3) << "the services stay stored";
    EXPECT_EQ(eventos(kEvtS1005), 1);
    EXPECT_EQ(TResourceCountVEK::Count(db.Context(), "TfrLancamentoServicoTerceiro", 21, 2), 4);
}

// Another link declares 6.000,00 of the month; a first service of 1.000,00 withholds 110,00, the
// second of 3.000,00 only what is left to the ceiling: (8.475,55 - 7.000,00) x 11 % = 162,31.
TEST_F(LancamentoServicoTerceiroTest, TheSecondServiceOfTheMonthReachesTheCeilingWithTheOtherLink) {
    cad.OutroVinculo(3, 202603, "6.000,00", "660,00");
    FormDriver d = Abre();
    Digita(d, {3, "05/03/2026", "1.000,00"}).Key('S', ssCtrl);
    d.Click("spNovo");
    Digita(d, {3, "20/03/2026", "3.000,00"}).Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Calculado("BDVALORINSS", 3, 1), M("110,00"));
    EXPECT_EQ(Calculado("BDVALORINSS", 3, 2), M("162,31"));
    EXPECT_EQ(Calculado("BDBASEINSSNMVNOVO", 3, 2), M("8.475,55"));
}

// What keeps a service from being stored keeps its calculation too, and the other way round:
// an incomplete register, and a calculation that fails, leave neither behind.
TEST_F(LancamentoServicoTerceiroTest, AServiceWhoseCalculationFailsIsNotStored) {
    {
        FormDriver d = Abre();
        Digita(d, {5, "10/03/2026", "1.000,00"});
        dialogs.ExpectList({"Autônomo: 000005 - Autônomo 5  com cadastro incompleto! Complete o cadastro para poder "
                            "realizar o cálculo."});
        d.Key('S', ssCtrl);
        dialogs.VerifyAllShown();
        EXPECT_EQ(Servicos(5), 0);
        dialogs.Expect(TMsgDlgType::mtConfirmation, "O registro foi alterado. Deseja gravar as alterações?", mrNo);
        d.Close();
        dialogs.VerifyAllShown();
    }
    // the ISS verba missing from the register: the engine cannot withhold it
    db.Execute("delete from KPX_BASE_TVERBAS where BDCODVER = 525");
    FormDriver d = Abre();
    Digita(d, {3, "10/03/2026", "2.500,00", "5,0000"});
    dialogs.ExpectList({"Erro no cálculo (A verba 525 dos serviços de autônomos não está cadastrada.). Empresa: 00001. "
                        "Autônomo: 000003 - Autônomo 3. Serviço 000001 de 10/03/2026."});
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Servicos(3), 0);
    EXPECT_EQ(Calculos(3), 0);
}

// The calculation lock of the service date: the user's code lifts nothing; only the right does,
// and its use is written to the audit with the deletion.
TEST_F(LancamentoServicoTerceiroTest, OnlyTheRightLiftsTheCalculationLockOnADeletion) {
    cad.Servico(3, 1, TDateTime_VEK::FromYmd(2026, 3, 10), "1.000,00");
    cad.Calcula(3, 1);
    Bloqueia(1, Tela::kFormularioBloqueio, TDateTime_VEK::FromYmd(2026, 3, 1), TDateTime_VEK::FromYmd(2026, 3, 31));
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODTER", "3").Fill("edCODSERV", "1");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    dialogs.Expect(host.Usuario().nome + ", você não tem permissão para fazer exclusão de serviço para esta data.  Verifique "
                                         "o bloqueio de cálculo de autônomos.");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Servicos(3), 1);
    EXPECT_EQ(Calculos(3), 1);

    Grant(TExclusaoServicoTerceiro::kDireitoLiberaBloqueio, {TPrivilegio::Execucao});
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Servicos(3), 0);
    EXPECT_EQ(Calculos(3), 0);
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDTEXTO containing 'Bloqueio liberado pelo direito'"), 1);
}

// Every way of deleting tests the fiscal origin, the issued DARF and the lock: the consults too.
TEST_F(LancamentoServicoTerceiroTest, TheConsultsRefuseWhatTheScreenRefuses) {
    cad.Servico(3, 1, TDateTime_VEK::FromYmd(2026, 3, 10), "1.000,00");
    cad.Servico(3, 2, TDateTime_VEK::FromYmd(2026, 3, 11), "1.000,00");
    cad.Servico(3, 3, TDateTime_VEK::FromYmd(2026, 3, 12), "1.000,00");
    for (int s : {1, 2, 3}) cad.Calcula(3, s);
    db.Execute("update KPX_BASE_TSERVTERC set BDCODTIPO = 100 where BDCODSERV = 1");
    // The DARF of the self-employed's withholding (tax 588, seeded).
    db.Insert("TDARFPADRAO", {{"BDCODEMP", 1}, {"BDCHAVEDARF", 1}, {"BDCODIMP", 588}, {"BDREFERENCIA", 202603}, {"BDVALOR", M("10,00")}});
    db.Insert("KPX_LISTACOL_IMPOSTO", {{"BDCODEMP", 1}, {"BDCHAVEDARF", 1}, {"BDSEQ", 1}, {"BDCODTER", 3}, {"BDCODSERV", 2}});
    struct Caso {
        int linha;
        std::string motivo;
    };
    const Caso casos[] = {
        {1, TExclusaoServicoTerceiro::kIntegracaoFiscal},
        {2, "Este serviço já possui ^Darf emitido e não pode ser excluído! Antes de excluí-lo você deve excluir o ^Darf."},
    };
    for (bool curta : {false, true}) {
        SCOPED_TRACE(curta);
        TForm* consulta = curta ? static_cast<TForm*>(Open<TfrConsultaLancServTerc_Edit>())
                                : static_cast<TForm*>(Open<TfrConsultaLancamentoServicosTerc>());
        FormDriver c(*consulta);
        for (const Caso& caso : casos) {
            c.SelectCell("grGrid_Padrao_VEK", 1, caso.linha);
            dialogs.Expect(TMsgDlgType::mtWarning, caso.motivo);
            c.Click("spExcluir");
            dialogs.VerifyAllShown();
        }
        c.Close();
    }
    EXPECT_EQ(Servicos(3), 3);
    EXPECT_EQ(Calculos(3), 3);
    // the third, free, goes with its calculation
    FormDriver c(*Open<TfrConsultaLancServTerc_Edit>());
    c.SelectCell("grGrid_Padrao_VEK", 1, 3);
    dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "", mrYes);
    c.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Servicos(3), 2);
    EXPECT_EQ(Calculos(3), 2);
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC where BDCODSERV = 3"), 0);
}

}  // namespace
}  // namespace
}  // namespace pm

namespace pm {
namespace local_entries_LancamentoServicoTerceiroTest {
namespace {

using namespace test;

// The verbas of a service and of an intermittent contract, typed on their worksheets.
class LancamentoVerbasServicoTest : public LancamentoServicoTerceiroTest {
protected:
    LancamentoVerbasServicoTest() {
        Grant("TfrLancamentoVerbasServ", TPermissoes::Todas());
        Grant("TfrLancamentoVerbasContrato", TPermissoes::Todas());
    }
    FormDriver AbreVerbas(const char* verba) {
        FormDriver d(*Open<TfrLancamentoVerbasServ>());
        d.Fill("edCODEMP", "1").Fill("edCODTER", "3").Fill("edCODSERV", "1").Fill("edCODVER", verba);
        return d;
    }
    // Contract 1 of the intermittent employee 21 of company 2, called on 02/03/2026.
    void ContratoIntermitente() {
        EmpresaDeTeste(db, 2, "Beta");
        TColaboradorContrato c = FolhaNormalFixture::Colaborador(21, "2000,00");
        c.empresa = 2;
        c.admissao = TDateTime_VEK::FromYmd(2025, 2, 3);
        c.categoriaESocial = 111;
        GravaColaborador(db, c);
        db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 2}, {"BDCODCOL", 21}, {"BDCODCONTTI", 1},
                                            {"BDDATACONVTI", TDateTime_VEK::FromYmd(2026, 3, 2)}, {"BDCOMUNICCONVTI", "Evento"}});
    }
};

// A bonus of 500,00 typed on a service of 1.000,00 bears INSS: 11 % of 1.500,00 = 165,00; the IR
// base 1.335,00 is exempt; the net is 1.335,00.
TEST_F(LancamentoVerbasServicoTest, ABonusTypedOnTheServiceIsCalculatedWithIt) {
    cad.Servico(3, 1, TDateTime_VEK::FromYmd(2026, 3, 10), "1.000,00");
    FormDriver d = AbreVerbas("10");
    EXPECT_EQ(d.Get<TPanel>("pnDataServ").Caption(), "10/03/2026");
    d.Fill("edVALOR", "500,00").Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_TRUE(dynamic_cast<TfrLancamentoVerbasServ&>(d.Form()).Alterou());
    const TResultadoAutonomo r = cad.Calcula(3, 1);
    EXPECT_EQ(r.calculo.inss, M("165,00"));
    EXPECT_EQ(r.calculo.irrf, Currency());
    EXPECT_EQ(r.liquido, M("1.335,00"));
}

// The verba field: the engine's withholdings refused, a consigned loan cleared, alimony told.
TEST_F(LancamentoVerbasServicoTest, TheVerbaFieldKeepsOutWhatTheEngineOrItsContractGives) {
    cad.Servico(3, 1, TDateTime_VEK::FromYmd(2026, 3, 10), "1.000,00");
    {
        dialogs.Expect("A classificação da verba informada não é permitida neste campo.");
        FormDriver d = AbreVerbas("310");
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), "edCODVER");
    }
    {
        FormDriver d = AbreVerbas("61");
        EXPECT_EQ(d.Text("edCODVER"), "");
    }
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "^Para que os dados de pensão alimentícia");
    FormDriver d = AbreVerbas("60");
    dialogs.VerifyAllShown();
    EXPECT_NE(d.FocusedName(), "edCODVER");
}

// A row typed on the contract's worksheet is this module's; one another module placed keeps its
// type when its value is changed here; the withholding classes are accepted on a contract.
TEST_F(LancamentoVerbasServicoTest, OnlyRowsTypedOnTheContractWorksheetAreMarkedAsItsOwn) {
    ContratoIntermitente();
    db.Insert("KPX_BASE_TPLA_TCONTRATO", {{"BDCODEMP", 2}, {"BDCODCOL", 21}, {"BDCODCONTTI", 1}, {"BDCODVER", 20},
                                          {"BDVALLANC", M("10,00")}, {"BDCODTIPO", 203}});
    FormDriver d(*Open<TfrLancamentoVerbasContrato>());
    d.Fill("edCodEmp", "2").Fill("edCodCol", "21").Fill("edCodCont", "1").Fill("edCodVer", "20");
    d.Fill("edValor", "15,00").Key('S', ssCtrl);
    d.Click("spNovo");
    d.Fill("edCodVer", "300").Fill("edValor", "7,00").Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select BDCODTIPO from KPX_BASE_TPLA_TCONTRATO where BDCODVER = 20"), 203);
    EXPECT_EQ(db.QueryValue("select BDVALLANC from KPX_BASE_TPLA_TCONTRATO where BDCODVER = 20").AsCurrency(), M("15,00"));
    EXPECT_EQ(Conta("select BDCODTIPO from KPX_BASE_TPLA_TCONTRATO where BDCODVER = 300"), 201);
    EXPECT_EQ(d.Get<TPanel>("pnDataConv").Caption(), "02/03/2026");
}

// Both verbas consults show the kind of each verba by its text, filter it by text and draw the
// earnings in blue and the deductions in red; the services' one only while spDestacar is down.
TEST_F(LancamentoVerbasServicoTest, TheVerbasConsultsShowAndColourEarningsAndDeductions) {
    cad.Servico(3, 1, TDateTime_VEK::FromYmd(2026, 3, 10), "1.000,00");
    cad.VerbaServico(3, 1, 10, "50,00");  // commissions: an earning
    cad.VerbaServico(3, 1, 70, "20,00");  // advance discount: a deduction
    ContratoIntermitente();
    for (const auto& [verba, valor] : {std::pair{20, "10,00"}, std::pair{71, "5,00"}})
        db.Insert("KPX_BASE_TPLA_TCONTRATO", {{"BDCODEMP", 2}, {"BDCODCOL", 21}, {"BDCODCONTTI", 1}, {"BDCODVER", verba},
                                              {"BDVALLANC", M(valor)}, {"BDCODTIPO", 201}});
    struct Caso {
        const char* nome;
        std::function<TfrConsulta_Padrao_VEK*()> abre;
        const char* coluna;
        int provento, desconto;
        bool comBotao;
    };
    const Caso casos[] = {
        {"serviços", [&] { return Open<TfrConsultaVerbasServico>(); }, "Provento/desconto", 10, 70, true},
        {"intermitente", [&] { return Open<TfrConsultaVerbasContratoIntermitente>(); }, "Provento/Desconto", 20, 71, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TfrConsulta_Padrao_VEK* consulta = c.abre();
        TGrid_Padrao_VEK& g = *consulta->grGrid_Padrao_VEK;
        auto linha = [&](int verba) {
            for (int l = 1; l <= g.LinhasExibidas(); ++l)
                if (g.Valor(g.RegistroDaLinha(l), "BDCODVER").AsInt32() == verba) return l;
            return -1;
        };
        const std::vector<std::string> titulos = g.Rows(0);
        const int tipo = static_cast<int>(std::find(titulos.begin(), titulos.end(), c.coluna) - titulos.begin());
        ASSERT_LT(tipo, static_cast<int>(titulos.size()));
        const int provento = linha(c.provento), desconto = linha(c.desconto);
        ASSERT_GT(provento, 0);
        ASSERT_GT(desconto, 0);
        EXPECT_EQ(g.Cells(tipo, provento), "Provento");
        EXPECT_EQ(g.Cells(tipo, desconto), "Desconto");

        FormDriver d(*consulta);
        d.SelectCell("grGrid_Padrao_VEK", 0, provento);
        EXPECT_EQ(g.CellStyle(0, desconto).fontColor, clRed);
        EXPECT_EQ(g.CellStyle(0, provento).fontColor, clDefault) << "the selected row keeps the highlight colours";
        d.SelectCell("grGrid_Padrao_VEK", 0, desconto);
        EXPECT_EQ(g.CellStyle(0, provento).fontColor, clBlue);
        EXPECT_EQ(g.CellStyle(0, 0).fontColor, clDefault) << "titles";
        EXPECT_EQ(consulta->FindComponent("spDestacar") != nullptr, c.comBotao);
        if (c.comBotao) {
            EXPECT_TRUE(dynamic_cast<TSpeedButton*>(consulta->FindComponent("spDestacar"))->Down());
            d.Click("spDestacar");
            EXPECT_EQ(g.CellStyle(0, provento).fontColor, clDefault);
            d.Click("spDestacar");
            EXPECT_EQ(g.CellStyle(0, provento).fontColor, clBlue);
        }

        d.Pick("cbCampoFiltro", c.coluna).Type("edFiltro", "desconto");
        ASSERT_EQ(g.LinhasExibidas(), 1);
        EXPECT_EQ(g.Valor(g.RegistroDaLinha(1), "BDCODVER").AsInt32(), c.desconto);
        d.Close();
    }
}

}  // namespace
}  // namespace
}  // namespace pm
