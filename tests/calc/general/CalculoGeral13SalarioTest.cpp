// The general 13th-salary run over the demo company: every eligible employee stored, the same 13th
// as the individual screen calculates, the stored ones left or recalculated as "Calculadas:" says,
// a cancelled run stores nothing of its open batch, the RAIS sheet's 13th, and the deletion by the
// filters.
#include <gmock/gmock.h>

#include "CalculoGeralTest.h"
#include "calc/general/TfrCalculoGeral13Salario.h"
#include "calc/individual/CalculoIndividualUnits.h"
#include "platform/db/Filter.h"
#include "platform/paycontrols/calculo/TRateioCalculo13.h"
#include "platform/ui/TComboBox.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm::test {
namespace {

constexpr int kDezembro = 202612;

class CalculoGeral13SalarioTest : public CalculoGeralTest {
protected:
    CalculoGeral13SalarioTest() {
        for (const TPackageUnit& unit : CalculoIndividualUnits()) classes.RegisterUnit(unit);
        Grant("TfrCalculoGeral13Salario", TPermissoes::Todas());
        Grant("TfrCalculoIndividual13Salario", TPermissoes::Todas());
    }
    TDemoResumo Demo13() {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TDemoResumo resumo = GeraDadosDemonstracao(t, {12, TReferencia_VEK(kDezembro)});
        t.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026", {});
        t.Commit();
        return resumo;
    }
    TfrCalculoGeral13Salario& Abre13() {
        auto* form = dynamic_cast<TfrCalculoGeral13Salario*>(classes.CreateInstance("TfrCalculoGeral13Salario", app.get()));
        if (form == nullptr) throw Error("TfrCalculoGeral13Salario não abriu");
        form->Show();
        return *form;
    }
    int Gravados(int empresa) {
        return db.QueryValue("select count(*) from KPXF_EMP_T13SAL where BDCODEMP = ? and BDREF13 = ?", {empresa, kDezembro})
            .AsInt32();
    }
    Currency Liquido(int empresa, int colaborador) {
        return db.QueryValue("select BDLIQUIDO from KPXF_EMP_T13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
                             {empresa, colaborador, kDezembro})
            .AsCurrency();
    }
    // The individual screen's net for the employee, calculated and left unsaved.
    std::string LiquidoIndividual(int empresa, int colaborador) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalculoIndividual13Salario", app.get()));
        form->Show();
        FormDriver d(*form);
        d.Fill("edCODEMP", std::to_string(empresa)).Fill("edCODCOL", std::to_string(colaborador)).Fill("edREFFN", "12/2026");
        const std::string liquido = d.Caption("pnLiquido");
        d.Close();
        return liquido;
    }
    std::vector<int> Colaboradores13(int empresa) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<int> codigos;
        for (const DbRow& linha :
             t.Query("select BDCODCOL from KPXF_EMP_T13SAL where BDCODEMP = ? and BDREF13 = ? order by BDCODCOL", {empresa, kDezembro})
                 .rows)
            codigos.push_back(linha[0].AsInt32());
        t.Commit();
        return codigos;
    }
    void Executa(const std::string& empresa, int recalcula = 0) {
        TfrCalculoGeral13Salario& tela = Abre13();
        FormDriver d(tela);
        Digita(d, empresa, "12/2026");
        tela.cbRecalcula->SetItemIndex(recalcula);
        d.Click("spOK");
        app->DestroyComponent(&tela);
    }
};

TEST_F(CalculoGeral13SalarioTest, TheDemoCompanyIsStoredAndAgreesWithTheIndividualScreen) {
    const TDemoResumo demo = Demo13();
    const int colaboradores[] = {2, demo.aprendiz, demo.afastado};
    std::vector<std::string> individuais;
    for (int c : colaboradores) individuais.push_back(LiquidoIndividual(demo.empresa, c));
    ASSERT_EQ(Gravados(demo.empresa), 0) << "the individual screens saved nothing";
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    Executa(std::to_string(demo.empresa));
    dialogs.VerifyAllShown();
    // every employee but the partner (a contributor has no 13th) and the one terminated in the month
    EXPECT_EQ(Gravados(demo.empresa), demo.colaboradores - 2);
    for (size_t i = 0; i < std::size(colaboradores); ++i)
        EXPECT_EQ(Liquido(demo.empresa, colaboradores[i]).ToString(2), individuais[i]) << colaboradores[i];
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_T13SAL_RAT where BDCODEMP = ?", {demo.empresa}).AsInt32(),
              demo.colaboradores - 2)
        << "apportioned with the batches";
    const std::string log =
        db.QueryValue("select BDTEXTO from TLOG_EVENTOS where BDFORM = 'TfrCalculoGeral13Salario' and BDCODEMP = ?",
                      {demo.empresa})
            .AsString();
    EXPECT_THAT(log, ::testing::StartsWith("Cálculo geral 13º salário\nColaborador(es): 2, 4, 5"));
}

// Past a few employees the company's contracts are read whole: a "Verde e Amarelo" contract and a
// partner of class group 12 that come late in the run are left out as those that come first.
TEST_F(CalculoGeral13SalarioTest, TheContractsThe13thDoesNotTakeAreLeftOutWhereverTheyComeInTheRun) {
    const TDemoResumo demo = Demo13();
    std::vector<int> ultimos;
    Transaction leitura(db.Context().Connection(), DbContext::ReadOptions());
    const DbRows codigos =
        leitura.Query("select BDCODCOL from KPX_EMP_TCOLCON where BDCODEMP = ? order by BDCODCOL desc", {demo.empresa});
    leitura.Commit();
    for (const DbRow& linha : codigos.rows)
        if (const int c = linha[0].AsInt32();
            ultimos.size() < 2 && c != demo.aprendiz && c != demo.admitido && c != demo.demitido && c != demo.afastado &&
            c != demo.contribuinte)
            ultimos.push_back(c);
    ASSERT_EQ(ultimos.size(), 2u);
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = 107 where BDCODEMP = ? and BDCODCOL = ?",
               {demo.empresa, ultimos[0]});
    db.Insert("KPX_BASE_TCLASSE", {{"BDCODCLA", 97}, {"BDDESCCLA", "Sócios cotistas"}, {"BDGRUPOCLA", 12}});
    db.Execute("update KPX_EMP_TCOLCON_VINC set BDCODCLA = 97 where BDCODEMP = ? and BDCODCOL = ?", {demo.empresa, ultimos[1]});
    TfrCalculoGeral13Salario& tela = Abre13();
    tela.SetAutomatico(true);
    FormDriver d(tela);
    Digita(d, std::to_string(demo.empresa), "12/2026");
    d.Click("spOK");
    EXPECT_EQ(Gravados(demo.empresa), demo.colaboradores - 4);
    EXPECT_THAT(Colaboradores13(demo.empresa), ::testing::Not(::testing::Contains(ultimos[0])));
    EXPECT_THAT(Colaboradores13(demo.empresa), ::testing::Not(::testing::Contains(ultimos[1])));
    EXPECT_THAT(tela.Inconsistencias->Textos(),
                ::testing::Contains(::testing::HasSubstr("Colaborador:" + std::to_string(ultimos[0]) +
                                                         " - Para categorias eSocial 107 e 108")));
    app->DestroyComponent(&tela);
}

// "Calculadas:": a 13th stored in November stays with the first choice and the second, and is
// recalculated in December with the third.
TEST_F(CalculoGeral13SalarioTest, StoredThirteenthsFollowTheRecalculationChoice) {
    Empresa(1, 3);
    db.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026", {});
    db.Execute("insert into KPXF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDDATAPGTO13, BDLIQUIDO) values (1, 2, 202612, "
               "'2026-11-20', 1)",
               {});
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    Executa("1", 0);
    EXPECT_EQ(Gravados(1), 3);
    EXPECT_EQ(Liquido(1, 2), M("1")) << "not recalculated";
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    Executa("1", 1);
    EXPECT_EQ(Liquido(1, 2), M("1")) << "stored in another competence";
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    Executa("1", 2);
    EXPECT_EQ(Liquido(1, 2), M("2751,40"));
    dialogs.VerifyAllShown();
}

// 13th-salary values in the year's RAIS sheet stand for a 13th paid outside: the employee is
// calculated as "Calculadas:" says (the sheet's competence the run's, or always), else it is noted.
TEST_F(CalculoGeral13SalarioTest, TheRaisSheetsThirteenthFollowsTheRecalculationChoice) {
    Empresa(1, 3);
    db.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026", {});
    db.Insert("KPXF_EMP_TFICHARAIS", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFFRAIS", kDezembro}, {"BD13FRAIS", M("1500")}});
    db.Insert("KPXF_EMP_TFICHARAIS", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDREFFRAIS", 202606}, {"BD13FRAIS", M("1500")}});
    // the advance's column alone is no 13th
    db.Insert("KPXF_EMP_TFICHARAIS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFRAIS", 202611}, {"BDA13FRAIS", M("1500")}});
    const auto nota = [](int colaborador) {
        return "Colaborador possui valor de 13º salário na ficha de Rais. Empresa: 1. Colaborador: " + std::to_string(colaborador);
    };
    const struct {
        int recalcula;
        std::vector<int> gravados;
        std::vector<int> notados;
    } casos[] = {{0, {1}, {2, 3}}, {1, {1, 2}, {3}}, {2, {1, 2, 3}, {}}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.recalcula);
        TfrCalculoGeral13Salario& tela = Abre13();
        FormDriver d(tela);
        Digita(d, "1", "12/2026");
        tela.cbRecalcula->SetItemIndex(caso.recalcula);
        std::vector<std::string> notas;
        for (int colaborador : caso.notados) notas.push_back(nota(colaborador));
        if (!notas.empty()) dialogs.ExpectList(notas);
        dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Colaboradores13(1), caso.gravados);
        app->DestroyComponent(&tela);
    }
}

// The person presses Cancel in the progress window when the third employee comes up.
class CanceladoNoTerceiro : public TfrCalculoGeral13Salario {
public:
    using TfrCalculoGeral13Salario::TfrCalculoGeral13Salario;

protected:
    void Processo() override {
        if (++vistos_ == 3) {
            FormDriver(*FStatus).Click("btCancelar");
            return;
        }
        TfrCalculoGeral13Salario::Processo();
    }

private:
    int vistos_ = 0;
};

// Cancelled after two employees were calculated: as every general run, it stores what it
// calculated (its open batch) and stops; the audit names those two.
TEST_F(CalculoGeral13SalarioTest, ACancelledRunStoresWhatItCalculatedAndStops) {
    Empresa(1, 5);
    db.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026", {});
    auto* tela = Create<CanceladoNoTerceiro>(app.get());
    Grant(tela->ClassName(), TPermissoes::Todas());
    tela->Show();
    FormDriver d(*tela);
    Digita(d, "1", "12/2026");
    dialogs.ExpectList({"Cálculo interrompido antes de Empresa: 00001. Colaborador: 000004 - Colaborador 4. Este e os "
                        "colaboradores seguintes não foram calculados."});
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo cancelado pelo usuário!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Gravados(1), 2);
    EXPECT_THAT(Log(1, tela->ClassName(), 4), ::testing::ElementsAre(::testing::HasSubstr("Colaborador(es): 1, 2\n")));
    app->DestroyComponent(tela);
}

// An employee with a complement of the year stored is not calculated; unattended, the notice is an
// occurrence of the run and the others are stored.
TEST_F(CalculoGeral13SalarioTest, AStoredComplementIsAnOccurrenceNotAnAbort) {
    Empresa(1, 3);
    db.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026", {});
    db.Insert("KPXF_EMP_TC13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREF13", kDezembro}, {"BDREFC13", 202701}});
    TfrCalculoGeral13Salario& tela = Abre13();
    tela.SetAutomatico(true);
    FormDriver d(tela);
    Digita(d, "1", "12/2026");
    d.Click("spOK");
    EXPECT_EQ(Gravados(1), 2);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_T13SAL where BDCODCOL = 2").AsInt32(), 0);
    EXPECT_THAT(tela.Inconsistencias->Textos(),
                ::testing::Contains("Colaborador com cálculo de complemento de 13º salário gravado. Empresa: 00001. "
                                    "Colaborador: 000002 - Colaborador 2."));
    app->DestroyComponent(&tela);
}

// Outside December the run does not start.
TEST_F(CalculoGeral13SalarioTest, OnlyDecember) {
    Empresa(1, 1);
    TfrCalculoGeral13Salario& tela = Abre13();
    FormDriver d(tela);
    const char* texto =
        "O cálculo de 13º salário integral deverá ser realizado na competência de dezembro e pago até dia 20, conforme os "
        "artigos 1º da Lei 4.090 de 1962 e 1º da Lei 4.749 de 1965 vigentes na legislação.";
    dialogs.Expect(texto);
    Digita(d, "1", "11/2026");
    dialogs.Expect(texto);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Gravados(1), 0);
    app->DestroyComponent(&tela);
}

// The batch apportions its 13ths from the calculations it holds, and an employee counted without a
// calculation (his 13th stored before) from what is stored: the rows are those that apportioning
// the stored 13ths afterwards writes, for centres split by percentage, evenly, and for none.
TEST_F(CalculoGeral13SalarioTest, TheBatchApportionsAsTheStoredThirteenthsDo) {
    Empresa(1, 4);
    db.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026", {});
    db.Execute("delete from KPXF_EMP_TPREPFN where BDCODEMP = 1", {});
    struct Alocacao { int colaborador; int centro; const char* percentual; };
    const Alocacao alocacoes[] = {{1, 2, "60"}, {1, 3, "40"}, {2, 7, nullptr}, {3, 4, nullptr}, {3, 5, nullptr}};
    for (const Alocacao& a : alocacoes)
        db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", a.colaborador}, {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2026, 1, 1)},
                                       {"BDCODCENTRO", 5}, {"BDCODTPCC", a.centro},
                                       {"BDPERCFN", a.percentual ? DbValue(M(a.percentual)) : DbValue()}});
    db.Execute("insert into KPXF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDDATAPGTO13, BDLIQUIDO, BDINSS13) values "
               "(1, 2, 202612, '2026-11-20', 1000.01, 80.03)",
               {});
    db.Execute("insert into KPXF_EMP_TVERBA13 (BDCODEMP, BDCODCOL, BDREF13, BDCODVER, BDREFV13, BDVALV13) values "
               "(1, 2, 202612, 1, 12, 1080.04)",
               {});
    auto rateios = [&] {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<DbRow> linhas = t.Query("select * from KPXF_EMP_T13SAL_RAT order by BDCODCOL, BDCODCENTRO, BDCODTPCC").rows;
        for (DbRow& linha : t.Query("select * from KPXF_EMP_TVERBA_13_RAT order by BDCODCOL, BDCODTPCC, BDCODVER").rows)
            linhas.push_back(std::move(linha));
        t.Commit();
        return linhas;
    };
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    Executa("1", 0);
    dialogs.VerifyAllShown();
    ASSERT_EQ(Liquido(1, 2), M("1000,01")) << "counted without a calculation";
    const std::vector<DbRow> doLote = rateios();
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_T13SAL_RAT where BDCODCOL = 3").AsInt32(), 2);
    EXPECT_EQ(db.QueryValue("select BDLIQUIDO from KPXF_EMP_T13SAL_RAT where BDCODCOL = 2").AsCurrency(), M("1000,01"));
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_T13SAL_RAT where BDCODCOL = 4 and BDCODCENTRO = 0").AsInt32(), 1)
        << "no allocation: the company's own";
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TRateioCalculo13 rateio(db.Context());
        ASSERT_EQ(rateio.CalculaRateio(t, Filter().Where("BDCODEMP", 1), Filter(), kDezembro), 4);
        t.Commit();
    }
    EXPECT_EQ(rateios(), doLote);
}

// The deletion removes what the filters select, with its verbas and apportionment.
TEST_F(CalculoGeral13SalarioTest, DeletionOfTheCompanysThirteenths) {
    Empresa(1, 2);
    db.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026", {});
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    Executa("1");
    ASSERT_EQ(Gravados(1), 2);
    TfrCalculoGeral13Salario& tela = Abre13();
    tela.FPedeSenhaAdm = false;
    FormDriver d(tela);
    Digita(d, "1", "12/2026");
    dialogs.Expect("Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?", mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Gravados(1), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBA13").AsInt32(), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_T13SAL_RAT").AsInt32(), 0);
    app->DestroyComponent(&tela);
}

}  // namespace
}  // namespace pm::test
