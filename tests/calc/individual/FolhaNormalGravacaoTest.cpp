// A save that fails keeps what was stored; a recalculation of unchanged data shows what the first
// calculation showed.
#include <gmock/gmock.h>

#include "FolhaNormalIndividualTest.h"
#include "calc/individual/TfrCalculoIndividualFolhaNormal.h"
#include "entries/MultiplosVinculosAutUnits.h"
#include "entries/TfrOrganizaMultiplosVinculosTreeView.h"
#include "platform/core/CpfCnpj.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/ui/Events.h"
#include "support/HeldTable.h"

namespace pm::test {
namespace local_calc_individual_FolhaNormalGravacaoTest {
namespace {

using C = TStringGrid_Calculo;

class FalhaNaGravacao : public FolhaNormalIndividualTest {
protected:
    // A stored calculation, then a recalculated one whose save fails on a row of `tabela` that
    // another workstation holds.
    void SalvaComTabelaPresa(const char* tabela) {
        SalvaMes();
        ASSERT_EQ(VerbaGravada(verba::kSalario), M("3000,00"));
        HeldTable preso(db, host, tabela);
        FormDriver d(Abre());
        Digita(d);
        d.EditCell("sgVerbas", C::colProvento, Linha(d, verba::kSalario), "1000");
        d.Key(VK_F5);
        dialogs.Expect(TMsgDlgType::mtError, "O cálculo não foi gravado: registro em uso por outro usuário");
        d.Key('S', ssCtrl);
        dialogs.VerifyAllShown();
        EXPECT_EQ(VerbaGravada(verba::kSalario), M("3000,00")) << "the stored calculation is untouched";
        EXPECT_EQ(LiquidoGravado(), M("2751,40"));
        EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFN_DET"), Conta("select count(*) from KPXF_EMP_TVERBAFN"));
        EXPECT_EQ(Log().size(), 1u) << "no audit entry of a save that did not happen";
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "1.000,00")
            << "the person's calculation is still on the screen, to save again";
        EXPECT_TRUE(d.Enabled("spOK"));
        FechaSemGravar(d);
    }
};

TEST_F(FalhaNaGravacao, AVerbaDetailHeldByAnotherWorkstationLeavesTheStoredCalculationAsItWas) {
    SalvaComTabelaPresa("KPXF_EMP_TVERBAFN_DET");
}

TEST_F(FalhaNaGravacao, AnAuditEntryThatFailsLeavesTheStoredCalculationAsItWas) { SalvaComTabelaPresa("TLOG_EVENTOS"); }

// The month of an employee who is not terminated has no 13th salary: its bases stay zero on the
// first calculation, after F5 and after Ctrl+F5 alike, and so do the other bases.
TEST_F(FolhaNormalIndividualTest, RecalculatingUnchangedDataShowsTheBasesOfTheFirstCalculation) {
    FormDriver d(Abre());
    Digita(d);
    const char* paineis[] = {"pnSalarioBase", "pnBaseINSSN", "pnValorINSSN", "pnBaseINSS13", "pnValorINSS13",
                             "pnBaseIR13",    "pnValorIR13", "pnBaseFGTSN",  "pnValorFGTSN", "pnBaseIRN",
                             "pnValorIRN",    "pnLiquido",   "pnDebito",     "pnCredito"};
    auto bases = [&] {
        std::vector<std::string> textos;
        for (const char* p : paineis) textos.push_back(d.Caption(p));
        return textos;
    };
    const auto primeiro = bases();
    EXPECT_EQ(d.Caption("pnBaseINSS13"), "0,00");
    EXPECT_EQ(d.Caption("pnBaseFGTSN"), "3.000,00");
    EXPECT_EQ(d.Caption("pnValorFGTSN"), "240,00");
    d.Key(VK_F5);
    EXPECT_EQ(bases(), primeiro) << "F5 without edits";
    d.Key(VK_F5, ssCtrl);
    EXPECT_EQ(bases(), primeiro) << "Ctrl+F5";
    d.Click("spOK");
    d.Close();

    FormDriver reaberto(Abre());
    Digita(reaberto);
    std::vector<std::string> gravado;
    for (const char* p : paineis) gravado.push_back(reaberto.Caption(p));
    EXPECT_EQ(gravado, primeiro) << "the stored calculation shows the same bases";
    reaberto.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test

namespace pm::test {
namespace local_calc_individual_FolhaNormalGravacaoTest {
namespace {

// A month the automated run calculated and a person recalculated and saved: the checking centre
// gets the "Manual" error and the conference mark goes, in the save itself.
TEST_F(FolhaNormalIndividualTest, AMonthOfTheAutomatedRunSavedByHandIsCheckedAgain) {
    db.Insert("KQX_EMP_TCONFERENCIA_FOLHA", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFPROC", 202603},
                                             {"BDCODAUTOTHREAD", 1}, {"BDCONFERIDO", "TRUE"}});
    SalvaMes();
    EXPECT_EQ(db.QueryValue("select BDCONFERIDO from KQX_EMP_TCONFERENCIA_FOLHA where BDCODCOL = 20").AsString(), "FALSE");
    EXPECT_EQ(db.QueryValue("select BDORIGEM from KPX_EMP_TOCORRENCIA_COL where BDCODCOL = 20 and BDREF = 202603 "
                            "and BDTIPO = 3")
                  .AsString(),
              "Manual");
}

}  // namespace
}  // namespace
}  // namespace pm::test

namespace pm::test {
namespace local_calc_individual_FolhaNormalGravacaoTest {
namespace {

// Another employment link of the person whose month is not stored yet must be calculated first:
// the calculation warns, and the save refuses until it is.
TEST_F(FolhaNormalIndividualTest, ALinkStillToBeCalculatedKeepsTheMonthFromBeingSaved) {
    Grava(FolhaNormalFixture::Colaborador(3, "1000,00"));
    db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODMV", 1}, {"BDREFCOL", 202601},
                                         {"BDREFFIM", 0}, {"BDTIPOCALC", 0}, {"BDBASEINSSNCOL", M("0")},
                                         {"BDVALORINSSNCOL", M("0")}, {"BDCODEMPVINC", 1}, {"BDCODCOLVINC", 3}});
    const std::string aviso = "O cálculo da folha normal do colaborador 3 da empresa 1 na competência 03/2026 ainda não "
                              "foi gravado. Conforme está definido no processo de Múltiplo vínculo, é necessário calcular "
                              "primeiro a folha anterior.";
    dialogs.ExpectList({aviso});
    FormDriver d(Abre());
    Digita(d);
    dialogs.Expect("O cálculo não pode ser gravado: resolva antes as inconsistências mostradas no cálculo.");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 0);
    d.Close();

    // Chosen in the list, the warning opens the organiser of the person's links at the competence.
    for (const TPackageUnit& unit : MultiplosVinculosAutUnits()) classes.RegisterUnit(unit);
    Grant("TfrFiltroOrganizaMultiplosVinculos", TPermissoes::Todas());
    dialogs.ExpectList({aviso}, 0);
    FormDriver e(Abre());
    Digita(e);
    dialogs.VerifyAllShown();
    auto& organizador = dynamic_cast<TfrOrganizaMultiplosVinculosTreeView&>(Aberta("TfrOrganizaMultiplosVinculosTreeView"));
    EXPECT_EQ(organizador.Referencia(), 202603);
    EXPECT_EQ(organizador.CPFSelecionado(), MaskCpf(FolhaNormalFixture::Cpf(20)));
}

// An engine whose postings of the month do not balance (an expense without its counterpart).
class TMotorDesbalanceado : public TCalculo_FolhaNormal {
public:
    using TCalculo_FolhaNormal::TCalculo_FolhaNormal;
    void Execute() override {
        TCalculo_FolhaNormal::Execute();
        GetContabilizacao().FValor_Debito += M("100,00");
    }
};

class TelaComLancamentosDesbalanceados : public TfrCalculoIndividualFolhaNormal {
public:
    using TfrCalculoIndividualFolhaNormal::TfrCalculoIndividualFolhaNormal;

protected:
    std::unique_ptr<TCalculo_FolhaNormal> CriaMotor() override {
        return std::make_unique<TMotorDesbalanceado>(Db(), this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    }
};

// Postings that do not balance are told and keep the calculation from being saved.
TEST_F(FolhaNormalIndividualTest, PostingsThatDoNotBalanceKeepTheMonthFromBeingSaved) {
    auto* tela = Open<TelaComLancamentosDesbalanceados>();
    Grant(tela->ClassName(), TPermissoes::Todas());
    FormDriver d(*tela);
    dialogs.ExpectList({"Diferença na contabilização do cálculo: débito 3.100,00, crédito 3.000,00. O cálculo não será "
                        "gravado."});
    Digita(d);
    dialogs.Expect("O cálculo não pode ser gravado: resolva antes as inconsistências mostradas no cálculo.");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 0);
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test

namespace pm::test {
namespace local_calc_individual_FolhaNormalGravacaoTest {
namespace {

// A saved month is split over the centres the employee works for: 60 % and 40 % from January.
TEST_F(FolhaNormalIndividualTest, ASavedMonthIsSplitOverTheEmployeesCentres) {
    for (const auto& [ordem, percentual] : {std::pair(1, "60"), std::pair(2, "40")})
        db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDORDEM", ordem},
                                       {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2026, 1, 1)}, {"BDCODCENTRO", 5},
                                       {"BDCODTPCC", ordem}, {"BDPERCFN", M(percentual)}});
    SalvaMes();
    auto parte = [&](int ordem) {
        return Valor("select BDLIQUIDO from KPXF_EMP_TFOLHATOMADOR where BDCODEMP = 1 and BDCODCOL = 20 and "
                     "BDREFTOMADOR = 202603 and BDORDEM = ?",
                     {ordem});
    };
    ASSERT_EQ(LiquidoGravado(), M("2751,40"));
    EXPECT_EQ(parte(1), M("1650,84"));  // 2.751,40 x 60 %
    EXPECT_EQ(parte(2), M("1100,56"));
    EXPECT_EQ(Valor("select sum(BDVALVFT) from KPXF_EMP_TVERBATOMADOR where BDCODCOL = 20 and BDCODVER = ?",
                    {verba::kSalario}),
              M("3000,00"));
}

}  // namespace
}  // namespace
}  // namespace pm::test
