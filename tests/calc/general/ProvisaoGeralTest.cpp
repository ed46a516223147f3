// The accrual runs as a person runs them: the stored rows of the competence, a second run giving the
// same rows, the batch commits, a locked company kept and named, who no longer has an accrual
// cleared, and the contracts that have none refused when typed.
#include "CalculoGeralTest.h"
#include "calc/general/TfrProcessoProvisao13Salario.h"
#include "calc/general/TfrConsultaFiltroProvisoes.h"
#include "calc/general/TfrConsultaProvisao13.h"
#include "calc/general/TfrConsultaProvisaoFerias.h"
#include "calc/general/TfrProcessoProvisaoFerias.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/ui/Cores.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/ui/TButton.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackageUnit.h"
#include "platform/vekcontrols/UserPasswords.h"
#include "platform/vekcontrols/TDadosLancamento.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm::test {
namespace {

class ProvisaoGeralTest : public CalculoGeralTest {
protected:
    ProvisaoGeralTest() {
        Grant("TfrProcessoProvisao13Salario", TPermissoes::Todas());
        Grant("TfrProcessoProvisaoFerias", TPermissoes::Todas());
    }
    // A company of the run with its rates: RAT 2 % x FAP 1,0 and FPAS 515 (5,8 %).
    void Empresa(int empresa, int colaboradores, const char* salario = "3000,00") {
        CalculoGeralTest::Empresa(empresa, colaboradores, salario);
        Taxas(empresa);
    }
    template <class T>
    T& AbreProvisao() {
        auto* form = dynamic_cast<T*>(classes.CreateInstance(ClassNameOf<T>(), app.get()));
        if (form == nullptr) throw Error(ClassNameOf<T>() + " não abriu");
        form->Show();
        return *form;
    }
    // The run of March 2026 for the companies (one typed, or several chosen), answered as a person
    // does; the list shown at the end when it has warnings. The screen stays for its counters.
    template <class T = TfrProcessoProvisao13Salario>
    T& Apura(const std::vector<int>& empresas, const std::vector<std::string>& avisos = {},
             const char* competencia = "03/2026") {
        T& tela = AbreProvisao<T>();
        FormDriver d(tela);
        DigitaProvisao(d, std::to_string(empresas.front()), competencia);
        if (empresas.size() > 1) tela.SetEmpresasSelecionadas(empresas);
        dialogs.Expect(TMsgDlgType::mtInformation, "Processo realizado com sucesso!");
        if (!avisos.empty()) dialogs.ExpectList(avisos);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        return tela;
    }
    // The test's employees have no class: the run takes their group as well as the default ones.
    static void DigitaProvisao(FormDriver& d, const std::string& empresa, const char* competencia = "03/2026") {
        d.Fill("edCODEMP", empresa).Fill("edReferencia", competencia).Tick("clbGrupoClasses", "Não informado", true);
    }
    int Linhas(const char* tabela, int empresa) {
        return db.QueryValue(std::string("select count(*) from ") + tabela + " where BDCODEMP = ? and " +
                                 (std::string(tabela) == "KPXF_EMP_TPROVISAO13" ? "BDREFP13" : "BDREFPFER") + " = 202603",
                             {empresa})
            .AsInt32();
    }
    // The consult the run opened (F9 in the competence).
    template <class T>
    T& Consulta() {
        if (auto* c = dynamic_cast<T*>(app->FindOpenForm(ClassNameOf<T>()))) return *c;
        throw Error(ClassNameOf<T>() + " não abriu");
    }
    // The run's screen with the company (and employee) typed and its consult opened by F9.
    template <class Tela, class T>
    T& ConsultaDaApuracao(const char* empresa, const char* colaborador = "") {
        auto& tela = AbreProvisao<Tela>();
        FormDriver d(tela);
        d.Fill("edCODEMP", empresa).Fill("edReferencia", "03/2026");
        if (*colaborador != 0) d.Fill("edCODCOL", colaborador);
        d.KeyOn("edReferencia", VK_F9);
        return Consulta<T>();
    }
    // The grid column of a title; -1 when the grid does not show it.
    static int Coluna(const TGrid_Padrao_VEK& grade, const std::string& titulo) {
        for (int c = 0; c < grade.ColCount(); ++c)
            if (grade.Cells(c, 0) == titulo) return c;
        return -1;
    }
    // The grid row of the line of a competence and kind ("03/2026", "Saldo"), by its stored values.
    static int LinhaDe(const TGrid_Padrao_VEK& grade, int competencia, int tipo, const char* colunaRef = "BDREFP13",
                       const char* colunaTipo = "BDLINHAP13") {
        for (int row = 1; row < grade.RowCount(); ++row) {
            const int r = grade.RegistroDaLinha(row);
            if (r >= 0 && grade.Valor(r, colunaRef).AsInt32() == competencia && grade.Valor(r, colunaTipo).AsInt32() == tipo)
                return row;
        }
        return -1;
    }
    int Linhas13(int colaborador, int competencia) {
        return db.QueryValue("select count(*) from KPXF_EMP_TPROVISAO13 where BDCODEMP = 1 and BDCODCOL = ? and BDREFP13 = ?",
                             {colaborador, competencia})
            .AsInt32();
    }
    // Employees 1 to 3 accrued in February and March, and employee 2's termination paying part of
    // his 13th salary in March, as the stored accrual keeps it.
    void FevereiroEMarco() {
        Empresa(1, 3);
        Apura({1}, {}, "02/2026");
        Apura({1});
        db.Insert("KPXF_EMP_TPROVISAO13", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFP13", 202603}, {"BDLINHAP13", 4},
                                            {"BDVLR13SALP13", Currency::Parse("-500")}, {"BDTOTP13", Currency::Parse("-640")},
                                            {"BDSALBASEP13", Currency::Parse("3000")}, {"BDRESCISAOP13", "TRUE"}});
    }

    Currency Saldo13(int empresa, int colaborador) {
        return db.QueryValue("select BDVLR13SALP13 from KPXF_EMP_TPROVISAO13 where BDCODEMP = ? and BDCODCOL = ? and "
                             "BDREFP13 = 202603 and BDLINHAP13 = 5",
                             {empresa, colaborador})
            .AsCurrency();
    }
};

// 25 employees at 3.000,00: 3/12 = 750,00 each, three rows each (13th, twelfths, balance). The batch
// commits before the 11th and the 21st employee and at the end: the counter starts again at each
// commit. Run again, the competence has the same rows.
TEST_F(ProvisaoGeralTest, TheRunStoresEveryEmployeeInBatchesOfTen) {
    Empresa(1, 25);
    auto& tela = Apura({1});
    EXPECT_EQ(tela.ContaColaboradores(), 25);
    EXPECT_EQ(tela.Commits(), 3);
    EXPECT_EQ(Linhas("KPXF_EMP_TPROVISAO13", 1), 75);
    EXPECT_EQ(Saldo13(1, 17), Currency::Parse("750,00"));
    Apura({1});
    EXPECT_EQ(Linhas("KPXF_EMP_TPROVISAO13", 1), 75);
    EXPECT_EQ(Saldo13(1, 17), Currency::Parse("750,00"));
}

// Over two companies, the second with its postings locked in March: its accrual stored before stays
// as it was, its employees are passed over and the list names the lock; a change of company commits.
TEST_F(ProvisaoGeralTest, ALockedCompanyKeepsItsRowsAndIsNamed) {
    Empresa(1, 3);
    Empresa(2, 2);
    Apura({2});
    db.Execute("update KPX_EMP_TCOLCON_CALCDIA set BDSALBASECOL = 3600");
    Bloqueia(2, "frProcessoProvisao13Salario");
    auto& tela = Apura({1, 2}, {"Empresa: 2 possui bloqueio para ^Processo de apuração das provisões de 13º salário nesta "
                                "competência: 03/2026"});
    EXPECT_EQ(tela.ContaColaboradores(), 3);
    EXPECT_EQ(Saldo13(1, 1), Currency::Parse("900,00"));
    EXPECT_EQ(Saldo13(2, 1), Currency::Parse("750,00"));
    EXPECT_EQ(Linhas("KPXF_EMP_TPROVISAO13", 2), 6);
    // one audit entry per company accrued: the locked one has only that of its first run
    const std::vector<std::string> primeira = Log(1, "TfrProcessoProvisao13Salario");
    ASSERT_EQ(primeira.size(), 1u);
    EXPECT_NE(primeira[0].find("Competência: 03/2026\nColaboradores: 3"), std::string::npos) << primeira[0];
    const std::vector<std::string> segunda = Log(2, "TfrProcessoProvisao13Salario");
    ASSERT_EQ(segunda.size(), 1u);
    EXPECT_NE(segunda[0].find("Colaboradores: 2"), std::string::npos) << segunda[0];
}

// Typed alone, the locked company is refused before anything runs.
TEST_F(ProvisaoGeralTest, ALockedCompanyTypedIsRefused) {
    Empresa(1, 2);
    Bloqueia(1, "frProcessoProvisaoFerias");
    auto& tela = AbreProvisao<TfrProcessoProvisaoFerias>();
    FormDriver d(tela);
    d.Fill("edCODEMP", "1").Fill("edReferencia", "03/2026");
    dialogs.Expect(TMsgDlgType::mtInformation, "^" + host.Usuario().nome +
                                                   ", você não tem permissão para fazer ^Processo de apuração das "
                                                   "provisões de férias para esta data. ^Verifique o bloqueio de ^Processo "
                                                   "de apuração das provisões de férias.");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linhas("KPXF_EMP_TPROVISAOFERIAS", 1), 0);
}

// An employee whose contract became intermittent has no accrual any more: the next run clears his
// rows of the competence and keeps the others'. Typed alone, he is refused with the reason.
TEST_F(ProvisaoGeralTest, WhoNoLongerHasAnAccrualIsClearedAndRefusedWhenTyped) {
    Empresa(1, 3);
    Apura<TfrProcessoProvisaoFerias>({1});
    const int antes = Linhas("KPXF_EMP_TPROVISAOFERIAS", 1);
    EXPECT_GT(antes, 0);
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = 111 where BDCODCOL = 2");
    Apura<TfrProcessoProvisaoFerias>({1});
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TPROVISAOFERIAS where BDCODCOL = 2").AsInt32(), 0);
    EXPECT_EQ(Linhas("KPXF_EMP_TPROVISAOFERIAS", 1), antes / 3 * 2);

    auto& tela = AbreProvisao<TfrProcessoProvisao13Salario>();
    FormDriver d(tela);
    d.Fill("edCODEMP", "1").Fill("edReferencia", "03/2026");
    dialogs.Expect(TMsgDlgType::mtInformation, "Este colaborador possui contrato intermitente e por isso não possui "
                                               "apuração da provisão de 13º salário");
    d.Fill("edCODCOL", "2");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linhas("KPXF_EMP_TPROVISAO13", 1), 0);
}

// The difference check names the employee whose stored accrual no longer agrees with his contract
// (a raise entered after the run), and writes nothing.
TEST_F(ProvisaoGeralTest, TheDifferenceCheckNamesWhoDiffersAndWritesNothing) {
    Empresa(1, 2);
    Apura({1});
    db.Execute("update KPX_EMP_TCOLCON_CALCDIA set BDSALBASECOL = 3600 where BDCODCOL = 2");
    auto& tela = AbreProvisao<TfrProcessoProvisao13Salario>();
    FormDriver d(tela);
    DigitaProvisao(d, "1");
    // 3/12 of 3.000,00 = 750,00 with FGTS 8 % 60,00, INSS 20 % 150,00, third parties 5,8 % 43,50 and
    // RAT 2 % 15,00 = 1.018,50; of 3.600,00 = 900,00 + 72,00 + 180,00 + 52,20 + 18,00 = 1.222,20
    dialogs.ExpectList({"Empresa: 00001. Colaborador: 000002 - Colaborador 2. Saldo gravado 1.018,50, apurado 1.222,20."});
    d.Click("spAviso");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Saldo13(1, 2), Currency::Parse("750,00"));
    dialogs.Expect(TMsgDlgType::mtInformation, "Nenhuma diferença encontrada na provisão.");
    d.Fill("edCODCOL", "1").Click("spAviso");
    dialogs.VerifyAllShown();
}

// Employees chosen in the employee field as a person types a selection: 100 of them, 101 (past
// what goes to the database as a list), and 101 with a gap. Only those chosen are accrued; who
// is outside the selection keeps what he had.
TEST_F(ProvisaoGeralTest, ASelectionOf100Or101EmployeesAccruesThoseChosen) {
    Empresa(1, 103);
    const auto comAcumulo = [&] {
        return db.QueryValue("select count(distinct BDCODCOL) from KPXF_EMP_TPROVISAO13 where BDREFP13 = 202603").AsInt32();
    };
    struct Caso {
        const char* selecao;
        int calculados, comProvisao;
    };
    const Caso casos[] = {{"1-100", 100, 100}, {"1-101", 101, 101}, {"1-50;52-102", 101, 102}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.selecao);
        auto& tela = AbreProvisao<TfrProcessoProvisao13Salario>();
        FormDriver d(tela);
        DigitaProvisao(d, "1");
        d.Fill("edCODCOL", c.selecao);
        dialogs.Expect(TMsgDlgType::mtInformation, "Processo realizado com sucesso!");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(tela.ContaColaboradores(), c.calculados);
        EXPECT_EQ(comAcumulo(), c.comProvisao);
        app->DestroyComponent(&tela);
    }
    EXPECT_EQ(Saldo13(1, 51), Currency::Parse("750,00")) << "outside the last selection, kept";
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TPROVISAO13 where BDCODCOL = 103").AsInt32(), 0);
}

// Opened by the accounting link with its posting, the run stands on the posted accrual and tells the
// link the condition of its rows; opened by the report, it takes the company, employee and month.
TEST_F(ProvisaoGeralTest, TheRunOpensOnAPostingOrOnTheReportsValues) {
    Empresa(1, 2);
    auto lancamento = std::make_shared<TDadosLancamento>();
    lancamento->SetValor("BDCODEMP", 1);
    lancamento->SetValor("BDCODCOL", 2);
    lancamento->SetValor("BDREFPFER", 202602);
    TListaObj doLancamento;
    doLancamento.Add(lancamento);
    auto& ferias = AbreProvisao<TfrProcessoProvisaoFerias>();
    ferias.SetListaObj(doLancamento);
    FormDriver f(ferias);
    EXPECT_EQ(f.Text("edCODEMP"), "1");
    EXPECT_EQ(f.Text("edCODCOL"), "2");
    EXPECT_EQ(f.Text("edReferencia"), "02/2026");
    EXPECT_EQ(lancamento->Condicao(), " BDCODEMP = 1 and BDCODCOL = 2 and BDREFPFER = 202602");

    TListaObj doRelatorio;
    for (const char* valor : {" 1 ", "2", "01/2026"}) doRelatorio.AddString(valor);
    auto& decimo = AbreProvisao<TfrProcessoProvisao13Salario>();
    decimo.SetListaObj(doRelatorio);
    FormDriver d(decimo);
    EXPECT_EQ(d.Text("edCODEMP"), "1");
    EXPECT_EQ(d.Text("edCODCOL"), "2");
    EXPECT_EQ(d.Text("edReferencia"), "01/2026");
}

// Opened from the run with one company and one employee typed, the consult names both and hides
// their columns. Each month of the employee keeps a tint (February's even competence tinted, March
// plain), the total a shade apart from its row; the bases show on the month's own line only; the
// termination's payment sits indented under its month in red italic, the balance in bold.
TEST_F(ProvisaoGeralTest, TheConsultShowsAnEmployeesMonthsAsTheirLinesAre) {
    FevereiroEMarco();
    auto& consulta = ConsultaDaApuracao<TfrProcessoProvisao13Salario, TfrConsultaProvisao13>("1", "2");
    EXPECT_EQ(consulta.Caption(),
              "Consulta provisões de 13º salário do colaborador 2 - ^Colaborador ^2, da empresa 1 - ^Empresa ^1");
    TGrid_Padrao_VEK& grade = *consulta.grGrid_Padrao_VEK;
    for (const char* oculta : {"Código empresa", "Nome da empresa", "Código colaborador", "Nome do colaborador",
                               "Código centro/tomador", "Plano centro de custo"})
        EXPECT_EQ(Coluna(grade, oculta), -1) << oculta;
    EXPECT_EQ(grade.LinhasExibidas(), 7);
    const int ref = Coluna(grade, "Competência"), tipo = Coluna(grade, "Tipo"), base = Coluna(grade, "Salário base"),
              valor = Coluna(grade, "13º salário"), total = Coluna(grade, "Total");
    ASSERT_TRUE(ref >= 0 && tipo >= 0 && base >= 0 && valor >= 0 && total >= 0);
    // the person reads the last line, so that none of the lines checked is the selected one
    FormDriver(consulta).SelectCell("grGrid_Padrao_VEK", 0, grade.RowCount() - 1);

    struct Caso {
        int competencia, linha;
        const char *mes, *tipo, *base;
        bool negrito, italico, vermelho;
    };
    const Caso casos[] = {
        {202602, 0, "02/2026", "13º salário", "3.000,00", false, false, false},
        {202602, 5, "02/2026", "Saldo", "", true, false, false},
        {202603, 0, "03/2026", "13º salário", "3.000,00", false, false, false},
        {202603, 4, "", "  Pago", "", false, true, true},
        {202603, 5, "03/2026", "Saldo", "", true, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.competencia) + " " + c.tipo);
        const int row = LinhaDe(grade, c.competencia, c.linha);
        ASSERT_GT(row, 0);
        EXPECT_EQ(grade.Cells(ref, row), c.mes);
        EXPECT_EQ(grade.Cells(tipo, row), c.tipo);
        EXPECT_EQ(grade.Cells(base, row), c.base);
        const TCellStyle celula = grade.CellStyle(valor, row), soma = grade.CellStyle(total, row);
        EXPECT_EQ(celula.bold, c.negrito);
        EXPECT_EQ(celula.italic, c.italico);
        EXPECT_EQ(celula.fontColor, c.vermelho ? clRed : clDefault);
        const bool par = c.competencia % 2 == 0;
        EXPECT_EQ(celula.background, par ? Clareia(kCorDestaque, 92) : clDefault);
        EXPECT_EQ(soma.background, par ? Clareia(kCorDestaque, 87) : Clareia(kCorDestaque, 94));
    }
    const int pago = LinhaDe(grade, 202603, 4);
    EXPECT_EQ(grade.Cells(valor, pago), "  -500,00");
    EXPECT_EQ(grade.ColAlignment(valor), TAlignment::taRightJustify) << "the money column still lines up on the right";
}

// Employee 1, admitted 02/02/2024 at 2.500,00 and never on vacation, as the clerk reads his vacation
// accrual of February 2026. His first period was due by 01/02/2026 (art. 134): now owed in double
// (art. 137), the "Férias" line shows the vacation and its third twice, 5.000,00 and 1.666,66, the
// month's "Acerto" the double itself, 2.500,00 and 833,33 without charges, and the charges stay
// those of the single 3.333,33, the double bearing none (Lei 8.212/91, art. 28, § 9, "d"): FGTS
// 8 % 266,6664 -> 266,67, INSS 20 % 666,666 -> 666,67, third parties 5,8 % 193,33314 -> 193,33 and
// RAT 2 % x FAP 1,0 66,6666 -> 66,67, charges 1.193,34; its "Saldo" totals 5.000,00 + 1.666,66 +
// 1.193,34 = 7.860,00. His second period, complete and in time, is single: 2.500,00 + 833,33 +
// 1.193,34 = 4.526,67.
TEST_F(ProvisaoGeralTest, TheConsultShowsAPeriodPastItsConcessivePeriodInDouble) {
    EmpresaDeTeste(db, 1, "Empresa 1");
    Taxas(1);
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TColaboradorContrato c;
        c.empresa = 1;
        c.codigo = 1;
        c.nome = "Colaborador 1";
        c.cpf = FolhaNormalFixture::Cpf(1001);
        c.admissao = TDateTime_VEK::FromYmd(2024, 2, 2);
        c.salario = Currency::Parse("2500,00");
        TEmployeeWriter(t).Write(c, TReferencia_VEK::OfDate(c.admissao));
        t.Commit();
    }
    Apura<TfrProcessoProvisaoFerias>({1}, {}, "01/2026");
    Apura<TfrProcessoProvisaoFerias>({1}, {}, "02/2026");
    auto& consulta = ConsultaDaApuracao<TfrProcessoProvisaoFerias, TfrConsultaProvisaoFerias>("1", "1");
    TGrid_Padrao_VEK& grade = *consulta.grGrid_Padrao_VEK;
    const int tipo = Coluna(grade, "Tipo"), ferias = Coluna(grade, "Férias"), terco = Coluna(grade, "Abono de férias"),
              fgts = Coluna(grade, "FGTS"), inss = Coluna(grade, "INSS"), total = Coluna(grade, "Total"),
              base = Coluna(grade, "Salário base");
    ASSERT_TRUE(tipo >= 0 && ferias >= 0 && terco >= 0 && fgts >= 0 && inss >= 0 && total >= 0 && base >= 0);
    const auto linha = [&](const char* inicio, int kind) {
        for (int row = 1; row < grade.RowCount(); ++row) {
            const int r = grade.RegistroDaLinha(row);
            if (r >= 0 && grade.Valor(r, "BDREFPFER").AsInt32() == 202602 &&
                grade.Valor(r, "BDINIPERAQUISPFER").AsDate() == TDateTime_VEK::Parse(inicio) &&
                grade.Valor(r, "BDLINHAPFER").AsInt32() == kind)
                return row;
        }
        return -1;
    };
    const struct {
        const char* inicio;
        int linha;
        const char *tipo, *ferias, *terco, *fgts, *inss, *total, *base;
    } casos[] = {
        {"02/02/2024", 0, "Férias", "5.000,00", "1.666,66", "266,67", "666,67", "7.860,00", "2.500,00"},
        {"02/02/2024", 5, "Acerto", "2.500,00", "833,33", "0,00", "0,00", "3.333,33", ""},
        {"02/02/2024", 3, "Saldo", "5.000,00", "1.666,66", "266,67", "666,67", "7.860,00", ""},
        {"02/02/2025", 0, "Férias", "2.500,00", "833,33", "266,67", "666,67", "4.526,67", "2.500,00"},
        {"02/02/2025", 3, "Saldo", "2.500,00", "833,33", "266,67", "666,67", "4.526,67", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " " + c.tipo);
        const int row = linha(c.inicio, c.linha);
        ASSERT_GT(row, 0);
        EXPECT_EQ(grade.Cells(tipo, row), c.tipo);
        EXPECT_EQ(grade.Cells(ferias, row), c.ferias);
        EXPECT_EQ(grade.Cells(terco, row), c.terco);
        EXPECT_EQ(grade.Cells(fgts, row), c.fgts);
        EXPECT_EQ(grade.Cells(inss, row), c.inss);
        EXPECT_EQ(grade.Cells(total, row), c.total);
        EXPECT_EQ(grade.Cells(base, row), c.base);
    }
    EXPECT_EQ(linha("02/02/2025", 5), -1) << "the period in time has nothing to adjust";
    consulta.Close();
}

// Opened from the run with a company typed, each consult names the company of its rows and hides
// its columns; a company without accruals gives the bare caption with its trailing blank.
TEST_F(ProvisaoGeralTest, TheConsultsCaptionNamesTheCompanyOfItsRows) {
    Empresa(1, 2);
    Empresa(3, 1);
    Apura({1});
    Apura<TfrProcessoProvisaoFerias>({1});
    struct Caso {
        const char* empresa;
        std::string legenda13, legendaFerias;
    };
    const Caso casos[] = {
        {"1", "Consulta provisões de 13º salário da empresa 1 - ^Empresa ^1",
         "Consulta provisões de férias da empresa 1 - ^Empresa ^1"},
        {"3", "Consulta provisões de 13º salário ", "Consulta provisões de férias "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        auto& decimo = ConsultaDaApuracao<TfrProcessoProvisao13Salario, TfrConsultaProvisao13>(c.empresa);
        EXPECT_EQ(decimo.Caption(), c.legenda13);
        EXPECT_EQ(Coluna(*decimo.grGrid_Padrao_VEK, "Código empresa"), -1);
        EXPECT_GE(Coluna(*decimo.grGrid_Padrao_VEK, "Código colaborador"), 0);
        decimo.Close();
        auto& ferias = ConsultaDaApuracao<TfrProcessoProvisaoFerias, TfrConsultaProvisaoFerias>(c.empresa);
        EXPECT_EQ(ferias.Caption(), c.legendaFerias);
        TGrid_Padrao_VEK& grade = *ferias.grGrid_Padrao_VEK;
        // the vacation balance (kind 3) is the bold line; the bases show on the period's own line
        for (int row = 1; row <= grade.LinhasExibidas() && grade.RegistroDaLinha(row) >= 0; ++row) {
            const int linha = grade.Valor(grade.RegistroDaLinha(row), "BDLINHAPFER").AsInt32();
            if (row != grade.Row()) {
                EXPECT_EQ(grade.CellStyle(Coluna(grade, "Férias"), row).bold, linha == 3);
            }
            EXPECT_EQ(grade.Cells(Coluna(grade, "Salário base"), row).empty(), linha != 0);
        }
        ferias.Close();
    }
}

// A row deleted takes the employee's whole accrual of its month, every line kind; a month locked
// for postings keeps its rows and says why.
TEST_F(ProvisaoGeralTest, DeletingARowDeletesTheEmployeesMonthUnlessItIsLocked) {
    FevereiroEMarco();
    Bloqueia(1, "frProcessoProvisao13Salario");
    auto& consulta = ConsultaDaApuracao<TfrProcessoProvisao13Salario, TfrConsultaProvisao13>("1", "2");
    FormDriver c(consulta);
    TGrid_Padrao_VEK& grade = *consulta.grGrid_Padrao_VEK;
    c.SelectCell("grGrid_Padrao_VEK", 0, LinhaDe(grade, 202603, 5));
    dialogs.Expect(TMsgDlgType::mtWarning, "Você não tem permissão para gerar ou excluir lançamento contábil nesse "
                                           "período, verifique o bloqueio de lançamentos ou o encerramento de "
                                           "exercício (zeramento)!");
    c.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linhas13(2, 202603), 4);

    c.SelectCell("grGrid_Padrao_VEK", 0, LinhaDe(grade, 202602, 5));
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    c.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linhas13(2, 202602), 0);
    EXPECT_EQ(Linhas13(2, 202603), 4);
    EXPECT_EQ(Linhas13(1, 202602), 3) << "the other employees keep theirs";
    EXPECT_EQ(grade.LinhasExibidas(), 4) << "the list shows what is stored";
}

// The filter of a consult opened from a run of one company keeps that company fixed; an invalid
// competence keeps it open; confirmed, the consult lists the filter's rows, which may then be
// deleted all at once.
TEST_F(ProvisaoGeralTest, TheFilterListsTheEmployeeAndMonthChosen) {
    FevereiroEMarco();
    auto& consulta = ConsultaDaApuracao<TfrProcessoProvisao13Salario, TfrConsultaProvisao13>("1");
    FormDriver c(consulta);
    EXPECT_EQ(consulta.grGrid_Padrao_VEK->LinhasExibidas(), 19);
    EXPECT_FALSE(c.Visible("spExcluirTodos"));
    c.Click("spFiltrar");
    auto& filtro = Consulta<TfrConsultaFiltroProvisoes>();
    FormDriver f(filtro);
    EXPECT_EQ(filtro.Caption(), "Filtro de provisões de 13º salário da empresa 1 - ^Empresa ^1");
    EXPECT_FALSE(consulta.Enabled());
    EXPECT_FALSE(f.Enabled("edCODEMP"));
    EXPECT_EQ(f.Text("edCODEMP"), "1");
    EXPECT_TRUE(f.Enabled("edCODCOLCON"));

    f.Fill("edCODCOLCON", "2");
    dialogs.Expect(TMsgDlgType::mtWarning, "Competência inválida!");
    f.Fill("edReferencia", "13/2026");
    dialogs.VerifyAllShown();
    ASSERT_EQ(app->FindOpenForm("TfrConsultaFiltroProvisoes"), &filtro);

    f.Fill("edReferencia", "02/2026").Click("spConfirmar");
    EXPECT_EQ(app->FindOpenForm("TfrConsultaFiltroProvisoes"), nullptr);
    EXPECT_TRUE(consulta.Enabled());
    TGrid_Padrao_VEK& grade = *consulta.grGrid_Padrao_VEK;
    EXPECT_EQ(grade.LinhasExibidas(), 3);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(grade.Valor(grade.RegistroDaLinha(row), "BDCODCOL").AsInt32(), 2);
        EXPECT_EQ(grade.Valor(grade.RegistroDaLinha(row), "BDREFP13").AsInt32(), 202602);
    }
    EXPECT_TRUE(c.Visible("spExcluirTodos"));
    EXPECT_TRUE(c.Enabled("spExcluirTodos"));
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão dos 3 registros?", mrYes);
    c.Click("spExcluirTodos");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linhas13(2, 202602), 0);
    EXPECT_EQ(Linhas13(2, 202603), 4);
}

// A lock of the accounting postings stops the run of a company as its own lock does: typed alone
// the company is refused with both reasons told, over several companies it is passed over, named,
// and keeps its rows.
TEST_F(ProvisaoGeralTest, TheAccountingPostingsLockIsToldAndKeepsTheCompanysRows) {
    Empresa(1, 2);
    Empresa(2, 2);
    Apura({2});
    Bloqueia(2, "LANCAMENTOS_CONTABEIS");
    Bloqueia(2, "frProcessoProvisao13Salario");
    auto& tela = AbreProvisao<TfrProcessoProvisao13Salario>();
    FormDriver d(tela);
    DigitaProvisao(d, "2");
    const std::string processo = "Processo de apuração das provisões de 13º salário";
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "^" + host.Usuario().nome + ", você não tem permissão para fazer ^" + processo +
                       " para esta data. ^Verifique o bloqueio de ^" + processo + ".\r^Você não tem permissão para "
                       "fazer ^" + processo + " para esta data. ^Verifique o bloqueio de lançamentos contábeis.");
    d.Click("spOK");
    dialogs.VerifyAllShown();

    db.Execute("delete from TBLOQLAN_EMPRESA where BDCODBLQ = 2");
    db.Execute("update KPX_EMP_TCOLCON_CALCDIA set BDSALBASECOL = 3600");
    Apura({1, 2}, {"Empresa: 2 possui bloqueio para lançamentos contábeis nesta competência: 03/2026"});
    EXPECT_EQ(Saldo13(1, 1), Currency::Parse("900,00"));
    EXPECT_EQ(Saldo13(2, 1), Currency::Parse("750,00"));
}

// The entry of zeroed periods is offered only where the installation has it, and opens only for a
// user who holds its right, typed with his own password: Carla, who does not, is refused; Bruno
// releases it. The release is audited before the entry opens on the run's own fields.
TEST_F(ProvisaoGeralTest, TheZeroedPeriodsOpenOnlyForWhoHoldsTheirRightAndAreAudited) {
    Empresa(1, 2);
    // an installation without the entry
    classes.UnRegisterClass("TfrProcessoProvisao13Zerado");
    {
        auto& tela = AbreProvisao<TfrProcessoProvisao13Salario>();
        EXPECT_FALSE(FormDriver(tela).Enabled("spNovo"));
        app->DestroyComponent(&tela);
    }
    for (const TPackageUnit& unit : CalculoGeralUnits())
        if (unit.unitClass && unit.unitClass->name == "TfrProcessoProvisao13Zerado") classes.RegisterUnit(unit);
    CadastraUsuario(db.Context(), 8, "Bruno", false, "senha-do-bruno", 1000);
    CadastraUsuario(db.Context(), 9, "Carla", false, "senha-da-carla", 1000);
    rights.Grant(8, "TfrProcessoProvisao13Zerado", 0, {TPrivilegio::Execucao});
    auto& tela = AbreProvisao<TfrProcessoProvisao13Salario>();
    FormDriver d(tela);
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "2").Fill("edReferencia", "03/2026");
    EXPECT_TRUE(d.Enabled("spNovo"));
    EXPECT_EQ(d.Get("spNovo").Hint(), "Inclusão de períodos zerados");

    modals.On("TfrSegurancaSoVek", [this](FormDriver& c) {
        c.Fill("edUsuario", "Carla").Fill("edSenha", "senha-da-carla");
        dialogs.Expect(TMsgDlgType::mtWarning, "O usuário informado não tem permissão para esta liberação!");
        c.Click("btOK").Click("btCancelar");
    });
    d.Click("spNovo");
    dialogs.VerifyAllShown();
    EXPECT_EQ(app->FindOpenForm("TfrProcessoProvisao13Zerado"), nullptr);
    EXPECT_TRUE(Log(1, "TfrProcessoProvisao13Salario", taProcesso).empty());

    modals.On("TfrSegurancaSoVek",
              [](FormDriver& c) { c.Fill("edUsuario", "Bruno").Fill("edSenha", "senha-do-bruno").Click("btOK"); });
    d.Click("spNovo");
    TForm* zerado = app->FindOpenForm("TfrProcessoProvisao13Zerado");
    ASSERT_NE(zerado, nullptr);
    // the entry stands on the run's company, employee and competence
    FormDriver z(*zerado);
    EXPECT_EQ(z.Text("edCODEMP"), "1");
    EXPECT_EQ(z.Text("edCODCOL"), "2");
    EXPECT_EQ(z.Text("edREFP13"), "03/2026");
    const std::vector<std::string> log = Log(1, "TfrProcessoProvisao13Salario", taProcesso);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Processo de provisão de 13°\nLiberado acesso para provisão de 13° zerada. Confirmado por "
                          "senha pelo usuário: 8 - Bruno"),
              std::string::npos)
        << log[0];
}

// The support team's accounting check of the vacation accrual, in a debug session only: it finds
// the month whose postings do not reach its balance and writes nothing; the 13th has none.
TEST_F(ProvisaoGeralTest, TheAccountingCheckIsTheSupportTeamsAndWritesNothing) {
    Empresa(1, 2);
    Apura<TfrProcessoProvisaoFerias>({1});
    EXPECT_FALSE(FormDriver(AbreProvisao<TfrProcessoProvisaoFerias>()).Visible("btContab"));
    host.SetSetting("debug.projeto", "TRUE");
    TUsuario administrador = host.Usuario();
    administrador.administrador = true;
    host.SetUsuario(administrador);
    EXPECT_FALSE(FormDriver(AbreProvisao<TfrProcessoProvisao13Salario>()).Visible("btContab"));
    auto& tela = AbreProvisao<TfrProcessoProvisaoFerias>();
    FormDriver d(tela);
    ASSERT_TRUE(d.Visible("btContab"));
    DigitaProvisao(d, "1");
    dialogs.Expect(TMsgDlgType::mtInformation, "Nenhuma diferença encontrada na provisão.");
    d.Click("btContab");
    dialogs.VerifyAllShown();

    // the current period's twelfths (March is the first month accrued): two, 500,00 + 166,67 with
    // FGTS 53,33, INSS 133,33, third parties 5,8 % 38,66686 -> 38,67 and RAT 2 % 13,3334 -> 13,33;
    // one more centavo posted than the balance holds
    const char* periodo = "where BDCODCOL = 2 and BDINIPERAQUISPFER = '2026-02-03' and BDREFPFER = 202603";
    ASSERT_EQ(db.QueryValue(std::string("select BDTOTPFER from KPXF_EMP_TPROVISAOFERIAS ") + periodo +
                            " and BDLINHAPFER = 3")
                  .AsCurrency(),
              Currency::Parse("905,33"));
    db.Execute(std::string("update KPXF_EMP_TPROVISAOFERIAS set BDTOTPFER = BDTOTPFER + 0.01 ") + periodo +
               " and BDLINHAPFER = 4");
    const int linhas = Linhas("KPXF_EMP_TPROVISAOFERIAS", 1);
    dialogs.ExpectList({"Empresa: 00001. Colaborador: 000002 - Colaborador 2. Período aquisitivo 03/02/2026: saldo "
                        "anterior 0,00 e lançamentos do mês 905,34 não chegam ao saldo 905,33."});
    d.Click("btContab");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(d.Enabled("btContab"));
    EXPECT_EQ(Linhas("KPXF_EMP_TPROVISAOFERIAS", 1), linhas);
}

// Employee 2, terminated in February, is out of March's accrual until a complementary termination
// of his is paid in March: each run of March then recomputes him over his stored accrual of the
// month, replacing it; a second run writes the same rows, never a second copy beside them.
TEST_F(ProvisaoGeralTest, AComplementaryTerminationIsRecomputedOverItsRowsNeverBesideThem) {
    Empresa(1, 3);
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 2, 16)}, {"BDREFRESCISAO", 202602}});
    struct Tabela {
        const char *nome, *referencia, *total;
    };
    const Tabela tabelas[] = {{"KPXF_EMP_TPROVISAO13", "BDREFP13", "BDTOTP13"},
                              {"KPXF_EMP_TPROVISAOFERIAS", "BDREFPFER", "BDTOTPFER"}};
    // his rows of March and what they add up to
    const auto dele = [this](const Tabela& t) {
        const std::string onde =
            std::string(" from ") + t.nome + " where BDCODEMP = 1 and BDCODCOL = 2 and " + t.referencia + " = 202603";
        return std::pair{db.QueryValue("select count(*)" + onde).AsInt32(),
                         db.QueryValue(std::string("select coalesce(sum(") + t.total + "), 0)" + onde).AsCurrency()};
    };
    const auto apuraAmbas = [this] {
        Apura({1});
        Apura<TfrProcessoProvisaoFerias>({1});
    };
    apuraAmbas();
    for (const Tabela& t : tabelas) EXPECT_EQ(dele(t).first, 0) << t.nome << ": terminated in February";

    db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFFN", 202602}, {"BDREFFC", 20260310},
                                      {"BDDATAPAGFC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDSEQUENCIALPGTO", 1}});
    apuraAmbas();
    std::pair<int, Currency> primeira[2];
    int todas[2];
    for (int i = 0; i < 2; ++i) {
        primeira[i] = dele(tabelas[i]);
        todas[i] = Linhas(tabelas[i].nome, 1);
        EXPECT_GT(primeira[i].first, 0) << tabelas[i].nome << ": recomputed by his complementary termination";
    }
    apuraAmbas();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(dele(tabelas[i]), primeira[i]) << tabelas[i].nome;
        EXPECT_EQ(Linhas(tabelas[i].nome, 1), todas[i]) << tabelas[i].nome;
    }
}

}  // namespace
}  // namespace pm::test
