#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VerbasTestHost.h"
#include "frame/verbas/TfrLancVerbasEntidade.h"

namespace pm {
namespace local_frame_verbas_LancVerbasEntidadeTest {
namespace {

using ::testing::ElementsAre;

// A member of the family and the codes of one of its entities, as typed in its key edits.
struct Membro {
    const char* tela;
    std::vector<int64_t> codigos;
};

void PrintTo(const Membro& m, std::ostream* os) { *os << m.tela; }

const Membro kMembros[] = {
    {"TfrLancaVerbasSimSind", {5}},
    {"TfrLancaVerbasSimEmp", {2}},
    {"TfrLancaVerbasSimCol", {1, 10}},
    {"TfrLancaVerbasSimCusto", {2, 1001}},
    {"TfrLancaVerbasSimFuc", {3, 7}},
    {"TfrLancaVerbasSimPRes", {1}},
    {"TfrLancaVerbasNaoSind", {5}},
    {"TfrLancaVerbasNaoEmp", {2}},
    {"TfrLancaVerbasNaoCol", {1, 10}},
    {"TfrLancaVerbasNaoCusto", {2, 1001}},
    {"TfrLancaVerbasNaoFuc", {3, 7}},
    {"TfrLancaVerbasNaoPRes", {1}},
    {"TfrLancamentoVerbasSimAutonomos", {200}},
    {"TfrLancamentoVerbasNaoAutonomos", {200}},
};

class MembroTest : public test::VerbasTest, public ::testing::WithParamInterface<Membro> {
protected:
    const TDescritorVerbas& D() const { return DescritorVerbas(GetParam().tela); }

    // "where <entity keys> = ? and BDCODVER = ?" over the member's table, with its values.
    std::string Onde(int codVer, DbParams& params) const {
        std::string where;
        for (size_t i = 0; i < D().chaves.size(); ++i) {
            where += (i ? " and " : " where ") + D().chaves[i].coluna + " = ?";
            params.push_back(GetParam().codigos[i]);
        }
        params.push_back(codVer);
        return where + " and BDCODVER = ?";
    }
    int Linhas(int codVer) {
        DbParams p;
        const std::string where = Onde(codVer, p);
        return Conta("select count(*) from " + D().tabela + where, p);
    }
    DbValue Coluna(const std::string& coluna, int codVer) {
        DbParams p;
        const std::string where = Onde(codVer, p);
        return db.QueryValue("select " + coluna + " from " + D().tabela + where, p);
    }
    // The entity typed, as a person types it (and, for the contributors, a new row begun).
    void DigitaEntidade(FormDriver& d) {
        for (size_t i = 0; i < D().chaves.size(); ++i)
            d.Fill(D().chaves[i].edit, std::to_string(GetParam().codigos[i]));
        if (D().sequencia) d.Fill("edChave", "");
    }
    void DigitaVerbaEInicio(FormDriver& d, const char* verba, const char* dia, const char* mes, const char* ano) {
        d.Fill("edCodVer", verba).Fill("edDiaInicial", dia).Fill("edMesInicial", mes).Fill("edAnoInicial", ano);
    }
    // The data a member keeps besides the validity: a formula, or a condition and a flag.
    void DigitaDados(FormDriver& d, const char* formula) {
        if (D().Sim()) {
            d.Fill("edFormulaReferencia", "30").Fill("edFormulaValor", formula);
        } else {
            if (!D().colFerias.empty()) d.Check("ckFerias", true);
            d.Fill("edCondicao", formula);
        }
    }
    std::string ColunaDado() const { return D().Sim() ? D().colFormulaVal : D().colCondicao; }
    const char* EditDado() const { return D().Sim() ? "edFormulaValor" : "edCondicao"; }
};

TEST_P(MembroTest, ARowIsTypedSavedLoadedAgainChangedAndDeleted) {
    TForm& tela = Abre(GetParam().tela);
    EXPECT_EQ(tela.ClassName(), GetParam().tela);
    EXPECT_EQ(tela.Caption(), D().caption);
    FormDriver d(tela);
    DigitaEntidade(d);
    DigitaVerbaEInicio(d, "20", "1", "3", "2026");
    DigitaDados(d, "SALARIO * 0,2");
    d.Key('S', ssCtrl);
    ASSERT_EQ(Linhas(20), 1);
    EXPECT_EQ(Coluna(D().colMesIni, 20).AsInt32(), 3);
    EXPECT_EQ(Coluna(D().colAnoIni, 20).AsInt32(), 2026);
    EXPECT_EQ(Coluna(D().colDiaFim, 20).AsInt32(), 0) << "an end not typed is stored as 0";
    EXPECT_EQ(Coluna(D().colAnoFim, 20).AsInt32(), 0);
    EXPECT_EQ(Coluna(ColunaDado(), 20).AsString(), "SALARIO * 0,2");
    if (!D().colFerias.empty()) {
        EXPECT_TRUE(Coluna(D().colFerias, 20).AsFlag());
    }
    d.Close();

    FormDriver d2(Abre(GetParam().tela));
    DigitaEntidade(d2);
    if (D().sequencia) {
        d2.Fill("edChave", "1");
    } else {
        DigitaVerbaEInicio(d2, "20", "1", "3", "2026");
    }
    auto& tela2 = dynamic_cast<TfrLancVerbasEntidade&>(d2.Form());
    ASSERT_EQ(tela2.Container->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(d2.Text(EditDado()), "SALARIO * 0,2");
    EXPECT_EQ(d2.Text("edDiaFinal"), "") << "a stored 0 shows empty";
    d2.Fill("edDiaFinal", "31").Fill("edMesFinal", "12").Fill("edAnoFinal", "2026").Fill(EditDado(), "SALARIO * 0,25");
    d2.Key('S', ssCtrl);
    EXPECT_EQ(Coluna(D().colDiaFim, 20).AsInt32(), 31);
    EXPECT_EQ(Coluna(D().colAnoFim, 20).AsInt32(), 2026);
    EXPECT_EQ(Coluna(ColunaDado(), 20).AsString(), "SALARIO * 0,25");
    EXPECT_EQ(Linhas(20), 1);

    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirmaExclusao, mrYes);
    d2.Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(Linhas(20), 0);
    dialogs.VerifyAllShown();
}

// What a validity may not be, whatever the member: each case refuses the save with its message
// and writes nothing.
TEST_P(MembroTest, AValidityThatIsNoDateIsRefused) {
    struct Caso {
        const char* inicio[3];
        const char* fim[3];
        const char* mensagem;
    };
    const Caso casos[] = {
        {{"1", "3", "2026"}, {"31", "2", "2026"}, "Data final inválida!"},
        {{"1", "3", "2026"}, {"28", "2", "2026"}, "A data final não pode ser anterior à data inicial!"},
        {{"1", "3", "2026"}, {"", "", "2025"}, "A data final não pode ser anterior à data inicial!"},
        {{"1", "13", "2026"}, {"", "", ""}, "Mês inicial inválido!"},
        {{"1", "3", "2026"}, {"15", "", "2026"}, "Informe o mês final!"},
        {{"1", "3", "26"}, {"", "", ""}, "Ano inicial inválido!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        FormDriver d(Abre(GetParam().tela));
        DigitaEntidade(d);
        DigitaVerbaEInicio(d, "20", caso.inicio[0], caso.inicio[1], caso.inicio[2]);
        d.Fill("edDiaFinal", caso.fim[0]).Fill("edMesFinal", caso.fim[1]).Fill("edAnoFinal", caso.fim[2]);
        dialogs.Expect(TMsgDlgType::mtWarning, caso.mensagem);
        d.Key('S', ssCtrl);
        dialogs.VerifyAllShown();
        EXPECT_EQ(Linhas(20), 0);
        dynamic_cast<TfrLancVerbasEntidade&>(d.Form()).Container->Cancela();
        d.Close();
    }
}

TEST_P(MembroTest, AFormulaTheLanguageCannotReadIsRefusedWithItsPosition) {
    FormDriver d(Abre(GetParam().tela));
    DigitaEntidade(d);
    DigitaVerbaEInicio(d, "20", "1", "3", "2026");
    DigitaDados(d, "SALARIO * (2");
    const std::string formula = D().Sim() ? "fórmula do valor" : "condição";
    dialogs.Expect(TMsgDlgType::mtWarning, "Verba 20 (Adicional noturno), " + formula + ": ')' esperado na posição 13" +
                                               (D().Sim() ? ": SALARIO * (2" : ""));
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), EditDado());
    EXPECT_EQ(Linhas(20), 0);
}

TEST_P(MembroTest, AConsignedLoanVerbaIsEmptiedUnlessTheMemberIsTheCompanysVerbasSim) {
    FormDriver d(Abre(GetParam().tela));
    DigitaEntidade(d);
    d.Fill("edCodVer", "61");
    if (GetParam().tela == std::string("TfrLancaVerbasSimEmp")) {
        EXPECT_EQ(d.Text("edCodVer"), "61");
        EXPECT_NE(d.FocusedName(), "edCodVer");
    } else {
        EXPECT_EQ(d.Text("edCodVer"), "");
        EXPECT_EQ(d.FocusedName(), "edCodVer");
        d.Fill("edCodVer", "60");
        EXPECT_EQ(d.Text("edCodVer"), "60") << "a loan that is no consigned credit may be chosen";
    }
}

TEST_P(MembroTest, TheConsultListsTheEntitysRowsAndReturnsTheChosenOneIntoTheScreen) {
    // Two rows of one verba told apart by their start, the second ending in 2026.
    for (int dia : {1, 15}) {
        DbParams valores;
        std::string colunas, marcas;
        auto poe = [&](const std::string& coluna, DbValue valor) {
            colunas += (colunas.empty() ? "" : ", ") + coluna;
            marcas += marcas.empty() ? "?" : ", ?";
            valores.push_back(std::move(valor));
        };
        for (size_t i = 0; i < D().chaves.size(); ++i) poe(D().chaves[i].coluna, GetParam().codigos[i]);
        if (D().sequencia) poe("BDCHAVE", dia);
        poe("BDCODVER", 20);
        poe(D().colDiaIni, dia);
        poe(D().colMesIni, 3);
        poe(D().colAnoIni, 2026);
        poe(D().colDiaFim, 0);
        poe(D().colMesFim, dia == 15 ? 12 : 0);
        poe(D().colAnoFim, dia == 15 ? 2026 : 0);
        poe(ColunaDado(), "V(" + std::to_string(dia) + ")");
        db.Execute("insert into " + D().tabela + " (" + colunas + ") values (" + marcas + ")", valores);
    }
    TForm& tela = Abre(GetParam().tela);
    FormDriver d(tela);
    for (size_t i = 0; i < D().chaves.size(); ++i) d.Fill(D().chaves[i].edit, std::to_string(GetParam().codigos[i]));
    modals.On(D().consulta, [&](FormDriver& consulta) {
        auto& grid = consulta.Get<TStringGrid>("grGrid_Padrao_VEK");
        EXPECT_EQ(grid.RowCount(), 3) << "a title row and the entity's two rows";
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 2);
        const char* memo = D().Sim() ? "mmMostraFormulaVal" : "mmMostraCondicao";
        EXPECT_EQ(consulta.Text(memo), "V(15)");
        consulta.Enter();
    });
    d.Focus(D().sequencia ? "edChave" : D().chaves.back().edit).Key(VK_F9);
    ASSERT_EQ(modals.Runs(D().consulta), 1);
    auto& lanc = dynamic_cast<TfrLancVerbasEntidade&>(tela);
    EXPECT_EQ(lanc.Container->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(d.Text("edDiaInicial"), "15");
    EXPECT_EQ(d.Text("edMesFinal"), "12");
    EXPECT_EQ(d.Text("edDiaFinal"), "") << "an end day 0 leaves its edit empty";
    EXPECT_EQ(d.Text(EditDado()), "V(15)");
}

INSTANTIATE_TEST_SUITE_P(Membros, MembroTest, ::testing::ValuesIn(kMembros),
                         [](const ::testing::TestParamInfo<Membro>& info) {
                             return std::string(info.param.tela).substr(3);
                         });

}  // namespace
}  // namespace
}  // namespace pm
