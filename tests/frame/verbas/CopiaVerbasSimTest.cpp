#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VerbasTestHost.h"
#include "frame/verbas/TfrCopiaVerbasSim.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {
namespace local_frame_verbas_CopiaVerbasSimTest {
namespace {

// A copy dialog, opened from its entry screen on an origin, and a destination of the same kind.
struct Copia {
    const char* tela;
    const char* dialogo;
    std::vector<int64_t> origem;
    std::vector<int64_t> destino;
};

void PrintTo(const Copia& c, std::ostream* os) { *os << c.dialogo; }

// Employees of two companies under one code, and centres and functions of one plan, are
// different entities.
const Copia kCopias[] = {
    {"TfrLancaVerbasSimCol", "TfrCopiaVerbasSimCol", {1, 10}, {2, 10}},
    {"TfrLancaVerbasSimCusto", "TfrCopiaVerbasSimCusto", {2, 1001}, {2, 1002}},
    {"TfrLancaVerbasSimEmp", "TfrCopiaVerbasSimEmp", {1}, {3}},
    {"TfrLancaVerbasSimFuc", "TfrCopiaVerbasSimFuc", {3, 7}, {3, 8}},
    {"TfrLancaVerbasSimPRes", "TfrCopiaVerbasSimPRes", {1}, {2}},
    {"TfrLancaVerbasSimSind", "TfrCopiaVerbasSimSind", {5}, {6}},
};

class CopiaTest : public test::VerbasTest, public ::testing::WithParamInterface<Copia> {
protected:
    const TDescritorVerbas& D() const { return DescritorVerbas(GetParam().tela); }
    const TDescritorCopiaVerbas& C() const {
        for (const TDescritorCopiaVerbas& c : TfrCopiaVerbasSim::Copias())
            if (c.classe == GetParam().dialogo) return c;
        throw Error("sem cópia");
    }
    void Armazena(const std::vector<int64_t>& entidade, int dia, const char* valor) {
        DbParams p;
        std::string colunas, marcas;
        for (size_t i = 0; i < D().chaves.size(); ++i) {
            colunas += D().chaves[i].coluna + ", ";
            marcas += "?, ";
            p.push_back(entidade[i]);
        }
        for (DbValue v : {DbValue(20), DbValue(dia), DbValue(3), DbValue(2026), DbValue(valor)}) p.push_back(v);
        db.Execute("insert into " + D().tabela + " (" + colunas + "BDCODVER, " + D().colDiaIni + ", " + D().colMesIni +
                       ", " + D().colAnoIni + ", " + D().colFormulaVal + ") values (" + marcas + "?, ?, ?, ?, ?)",
                   p);
    }
    std::string Valores(const std::vector<int64_t>& entidade) {
        DbParams p;
        std::string where;
        for (size_t i = 0; i < D().chaves.size(); ++i) {
            where += (i ? " and " : " where ") + D().chaves[i].coluna + " = ?";
            p.push_back(entidade[i]);
        }
        return db
            .QueryValue("select list(" + D().colDiaIni + " || ':' || " + D().colFormulaVal +
                            ", ';') from (select * from " + D().tabela + where + " order by " + D().colDiaIni + ")",
                        p)
            .AsString();
    }
};

TEST_P(CopiaTest, TheOriginComesFromTheEntryScreenAndItsVerbasReplaceTheDestinations) {
    Armazena(GetParam().origem, 1, "V(1)");
    Armazena(GetParam().origem, 15, "V(15)");
    Armazena(GetParam().destino, 1, "antiga");
    TForm& tela = Abre(GetParam().tela);
    FormDriver d(tela);
    for (size_t i = 0; i < D().chaves.size(); ++i) d.Fill(D().chaves[i].edit, std::to_string(GetParam().origem[i]));
    d.Click("spCopiar");
    TForm* aberto = nullptr;
    for (int i = 0; i < tela.ComponentCount(); ++i)
        if (auto* f = dynamic_cast<TfrCopiaVerbasSim*>(tela.Components(i))) aberto = f;
    ASSERT_NE(aberto, nullptr);
    auto& copia = dynamic_cast<TfrCopiaVerbasSim&>(*aberto);
    EXPECT_EQ(copia.ClassName(), GetParam().dialogo);
    EXPECT_EQ(copia.Caption(), C().caption);
    EXPECT_FALSE(tela.Enabled()) << "the entry screen waits for the copy";
    FormDriver c(copia);
    for (size_t i = 0; i < D().chaves.size(); ++i) {
        EXPECT_EQ(copia.edOrigem[i]->Text(), std::to_string(GetParam().origem[i]));
        EXPECT_EQ(copia.edDestino[i]->Text(), "");
    }

    dialogs.Expect(TMsgDlgType::mtInformation, C().obrigatorios[1]);
    c.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(c.FocusedName(), copia.edDestino[0]->Name());

    for (size_t i = 0; i < D().chaves.size(); ++i)
        c.Fill(copia.edDestino[i]->Name(), std::to_string(GetParam().origem[i]));
    dialogs.Expect(TMsgDlgType::mtInformation, C().igual);
    c.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(c.FocusedName(), copia.edDestino.back()->Name());

    for (size_t i = 0; i < D().chaves.size(); ++i)
        c.Fill(copia.edDestino[i]->Name(), std::to_string(GetParam().destino[i]));
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo executado com sucesso!");
    c.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Valores(GetParam().destino), "1:V(1);15:V(15)");
    EXPECT_EQ(Valores(GetParam().origem), "1:V(1);15:V(15)") << "the origin keeps its verbas";

    // A close asked from elsewhere walks back to the first origin field, and closes from there.
    c.Focus(copia.edDestino[0]->Name());
    copia.Close();
    ASSERT_TRUE(copia.Visible());
    EXPECT_EQ(c.FocusedName(), copia.edOrigem.back()->Name());
    if (copia.edOrigem.size() > 1) {
        copia.Close();
        ASSERT_TRUE(copia.Visible());
        EXPECT_EQ(c.FocusedName(), copia.edOrigem.front()->Name());
    }
    copia.Close();
    EXPECT_TRUE(tela.Enabled());
}

TEST_P(CopiaTest, EachKeyIsRequiredInTurnAndAnOriginWithoutVerbasCopiesNothing) {
    TForm& tela = Abre(GetParam().tela);
    FormDriver d(tela);
    d.Click("spCopiar");
    TfrCopiaVerbasSim* copia = nullptr;
    for (int i = 0; i < tela.ComponentCount(); ++i)
        if (auto* f = dynamic_cast<TfrCopiaVerbasSim*>(tela.Components(i))) copia = f;
    ASSERT_NE(copia, nullptr);
    FormDriver c(*copia);
    for (size_t i = 0; i < D().chaves.size(); ++i) {
        dialogs.Expect(TMsgDlgType::mtInformation, C().obrigatorios[2 * i]);
        c.Key('S', ssCtrl);
        EXPECT_EQ(c.FocusedName(), copia->edOrigem[i]->Name());
        c.Fill(copia->edOrigem[i]->Name(), std::to_string(GetParam().origem[i]));
        dialogs.Expect(TMsgDlgType::mtInformation, C().obrigatorios[2 * i + 1]);
        c.Key('S', ssCtrl);
        EXPECT_EQ(c.FocusedName(), copia->edDestino[i]->Name());
        c.Fill(copia->edDestino[i]->Name(), std::to_string(GetParam().destino[i]));
    }
    dialogs.Expect(TMsgDlgType::mtInformation, "A origem não tem verbas sim para copiar!");
    c.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
}

INSTANTIATE_TEST_SUITE_P(Copias, CopiaTest, ::testing::ValuesIn(kCopias),
                         [](const ::testing::TestParamInfo<Copia>& info) {
                             return std::string(info.param.dialogo).substr(3);
                         });

}  // namespace
}  // namespace
}  // namespace pm
