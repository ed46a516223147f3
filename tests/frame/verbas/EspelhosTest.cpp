#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VerbasTestHost.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "frame/verbas/espelhos/TfrCadVEspMembro.h"
#include "platform/screens/staff/StaffModuleClasses.h"
#include "platform/ui/EAbort.h"

namespace pm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kFerias = "Férias";

// Maria (employee 10 of company 1) has the verba sim 20 from 01/03/2026 mirrored in the vacation:
// twice in its item "Férias", once in "Médias de férias". José, employee 10 of company 2, has the
// same verba and start, mirrored by 80 in the same item.
class EspelhosTest : public test::VerbasTest {
protected:
    EspelhosTest() {
        for (const TPackageUnit& unit : StaffVerbaUnits()) classes.RegisterUnit(unit);
        Espelho(1, 6, 1, 90400);
        Espelho(1, 6, 1, 90401);
        Espelho(1, 6, 2, 90401);
        Espelho(2, 6, 1, 80);
    }
    void Espelho(int empresa, int tipo, int item, int espelho) {
        db.Insert("KPXF_EMP_TVSCOL_ESP", {{"BDCODCTP", tipo},
                                          {"BDCODCIT", item},
                                          {"BDCODVER", 20},
                                          {"BDDIAINIVSCOL", 1},
                                          {"BDMESINIVSCOL", 3},
                                          {"BDANOINIVSCOL", 2026},
                                          {"BDCODEMP", empresa},
                                          {"BDCODCOL", 10},
                                          {"BDCODVERESP", espelho}});
    }
    // "tipo.item:espelho" of an employee's mirrors of the verba.
    std::vector<std::string> Espelhos(int empresa) {
        std::vector<std::string> espelhos;
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        for (const DbRow& r : t.Query("select BDCODCTP, BDCODCIT, BDCODVERESP from KPXF_EMP_TVSCOL_ESP where BDCODEMP = ? and "
                                      "BDCODCOL = 10 and BDCODVER = 20 and BDDIAINIVSCOL = 1 and BDMESINIVSCOL = 3 and "
                                      "BDANOINIVSCOL = 2026 order by 1, 2, 3",
                                      {empresa})
                                  .rows)
            espelhos.push_back(r[0].AsString() + "." + r[1].AsString() + ":" + r[2].AsString());
        t.Commit();
        return espelhos;
    }
    TfrCadVEsp& AbreMaria() {
        auto* tela = Create<TfrCadVEspCol>(app.get(), 1, 10, "Maria da Silva", 20, 1, 3, 2026);
        tela->Show();
        return *tela;
    }
    // The texts under a node, with their images: "90400 - Férias[3]".
    static std::vector<std::string> Filhos(const TTreeNode* no) {
        std::vector<std::string> textos;
        for (TTreeNode* f = no->GetFirstChild(); f != nullptr; f = f->GetNextSibling())
            textos.push_back(f->Text() + "[" + std::to_string(f->ImageIndex()) + "]");
        return textos;
    }
    static TTreeNode* Item(TfrCadVEsp& tela, const char* texto) {
        TTreeNode* tipo = tela.tvEsp->Items().GetFirstNode();
        for (TTreeNode* i = tipo->GetFirstChild(); i != nullptr; i = i->GetNextSibling())
            if (i->Text() == texto) return i;
        throw Error(std::string("sem o ítem ") + texto);
    }
    // The vacation typed and the tree entered, as a person does.
    static void EntraNasFerias(FormDriver& d) {
        d.Fill("edCODCTP", "6");
        EXPECT_EQ(d.FocusedName(), "tvEsp");
    }
};

TEST_F(EspelhosTest, TheTreeShowsTheTypesItemsAndThisEmployeesMirrorsOnly) {
    auto& tela = AbreMaria();
    FormDriver d(tela);
    EXPECT_EQ(tela.Caption(), "Espelhos da Verba: 20, do Colaborador: 10 - ^Maria ^da ^Silva");
    EXPECT_EQ(d.FocusedName(), "edCODCTP");
    EntraNasFerias(d);
    ASSERT_EQ(tela.tvEsp->Items().RootCount(), 1);
    const TTreeNode* tipo = tela.tvEsp->Items().GetFirstNode();
    EXPECT_EQ(tipo->Text(), kFerias);
    EXPECT_EQ(tipo->ImageIndex(), TfrCadVEsp::kImagemTipo);
    EXPECT_THAT(Filhos(tipo), ElementsAre("Férias[1]", "Médias de férias[1]", "1/3 constitucional de férias[2]",
                                          "Abono pecuniário[2]", "1/3 do abono pecuniário[2]"));
    EXPECT_THAT(Filhos(Item(tela, kFerias)), ElementsAre("90400 - Férias[3]", "90401 - Médias férias[3]"))
        << "José's mirror 80 is not his";
    EXPECT_THAT(Filhos(Item(tela, "1/3 constitucional de férias")), IsEmpty());
    EXPECT_TRUE(d.Enabled("spOK"));

    // Every type when none is typed.
    d.Esc();
    d.Fill("edCODCTP", "");
    EXPECT_EQ(tela.tvEsp->Items().RootCount(), 8);
}

TEST_F(EspelhosTest, OneOfTwoMirrorsRemovedKeepsTheOtherAndEveryoneElses) {
    auto& tela = AbreMaria();
    FormDriver d(tela);
    EntraNasFerias(d);
    d.SelectNode("tvEsp", "90400 - Férias");
    d.Key(VK_DELETE);
    EXPECT_THAT(Filhos(Item(tela, kFerias)), ElementsAre("90401 - Médias férias[3]"));
    EXPECT_EQ(Item(tela, kFerias)->ImageIndex(), TfrCadVEsp::kImagemItemComEspelho);
    EXPECT_THAT(Espelhos(1), ElementsAre("6.1:90400", "6.1:90401", "6.2:90401")) << "nothing is stored before OK";
    d.Click("spOK");
    EXPECT_THAT(Espelhos(1), ElementsAre("6.1:90401", "6.2:90401"));
    EXPECT_THAT(Espelhos(2), ElementsAre("6.1:80"));
    EXPECT_EQ(d.FocusedName(), "edCODCTP");
    EXPECT_EQ(tela.tvEsp->Items().Count(), 0) << "the tree is cleared after storing";
}

TEST_F(EspelhosTest, EveryMirrorRemovedAndOKDeletesThemAll) {
    auto& tela = AbreMaria();
    FormDriver d(tela);
    EntraNasFerias(d);
    for (const char* espelho : {"90400 - Férias", "90401 - Médias férias", "90401 - Médias férias"}) {
        d.SelectNode("tvEsp", espelho);
        d.Popup("tvEsp", "miExclui");
    }
    EXPECT_EQ(Item(tela, kFerias)->ImageIndex(), TfrCadVEsp::kImagemItemSemEspelho);
    d.Click("spOK");
    EXPECT_THAT(Espelhos(1), IsEmpty());
    EXPECT_THAT(Espelhos(2), ElementsAre("6.1:80"));
}

TEST_F(EspelhosTest, TypesAndItemsAreNotRemovedAndAMirrorAddedIsStored) {
    auto& tela = AbreMaria();
    FormDriver d(tela);
    EntraNasFerias(d);
    d.SelectNode("tvEsp", kFerias);
    dialogs.Expect(TMsgDlgType::mtInformation, "Não é possível EXCLUIR um tipo de cálculo !");
    d.Key(VK_DELETE);
    d.SelectNode("tvEsp", "Médias de férias");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não é possível EXCLUIR um ítem !");
    d.Key(VK_DELETE);

    d.SelectNode("tvEsp", "1/3 constitucional de férias");
    modals.On("TfrLancVEsp", [](FormDriver& l) {
        EXPECT_EQ(l.Caption("lbItem"), "Férias: 1/3 constitucional de férias");
        l.Fill("edCODVERESP", "90402").Click("btOK");
    });
    d.Key(VK_INSERT);
    EXPECT_THAT(Filhos(Item(tela, "1/3 constitucional de férias")), ElementsAre("90402 - 1/3 férias[3]"));
    EXPECT_EQ(Item(tela, "1/3 constitucional de férias")->ImageIndex(), TfrCadVEsp::kImagemItemComEspelho);
    d.Click("spOK");
    EXPECT_THAT(Espelhos(1), ElementsAre("6.1:90400", "6.1:90401", "6.2:90401", "6.3:90402"));
}

TEST_F(EspelhosTest, TheDeleteButtonAsksAndRemovesThisEmployeesMirrorsOfTheType) {
    Espelho(1, 4, 1, 90510);
    auto& tela = AbreMaria();
    FormDriver d(tela);
    EntraNasFerias(d);
    dialogs.Expect("Deseja realmente excluir ?", mrNo);
    d.Click("spExcluir");
    EXPECT_THAT(Espelhos(1), ElementsAre("4.1:90510", "6.1:90400", "6.1:90401", "6.2:90401"));
    EntraNasFerias(d);
    dialogs.Expect("Deseja realmente excluir ?", mrYes);
    d.Click("spExcluir");
    EXPECT_THAT(Espelhos(1), ElementsAre("4.1:90510")) << "the 13th salary is another type";
    EXPECT_THAT(Espelhos(2), ElementsAre("6.1:80"));
    EXPECT_EQ(d.FocusedName(), "edCODCTP");
}

TEST_F(EspelhosTest, AnEntityOfZeroIsRefusedAndNothingOfAnyoneIsTouched) {
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "A verba sim não identifica a sua entidade (código 0): os seus espelhos não podem ser editados.");
    auto* semPlano = Create<TfrCadVEspCol>(app.get(), 0, 10, "Maria da Silva", 20, 1, 3, 2026);
    EXPECT_THROW(semPlano->Show(), EAbort);
    EXPECT_THAT(Espelhos(1), ElementsAre("6.1:90400", "6.1:90401", "6.2:90401"));
    EXPECT_THAT(Espelhos(2), ElementsAre("6.1:80"));
}

// The title of each member: verba, entity and name.
struct Titulo {
    const char* tabela;
    int64_t plano;
    int64_t codigo;
    const char* nome;
    const char* esperado;
};

TEST_F(EspelhosTest, EachMemberTitlesItsEntityTheJobFunctionWithoutTheCaret) {
    const Titulo casos[] = {
        {"KPXF_BASE_TVSSIND", 0, 5, "Sindicato dos Comerciários",
         "Espelhos da Verba: 20, do Sindicato: 5 - ^Sindicato ^dos ^Comerciários"},
        {"KPXF_EMP_TVSEMP", 0, 1, "Alfa Comércio Ltda", "Espelhos da Verba: 20, da Empresa: 1 - ^Alfa ^Comércio ^Ltda"},
        {"KPXF_EMP_TVSCOL", 1, 10, "Maria da Silva", "Espelhos da Verba: 20, do Colaborador: 10 - ^Maria ^da ^Silva"},
        {"KPXF_CUSTOS_TVSCUSTO", 2, 1001, "Administração", "Espelhos da Verba: 20, do Centro de Custo: 1001 - ^Administração"},
        {"KPXF_FUNCOES_TVSFUC", 3, 7, "Vendedor de loja", "Espelhos da Verba: 20, da Função: 7 - Vendedor ^de ^loja"},
        {"KPXF_BASE_TVSPRES", 0, 1, "Sem justa causa", "Espelhos da Verba: 20, da Prep. de Rescisão: 1 - ^Sem ^justa ^causa"},
    };
    for (const Titulo& c : casos) {
        TfrCadVEsp* tela = CriaEspelhos(app.get(), c.tabela, c.plano, c.codigo, c.nome, 20, 1, 3, 2026);
        ASSERT_NE(tela, nullptr) << c.tabela;
        EXPECT_EQ(tela->Caption(), c.esperado);
        EXPECT_EQ(tela->Dados().CodigoPlano, c.plano) << c.tabela;
        tela->Free();
    }
    EXPECT_EQ(CriaEspelhos(app.get(), "KPXF_BASE_TVSTER", 0, 200, "João", 20, 1, 3, 2026), nullptr)
        << "a contributor's verbas sim have no mirrors";
}

TEST_F(EspelhosTest, TheConsultOfTheEmployeesVerbasSimOpensTheMirrorsOfTheRowChosen) {
    db.Insert("KPXF_EMP_TVSCOL", {{"BDCODEMP", 1},
                                  {"BDCODCOL", 10},
                                  {"BDCODVER", 20},
                                  {"BDDIAINIVSCOL", 1},
                                  {"BDMESINIVSCOL", 3},
                                  {"BDANOINIVSCOL", 2026},
                                  {"BDFORMULAVALCOL", "SALARIO * 0,2"}});
    FormDriver d(Abre("TfrLancaVerbasSimCol"));
    d.Fill("edCODEMP", "1");
    modals.On("TfrConsultaLancVerbasSimCol", [this](FormDriver& consulta) {
        EXPECT_TRUE(consulta.Visible("spEspelhado"));
        modals.On("TfrCadVEspCol", [](FormDriver& espelhos) {
            EXPECT_EQ(espelhos.Form().Caption(), "Espelhos da Verba: 20, do Colaborador: 10 - ^Maria ^da ^Silva");
            espelhos.Fill("edCODCTP", "6");
            EXPECT_EQ(espelhos.Get<TTreeView>("tvEsp").Items().GetFirstNode()->GetFirstChild()->Count(), 2);
            espelhos.Close();
        });
        consulta.Click("spEspelhado");
        EXPECT_EQ(modals.Runs("TfrCadVEspCol"), 1);
        consulta.Close();
    });
    d.Focus("edCODCOL").Type("edCODCOL", "10").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaLancVerbasSimCol"), 1);
}

}  // namespace
}  // namespace pm
