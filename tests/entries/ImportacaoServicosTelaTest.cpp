// The import of services from its screen, as a person uses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "entries/TfrFiltroImportacaoLanServTercCSV.h"
#include "platform/ui/TEdit.h"
#include "support/DbScreenTest.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using namespace test;

class ImportacaoServicosTelaTest : public DbScreenTest {
protected:
    void SetUp() override { Grant("TfrFiltroImportacaoLanServTercCSV", TPermissoes{TPrivilegio::Execucao}); }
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

}  // namespace
}  // namespace pm
