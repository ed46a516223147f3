/*
 * Exercises the screen that writes one typed verba into many companies in a single run. The codes
 * and ranges in edCODEMP choose the companies; each one written gets a row in KPXF_EMP_TVSEMP and
 * an entry in TLOG_EVENTOS, and the outcome is told in dialogs queued beforehand. The same screen
 * deletes a stored row and takes one back from its consult. Armazena and Digita both use verba 20,
 * so a row stored with start date 05/03/2024 has the key that Digita types, which turns an
 * insertion into a replacement.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VerbasTestHost.h"
#include "frame/verbas/TfrProcessoLancaVerbasSimEmp.h"

namespace pm {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ProcessoVerbasSimEmpTest : public test::VerbasTest {
protected:
    // Each test here opens this screen, so its full permissions are granted once, before any of
    // them runs.
    ProcessoVerbasSimEmpTest() { Grant("TfrProcessoLancaVerbasSimEmp", TPermissoes::Todas()); }

    // A company row stored before the run.
    void Armazena(int empresa, int dia, int mes, int ano, const char* valor) {
        // The end date is 0/0/0 and the reference is 8, unlike the 31/12/2024 and 10 that Digita
        // types. The difference is what lets a test tell stored values from typed ones in the log.
        db.Insert("KPXF_EMP_TVSEMP", {{"BDCODEMP", empresa},
                                      {"BDCODVER", 20},
                                      {"BDDIAINIVSEMP", dia},
                                      {"BDMESINIVSEMP", mes},
                                      {"BDANOINIVSEMP", ano},
                                      {"BDDIAFIMVSEMP", 0},
                                      {"BDMESFIMVSEMP", 0},
                                      {"BDANOFIMVSEMP", 0},
                                      {"BDFORMULAREFAUXEMP", ""},
                                      {"BDFORMULAREFEMP", "8"},
                                      {"BDFORMULAVALEMP", valor}});
    }
    // The verba typed once, to be written into every company chosen.
    static void Digita(FormDriver& d, const char* empresas) {
        // `empresas` goes in as typed text: a list such as "1;2;3", a range such as "2-3", or
        // empty for every company.
        d.Fill("edCODEMP", empresas).Fill("edCodVer", "20");
        d.Fill("edDiaInicial", "5").Fill("edMesInicial", "3").Fill("edAnoInicial", "2024");
        d.Fill("edDiaFinal", "31").Fill("edMesFinal", "12").Fill("edAnoFinal", "2024");
        d.Fill("edFormulaReferenciaAux", "").Fill("edFormulaReferencia", "10").Fill("edFormulaValor", "SALARIO * 0,2");
    }
    // Joins all the entries of one company with '|'. Comparing the whole text therefore also
    // proves that there is a single entry, and a company without entries is expected to read as
    // empty.
    std::string Log(int empresa) {
        return db
            .QueryValue(
                "select list(BDTEXTO, '|') from TLOG_EVENTOS where BDFORM = 'TfrProcessoLancaVerbasSimEmp' "
                "and BDCODEMP = ?",
                {empresa})
            .AsString();
    }
    int Linhas(int empresa) { return Conta("select count(*) from KPXF_EMP_TVSEMP where BDCODEMP = ?", {empresa}); }
};

// Each company meets a different fate: 1 has no row and gets one, 2 is refused by the database, 3
// has its row replaced. Company 3 comes after the failing one, so its new values show that the run
// goes on past an error.
TEST_F(ProcessoVerbasSimEmpTest, ACompanyThatFailsLeavesTheOthersWrittenAndIsNamedAtTheEnd) {
    Armazena(3, 5, 3, 2024, "100");
    // The database refuses company 2's verbas as it would refuse a row it cannot take.
    db.Execute("create exception E_EMPRESA_BLOQUEADA 'Empresa bloqueada para lançamentos'");
    // Fires on insert and on update, so company 2 is refused whichever way the row is written.
    db.Execute(
        "create trigger TR_BLOQUEIA_EMPRESA for KPXF_EMP_TVSEMP before insert or update as begin "
        "if (new.BDCODEMP = 2) then exception E_EMPRESA_BLOQUEADA; end");

    TForm& tela = Abre("TfrProcessoLancaVerbasSimEmp");
    EXPECT_EQ(tela.Caption(), "Lançamento de verbas sim para empresa");
    FormDriver d(tela);
    Digita(d, "1;2;3");
    // The "line: 1, col: 116" is where the word exception starts in the trigger text above, which
    // is sent as one line. Rewording or renaming that trigger moves the column and breaks this
    // expectation.
    dialogs.ExpectList(
        {"Empresa 2 - Beta Serviços Gerais: Erro do banco de dados (detalhe: exception 1; E_EMPRESA_BLOQUEADA; "
         "Empresa bloqueada para lançamentos; At trigger 'TR_BLOQUEIA_EMPRESA' line: 1, col: 116)"});
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "Processo concluído com falhas: 2 empresas gravadas de 3.\rNão gravada: empresa 2.");
    d.Click("spOK");

    EXPECT_EQ(Linhas(1), 1);
    EXPECT_EQ(Linhas(2), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVSEMP where BDCODEMP = 3 and BDFORMULAVALEMP = 'SALARIO * 0,2' "
                    "and BDANOFIMVSEMP = 2024"),
              1)
        << "the row the company had under the same key is replaced";
    EXPECT_EQ(Log(1),
              "[Inclusão]\nVerba: 20 - Adicional noturno\nData inicial: 05/03/2024\nData final: 31/12/2024\nReferência "
              "auxiliar: \n"
              "Referência: 10\nValor: SALARIO * 0,2");
    EXPECT_EQ(Log(2), "") << "nothing of the failed company is logged";
    // An alteration lists every field as DE old PARA new, even those that did not change, such as
    // the verba and the start date. The stored end date of zeros is printed as 00/00/0000.
    EXPECT_EQ(Log(3),
              "[Alteração]\nVerba: DE 20 - Adicional noturno PARA 20 - Adicional noturno\n"
              "Data inicial: DE 05/03/2024 PARA 05/03/2024\nData final: DE 00/00/0000 PARA 31/12/2024\n"
              "Referência auxiliar: DE  PARA \nReferência: DE 8 PARA 10\nValor: DE 100 PARA SALARIO * 0,2");
}

// The same click is answered No and then Yes. Nothing is typed again in between, so the refused
// run must leave the screen's values in place.
TEST_F(ProcessoVerbasSimEmpTest, WithNoCompanyTypedEveryCompanyIsWrittenOnlyAfterTheUserConfirms) {
    FormDriver d(Abre("TfrProcessoLancaVerbasSimEmp"));
    Digita(d, "");
    const char* pergunta =
        "Nenhuma empresa informada: a verba será lançada em todas as empresas cadastradas. Deseja continuar?";
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrNo);
    d.Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVSEMP"), 0);
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS"), 0);

    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo realizado com sucesso!\r3 empresas gravadas.");
    d.Click("spOK");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVSEMP where BDCODVER = 20 and BDANOINIVSEMP = 2024"), 3);
    // The inner query sorts by BDCODLOG, the order of logging, before the codes are joined. The
    // result "1,2,3" thus tells in which order the companies were processed, not merely which
    // ones.
    EXPECT_EQ(db.QueryValue("select list(BDCODEMP, ',') from (select BDCODEMP from TLOG_EVENTOS order by BDCODLOG)")
                  .AsString(),
              "1,2,3")
        << "one entry per company, in code order";
}

TEST_F(ProcessoVerbasSimEmpTest, WhatTheCompanyFieldAndTheVerbaRefuseBeforeARun) {
    struct Caso {
        const char* empresas;
        const char* verba;
        const char* mensagem;
    };
    // Each case spoils one thing: a part that is no number, a range running backwards, a missing
    // verba. Digita fills in verba 20 first, so the case's own verba has to be filled in after it.
    const Caso casos[] = {
        {"1;x", "20", "Empresas inválidas: informe os códigos separados por \";\" e as faixas com \"-\" (1;3;5-8)."},
        {"3-1", "20", "Empresas inválidas: informe os códigos separados por \";\" e as faixas com \"-\" (1;3;5-8)."},
        {"1", "", "Verba não informada!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.empresas);
        FormDriver d(Abre("TfrProcessoLancaVerbasSimEmp"));
        Digita(d, caso.empresas);
        d.Fill("edCodVer", caso.verba);
        dialogs.Expect(TMsgDlgType::mtWarning, caso.mensagem);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        d.Close();
    }
    FormDriver d(Abre("TfrProcessoLancaVerbasSimEmp"));
    d.Fill("edCodVer", "61");
    EXPECT_EQ(d.Text("edCodVer"), "") << "the process refuses the consigned-loan verbas the entry screen accepts";
    EXPECT_EQ(d.FocusedName(), "edCodVer");
    // Codes and ranges: a code not registered is told, a range takes the companies it holds.
    Digita(d, "2-3;9");
    // Code 9 gets a line in the list but does not count as a failure: the closing message is still
    // the success one, and its 2 companies are the 2 and 3 of the range.
    dialogs.ExpectList({"Empresa 9 não cadastrada: não foi processada."});
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo realizado com sucesso!\r2 empresas gravadas.");
    d.Click("spOK");
    EXPECT_EQ(Linhas(1), 0);
    EXPECT_EQ(Linhas(2), 1);
    EXPECT_EQ(Linhas(3), 1);
    EXPECT_EQ(d.FocusedName(), "edCODEMP") << "ready for a run over other companies";
    EXPECT_EQ(d.Text("edCodVer"), "20");
    d.Focus("edFormulaValor");
    d.Form().Close();
    EXPECT_TRUE(d.Form().Visible()) << "a close from another field goes back to the companies first";
    EXPECT_EQ(d.FocusedName(), "edCODEMP");
}

TEST_F(ProcessoVerbasSimEmpTest, DeletingNeedsOneStoredRowAndAYesAndIsLogged) {
    Armazena(3, 5, 3, 2024, "100");
    FormDriver d(Abre("TfrProcessoLancaVerbasSimEmp"));
    struct Caso {
        const char* empresas;
        const char* verba;
    };
    // Three ways of not pointing at one stored row: no verba, two companies at once, and company
    // 1, which has no row. All of them share one open form, as Digita overwrites every field it
    // uses.
    for (const Caso& caso : {Caso{"3", ""}, Caso{"2-3", "20"}, Caso{"1", "20"}}) {
        SCOPED_TRACE(caso.empresas);
        Digita(d, caso.empresas);
        d.Fill("edCodVer", caso.verba);
        dialogs.Expect(TMsgDlgType::mtInformation, "Nenhum registro selecionado!");
        d.Click("spExcluir");
        dialogs.VerifyAllShown();
    }
    Digita(d, "3");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja realmente excluir este registro?", mrNo);
    d.Click("spExcluir");
    EXPECT_EQ(Linhas(3), 1);
    EXPECT_EQ(Log(3), "");

    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja realmente excluir este registro?", mrYes);
    d.Click("spExcluir");
    EXPECT_EQ(Linhas(3), 0);
    // The entry carries the stored values (no end date, reference 8, value 100), although the
    // screen held 31/12/2024, 10 and SALARIO * 0,2 when the row was deleted.
    EXPECT_EQ(Log(3),
              "[Exclusão]\nVerba: 20 - Adicional noturno\nData inicial: 05/03/2024\nData final: 00/00/0000\n"
              "Referência auxiliar: \nReferência: 8\nValor: 100");
    EXPECT_EQ(Conta("select BDTIPOACAO from TLOG_EVENTOS where BDCODEMP = 3"), 2);
}

TEST_F(ProcessoVerbasSimEmpTest, TheCompanyConsultFiltersByTheCompanyTypedAndReturnsTheRowIntoTheProcess) {
    // Rows of two companies are stored so that the filter has something to leave out.
    Armazena(3, 5, 3, 2024, "100");
    Armazena(1, 1, 1, 2025, "200");
    TForm& tela = Abre("TfrProcessoLancaVerbasSimEmp");
    FormDriver d(tela);
    d.Fill("edCODEMP", "3");
    d.Click("spConsulta");
    TForm* consulta = nullptr;
    auto& edCODEMP = d.Get<TComponent>("edCODEMP");
    // The consult stays open beside the process instead of running modally, so no modal handler
    // can catch it. It is found among the components owned by the company edit.
    for (int i = 0; i < edCODEMP.ComponentCount(); ++i)
        if (auto* f = dynamic_cast<TForm*>(edCODEMP.Components(i))) consulta = f;
    ASSERT_NE(consulta, nullptr);
    FormDriver c(*consulta);
    EXPECT_EQ(consulta->Caption(), "Consulta de Verbas Sim da Empresa: 3 - ^Gama ^Indústria");
    // Two rows are the heading and company 3's single row, which is why the selection below takes
    // row 1.
    EXPECT_EQ(c.Get<TStringGrid>("grGrid_Padrao_VEK").RowCount(), 2) << "only the company typed";
    c.SelectCell("grGrid_Padrao_VEK", 0, 1).Enter();
    EXPECT_EQ(d.Text("edCodVer"), "20");
    EXPECT_EQ(d.Text("edDiaInicial"), "5");
    EXPECT_EQ(d.Text("edAnoInicial"), "2024");
    // The stored end year 0 comes back as an empty edit, not as "0".
    EXPECT_EQ(d.Text("edAnoFinal"), "");
    EXPECT_EQ(d.Text("edFormulaValor"), "100");
}

}  // namespace
}  // namespace pm
