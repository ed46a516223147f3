#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "obligations/monthly/ObrigacoesMensaisUnits.h"
#include "obligations/monthly/TfrProcessoSefipSemMovimento.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/sefip/TExportaSefipBanco.h"
#include "platform/paycontrols/sefip_Fixture.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace {

// What the SEFIP program's database received, kept for the test.
struct Recebido {
    TSefipResponsavel responsavel;
    TSefipMovimentacao movimento;
    std::vector<TSefipEmpresas> empresas;
    int exportacoes = 0;
};

class EscritorGravador : public TExportaSefipBanco {
public:
    EscritorGravador(Recebido& r, const bool& conecta) : r_(r), conecta_(conecta) {}
    bool TestaConexao() override {
        if (!conecta_ && OnErro) OnErro(meDirInvalido, "Banco de dados da Sefip não encontrado.");
        return conecta_;
    }
    bool ExportaDados() override {
        for (auto& e : FListaEmpresa) e.FExportou = true;
        r_.responsavel = FResponsavel;
        r_.movimento = FMovimentavao;
        r_.empresas = FListaEmpresa;
        ++r_.exportacoes;
        return true;
    }

private:
    Recebido& r_;
    const bool& conecta_;
};

class TfrSefipSemMovimentoGravado : public TfrProcessoSefipSemMovimento {
public:
    explicit TfrSefipSemMovimentoGravado(TComponent* owner) : TfrProcessoSefipSemMovimento(owner) {
        FEsperaMinimaMs = 0;
        FSefipAberta = [this] { return aberta; };
    }
    static Recebido* recebido;
    static bool conecta;
    bool aberta = false;
    int& EsperaMaxima() { return FEsperaMaximaMs; }

protected:
    std::unique_ptr<TExportaSefipBanco> CriaEscritor() override { return std::make_unique<EscritorGravador>(*recebido, conecta); }
};
Recebido* TfrSefipSemMovimentoGravado::recebido = nullptr;
bool TfrSefipSemMovimentoGravado::conecta = true;

class SefipSemMovimentoTest : public test::DbScreenTest {
protected:
    void SetUp() override {
        test::CarregaMesSefip(db);
        test::CarregaMesSefip(db, 2, "99888777000100");
        db.Execute("update KPXF_EMP_TFOLHANORMAL set BDREFFN = 202604 where BDCODEMP = 2");
        TfrSefipSemMovimentoGravado::recebido = &recebido;
        TfrSefipSemMovimentoGravado::conecta = true;
        Grant("TfrSefipSemMovimentoGravado", TPermissoes{TPrivilegio::Execucao});
    }
    Recebido recebido;
};

TEST_F(SefipSemMovimentoTest, WithoutTheSefipProgramTheScreenSaysItMustBeInstalled) {
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Para fazer a exportação de empresas sem movimentação o programa da ^Sefip");
    EXPECT_THROW(Open<TfrProcessoSefipSemMovimento>(), EAbort);
    dialogs.VerifyAllShown();
}

TEST_F(SefipSemMovimentoTest, CompaniesWithoutMovementGoToTheSefipProgramAndAreRecorded) {
    db.Execute("update KPXF_BASE_TEMPGPS set BDSIMPLESGPS = 2 where BDCODEMP = 1");
    auto* tela = Open<TfrSefipSemMovimentoGravado>();
    FormDriver d(*tela);
    d.Fill("edCodEmp", "1;2");
    d.Fill("edReferencia", "042026");
    d.Fill("edCodCont", "9");
    dialogs.Expect(TMsgDlgType::mtInformation, "Exportação realizada com sucesso!\r\r~1-Padaria");
    dialogs.ExpectList({"[Empresa] Empresa possui movimento. Empresa: 2-Padaria"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    ASSERT_EQ(recebido.exportacoes, 1);
    EXPECT_EQ(recebido.movimento.FCompetencia, "04/2026");
    EXPECT_EQ(recebido.movimento.FCodRecolhimento, 115);
    EXPECT_EQ(recebido.movimento.FAcao, arSemMovimento);
    EXPECT_EQ(recebido.responsavel.FRazaoSocial, "Escritório Contábil Exato");
    EXPECT_EQ(recebido.responsavel.FEndereco, "Av Brasil 900");
    EXPECT_EQ(recebido.responsavel.FContato.FNome, "Márcia Contadora");
    ASSERT_EQ(recebido.empresas.size(), 1u);
    const TSefipEmpresas& e = recebido.empresas[0];
    EXPECT_EQ(e.FCodEmp, 1);
    EXPECT_EQ(e.FCodGPS, 507);
    EXPECT_EQ(e.FEndereco, "Rua das Acácias 120");
    EXPECT_EQ(e.FNumeroDoc, "11222333000181");
    EXPECT_EQ(e.FMovimento.FSimples, osSimFatSuperior);
    EXPECT_EQ(e.FMovimento.FPercRAT, Currency::Zero());
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_BASE_TSEFIPSM where BDCODEMP = 1 and BDREFSEFIP = 202604 and BDTIPOSEFIP = 0")
                  .AsInt32(),
              1);

    // the consult of the company typed lists it, its kind by name
    for (const TPackageUnit& unit : ObrigacoesMensaisUnits()) classes.RegisterUnit(unit);
    Grant("TfrProcessoSefipSemMovimento", TPermissoes::Todas());
    d.Fill("edCodEmp", "1");
    d.Click("spConsulta");
    FormDriver consulta(Aberta("TfrConsultaSefipSemMovimento"));
    const int chave = db.QueryValue("select BDCODSEFIP from KPX_BASE_TSEFIPSM where BDCODEMP = 1").AsInt32();
    EXPECT_EQ(LinhasDaGrade(consulta.Form()),
              std::vector<std::string>{"1 | " + db.QueryValue("select BDNOMEMP from TEMPRESAS_REF where BDCODEMP = 1").AsString() +
                                       " | " + std::to_string(chave) + " | 04/2026 | Normal"});
    consulta.Pick("cbCampoFiltro", "Tipo").Type("edFiltro", "13º");
    EXPECT_TRUE(LinhasDaGrade(consulta.Form()).empty());
}

// Retention on services (collection 150): the company goes with the takers of its own plan that
// had invoices in the competence and no employee allocated to them, each with its retention.
TEST_F(SefipSemMovimentoTest, RetentionGoesWithTheTakersOfTheInvoicesAndNoneWithoutThem) {
    db.Execute("update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODREC, BDSEFIP) values (150, 'SEFIP retenção', 150, 'TRUE') "
               "matching (BDCODIMP)");
    db.Execute("update TEMPRESAS_REF set BDCODCENTROS = 5 where BDCODEMP = 1");
    db.Execute("insert into KPX_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM, BDNOMETOM, BDLOGRTOM, BDENDTOM, BDNUMCTOM, "
               "BDBAITOM, BDCEPTOM, BDCODCIDTOM, BDDDDTOM, BDFONETOM) values (5, 101, '33444555000177', 'Construtora Alfa', 'Rua', "
               "'XV de Novembro', '45', 'Centro', '12210000', 1, '12', '39220000')");
    for (const auto& [centro, tomador, nome] :
         {std::tuple(5, 102, "Hospital Beta"), std::tuple(5, 103, "Loja Gama"), std::tuple(6, 101, "De outro plano")})
        db.Insert("KPX_BASE_TCUSTOM", {{"BDCODCENTRO", centro}, {"BDCODTPCC", tomador}, {"BDNOMETOM", std::string(nome)}});
    int chave = 0;
    for (const auto& [centro, tomador, retido] : {std::tuple(5, 101, "100,00"), std::tuple(5, 101, "50,50"),
                                                 std::tuple(5, 102, "30,00"), std::tuple(5, 103, "20,00"),
                                                 std::tuple(6, 101, "70,00")})
        db.Execute("insert into KPXF_EMP_TNOTASFISCAIS (BDCODEMP, BDCHAVE, BDREFNF, BDCODCENTRO, BDCODTPCC, BDVALDESCNF) values "
                   "(1, ?, 202604, ?, ?, ?)",
                   {++chave, centro, tomador, DbValue(Currency::Parse(retido))});
    // an employee works at the shop: it is no taker of retention only
    db.Execute("insert into KPXF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC, BDPERCFN) values "
               "(1, 1, 1, '2026-01-10', 5, 103, 100)");
    auto* tela = Open<TfrSefipSemMovimentoGravado>();
    FormDriver d(*tela);
    d.Fill("edCodEmp", "1;2");
    d.Fill("edCodImp", "150");
    d.Pick("cbTipo", "Tomador - exclusivo retenção");
    tela->cbTipoExit(nullptr);
    EXPECT_TRUE(tela->edCodTom->Enabled());
    d.Fill("edReferencia", "042026");
    d.Fill("edCodCont", "9");
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Exportação realizada com sucesso!");
    dialogs.ExpectList({"[Empresa] Empresa possui movimento. Empresa: 2-Padaria"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    ASSERT_EQ(recebido.exportacoes, 1);
    EXPECT_EQ(recebido.movimento.FCodRecolhimento, 150);
    EXPECT_EQ(recebido.movimento.FAcao, arNormal);
    ASSERT_EQ(recebido.empresas.size(), 1u);
    EXPECT_EQ(recebido.empresas[0].FCodPagamento, 2100);
    const auto& tomadores = recebido.empresas[0].FListaTomador;
    ASSERT_EQ(tomadores.size(), 2u);
    EXPECT_EQ(tomadores[0].FCodTom, 101);
    EXPECT_EQ(tomadores[0].FRazaoSocial, "Construtora Alfa");
    EXPECT_EQ(tomadores[0].FEndereco, "Rua XV de Novembro 45");
    EXPECT_EQ(tomadores[0].FCidade, "São José dos Campos");
    EXPECT_EQ(tomadores[0].FUF, "SP");
    EXPECT_EQ(tomadores[0].FNumeroDoc, "33444555000177");
    EXPECT_EQ(tomadores[0].FValRet, Currency::Parse("150,50"));
    EXPECT_TRUE(tomadores[0].FInfRet);
    EXPECT_EQ(tomadores[1].FCodTom, 102);
    EXPECT_EQ(tomadores[1].FValRet, Currency::Parse("30,00"));

    // the takers chosen only; one with no invoice leaves the company out, with no note
    recebido = {};
    d.Fill("edCodTom", "102");
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Exportação realizada com sucesso!");
    dialogs.ExpectList({"[Empresa] Empresa possui movimento. Empresa: 2-Padaria"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    ASSERT_EQ(recebido.empresas.size(), 1u);
    ASSERT_EQ(recebido.empresas[0].FListaTomador.size(), 1u);
    EXPECT_EQ(recebido.empresas[0].FListaTomador[0].FCodTom, 102);
    db.Execute("delete from KPXF_EMP_TNOTASFISCAIS where BDCODTPCC = 102");
    dialogs.Expect(TMsgDlgType::mtInformation, "Nenhuma informação exportada!");
    dialogs.ExpectList({"[Empresa] Empresa possui movimento. Empresa: 2-Padaria"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
}

TEST_F(SefipSemMovimentoTest, TheThirteenthIsCompetenceThirteenAndRecordedAsDecember) {
    db.Execute("update KPXF_BASE_TEMPGPS set BDSIMPLESGPS = 4 where BDCODEMP = 1");
    db.Execute("delete from KPXF_EMP_T13SAL");
    auto* tela = Open<TfrSefipSemMovimentoGravado>();
    FormDriver d(*tela);
    d.Fill("edCodEmp", "1");
    d.Pick("cbTipo", "13º salário");
    d.Fill("edReferencia", "2025");
    d.Fill("edCodCont", "9");
    dialogs.Expect(TMsgDlgType::mtInformation, "Exportação realizada com sucesso!\r\r~1-Padaria");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(recebido.movimento.FCompetencia, "13/2025");
    EXPECT_EQ(recebido.empresas.at(0).FMovimento.FSimples, osNaoLiminar);
    EXPECT_EQ(recebido.empresas.at(0).FMovimento.FPercRAT, Currency::FromInteger(2));
    EXPECT_EQ(db.QueryValue("select BDTIPOSEFIP from KPX_BASE_TSEFIPSM where BDCODEMP = 1 and BDREFSEFIP = 202512").AsInt32(), 1);
}

TEST_F(SefipSemMovimentoTest, RefusalsAndTheProgramLeftOpen) {
    auto* tela = Open<TfrSefipSemMovimentoGravado>();
    FormDriver d(*tela);
    d.Fill("edCodEmp", "1");
    dialogs.Expect(TMsgDlgType::mtWarning, "Competência deve ser informada!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    d.Fill("edReferencia", "042026");
    tela->edCodCont->SetText("");
    dialogs.Expect(TMsgDlgType::mtWarning, "Código do contador responsável é obrigatório!");
    d.Click("spOK");
    dialogs.VerifyAllShown();

    d.Fill("edCodCont", "9");
    TfrSefipSemMovimentoGravado::conecta = false;
    dialogs.ExpectList({"Banco de dados da Sefip não encontrado."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(recebido.exportacoes, 0);

    // The program stays open: the wait ends by itself and nothing is written.
    TfrSefipSemMovimentoGravado::conecta = true;
    tela->aberta = true;
    tela->EsperaMaxima() = 50;
    dialogs.Expect(TMsgDlgType::mtInformation, "Nenhuma informação exportada!");
    dialogs.ExpectList({"O programa da ^Sefip continua aberto. Feche-o e exporte novamente."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(recebido.exportacoes, 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_BASE_TSEFIPSM").AsInt32(), 0);

    // An inactive company is noted and left out.
    tela->aberta = false;
    db.Execute("update TEMPRESAS_REF set BDSITEMP = 'TRUE' where BDCODEMP = 1");
    dialogs.Expect(TMsgDlgType::mtInformation, "Nenhuma informação exportada!");
    dialogs.ExpectList({"[Empresa] Empresa inativa. Empresa: 1-Padaria"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
}

}  // namespace
}  // namespace pm
