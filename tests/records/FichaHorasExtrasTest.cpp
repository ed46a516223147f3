#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "ConsultaFichaIRTest.h"
#include "platform/ui/TListView.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/TestEngineLock.h"

namespace pm {
namespace local_records_FichaHorasExtrasTest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class FichaHorasExtrasTest : public test::ConsultaFichaIRTest {
protected:
    FichaHorasExtrasTest() {
        // two items kept earlier and a row the payroll wrote
        Linha(90016, 202601, "10", 9999);
        Linha(90017, 202601, "4", 9999);
        Linha(90016, 202602, "12", 0);
    }
    void Linha(int verba, int ref, const char* valor, int tipo) {
        db.Insert("KPXF_EMP_TFICHAHE", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODVER", verba}, {"BDREFFHE", ref},
                                        {"BDVVALFHE", Currency::Parse(valor)}, {"BDTIPOFHE", tipo}, {"BDCCFHE", 0}});
    }
    std::vector<std::string> Linhas() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<std::string> r;
        for (const DbRow& l : t.Query("select BDCODVER, BDREFFHE, BDVVALFHE, BDTIPOFHE from KPXF_EMP_TFICHAHE "
                                      "order by BDREFFHE, BDCODVER").rows)
            r.push_back(l[0].AsString() + " " + l[1].AsString() + " " + l[2].AsCurrency().ToString(2, true) + " " + l[3].AsString());
        t.Commit();
        return r;
    }
};

TEST_F(FichaHorasExtrasTest, TheEmployeesItemsAreLoadedChangedAndStoredAsOneList) {
    auto* tela = dynamic_cast<TForm*>(classes.CreateInstance("TfrFichaHorasExtras", app.get()));
    ASSERT_NE(tela, nullptr);
    tela->Show();
    FormDriver d(*tela);
    EXPECT_EQ(tela->Caption(), "Ficha financeira de horas extras");
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "1");
    auto& lista = d.Get<TListView>("lvItensFicha");
    ASSERT_EQ(lista.Count(), 2);
    // one item changed, one added; Enter on the amount adds and goes back to the verba
    d.Fill("edCODVER", "90017").Fill("edREFFHE", "01/2026").Type("edREFVALFHE", "5,50").KeyOn("edREFVALFHE", VK_RETURN);
    EXPECT_EQ(d.FocusedName(), "edCODVER");
    d.Fill("edCODVER", "90016").Fill("edREFFHE", "03/2026").Type("edREFVALFHE", "8,00").KeyOn("edREFVALFHE", VK_RETURN);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.Items(1)->SubItems()[1], "5,50");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Linhas(), ElementsAre("90016 202601 10,00 9999", "90017 202601 5,50 9999", "90016 202602 12,00 0",
                                      "90016 202603 8,00 9999"));
}

// The child: with its database set, this binary stores a list of three items, held half-way.
constexpr const char* kBancoDoFilho = "PM_FICHA_HE_LISTA_BANCO";
constexpr const char* kNoMeio = "lista-pela-metade";
constexpr const char* kFim = "lista-gravada";

TEST(FichaHorasExtrasFilho, GravaTresItens) {
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    const ConnectionSettings settings = test::ChildSettings(banco);
    test::MidwayHold parada(settings, kNoMeio);
    test::ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = FichasFinanceirasUnits()});
    auto* tela = dynamic_cast<TForm*>(filho.classes.CreateInstance("TfrFichaHorasExtras", filho.app.get()));
    tela->Show();
    FormDriver d(*tela);
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "1");
    for (const char* ref : {"04/2026", "05/2026", "06/2026"})
        d.Fill("edCODVER", "90016").Fill("edREFFHE", ref).Type("edREFVALFHE", "1,00").KeyOn("edREFVALFHE", VK_RETURN);
    d.Click("spOK");
    parada.Release();
    std::cout << kFim << std::endl;
}

TEST_F(FichaHorasExtrasTest, AStoreKilledHalfWayLeavesTheOldListWhole) {
    const std::vector<std::string> antes = Linhas();
    test::MidwayHold::Prepare(db);
    // the second item written waits on the child's own held row
    db.Execute("create trigger T_ESPERA for KPXF_EMP_TFICHAHE before insert as declare x bigint; begin "
               "x = gen_id(G_PROGRESSO, 1); if (x >= 2) then update T_TRAVA set ID = ID; end");
    db.CloseContext();
    {
        test::ChildProcess processo(fs::read_symlink("/proc/self/exe").string(),
                                    {"--gtest_filter=FichaHorasExtrasFilho.GravaTresItens"},
                                    {{"HOME=" + db.Folder().string(), std::string(kBancoDoFilho) + "=" + db.Path(),
                                      test::SeparateEngineLock()}});
        ASSERT_TRUE(test::MidwayHold::KillAt(processo, kNoMeio, kFim));
    }
    EXPECT_EQ(Linhas(), antes);
}

}  // namespace
}  // namespace
}  // namespace pm
