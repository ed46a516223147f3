// The import of services from its screen, as a person uses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "entries/ServicosAutonomoUnits.h"
#include "entries/TfrFiltroImportacaoLanServTercCSV.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "platform/ui/TEdit.h"
#include "platform/vekmodule/TUnattendedRun.h"
#include "support/DbScreenTest.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using namespace test;

class ImportacaoServicosTelaTest : public DbScreenTest {
protected:
    // The services are calculated: the official tables are there.
    ImportacaoServicosTelaTest() : DbScreenTest(TestDatabase::Content::Seeded) {}
    void SetUp() override {
        for (const TPackageUnit& unit : ServicosAutonomoUnits()) classes.RegisterUnit(unit);
        Grant("TfrFiltroImportacaoLanServTercCSV", TPermissoes{TPrivilegio::Execucao});
    }
};

TEST_F(ImportacaoServicosTelaTest, TheFileFromTheDialogIsReadAndItsRefusedLinesListed) {
    auto* tela = Open<TfrFiltroImportacaoLanServTercCSV>();
    FormDriver d(*tela);
    EXPECT_FALSE(tela->spProtocolar->Visible());
    EXPECT_FALSE(tela->spConfigBaixaTarefa->Visible());
    EXPECT_EQ(tela->spConsulta->Hint(), "Consultar layout de importação");

    dialogs.Expect(TMsgDlgType::mtWarning, "Arquivo não informado!");
    d.Click("spConfirmar");

    const fs::path pasta = MakeTempFolder();
    const fs::path arquivo = pasta / "servicos.csv";
    std::ofstream(arquivo) << "1;2;3\n";
    dialogs.ExpectOpenFile("TXT|*.txt|CSV|*.csv", arquivo.string());
    d.Click("spArquivo");
    EXPECT_EQ(d.Get<TEdit>("edArquivo").Text(), arquivo.string());
    dialogs.ExpectList({"Linha 1: a linha tem 3 campos; o leiaute tem de 8 a 13.", "0 serviços importados e calculados."});
    d.Click("spConfirmar");
    fs::remove_all(pasta);
}

// A task types the file's full name into edArquivo: the file is read and its service imported with
// its calculation; a name of no file is refused with the screen's message, nothing read.
TEST_F(ImportacaoServicosTelaTest, AFileNameTypedIsImportedAndAMissingOneRefusedUnattended) {
    CadastroAutonomo cadastro(db);
    db.Insert("TCIDADE", {{"BDCODCID", 3550308}, {"BDNOMCID", "São Paulo"}});
    cadastro.Terceiro(3);
    const fs::path pasta = MakeTempFolder();
    const fs::path arquivo = pasta / "servicos.csv";
    std::ofstream(arquivo) << "1;3;1001;10/03/2026;08:00;10/03/2026;2.500,00;3550308\n";

    TUnattendedRun lida(*app, nlohmann::ordered_json{{"edArquivo", arquivo.string()}});
    const TUnattendedOutcome importou = lida.Run("TfrFiltroImportacaoLanServTercCSV");
    EXPECT_TRUE(importou.Succeeded());
    ASSERT_EQ(importou.occurrences.size(), 1u);
    EXPECT_EQ(importou.occurrences[0].texto, "1 serviço importado e calculado.");
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_BASE_TSERVTERC where BDCODTER = 3 and BDNRDOC = '1001'").AsInt32(), 1);
    // by hand (2026): 2.500,00 - INSS 11% 275,00 = 2.225,00; the IRRF base 2.225,00 - simplified
    // 607,20 = 1.617,80 is in the exempt band (up to 2.428,80)
    EXPECT_EQ(db.QueryValue("select BDLIQUIDO from KPXF_BASE_CALC_TERC where BDCODTER = 3").AsCurrency(), M("2.225,00"));

    const fs::path ausente = pasta / "nao_existe.csv";
    TUnattendedRun recusada(*app, nlohmann::ordered_json{{"edArquivo", ausente.string()}});
    const TUnattendedOutcome recusou = recusada.Run("TfrFiltroImportacaoLanServTercCSV");
    EXPECT_FALSE(recusou.concluded);
    ASSERT_EQ(recusou.occurrences.size(), 1u);
    EXPECT_EQ(recusou.occurrences[0].tipo, TTipoInconsistencia::Atencao);
    EXPECT_EQ(recusou.occurrences[0].texto, "Arquivo não encontrado!");
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_BASE_TSERVTERC").AsInt32(), 1);
    fs::remove_all(pasta);
}

}  // namespace
}  // namespace pm
