// The CAGED screen as the clerk uses it: the eSocial refusal from 01/2020, the run over every
// company that leaves the eSocial ones out, the first daily export and the consult of the stored
// exports. Company 1 "Metalúrgica Aurora" is in eSocial group 1, company 2 "Padaria Sol" in group 4.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "obligations/monthly/ArquivosMinisterioUnits.h"
#include "obligations/monthly/TfrConsultaExportacaoCaged.h"
#include "platform/ui/TComboBox.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace local_obligations_monthly_CagedTest {
namespace {

using ::testing::ElementsAre;

// The same name is granted in the constructor and instantiated in Abre, so the permission and the
// opened form cannot drift apart.
constexpr const char* kTela = "TfrExportacaoCaged";
// Only the beginning of the refusal, matched with ExpectStart. The \r and ^ marks belong to the
// text and have to stay as they are.
constexpr const char* kRecusa = "Exportação não realizada! \r\r^A partir da competência ^Janeiro de 2020";
TDateTime_VEK D(int y, int m, int d) { return TDateTime_VEK::FromYmd(y, m, d); }

// Two companies that differ in their eSocial group, plus a small set of admissions and dismissals.
// The units have to be registered before Abre asks for the form by name. The rows inserted here
// feed the counts the tests quote, so a movement added for one test changes the messages expected
// in others.
class CagedTest : public test::DbScreenTest {
protected:
    CagedTest() {
        for (const TPackageUnit& unit : ArquivosMinisterioUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        Empresa(1, "Metalúrgica Aurora", 1);
        Empresa(2, "Padaria Sol", 4);
        db.Insert("KPX_BASE_TPREPRESC", {{"BDCODPRES", 1}, {"BDDESCPRES", "Dispensa sem justa causa"}, {"BDTIPOMOV", 0}});
        // company 2 in 12/2019: one admission and two dismissals
        Colaborador(2, 1, D(2019, 12, 2));
        // Admitted in 2018, so in 12/2019 these two count only as dismissals: 1 admission (code 1)
        // and 2 dismissals (codes 2 and 3).
        Colaborador(2, 2, D(2018, 1, 5));
        Colaborador(2, 3, D(2018, 1, 5));
        // The day follows the code: 12/12/2019 for employee 2 and 13/12/2019 for employee 3, both
        // in reference 201912.
        for (int c : {2, 3})
            db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 2}, {"BDCODCOL", c}, {"BDCODPRES", 1}, {"BDDATARESCISAO", D(2019, 12, 10 + c)},
                                             {"BDREFRESCISAO", 201912}});
        // Gives company 1 a movement in 02/2020, so leaving it out that month comes from its group
        // and not from an empty month.
        Colaborador(1, 1, D(2020, 2, 3));
    }
    // The name row is dated 201001, before every period the tests run, including the daily export
    // of 2014. Both companies share one CNPJ; the code alone tells them apart.
    void Empresa(int codigo, const char* nome, int grupo) {
        db.Insert("TEMPRESAS", {{"BDCODEMP", codigo}, {"BDCNPJEMP", "11222333000181"}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", codigo}, {"BDREFEMP", 201001}, {"BDNOMEMP", nome}});
        db.Insert("KPX_ESOCIAL_TFASEAMENTO", {{"BDCODEMP", codigo}, {"BDGRUPO", grupo}});
    }
    // Everyone gets the same CPF, so company and code identify the employee.
    void Colaborador(int empresa, int codigo, TDateTime_VEK admissao) {
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDCPFCOL", "52998224725"}, {"BDDATAADMCOL", admissao}});
    }
    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    // Company and competence typed, then OK.
    void Executa(FormDriver& d, const char* empresa, const char* referencia) {
        // Expected dialogs must be queued before this call, because it ends by verifying that they
        // were all shown.
        d.Fill("edCodEmp", empresa);
        d.Fill("edReferencia", referencia);
        d.Click("spConfirmar");
        dialogs.VerifyAllShown();
    }
};

// The message says the eSocial companies are exempt from January 2020: so is the refusal.
TEST_F(CagedTest, RecusaESocialAPartirDeJaneiroDe2020) {
    FormDriver d = Abre();
    // The first exempt month and the one after it: the refusal starts in January and goes on.
    for (const char* ref : {"01/2020", "02/2020"}) {
        dialogs.ExpectStart(TMsgDlgType::mtInformation, kRecusa);
        Executa(d, "1", ref);
    }
    // December 2019 is still declared: the file is told as not generated, never as done
    dialogs.ExpectList({"Empresa: 1 - Metalúrgica Aurora. Sem movimentação em 12/2019."});
    // Company 1 passes in December despite its group; its only employee was admitted in February
    // 2020, hence no movement.
    Executa(d, "1", "12/2019");
    dialogs.ExpectList({"Empresa: 2 - Padaria Sol. 12/2019: 1 admissão(ões) e 2 desligamento(s). O arquivo do ^CAGED não foi gerado: "
                        "o leiaute do ministério não está disponível nesta instalação."});
    Executa(d, "2", "12/2019");
    // Neither the refused runs nor those told as not generated leave a stored export.
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_BASE_TEXPCAGED").AsInt64(), 0);
}

// Without a company chosen, the eSocial companies are left out with a note and the others go on.
TEST_F(CagedTest, TodasAsEmpresasDeixamDeForaAsDoESocial) {
    FormDriver d = Abre();
    d.Fill("edCodEmp", "");
    dialogs.ExpectList({"Empresa: 1 - Metalúrgica Aurora. Empresa do ^Grupo 1 do ^eSocial, desobrigada do ^CAGED a partir da competência 01/2020: não exportada.",
                        "Empresa: 2 - Padaria Sol. Sem movimentação em 02/2020."});
    Executa(d, "", "02/2020");
    // every company in groups 1 to 3: nothing left to declare
    db.Execute("update KPX_ESOCIAL_TFASEAMENTO set BDGRUPO = 3 where BDCODEMP = 2");
    // Group 3 is the last exempt one. With both companies exempt the run gives the single refusal
    // instead of a list of notes.
    dialogs.ExpectStart(TMsgDlgType::mtInformation, kRecusa);
    Executa(d, "", "02/2020");
}

TEST_F(CagedTest, PrimeiraExportacaoDiaria) {
    FormDriver d = Abre();
    d.Pick("cbFrequencia", "Diária");
    EXPECT_EQ(d.Caption("lbReferencia"), "Data:");
    d.Fill("edCodEmp", "2");
    // Raised on leaving the field, before any confirmation, which is why the dialogs are verified
    // right after the Fill.
    dialogs.Expect(TMsgDlgType::mtWarning, "A primeira exportação diária deve ser feita a partir de 12/08/2014.\r^Na primeira exportação "
                                           "(12/08/2014) serão incluidas todas as admissões ocorridas de 01/08/2014 à 12/08/2014, "
                                           "conforme a ^Portaria ^MTE 768/2014 de 29/05/2014");
    // One day short of the first accepted date, so the focus is held in the field.
    d.Fill("edReferencia", "11/08/2014");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edReferencia");
    // Admitted on 04/08, not on the exported day: it counts only because the first export reaches
    // back to 01/08.
    Colaborador(2, 4, D(2014, 8, 4));
    d.Fill("edReferencia", "12/08/2014");
    EXPECT_NE(d.FocusedName(), "edReferencia");
    dialogs.ExpectListStart({"Empresa: 2 - Padaria Sol. 12/08/2014: 1 admissão(ões) e 0 desligamento(s)."});
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    d.Pick("cbFrequencia", "Mensal");
    EXPECT_EQ(d.Caption("lbReferencia"), "Competência:");
}

TEST_F(CagedTest, AcertoNaoGeraEmpresasSemMovimento) {
    FormDriver d = Abre();
    // Ticked first, so the cleared box below results from picking Acerto and not from the initial
    // state.
    d.Check("ckSemMovimento", true);
    d.Pick("cbTipoCaged", "Acerto");
    EXPECT_FALSE(d.Checked("ckSemMovimento"));
    EXPECT_FALSE(d.Enabled("ckSemMovimento"));
    d.Pick("cbTipoCaged", "Movimentação");
    EXPECT_TRUE(d.Enabled("ckSemMovimento"));
}

TEST_F(CagedTest, ConsultaMostraCompetenciaOuDataDaEmpresa) {
    // The digits decide the format: six read as month and year, eight as a full date, and another
    // length comes back unchanged.
    EXPECT_EQ(TfrConsultaExportacaoCaged::CompetenciaOuData("201912"), "12/2019");
    EXPECT_EQ(TfrConsultaExportacaoCaged::CompetenciaOuData("20140812"), "12/08/2014");
    EXPECT_EQ(TfrConsultaExportacaoCaged::CompetenciaOuData("2019"), "2019");
    // One column holds both 201912 for a monthly export and 20140812 for a daily one.
    db.Insert("KPX_BASE_TEXPCAGED", {{"BDCODEMP", 2}, {"BDTIPOEXPCAGED", 0}, {"BDCOMPEXPCAGED", 201912}, {"BDNOMEMP", "Padaria Sol"},
                                      {"BDTOTMOVEXPCAGED", 3}});
    db.Insert("KPX_BASE_TEXPCAGED", {{"BDCODEMP", 2}, {"BDTIPOEXPCAGED", 0}, {"BDCOMPEXPCAGED", 20140812}, {"BDNOMEMP", "Padaria Sol"},
                                      {"BDTOTMOVEXPCAGED", 1}});
    // Belongs to company 1 and must not appear when company 2 is consulted.
    db.Insert("KPX_BASE_TEXPCAGED", {{"BDCODEMP", 1}, {"BDTIPOEXPCAGED", 1}, {"BDCOMPEXPCAGED", 201911}, {"BDNOMEMP", "Metalúrgica Aurora"},
                                      {"BDTOTMOVEXPCAGED", 2}});
    db.Insert("KPX_EMP_TEXPCAGED", {{"BDCODEMP", 2}, {"BDTIPOEXPCAGED", 0}, {"BDCOMPEXPCAGED", 20140812}, {"BDCODCOL", 4},
                                     {"BDDATAADMEXPCAGEDCOL", D(2014, 8, 4)}, {"BDNOMEEXPCAGEDCOL", "Gil Souza"}, {"BDCPFEXPCAGEDCOL", "52998224725"}});
    FormDriver d = Abre();
    d.Fill("edCodEmp", "2");
    d.Click("spConsulta");
    TForm& consulta = Aberta("TfrConsultaExportacaoCaged");
    // The 2014 daily export comes ahead of 12/2019, so the order is not chronological; as plain
    // numbers 20140812 is the larger.
    EXPECT_THAT(LinhasDaGrade(consulta), ElementsAre("2 | Padaria Sol | Movimentação | 12/08/2014 | 1", "2 | Padaria Sol | Movimentação | 12/2019 | 3"));
    // The second grid lists the employee stored under the first line's export, matched by company,
    // type and period.
    EXPECT_THAT(LinhasDaGrade(consulta, "grGridAggregate"), ElementsAre("4 | 04/08/2014 |  | Gil Souza | 52998224725"));
}

}  // namespace
}  // namespace
}  // namespace pm
