// The health-plan fees and co-participations of the stored calculations apportioned per
// beneficiary into the verbas' detail lines, as the process writes them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "entries/RateioUnits.h"
#include "platform/core/Currency.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/managers/TListaVerbasValOpSaudeCalculo.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"
#include "platform/staff/contract_Fixture.h"
#include "support/DbScreenTest.h"
#include "support/FormDriver.h"

namespace pm {
namespace local_entries_PlanoSaudeTest {
namespace {

using test::D;
using test::Money;

constexpr const char* kTela = "TfrProcessoPlanoSaude";
constexpr const char* kInformacao =
    "Este processo realiza o rateio de valores dos convênios de planos de saúde configurados para utilizarem o "
    "parâmetro de \"^Mensalidade por fórmula\".\n"
    "^Então, antes de fazer esse processo verifique as configurações dos convênios de planos de saúde.";
constexpr const char* kSucesso = "Processo realizado com sucesso!";

// The verbas of agreement 7 (operator 3, "Saúde Boa S.A."): holder's fee 801, dependants' fee
// 802, holder's co-participation 803, dependants' co-participation 804.
constexpr int kTitMens = 801, kDepMens = 802, kTitCop = 803, kDepCop = 804;

// Exercises the list alone, without screen or database, in its two ways of sharing: a fee is one
// amount split by weights, while co-participations are amounts already known per row, kept as they
// are, with what the verba has beyond them going to the holder.
TEST(ListaVerbasValOpSaude, TheLinesOfAVerbaAddUpToItToTheCent) {
    struct Caso {
        const char* caso;
        bool mensalidade;
        const char* verba;
        // A key reads dependant, plan, operator and agreement, each closed by a dot. The holder
        // has no dependant number, so "1.2.3.7." is dependant 1 and ".2.3.7." the holder of the
        // same plan; it is this empty first part that tells who takes a remainder.
        std::vector<std::pair<std::string, const char*>> beneficiarios;  // key, plan value or row value
        std::vector<const char*> linhas;
    };
    // Traced: 100,00 over three equal weights gives 33,33 each and leaves 0,01, which goes to the
    // holder though he was added second. 10,01 with zero weights falls back to equal parts, 5,005
    // truncated to 5,00, and the cent makes the holder's 5,01. Co-participations of 40 and 30
    // against a verba of 80 leave 10, which raises the holder from 30 to 40 while the dependant's
    // row stays.
    const Caso casos[] = {
        {"two dependants at 280,00", true, "560,00", {{"1.2.3.7.", "280"}, {"2.2.3.7.", "280"}}, {"280,00", "280,00"}},
        {"the odd cent to the first when the verba has no holder", true, "560,01", {{"1.2.3.7.", "280"}, {"2.2.3.7.", "280"}},
         {"280,01", "280,00"}},
        {"a holder takes the cent left", true, "100,00",
         {{"2.2.3.7.", "1"}, {".2.3.7.", "1"}, {"1.2.3.7.", "1"}}, {"33,33", "33,34", "33,33"}},
        {"by plan value", true, "630,00", {{".2.3.7.", "350"}, {"1.2.3.7.", "280"}}, {"350,00", "280,00"}},
        {"no plan value: evenly", true, "10,01", {{".1.3.7.", "0"}, {"1.1.3.7.", "0"}}, {"5,01", "5,00"}},
        {"co-participations: each row its own", false, "75,50", {{"1.2.3.7.", "40,50"}, {"2.2.3.7.", "35"}},
         {"40,50", "35,00"}},
        {"a verba beyond its rows: the difference to the holder", false, "80,00",
         {{"1.2.3.7.", "40"}, {".2.3.7.", "30"}}, {"40,00", "40,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        TListaVerbasValOpSaudeCalculo lista;
        lista.SetValorVerba(802, Money(c.verba));
        // A fee hands over the whole verba on every call, with the plan value as the weight; a
        // co-participation hands over its own row value and leaves the weight empty.
        for (const auto& [chave, valor] : c.beneficiarios)
            lista.Add(802, c.mensalidade ? Money(c.verba) : Money(valor), chave, "d" + chave, c.mensalidade,
                      c.mensalidade ? Money(valor) : Currency());
        const auto verbas = lista.Verbas();
        ASSERT_EQ(verbas.size(), 1u);
        std::vector<std::string> linhas;
        Currency soma;
        for (const auto& item : verbas[0].itens) {
            linhas.push_back(item.valor.ToString(2, false));
            soma += item.valor;
        }
        std::vector<std::string> esperadas(c.linhas.begin(), c.linhas.end());
        EXPECT_EQ(linhas, esperadas);
        // Checked apart from the lines because the sum is taken on the values themselves: a
        // fraction hidden by the two printed decimals would show here.
        EXPECT_EQ(soma, Money(c.verba));
    }
}

// Seeds an employee with a holder and two dependants on plan 2 and a stored payroll of March 2026,
// runs the process through its screen and reads back the detail lines. A test that needs an
// intermittent or a taker's calculation inserts it on top of this.
class PlanoSaudeTest : public test::DbScreenTest {
protected:
    PlanoSaudeTest() : DbScreenTest(test::TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : RateioUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        test::InsertCompanyAndEmployee(db, 1, 1, D(2, 1, 2020));
        for (const auto& [codigo, classe] : std::vector<std::pair<int, const char*>>{
                 {kTitMens, "1.020.0.1"}, {kDepMens, "1.020.0.2"}, {kTitCop, "1.020.0.3"}, {kDepCop, "1.020.0.4"}})
            db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", codigo}, {"BDDESCVER", "Plano " + std::to_string(codigo)},
                                           {"BDCLAVER", classe}, {"BDTIPOCODVER", 1}, {"BDATIVOVER", "TRUE"}});
        db.Insert("KPXM_TOPERADORA_SAUDE", {{"BDCODOPERADORA", 3}, {"BDRAZAOSOCIAL", "Saúde Boa S.A."}});
        // This one row ties the four verbas to holder or dependant and to fee or co-participation,
        // so the code of a stored verba is enough to know among whom it is shared and how.
        db.Insert("KPXM_EMP_TCONVENIO_SAUDE",
                  {{"BDCODEMP", 1}, {"BDCODCONVENIO", 7}, {"BDCODOPERADORA", 3}, {"BDMENSFORMULA", "TRUE"},
                   {"BDCODVERTITMENS", kTitMens}, {"BDCODVERDEPMENS", kDepMens}, {"BDCODVERTITCOP", kTitCop},
                   {"BDCODVERDEPCOP", kDepCop}});
        db.Insert("KPXM_EMP_TPLANO_CONVSAU", {{"BDCODEMP", 1}, {"BDCODCONVENIO", 7}, {"BDCODPLACONVSAU", 2}});
        // The holder at 350,00 and two dependants at 280,00.
        for (const auto& [dependente, valor] : std::vector<std::pair<int, const char*>>{{0, "350"}, {1, "280"}, {2, "280"}})
            db.Insert("KPXM_EMP_TBENEF_CONVSAU",
                      {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODDPN", dependente}, {"BDCODCONVENIO", 7},
                       {"BDCODPLACONVSAU", 2}, {"BDVALORPLANO", Money(valor)}, {"BDDATAINICIO", D(1, 1, 2026)}});
        // Dependant 2 used the plan for 45,37 in March.
        db.Insert("KPXM_EMP_COPAR_DEP", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFERENCIA", 202603}, {"BDITEM", 1},
                                         {"BDCODDPN", 2}, {"BDCODCONVENIO", 7}, {"BDCODPLACONVSAU", 2},
                                         {"BDVALORCOPAR", Money("45,37")}});
        // The payroll the verbas below belong to. Verba 1 is no health-plan verba and must come
        // out without a detail line; 803 is absent, the holder having no co-participation, so no
        // line is expected for it either.
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}});
        // The dependants' fee with an odd cent: 560,01 over two plans of 280,00.
        for (const auto& [verba, valor] :
             std::vector<std::pair<int, const char*>>{{1, "3000"}, {kTitMens, "350"}, {kDepMens, "560,01"}, {kDepCop, "45,37"}})
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDCODVER", verba},
                                            {"BDVALVFN", Money(valor)}});
    }

    // The run, with the message it ends with (none: nullptr).
    bool Executa(const char* empresas = "1", const char* competencia = "03/2026", const char* fim = kSucesso) {
        // Dialogs are announced ahead of the step that raises them: this one before the screen
        // opens, the closing one before the click.
        dialogs.Expect(TMsgDlgType::mtInformation, kInformacao);
        TForm* tela = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        tela->Show();
        FormDriver d(*tela);
        d.Fill("edCODEMP", empresas).Fill("edCompetenciaInicial", competencia);
        if (fim != nullptr) dialogs.Expect(TMsgDlgType::mtInformation, fim);
        d.Click("spOK");
        // Read before Free, since the form that holds the result is gone after it.
        const bool concluida = dynamic_cast<TfrProcesso_Padrao_VEK&>(*tela).UltimaExecucaoConcluida();
        tela->Free();
        return concluida;
    }
    // "verba value | detail text | key", type 8 only, of the normal payroll's details.
    std::vector<std::string> Linhas(const char* tabela = "KPXF_EMP_TVERBAFN_DET", const char* sufixo = "FND") {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        const std::string s = sufixo;
        std::vector<std::string> linhas;
        // The suffix completes the column names, BDVALV and FND giving BDVALVFND, because the
        // taker's table ends them in FTD. The type is not filtered but written at the end of each
        // line, so an engine's line of type 1 is listed beside those of type 8. Sorting by verba
        // and key fixes the order the comparisons rely on, and a null key becomes empty text.
        for (const DbRow& r : t.Query("select BDCODVER, BDVALV" + s + ", BDDETALHE" + s + ", BDINFAUX" + s + ", BDTIPODET" + s +
                                      " from " + tabela + " order by BDCODVER, BDINFAUX" + s)
                                  .rows)
            linhas.push_back(r[0].AsString() + " " + r[1].AsCurrency().ToString(2, false) + " | " + r[2].AsString() +
                             " | " + (r[3].IsNull() ? std::string() : r[3].AsString()) + " | " + r[4].AsString());
        t.Commit();
        return linhas;
    }
};

// Worked by hand: holder's fee 350,00 to the holder; dependants' fee 560,01 by plan values
// 280/280 (280,005 each, truncated to 280,00, the cent left to the first); the co-participation
// 45,37 to dependant 2, its own row.
TEST_F(PlanoSaudeTest, EachBeneficiaryGetsHisShareAndTheLinesAddUpToTheVerbas) {
    ASSERT_TRUE(Executa());
    dialogs.VerifyAllShown();
    const std::string convenio = "; Operadora: 3; Convênio: 7 - Saúde Boa S.A.";
    const std::vector<std::string> esperadas{
        "801 350,00 | Titular; Mensalidade; Plano: 2" + convenio + " | .2.3.7. | 8",
        "802 280,01 | Dependente: 1; Mensalidade; Plano: 2" + convenio + " | 1.2.3.7. | 8",
        "802 280,00 | Dependente: 2; Mensalidade; Plano: 2" + convenio + " | 2.2.3.7. | 8",
        "804 45,37 | Dependente: 2; Coparticipacao; Plano: 2" + convenio + " | 2.2.3.7. | 8",
    };
    EXPECT_EQ(Linhas(), esperadas);
    EXPECT_EQ(db.QueryValue("select sum(BDVALVFND) from KPXF_EMP_TVERBAFN_DET where BDCODVER = ?", {kDepMens}).AsCurrency(),
              Money("560,01"));

    // A second run replaces the lines, never adds to them; an engine's own line stays.
    db.Insert("KPXF_EMP_TVERBAFN_DET", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDCODVER", kTitMens},
                                        {"BDITEMFND", 1}, {"BDVALVFND", Money("1")}, {"BDTIPODETFND", 1},
                                        {"BDDETALHEFND", "do cálculo"}});
    // The four lines of the first run and one of type 1 are stored by now; the rerun has to end
    // with those same five.
    ASSERT_TRUE(Executa());
    dialogs.VerifyAllShown();
    std::vector<std::string> comMotor = esperadas;
    // First in the list because it belongs to 801 and has no key, ahead of the holder's ".2.3.7.".
    comMotor.insert(comMotor.begin(), "801 1,00 | do cálculo |  | 1");
    EXPECT_EQ(Linhas(), comMotor);
}

// The intermittent calculation writes into its own table with its contract; the delete of a
// later run takes only the lines it wrote there, never the engine's.
TEST_F(PlanoSaudeTest, AnIntermittentCallKeepsItsEnginesLinesAndTakesItsContract) {
    db.Insert("KPXF_EMP_TVERBAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODCONTTI", 4}, {"BDREFFN", 202604},
                                     {"BDCODVER", kTitMens}, {"BDVALVFN", Money("350")}});
    // Same verba and contract as the line the process will write, but of type 1: a delete by verba
    // alone would take it away.
    db.Insert("KPXF_EMP_TVERBAINT_DET", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODCONTTI", 4}, {"BDREFFN", 202604},
                                         {"BDCODVER", kTitMens}, {"BDITEMFND", 1}, {"BDVALVFND", Money("2")},
                                         {"BDTIPODETFND", 1}, {"BDDETALHEFND", "do motor"}, {"BDINFAUXFND", ""}});
    // The first pass writes, the second deletes and writes again. One pass alone would not show
    // that the delete spares the line of type 1 and yet removes the earlier 350,00.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(Executa("1", "04/2026"));
    }
    EXPECT_EQ(Linhas("KPXF_EMP_TVERBAINT_DET"),
              (std::vector<std::string>{"801 2,00 | do motor |  | 1",
                                        "801 350,00 | Titular; Mensalidade; Plano: 2; Operadora: 3; Convênio: 7 - Saúde "
                                        "Boa S.A. | .2.3.7. | 8"}));
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAINT_DET where BDCODCONTTI = 4").AsInt32(), 2);
    EXPECT_TRUE(Linhas().empty()) << "the normal payroll of March is before the initial competence";
}

TEST_F(PlanoSaudeTest, ATakersLinesGoToItsTableWithItsOrderAndADot) {
    // Order 2 identifies this taker's record. Verba 801 has the holder as its sole beneficiary, so
    // the 175,00 reaches him undivided.
    db.Insert("KPXF_EMP_TVERBATOMADOR", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDORDEM", 2}, {"BDREFTOMADOR", 202603},
                                         {"BDCODVER", kTitMens}, {"BDVALVFT", Money("175")}});
    ASSERT_TRUE(Executa());
    EXPECT_EQ(Linhas("KPXF_EMP_TVERBAFT_DET", "FTD"),
              (std::vector<std::string>{"801 175,00 | . Titular; Mensalidade; Plano: 2; Operadora: 3; Convênio: 7 - Saúde "
                                        "Boa S.A. | .2.3.7. | 8"}));
    EXPECT_EQ(db.QueryValue("select BDORDEM from KPXF_EMP_TVERBAFT_DET").AsInt32(), 2);
}

TEST_F(PlanoSaudeTest, WithoutAnInitialCompetenceNothingRuns) {
    // The message given here takes the place of the success one: the run ends at this check and
    // reports itself as not concluded.
    EXPECT_FALSE(Executa("1", "", "Você deve informar a competência inicial!"));
    dialogs.VerifyAllShown();
    EXPECT_TRUE(Linhas().empty());
}

TEST_F(PlanoSaudeTest, ARunThatWritesNothingTellsNoSuccess) {
    // May lies after the stored March payroll, so there is nothing to apportion. The run still
    // counts as concluded; what differs is that no closing message is announced for it.
    EXPECT_TRUE(Executa("1", "05/2026", nullptr));
    dialogs.VerifyAllShown();
    EXPECT_TRUE(Linhas().empty());
}

}  // namespace
}  // namespace
}  // namespace pm
