// The normal payroll's worksheet driven as a clerk drives it: one verba for every employee of a
// company, with the stored entries asked about, hours summed as a clock sums them, and the
// employees admitted after the date moved or told.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlanilhaTestHost.h"

namespace pm::test {
namespace {

class PlanilhaNormalTest : public PlanilhaTest {
protected:
    // Verba 40 on 05/03/2026 for every employee of company 1, reference 2,00.
    void Digita(FormDriver& d, const char* colaborador = "", const char* referencia = "2,00") {
        d.Fill("edCODEMP", "1").Fill("edCODCOL", colaborador).Fill("edDATALANC", "05032026");
        d.Fill("edCODVERBA", "40").Fill("edREFLANC", referencia);
    }
};

TEST_F(PlanilhaNormalTest, EachAnswerToTheStoredEntriesOfARunOverTheCompany) {
    struct Caso {
        const char* nome;
        std::vector<int> respostas;  // one per question asked, in employee order
        const char* ana;             // employee 11 held 3,00
        const char* bruno;           // employee 12 held 1,00
        bool cancelou;
    };
    const Caso casos[] = {
        {"somar, depois substituir", {mrYes, mrNo}, "05/03 5.0000 0.0000", "05/03 2.0000 0.0000", false},
        {"ignorar pergunta outra vez", {mrIgnore, mrYes}, "05/03 3.0000 0.0000", "05/03 3.0000 0.0000", false},
        {"somar todos", {mrYesToAll}, "05/03 5.0000 0.0000", "05/03 3.0000 0.0000", false},
        {"substituir todos", {mrNoToAll}, "05/03 2.0000 0.0000", "05/03 2.0000 0.0000", false},
        {"ignorar todos", {mrAbort}, "05/03 3.0000 0.0000", "05/03 1.0000 0.0000", false},
        {"cancelar", {mrCancel}, "05/03 3.0000 0.0000", "05/03 1.0000 0.0000", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db.Execute("delete from KPXF_EMP_TPLANLANC");
        db.Execute("delete from TLOG_EVENTOS");
        Armazena(11, "3");
        Armazena(12, "1");
        FormDriver d(Abre(kNormal));
        Digita(d);
        const std::string perguntas[] = {Pergunta(11, "Ana Souza", "com a referência 3,00"),
                                         Pergunta(12, "Bruno Lima", "com a referência 1,00")};
        for (size_t i = 0; i < caso.respostas.size(); ++i)
            dialogs.Expect(TMsgDlgType::mtConfirmation, perguntas[i], caso.respostas[i]);
        dialogs.ExpectList({kAdmitidoDepois});
        dialogs.Expect(TMsgDlgType::mtInformation, caso.cancelou ? "Processo cancelado pelo usuário!" : kSucesso);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        const std::vector<std::string>& botoes = dialogs.History().front().buttons;
        EXPECT_THAT(botoes, ::testing::ElementsAre("Somar", "Substituir", "Ignorar", "Somar todos", "Substituir todos",
                                                   "Ignorar todos", "Cancelar"));

        EXPECT_EQ(Linha(11), caso.ana);
        EXPECT_EQ(Linha(12), caso.bruno);
        EXPECT_EQ(Linha(13), caso.cancelou ? "" : "05/03 2.0000 0.0000") << "a new row";
        EXPECT_EQ(Linha(14), caso.cancelou ? "" : "10/03 2.0000 0.0000") << "admitted on the 10th: his entry moves there";
        EXPECT_EQ(Linha(15), "") << "admitted in April: listed, nothing written";
        EXPECT_EQ(db.QueryValue("select count(*) from TLOG_EVENTOS").AsInt32(), caso.cancelou ? 0 : 1);
        d.Close();
    }
}

TEST_F(PlanilhaNormalTest, TheAuditEntryOfTheCompanyListsWhomTheRunInsertedAndChanged) {
    Armazena(12, "1");
    FormDriver d(Abre(kNormal));
    Digita(d);
    dialogs.Expect(TMsgDlgType::mtConfirmation, Pergunta(12, "Bruno Lima", "com a referência 1,00"), mrYes);
    dialogs.ExpectList({kAdmitidoDepois});
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Click("spOK");
    EXPECT_EQ(Log(1),
              "Colaborador(es) [Incluidos]: 11, 13, 14\nColaborador(es) [Alterados]: 12\n"
              "Data de lançamento: 05/03/2026\nVerba: 40 - Horas extras 50%\nReferência: 2,00\nValor: 0,00\n"
              "Zerar verba: Não\nSindicato: Todos\nClasse: Todos");
    EXPECT_EQ(db.QueryValue("select BDTIPOACAO from TLOG_EVENTOS").AsInt32(), 4);
    EXPECT_EQ(db.QueryValue("select BDDADOSPRINCIPAIS from TLOG_EVENTOS").AsString(), "BDCODEMP=1");
    EXPECT_EQ(db.QueryValue("select list(BDORIGEMLANC || '/' || BDCODTIPO || '/' || BDCOMPLANC || '/' || BDCONTRCOL) "
                            "from KPXF_EMP_TPLANLANC where BDCODCOL = 13")
                  .AsString(),
              "7/1/202603/0");
}

TEST_F(PlanilhaNormalTest, OneEmployeeIsAskedWithFourButtonsAndHoursAddAsAClock) {
    // The company keeps references in hours as hours and minutes; verba 40 is paid by the hour.
    db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDREFHOREMP", "TRUE"}});
    struct Caso {
        int verba;
        const char* descricao;
        const char* armazenada;
        const char* digitada;
        const char* gravada;
    };
    // 07:30 + 01:45 is 09:15; verba 10 is not paid by the hour: 1,30 + 0,45 = 1,75.
    for (const Caso& caso : {Caso{40, "Horas extras 50%", "7,30", "01:45", "9,15"},
                             Caso{10, "Comissões", "1,30", "0,45", "1,75"}}) {
        SCOPED_TRACE(caso.verba);
        db.Execute("delete from KPXF_EMP_TPLANLANC");
        db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 11}, {"BDCODVER", caso.verba},
                                          {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 5)}, {"BDCOMPLANC", 202603},
                                          {"BDREFLANC", Currency::Parse(caso.armazenada)}, {"BDVALLANC", Currency()},
                                          {"BDORIGEMLANC", 8}});
        FormDriver d(Abre(kNormal));
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "11").Fill("edDATALANC", "05032026");
        d.Fill("edCODVERBA", std::to_string(caso.verba)).Fill("edREFLANC", caso.digitada);
        if (caso.verba == 40) {
            EXPECT_EQ(d.Text("edREFLANC"), "01:45");
        }
        dialogs.Expect(TMsgDlgType::mtConfirmation,
                       "O colaborador 11 - Ana Souza\nda empresa 1 - Alfa Comércio Ltda\njá possui a verba " +
                           std::to_string(caso.verba) + " - " + caso.descricao + " lançada no dia 05/03/2026 " +
                           "com a referência " + caso.armazenada + "\na partir do cartão ponto\n\nO que fazer?",
                       mrYes);
        dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
        d.Click("spOK");
        EXPECT_THAT(dialogs.History().front().buttons, ::testing::ElementsAre("Somar", "Substituir", "Ignorar", "Cancelar"));
        EXPECT_EQ(db.QueryValue("select BDREFLANC from KPXF_EMP_TPLANLANC where BDCODCOL = 11").AsString(),
                  caso.gravada);
        d.Close();
    }
}

}  // namespace
}  // namespace pm::test
