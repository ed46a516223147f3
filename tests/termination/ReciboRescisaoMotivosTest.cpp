// Terminations of other reasons calculated by the normal payroll as a person types them (the entry
// opened from the grid, confirmed, the month saved) and printed on the termination receipt, each
// line worked by hand from the 2026 tables: INSS 7,5 % up to 1.621,00; IRRF none below the
// exemption; FGTS 8 %. The total and net cells of the last employee take the codes after the last
// deduction (112.0016, 120.0003).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/individual/FolhaNormalIndividualTest.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "termination/TConsultaReciboRescisao.h"
#include "termination/TMontaReciboRescisaoMTE.h"
#include "termination/TerminationUnits.h"
#include "termination/TfrLancaRescisaoCalculo.h"

namespace pm::test {
namespace {

using ::testing::ElementsAreArray;

class ReciboRescisaoMotivosTest : public FolhaNormalIndividualTest {
protected:
    ReciboRescisaoMotivosTest() {
        for (const TPackageUnit& unit : TerminationUnits()) classes.RegisterUnit(unit);
        Grant(TfrLancaRescisaoCalculo::kDireito, TPermissoes::Todas());
        Lotado();
        // The receipt's fields and the pay items the termination stores in them.
        db.Execute("delete from KPX_BASE_MTE_TCONFRESC");
        struct Grupo {
            int chave;
            const char* campo;
            const char* descricao;
            std::vector<int> verbas;
        };
        for (const Grupo& g : {Grupo{1, "50", "Saldo de salário", {1}}, Grupo{2, "63", "13º Salário Proporcional", {702}},
                               Grupo{3, "65", "Férias Proporcionais", {707}}, Grupo{4, "66", "Férias Vencidas", {703}},
                               Grupo{5, "67", "Férias Vencidas Dobro", {705}},
                               Grupo{6, "68", "Terço Constitucional de Férias", {704, 706, 708}},
                               Grupo{7, "69", "Aviso Prévio Indenizado", {700}}, Grupo{8, "112.1", "Previdência Social", {300}},
                               Grupo{9, "112.2", "Previdência Social - 13º Salário", {302}}}) {
            db.Insert("KPX_BASE_MTE_TCONFRESC", {{"BDCHAVECONF", g.chave}, {"BDCLASSIFICACAO", g.campo},
                                                 {"BDDESCRICAO", g.descricao}, {"BDIMPZERADO", "FALSE"}});
            for (int v : g.verbas) db.Insert("KPX_BASE_MTE_TVERBASCONF", {{"BDCHAVECONF", g.chave}, {"BDCODVER", v}});
        }
    }

    // The termination of `motivo` on 13/03/2026, notified that day, typed on the entry of the month's
    // grid; the month saved with it.
    void Rescinde(const char* motivo, const char* colaborador = "20") {
        FormDriver calculo(Abre());
        Digita(calculo, colaborador);
        calculo.KeyOn("sgVerbas", 'R', ssCtrl | ssShift);
        TfrLancaRescisaoCalculo* entrada = nullptr;
        for (int i = 0; i < calculo.Form().ComponentCount(); ++i)
            if (auto* e = dynamic_cast<TfrLancaRescisaoCalculo*>(calculo.Form().Components(i))) entrada = e;
        ASSERT_NE(entrada, nullptr);
        FormDriver d(*entrada);
        d.Fill("edDATANOTIF", "13/03/2026").Fill("edCODPRES", motivo).Fill("edDATARESCISAO", "13/03/2026");
        d.Click("spConfirmar");
        calculo.Click("spOK");
        dialogs.VerifyAllShown();
        calculo.Close();
    }

    // The 1057 receipt's earning and deduction lines of the employee ("field description value", the
    // blank cells left out) and his net.
    std::vector<std::string> Recibo(int colaborador, Currency& liquido) {
        TConsultaReciboRescisao consulta(db.Context());
        TInconsistencias_VEK inconsistencias(nullptr);
        TMontaReciboRescisaoMTE monta(consulta, inconsistencias);
        TFiltrosReciboRescisao f;
        f.colaboradores = TSelecaoCodigos{colaborador};
        f.refIni = f.refFim = 202603;
        TMontaReciboRescisaoMTE::TOpcoes o;
        EXPECT_TRUE(monta.pMontaDaoEventosMTE(f, o));
        EXPECT_EQ(inconsistencias.Count(), 0);
        std::vector<std::string> linhas;
        for (const auto* lado : {&monta.Proventos(), &monta.Descontos()})
            for (const auto& l : *lado)
                if (l.BDCODCOL == colaborador && !l.BDDESCRICAO.empty())
                    linhas.push_back(l.BDCLASSIFICACAO + " " + l.BDDESCRICAO + " " + l.BDVALOR.ToString(2));
        liquido = monta.Liquidos().at({1, colaborador});
        return linhas;
    }
};

// Resignation of the employee admitted on 03/02/2020 at 3.000,00, notice worked: 13 days of balance
// 1.300,00; 13th 2/12 (March has 13 days) 500,00; the six periods since 2020 never taken, 180 days
// 18.000,00 with their third 6.000,00, the five past their granting period doubled 15.000,00 and
// 5.000,00; proportional 1/12 (03/02 to 13/03) 250,00 and 83,33; INSS 7,5 % of 1.300,00 = 97,50
// and of 500,00 = 37,50. Earnings 46.133,33, deductions 135,00, net 45.998,33.
TEST_F(ReciboRescisaoMotivosTest, Resignation) {
    Rescinde("3");
    Currency liquido;
    EXPECT_THAT(Recibo(20, liquido),
                ElementsAreArray({"50 Saldo de salário 1.300,00", "63 13º Salário Proporcional 500,00",
                                  "65 Férias Proporcionais 250,00", "66 Férias Vencidas 18.000,00",
                                  "67 Férias Vencidas Dobro 15.000,00", "68 Terço Constitucional de Férias 11.083,33",
                                  "99.9999 TOTAL BRUTO 46.133,33", "112.1 Previdência Social 97,50",
                                  "112.2 Previdência Social - 13º Salário 37,50", "112.0016 TOTAL DEDUÇÕES 135,00",
                                  "120.0003 VALOR LÍQUIDO 45.998,33"}));
    EXPECT_EQ(liquido.ToString(2), "45.998,33");
}

// Agreement of art. 484-A: half of the 48 days of notice (30 + 3 x 6 years) indemnified, 24 days
// 2.400,00, projected to 06/04/2026: 13th 3/12 750,00, proportional vacation 2/12 500,00 and
// 166,67; INSS 97,50 on the balance (none on the notice) and 7,5 % of 750,00 = 56,25. Earnings
// 49.116,67, deductions 153,75, net 48.962,92.
TEST_F(ReciboRescisaoMotivosTest, AgreementOfArticle484A) {
    Rescinde("10");
    Currency liquido;
    EXPECT_THAT(Recibo(20, liquido),
                ElementsAreArray({"50 Saldo de salário 1.300,00", "63 13º Salário Proporcional 750,00",
                                  "65 Férias Proporcionais 500,00", "66 Férias Vencidas 18.000,00",
                                  "67 Férias Vencidas Dobro 15.000,00", "68 Terço Constitucional de Férias 11.166,67",
                                  "69 Aviso Prévio Indenizado 2.400,00", "99.9999 TOTAL BRUTO 49.116,67",
                                  "112.1 Previdência Social 97,50", "112.2 Previdência Social - 13º Salário 56,25",
                                  "112.0016 TOTAL DEDUÇÕES 153,75", "120.0003 VALOR LÍQUIDO 48.962,92"}));
    EXPECT_EQ(liquido.ToString(2), "48.962,92");
}

// End of a 60-day trial contract: admitted on 13/01/2026 at 2.400,00, 13 days of balance 1.040,00;
// 13th 2/12 (January has 19 days) 400,00; vacation 2/12 400,00 and 133,33; INSS 78,00 and 30,00;
// no notice, no indemnity. Earnings 1.973,33, deductions 108,00, net 1.865,33.
TEST_F(ReciboRescisaoMotivosTest, EndOfTrialContract) {
    TColaboradorContrato c = FolhaNormalFixture::Colaborador(21, "2400,00");
    c.admissao = TDateTime_VEK::FromYmd(2026, 1, 13);
    Grava(c);
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2026, 1, 13)},
                                   {"BDCODCENTRO", 9}, {"BDCODTPCC", 1}});
    Rescinde("4", "21");
    Currency liquido;
    EXPECT_THAT(Recibo(21, liquido),
                ElementsAreArray({"50 Saldo de salário 1.040,00", "63 13º Salário Proporcional 400,00",
                                  "65 Férias Proporcionais 400,00", "68 Terço Constitucional de Férias 133,33",
                                  "99.9999 TOTAL BRUTO 1.973,33", "112.1 Previdência Social 78,00",
                                  "112.2 Previdência Social - 13º Salário 30,00", "112.0016 TOTAL DEDUÇÕES 108,00",
                                  "120.0003 VALOR LÍQUIDO 1.865,33"}));
    EXPECT_EQ(liquido.ToString(2), "1.865,33");
}

}  // namespace
}  // namespace pm::test
