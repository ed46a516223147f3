/*
 * Tests the message lookup that a register screen opens with F9 on its code edit. Two messages are
 * stored and the register screen gets its own rights, while the lookup is governed by a separate
 * right that the first test grants and the second leaves out. With the right, the chosen row
 * returns to the register and fills its edits; without it, a warning is shown and the lookup never
 * runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/messages/TfrConsultaMensagens.h"
#include "frame/registration/PackageUnits.h"
#include "support/DbScreenTest.h"
#include "support/TestScreens.h"

namespace pm {
namespace {

using ::testing::ElementsAre;
using test::TfrCadMensagemTeste;

class ConsultaMensagensTest : public test::DbScreenTest {
protected:
    void SetUp() override {
        // As the package registers it: its registration names the right that governs it.
        for (const TPackageUnit& unit : FrameUnits()) classes.RegisterUnit(unit);
        Grant("TfrCadMensagemTeste", TPermissoes{TPrivilegio::Consulta, TPrivilegio::Inclusao, TPrivilegio::Alteracao});
        // Stored out of order on purpose of the listing check: 20 goes in before 5 and must come
        // out after it. An order by text would also put "20" first.
        db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 20}, {"BDDESCMEN", "Férias"}, {"BDTXTMEN", "Boas férias!"}});
        db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 5}, {"BDDESCMEN", "Feliz aniversário"}});
    }
    // Reads every column of the grid, so the comparisons also fix the number of columns at two.
    static std::vector<std::string> Linha(FormDriver& d, int row) {
        auto& g = d.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
        std::vector<std::string> textos;
        for (int col = 0; col < g.ColCount(); ++col) textos.push_back(g.Cells(col, row));
        return textos;
    }
};

TEST_F(ConsultaMensagensTest, ListsTheMessagesByCodeAndBringsTheChosenOneBackToTheScreen) {
    Grant("TfrProcessoMensagemColaborador", TPermissoes{TPrivilegio::Consulta});
    auto* cadastro = Open<TfrCadMensagemTeste>();
    FormDriver d(*cadastro);
    // Registered before the key is pressed, since the lookup runs as a modal inside that call.
    modals.On("TfrConsultaMensagens", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de mensagens");
        EXPECT_THAT(Linha(consulta, 0), ElementsAre("Código", "Descrição"));
        EXPECT_THAT(Linha(consulta, 1), ElementsAre("5", "Feliz aniversário"));
        EXPECT_THAT(Linha(consulta, 2), ElementsAre("20", "Férias"));
        // Row 2 is code 20, the message with a text, so all three edits of the register can be
        // checked afterwards.
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 2).Enter();
    });
    d.Focus("edCODMEN").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaMensagens"), 1);
    EXPECT_EQ(d.Text("edCODMEN"), "20");
    EXPECT_EQ(d.Text("edDESCMEN"), "Férias");
    EXPECT_EQ(d.Text("mmTXTMEN"), "Boas férias!");
}

TEST_F(ConsultaMensagensTest, ItsRightsAreThoseOfTheMessagesProcess) {
    auto* cadastro = Open<TfrCadMensagemTeste>();
    FormDriver d(*cadastro);
    // The expected warning is announced before the key that triggers it.
    dialogs.Expect(TMsgDlgType::mtWarning, "Usuário sem permissão para consultar registros nesta tela!");
    d.Focus("edCODMEN").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaMensagens"), 0) << "the register's own rights do not open it";
}

}  // namespace
}  // namespace pm
