#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "obligations/monthly/ObrigacoesMensaisUnits.h"
#include "obligations/monthly/TArvoreSefip.h"
#include "obligations/monthly/TfrProcessoIndividualizacaoSEFIP.h"
#include "obligations/monthly/TfrProcessoSalvaArquivoExportadoSefip.h"
#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/sefip/TExportacaoSefipDBMGR.h"
#include "platform/paycontrols/sefip_Fixture.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Diretorio_Padrao_VEK.h"
#include "platform/vekcontrols/TBaixaTarefa.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Arquivos(const fs::path& raiz) {
    std::set<std::string> s;
    if (!fs::exists(raiz)) return s;
    for (const auto& e : fs::recursive_directory_iterator(raiz))
        if (e.is_regular_file()) s.insert(fs::relative(e.path(), raiz).generic_string());
    return s;
}

TEST(ArvoreSefip, FoldersOfOneRunAreNeverSharedAndTheTreeLandsWhole) {
    const fs::path pasta = test::MakeTempFolder();
    const fs::path destino = pasta / "VEK.SEFIP";
    fs::create_directories(destino / "antigo");
    std::ofstream(destino / "antigo" / "sefip.re") << "antes";
    {
        TArvoreSefip a(destino);
        const fs::path p1 = a.Pasta({"Cont.9", "Rec.115", "Mod.0"}, "Emp.1");
        const fs::path p2 = a.Pasta({"Cont.9", "Rec.115", "Mod.0"}, "Emp.2");  // the same key folder: the company level
        EXPECT_NE(p1, p2);
        EXPECT_EQ(p2, a.Novo() / "Cont.9" / "Rec.115" / "Mod.0" / "Emp.2");
        EXPECT_THROW(a.Pasta({"Cont.9", "Rec.115", "Mod.0"}, ""), Error);
        std::ofstream(p1 / "sefip.re") << "novo";
        EXPECT_TRUE(fs::exists(destino / "antigo" / "sefip.re")) << "the earlier tree stays until the new one is whole";
        EXPECT_EQ(a.PastasFinais().size(), 2u);
        EXPECT_EQ(a.PastasFinais()[0], destino / "Cont.9" / "Rec.115" / "Mod.0");
    }
    EXPECT_TRUE(fs::exists(destino / "antigo" / "sefip.re")) << "a tree not concluded changes nothing";
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 1);
    {
        TArvoreSefip a(destino);
        std::ofstream(a.Pasta({"Cont.9"}, "") / "sefip.re") << "novo";
        a.Conclui();
    }
    EXPECT_EQ(Arquivos(destino), (std::set<std::string>{"Cont.9/sefip.re"}));
    // What a killed run left beside the tree: the earlier tree comes back, a new one half made goes.
    fs::rename(destino, pasta / "VEK.SEFIP.anterior-99");
    fs::create_directories(pasta / "VEK.SEFIP.novo-98" / "x");
    { TArvoreSefip a(destino); }
    EXPECT_EQ(Arquivos(destino), (std::set<std::string>{"Cont.9/sefip.re"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 1);
    fs::remove_all(pasta);
}

class ArquivosSefipTest : public test::DbScreenTest {
protected:
    void SetUp() override {
        test::CarregaMesSefip(db);
        test::CarregaMesSefip(db, 2, "99888777000100");
        pasta = test::MakeTempFolder();
        Grant("TfrProcessoSalvaArquivoExportadoSefip", TPermissoes{TPrivilegio::Execucao});
        Grant("TfrProcessoIndividualizacaoSEFIP", TPermissoes{TPrivilegio::Execucao});
    }
    void TearDown() override { fs::remove_all(pasta); }
    void ExportaMes(bool separar = false) {
        auto mgr = TExportacaoSefipDBMGR::CreateMgr(db.Context());
        TParametrosSefip p;
        p.codImp = 115;
        p.competencia = 202603;
        p.separarEmpresas = separar;
        mgr->SetParametros(p);
        mgr->getExportacao();
        mgr->GravaExportacao();
    }
    // A stored complementary file of 01/2024 paid in 03/2024.
    void Complementar() {
        db.Execute("insert into KPX_ARQ_EXP_SEFIP (BDCHAVE, BDCODIMP, BDCOMPETENCIA, BDTIPO, BDMODALIDADE, BDCOMPPAG, BDTIPOFOLCOMP, "
                   "BDCODREC, BDORDEMEXPORTACAO, BDDEPOSITO, BDRECINSS, BDDATAHORA) values (900, 650, 202401, 1, '1', 202403, 2, 650, "
                   "900, 0, 2, CURRENT_TIMESTAMP)");
        db.Execute("insert into KPX_ARQ_EXP_SEFIP_REG (BDCHAVE, BDORDEMARQ, BDREGISTRO, BDCODEMP) values (900, 1, '00 cabeçalho', null)");
        db.Execute("insert into KPX_ARQ_EXP_SEFIP_REG (BDCHAVE, BDORDEMARQ, BDREGISTRO, BDCODEMP) values (900, 2, '10 empresa 2', 2)");
    }
    TfrProcessoSalvaArquivoExportadoSefip* Regrava(const std::string& destino, bool apenasUltima = true, const std::string& empresas = "") {
        auto* tela = Open<TfrProcessoSalvaArquivoExportadoSefip>();
        FormDriver d(*tela);
        if (!empresas.empty()) d.Fill("edCodEmp", empresas);
        d.Check("ckApenasUltimaExportacao", apenasUltima);
        d.Focus("edDiretorio").Type("edDiretorio", destino);
        d.Click("spOK");
        return tela;
    }
    fs::path pasta;
};

TEST_F(ArquivosSefipTest, StoredExportsAreWrittenBackInTheirTree) {
    ExportaMes();
    ExportaMes();  // exported again: a later order of the same competence
    Complementar();
    struct Caso {
        const char* nome;
        bool apenasUltima;
        std::string empresas;
        std::set<std::string> arquivos;
    };
    const std::string mes = "Original/Competência 032026/Rec.115/Mod.0/";
    const std::string comp = "Complementar/Competência 012024/CompetênciaPagamento 032024/TipoFolhaComplementar 2/Rec.650/Mod.1/sefip.re";
    const Caso casos[] = {
        {"only the last export of each competence", true, "", {mes + "sefip.re", comp}},
        // Both exports of 03/2026 land in one folder: the later keeps its own level by its key.
        {"every export", false, "", {mes + "sefip.re", mes + "Chave.2/sefip.re", comp}},
        {"a company with no line in a file skips it", true, "1", {mes + "sefip.re"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        fs::remove_all(pasta / "dest");
        dialogs.Expect(TMsgDlgType::mtInformation, "Arquivos gerados com sucesso! Salvo em: " + (pasta / "dest").string());
        auto* tela = Regrava((pasta / "dest").string(), c.apenasUltima, c.empresas);
        dialogs.VerifyAllShown();
        EXPECT_EQ(Arquivos(pasta / "dest"), c.arquivos);
        tela->Free();
    }
    // The lines of a company selection: its own and those of every company (header and trailer).
    fs::remove_all(pasta / "dest");
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivos gerados com sucesso!");
    Regrava((pasta / "dest").string(), true, "2")->Free();
    std::ifstream in(pasta / "dest" / comp, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "00 cabeçalho\r\n10 empresa 2\r\n");
}

// F9 in the key field: the stored exports, a complementary one with its kind, and the one chosen
// fills the screen from its header.
TEST_F(ArquivosSefipTest, TheKeyIsPickedFromTheStoredExports) {
    ExportaMes();
    Complementar();
    for (const TPackageUnit& unit : ObrigacoesMensaisUnits()) classes.RegisterUnit(unit);
    Grant("TfrExportacaoSefip", TPermissoes::Todas());
    auto* tela = Open<TfrProcessoSalvaArquivoExportadoSefip>();
    std::vector<std::string> linhas;
    modals.On("TfrConsultaArquivosExportadadosSefip", [&linhas](FormDriver& c) {
        linhas = LinhasDaGrade(c.Form());
        c.SelectCell("grGrid_Padrao_VEK", 0, 2).Enter();
    });
    FormDriver d(*tela);
    d.Focus("edChaveArquivo").Key(VK_F9);
    const int chave = db.QueryValue("select min(BDCHAVE) from KPX_ARQ_EXP_SEFIP").AsInt32();
    EXPECT_EQ(linhas, (std::vector<std::string>{
                          "03/2026 | 115 | 0 - Recolhimento ao FGTS e declaração a previdência | Original |  |  | 1 - Normal | "
                          "1 - Normal |  |  | " + std::to_string(chave),
                          "01/2024 | 650 | 1 - Declaração ao FGTS e à previdência | Complementar | 03/2024 | 2 | 1 - Normal | "
                          "3 - Não gera GPS |  |  | 900"}));
    EXPECT_EQ(tela->edChaveArquivo->Text(), "900");
    EXPECT_EQ(tela->edReferencia->GetData_AnoMesBD(), 202401);
    EXPECT_EQ(tela->cbTipo->Text(), "Complementar");
    EXPECT_FALSE(tela->edReferencia->Enabled());
}

TEST_F(ArquivosSefipTest, ADestinationWithDoubledSeparatorsAndTheEndMessages) {
    ExportaMes();
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivos gerados com sucesso!");
    Regrava(pasta.string() + "\\\\dupla\\\\")->Free();
    EXPECT_TRUE(fs::exists(pasta / "dupla" / "Original" / "Competência 032026" / "Rec.115" / "Mod.0" / "sefip.re"));

    auto* tela = Open<TfrProcessoSalvaArquivoExportadoSefip>();
    FormDriver d(*tela);
    d.Fill("edChaveArquivo", "777");
    EXPECT_FALSE(tela->edCodImp->Enabled()) << "a key stands for the other choices";
    d.Focus("edDiretorio").Type("edDiretorio", pasta.string());
    dialogs.Expect(TMsgDlgType::mtInformation, "Empresa(s) selecionada(s) não foram encontrada(s) no arquivo selecionado!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    tela->Free();
    db.Execute("delete from KPX_ARQ_EXP_SEFIP");
    dialogs.Expect(TMsgDlgType::mtInformation, "Nenhum arquivo foi encontrado para ser gerado!");
    Regrava(pasta.string())->Free();
}

TEST_F(ArquivosSefipTest, IndividualisationWritesEachWorkersFgtsUntil022024AndNamesTheLockedCompanies) {
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDREFFN = 202402, BDFGTSFN = BDBFGTSFN * 0.08");
    db.Execute("insert into TBLOQLAN (BDCODBLQ, BDRECURSO) values (1, 'FRPROCESSOINDIVIDUALIZACAOSEFIP')");
    db.Execute("insert into TBLOQLAN_EMPRESA (BDCODEMP, BDCODBLQ, BDCODBLE, BDDATAINICIAL, BDDATAFINAL) values "
               "(2, 1, 1, '2024-01-01', '2024-12-31')");
    auto* tela = Open<TfrProcessoIndividualizacaoSEFIP>();
    FormDriver d(*tela);
    d.Fill("edReferencia", "022024");
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Processo realizado com sucesso!\r^Empresa(s) não individualizada(s) por bloqueio de lançamentos: 2.");
    dialogs.ExpectList({"Empresa :2. Ana, você não tem permissão para fazer Individualização Sefip nesta competência.  "
                        "Verifique o bloqueio de Individualização Sefip."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // the five employees; the partner has no FGTS
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFICHAFGTS where BDCODEMP = 1 and BDREF_FFGTS = 202402 "
                            "and BDBFGTS_FFGTS > 0").AsInt32(), 5);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFICHAFGTS where BDCODEMP = 2").AsInt32(), 0);
    EXPECT_EQ(db.QueryValue("select BDFGTS_FFGTS from KPXF_EMP_TFICHAFGTS where BDCODEMP = 1 and BDCODCOL = 101").AsCurrency(),
              Currency::FromInteger(240));
    const auto baixas = TBaixaTarefa::Consulta(db.Context(), 1, 202402);
    ASSERT_EQ(baixas.size(), 1u) << "the company done is written off, the locked one not";
    EXPECT_TRUE(TBaixaTarefa::Consulta(db.Context(), 2, 202402).empty());

    // One locked company chosen: refused at the start with the lock text.
    d.Fill("edCODEMP", "2");
    dialogs.Expect(TMsgDlgType::mtInformation, "Ana, você não tem permissão para fazer Individualização Sefip nesta competência.  "
                                               "Verifique o bloqueio de Individualização Sefip.");
    d.Click("spOK");
    dialogs.VerifyAllShown();

    d.Fill("edCODEMP", "1");
    d.Fill("edReferencia", "032024");
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "A partir de 01/03/2024 o recolhimento do FGTS foi substituído pelo FGTS Digital, portanto não é mais permitido "
                   "efetuar o processo de individualização Sefip!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFICHAFGTS where BDREF_FFGTS = 202403").AsInt32(), 0);
}

}  // namespace
}  // namespace pm
