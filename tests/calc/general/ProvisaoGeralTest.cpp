// The accrual runs as a person runs them: the stored rows of the competence, a second run giving the
// same rows, the batch commits, a locked company kept and named, who no longer has an accrual
// cleared, and the contracts that have none refused when typed.
#include "CalculoGeralTest.h"
#include "calc/general/TfrProcessoProvisao13Salario.h"
#include "calc/general/TfrProcessoProvisaoFerias.h"

namespace pm::test {
namespace {

class ProvisaoGeralTest : public CalculoGeralTest {
protected:
    ProvisaoGeralTest() {
        Grant("TfrProcessoProvisao13Salario", TPermissoes::Todas());
        Grant("TfrProcessoProvisaoFerias", TPermissoes::Todas());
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
    T& Apura(const std::vector<int>& empresas, const std::vector<std::string>& avisos = {}) {
        T& tela = AbreProvisao<T>();
        FormDriver d(tela);
        DigitaProvisao(d, std::to_string(empresas.front()));
        if (empresas.size() > 1) tela.SetEmpresasSelecionadas(empresas);
        dialogs.Expect(TMsgDlgType::mtInformation, "Processo realizado com sucesso!");
        if (!avisos.empty()) dialogs.ExpectList(avisos);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        return tela;
    }
    // The test's employees have no class: the run takes their group as well as the default ones.
    static void DigitaProvisao(FormDriver& d, const std::string& empresa) {
        d.Fill("edCODEMP", empresa).Fill("edReferencia", "03/2026").Tick("clbGrupoClasses", "Não informado", true);
    }
    int Linhas(const char* tabela, int empresa) {
        return db.QueryValue(std::string("select count(*) from ") + tabela + " where BDCODEMP = ? and " +
                                 (std::string(tabela) == "KPXF_EMP_TPROVISAO13" ? "BDREFP13" : "BDREFPFER") + " = 202603",
                             {empresa})
            .AsInt32();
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
    // 3/12 of 3.000,00 and of 3.600,00 with FGTS 8 % and INSS 20 %
    dialogs.ExpectList({"Empresa: 00001. Colaborador: 000002 - Colaborador 2. Saldo gravado 960,00, apurado 1.152,00."});
    d.Click("spAviso");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Saldo13(1, 2), Currency::Parse("750,00"));
    dialogs.Expect(TMsgDlgType::mtInformation, "Nenhuma diferença encontrada na provisão.");
    d.Fill("edCODCOL", "1").Click("spAviso");
    dialogs.VerifyAllShown();
}

}  // namespace
}  // namespace pm::test
