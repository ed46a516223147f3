#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/TEdit.h"
#include "platform/ui/TStatusBar.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrIntegracao_Padrao.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

// An import as the module writes one: its reader is made by the run, or earlier by a consult of
// its layout, and reads the file chosen.
class TfrIntegracaoTeste : public TfrIntegracao_Padrao {
public:
    explicit TfrIntegracaoTeste(TComponent* owner) : TfrIntegracao_Padrao(owner) {
        SetCaption("Integração de teste");
        SetFiltroArquivo("TXT|*.txt|CSV|*.csv");
    }
    std::vector<std::string> passos;

    void ConsultaLayout() { SetCriaDao(); }

protected:
    void SetCriaDao() override {
        TfrIntegracao_Padrao::SetCriaDao();
        passos.push_back("SetCriaDao");
    }
    void Processo() override {
        passos.push_back("Processo " + edArquivo->Text());
        Inconsistencias->Add_Informativo("1 linha importada.");
    }
};

class IntegracaoTest : public test::DbScreenTest {
protected:
    void SetUp() override { Grant("TfrIntegracaoTeste", TPermissoes{TPrivilegio::Execucao}); }
};

// The file is chosen through the open dialog of its kind; the person may give up choosing.
TEST_F(IntegracaoTest, TheDialogOfTheFileOrOfTheFolderFillsTheEditOnlyWhenSomethingIsChosen) {
    struct Caso {
        const char* nome;
        bool pasta;
        std::optional<std::string> escolhido;
        std::string resultado;
    };
    const std::vector<Caso> casos = {
        {"a file chosen", false, "/tmp/servicos.csv", "/tmp/servicos.csv"},
        {"the file dialog cancelled", false, std::nullopt, "/tmp/anterior"},
        {"a folder chosen", true, "/tmp/saida", "/tmp/saida"},
        {"the folder dialog cancelled", true, std::nullopt, "/tmp/anterior"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* tela = Open<TfrIntegracaoTeste>();
        tela->SetSelecionaPasta(c.pasta);
        FormDriver d(*tela);
        d.Fill("edArquivo", "/tmp/anterior");
        if (c.pasta)
            dialogs.ExpectChooseFolder("/tmp/anterior", c.escolhido);
        else
            dialogs.ExpectOpenFile("TXT|*.txt|CSV|*.csv", c.escolhido);
        d.Click("spArquivo");
        EXPECT_EQ(tela->edArquivo->Text(), c.resultado);
        tela->Free();
    }
}

// Confirmar runs the steps of the process, the managers made in their step.
TEST_F(IntegracaoTest, ConfirmarRunsTheImportAfterMakingItsManagers) {
    auto* tela = Open<TfrIntegracaoTeste>();
    FormDriver d(*tela);
    EXPECT_FALSE(tela->spProtocolar->Visible());
    EXPECT_FALSE(tela->spConfigBaixaTarefa->Visible());
    tela->ConsultaLayout();
    d.Fill("edArquivo", "/tmp/servicos.csv");
    dialogs.ExpectList({"1 linha importada."});
    d.Click("spConfirmar");
    EXPECT_THAT(tela->passos, ElementsAre("SetCriaDao", "SetCriaDao", "Processo /tmp/servicos.csv"));
    EXPECT_TRUE(tela->UltimaExecucaoConcluida());
    EXPECT_EQ(tela->sbStatus->SimpleText(), "/tmp/servicos.csv");
}

}  // namespace
}  // namespace pm
