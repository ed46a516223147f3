#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "esocial/import/ILeitorDeclaracoesECAC.h"
#include "esocial/import/ImportacaoESocialUnits.h"
#include "esocial/import/TfrFiltroImportacaoDadoseSocial.h"
#include "obligations/monthly/TAutoThreadDCTFWeb.h"
#include "platform/core/EConvertError.h"
#include "platform/ui/TCheckBox.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "platform/vekmodule/TExecutorAutoThread.h"
#include "platform/veklink/TPeriodoDCTFWeb.h"
#include "platform/veklink/TSegredosGuardados.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace {

using nlohmann::ordered_json;

// What the e-CAC would list: given declarations, none, or a failure.
struct LeitorFixo : ILeitorDeclaracoesECAC {
    std::vector<TDeclaracao> declaracoes;
    std::string senhaVista;
    std::vector<TDeclaracao> Le(const std::string&, const TAcesso& acesso, int, int) override {
        senhaVista = acesso.senha.Reveal();
        return declaracoes;
    }
};

class TransmissaoDCTFWebTest : public test::DbScreenTest {
protected:
    TransmissaoDCTFWebTest() {
        classes.RegisterUnit(ClassUnit<TAutoThreadDCTFWeb>("uAutoThreadDCTFWeb", TClassKind::Task, "DCTFWeb"));
        // the task opens the import screen by its registered name
        for (const TPackageUnit& unit : ImportacaoESocialUnits()) classes.RegisterUnit(unit);
        db.Insert("TEMPRESAS", {{"BDCODEMP", 1}, {"BDCNPJEMP", "11222333000181"}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Padaria Sol"}});
        host.SetSetting("secrets.key_file", (db.Folder() / "secrets.key").string());
        Grant("TfrFiltroImportacaoDadoseSocial", TPermissoes::Todas());
    }
    void InicioDCTFWeb(int referencia) {
        db.Execute("update or insert into KPX_ESOCIAL_TFASEAMENTO (BDCODEMP, BDREFINIDCTFWEB) values (1, ?) matching (BDCODEMP)",
                   {referencia});
    }
    void Acesso() {
        const TSegredosGuardados segredos = TSegredosGuardados::DoHost(host);
        db.Insert("TCONFIG_ACESSOSITEGOV",
                  {{"BDCODEMP", 1}, {"BDCODSITE", 29},
                   {"BDCODIGOACESSO", segredos.Cifra(SecretText("123456789012"), "TCONFIG_ACESSOSITEGOV.BDCODIGOACESSO")},
                   {"BDSENHA", segredos.Cifra(SecretText("senha-ecac-7"), "TCONFIG_ACESSOSITEGOV.BDSENHA")}});
    }
    std::string Tarefa(const std::string& valores) {
        try {
            TExecutorAutoThread::Executa(*app, "TAutoThreadDCTFWeb", ordered_json::parse(valores));
        } catch (const std::exception& e) {
            return e.what();
        }
        return "ok";
    }
    std::string Linhas() {
        return db.QueryValue("select list(BDREF || ':' || coalesce(BDTIPO, '-'), ' ') from "
                             "(select * from KPX_EMP_DCTFWEB order by BDREF)").AsString();
    }
};

TEST_F(TransmissaoDCTFWebTest, TheTaskRefusesWhatItCannotRunAndACompanyWithoutStartIsAnErrorInTheCentre) {
    EXPECT_THAT(Tarefa(R"({"cod_empresa": "1", "referencia": "202403", "cbPeriodoDCTFWeb": "três"})"),
                ::testing::HasSubstr("\"cbPeriodoDCTFWeb\" (Período da busca, em meses (o item do período: 0 nenhum, 1 um mês ...)) "
                                     "espera um número inteiro, não \"três\""));
    EXPECT_EQ(app->ComponentCount(), 0) << "the screen is freed";
    // a company code that is no number is refused before the screen opens
    EXPECT_THAT(Tarefa(R"({"cod_empresa": "x1", "referencia": "202403", "cbPeriodoDCTFWeb": "3"})"),
                ::testing::HasSubstr("\"cod_empresa\" (Empresa da tarefa) espera um número inteiro, não \"x1\""));
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TOCORRENCIA_COL").AsInt32(), 0);

    EXPECT_EQ(Tarefa(R"({"cod_empresa": "1", "referencia": "202403", "cbPeriodoDCTFWeb": "3", "codthread_processo": "31"})"),
              std::string(TfrFiltroImportacaoDadoseSocial::kSemInicioDCTFWeb));
    EXPECT_EQ(db.QueryValue("select BDDESC from KPX_EMP_TOCORRENCIA_COL where BDCODEMP = 1 and BDCODAUTOTHREAD = 31").AsString(),
              TfrFiltroImportacaoDadoseSocial::kSemInicioDCTFWeb);
    EXPECT_EQ(app->ComponentCount(), 0);

    // an inactive company is refused before anything is asked
    db.Execute("update TEMPRESAS_REF set BDSITEMP = 'TRUE' where BDCODEMP = 1");
    EXPECT_EQ(Tarefa(R"({"cod_empresa": 1, "referencia": 202403, "cbPeriodoDCTFWeb": 3})"),
              std::string(TfrFiltroImportacaoDadoseSocial::kEmpresaInativa));
}

TEST_F(TransmissaoDCTFWebTest, TheUnavailableReaderIsAnErrorAndNeverClearsTheStoredReferences) {
    InicioDCTFWeb(202401);
    Acesso();
    db.Insert("KPX_EMP_DCTFWEB", {{"BDCODEMP", 1}, {"BDREF", 202402}, {"BDTIPO", "Original"}});
    EXPECT_EQ(Tarefa(R"({"cod_empresa": 1, "referencia": 202403, "cbPeriodoDCTFWeb": 3})"),
              std::string(TLeitorDeclaracoesECACIndisponivel::kMensagem));
    EXPECT_EQ(Linhas(), "202402:Original");
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TOCORRENCIA_COL where BDDESC = ?",
                            {std::string(TLeitorDeclaracoesECACIndisponivel::kMensagem)}).AsInt32(), 1);
}

TEST_F(TransmissaoDCTFWebTest, TheScreenWritesOneRowPerReferenceFromTheStartOnAndAnEmptyListingChangesNothing) {
    InicioDCTFWeb(202402);  // the span of three months would start at 202401
    Acesso();
    db.Insert("KPX_EMP_DCTFWEB", {{"BDCODEMP", 1}, {"BDREF", 202402}, {"BDTIPO", "Original"}});
    auto* tela = Open<TfrFiltroImportacaoDadoseSocial>();
    auto leitor = std::make_unique<LeitorFixo>();
    LeitorFixo* visto = leitor.get();
    tela->SetLeitorECAC(std::move(leitor));
    tela->SetAutomatico(true);
    tela->SetProcessoTolve(202403, TPeriodoDCTFWeb::pd3Meses);
    tela->edCODEMP->SetText("1");
    tela->edCODEMPExit();
    ASSERT_FALSE(tela->FErroAntesExportar);
    tela->ckTransmissaoDCTF->SetChecked(true);
    EXPECT_TRUE(tela->ExecutaProcesso());
    EXPECT_EQ(Linhas(), "202402:Original") << "a listing without declarations keeps what is stored";
    EXPECT_EQ(visto->senhaVista, "senha-ecac-7");

    visto->declaracoes = {{202403, TDateTime_VEK::FromYmd(2024, 4, 12), "Retificadora", Currency::Parse("10,5"),
                           Currency::Parse("10,5")}};
    EXPECT_TRUE(tela->ExecutaProcesso());
    EXPECT_EQ(Linhas(), "202402:- 202403:Retificadora");
    for (const std::string& texto : tela->Inconsistencias->Textos()) EXPECT_EQ(texto.find("senha-ecac-7"), std::string::npos);
    tela->Close();
}

// The task reaches the import screen by its registered name: the screen's answer that the company
// is not registered ends the task with its log line, nothing asked of the portal; an installation
// without the screen is named.
TEST_F(TransmissaoDCTFWebTest, ACompanyTheScreenRefusesEndsTheTaskAndAMissingScreenIsNamed) {
    InicioDCTFWeb(202401);
    EXPECT_EQ(Tarefa(R"({"cod_empresa": 7, "referencia": 202403, "cbPeriodoDCTFWeb": 3})"), "ok");
    EXPECT_EQ(db.QueryValue("select count(*) from KQX_TLOG_AUTOTHREAD where BDCLASSE = 'TAutoThreadDCTFWeb' and BDTEXTO = ?",
                            {std::string("A empresa 7 não foi carregada: a tarefa termina sem buscar o status.")}).AsInt32(),
              1);
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TOCORRENCIA_COL").AsInt32(), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_DCTFWEB").AsInt32(), 0);
    EXPECT_EQ(app->ComponentCount(), 0) << "the screen is freed";

    classes.UnRegisterClass(TAutoThreadDCTFWeb::kTelaImportacao);
    EXPECT_EQ(Tarefa(R"({"cod_empresa": 1, "referencia": 202403, "cbPeriodoDCTFWeb": 3})"),
              "A classe \"TfrFiltroImportacaoDadoseSocial\" não está registrada no módulo");
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TOCORRENCIA_COL").AsInt32(), 0);
}

// The person's choice comes back when he opens the screen again; a screen told not to save (as the
// task tells it) leaves the choice kept before, and the task's own run changes nothing of it.
TEST_F(TransmissaoDCTFWebTest, ThePersonsChoicesAreKeptUnlessTheScreenIsToldNotToSaveThem) {
    const auto abre = [this] { return Open<TfrFiltroImportacaoDadoseSocial>(); };
    auto* tela = abre();
    EXPECT_FALSE(tela->ckTransmissaoDCTF->Checked());
    tela->ckTransmissaoDCTF->SetChecked(true);
    tela->Close();
    tela = abre();
    EXPECT_TRUE(tela->ckTransmissaoDCTF->Checked());
    tela->ScreenUserConfig->SetNotSave(true);
    tela->ckTransmissaoDCTF->SetChecked(false);
    tela->Close();
    tela = abre();
    EXPECT_TRUE(tela->ckTransmissaoDCTF->Checked()) << "not saved";
    tela->ckTransmissaoDCTF->SetChecked(false);
    tela->Close();

    // the task ticks the status search; the person's choice stays unticked
    InicioDCTFWeb(202401);
    EXPECT_EQ(Tarefa(R"({"cod_empresa": 1, "referencia": 202403, "cbPeriodoDCTFWeb": 3})"),
              "O código de acesso e a senha do e-CAC da empresa 1 não estão cadastrados.");
    tela = abre();
    EXPECT_FALSE(tela->ckTransmissaoDCTF->Checked());
    tela->Close();
}

}  // namespace
}  // namespace pm
