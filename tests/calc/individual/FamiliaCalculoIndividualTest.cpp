// A kind of payroll that is only its row and its engine: the per-employee frame, made from the
// row with no screen of its own, opens, calculates, recalculates, saves, reloads and deletes it.
#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "FolhaNormalIndividualTest.h"
#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/calculo/TDescritorCalculo.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Individual.h"
#include "platform/ui/Events.h"

namespace pm::test {
namespace local_calc_individual_FamiliaCalculoIndividualTest {
namespace {

using C = TStringGrid_Calculo;

// A bonus of 10 % of the base salary, paid in the salary's verba and stored one row per month
// in a table of its own.
class TMotorAbono : public TCalculo {
public:
    TMotorAbono(DbContext& db, TComponent* owner)
        : TCalculo(db, owner, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0) {}

    void Execute() override { Calcula(GetContrato().GetSalarioBase().Percent(M("10"), 2, RoundingRule::HalfUp)); }
    // The value the person typed in the grid stands.
    void ExecuteCalc(TListaVerbasGrid& lista) {
        const TVerbaGrid* editada = lista.GetVerba(verba::kSalario);
        Calcula(editada != nullptr ? editada->valor : Currency());
    }
    const TVerbasCalc& Verbas() const { return verbas_; }
    int Pendentes() const override { return pendente_ ? 1 : 0; }
    // The bonus is the RAIS base of the panel; nothing pending, no base.
    TBasesFolha BasesFolha() const override {
        TBasesFolha bases;
        if (pendente_) bases.FBaseRais = *pendente_;
        return bases;
    }

protected:
    void Grava(Transaction& t) override {
        t.Execute("update or insert into TESTE_TABONO (BDCODEMP, BDCODCOL, BDREF, BDVALOR) values (?, ?, ?, ?) "
                  "matching (BDCODEMP, BDCODCOL, BDREF)",
                  {GetCodEmp(), GetCodCol(), GetCompetencia().GetAnoMesDB(), *pendente_});
    }
    void Descarta() override { pendente_.reset(); }

private:
    void Calcula(Currency valor) {
        TVerbaCalc v;
        v.codigo = verba::kSalario;
        v.descricao = "Abono";
        v.tipo = TTipoCodVerba::Provento;
        v.valor = valor;
        verbas_ = TVerbasCalc({v});
        pendente_ = valor;
    }

    TVerbasCalc verbas_;
    std::optional<Currency> pendente_;
};

TDescritorCalculo DescritorAbono() {
    TDescritorCalculo d;
    d.tipoCalculo = 99;
    d.formularioBloqueio = "frCalculoIndividualAbono";
    d.tituloIndividual = "Cálculo de abono individual";
    d.motor = [](DbContext& db, TComponent* owner) -> std::unique_ptr<TCalculo> {
        return std::make_unique<TMotorAbono>(db, owner);
    };
    const auto valor = [](DbContext& db, const TChaveCalculoIndividual& c) {
        Transaction t(db.Connection(), DbContext::ReadOptions());
        const DbRows linhas = t.Query("select BDVALOR from TESTE_TABONO where BDCODEMP = ? and BDCODCOL = ? and BDREF = ?",
                                      {c.empresa, c.colaborador, c.referencia});
        t.Commit();
        return linhas.rows.empty() ? std::optional<Currency>() : linhas.rows.front()[0].AsCurrency();
    };
    d.existe = [valor](DbContext& db, const TChaveCalculoIndividual& c) { return valor(db, c).has_value(); };
    d.carrega = [valor](DbContext& db, const TChaveCalculoIndividual& c) {
        TVerbaCalc v;
        v.codigo = verba::kSalario;
        v.descricao = "Abono";
        v.tipo = TTipoCodVerba::Provento;
        v.valor = *valor(db, c);
        TCalculoGravado gravado;
        gravado.verbas = TVerbasCalc({v});
        gravado.liquido = v.valor;
        return gravado;
    };
    d.exclui = [](Transaction& t, const TChaveCalculoIndividual& c) {
        t.Execute("delete from TESTE_TABONO where BDCODEMP = ? and BDCODCOL = ? and BDREF = ?",
                  {c.empresa, c.colaborador, c.referencia});
    };
    d.verbasCalculadas = [](TCalculo& m) { return static_cast<TMotorAbono&>(m).Verbas(); };
    d.recalculaComVerbas = [](TCalculo& m, TListaVerbasGrid& lista) { static_cast<TMotorAbono&>(m).ExecuteCalc(lista); };
    return d;
}

class FamiliaCalculoIndividualTest : public FolhaNormalIndividualTest {
protected:
    FamiliaCalculoIndividualTest() {
        db.Execute("create table TESTE_TABONO (BDCODEMP integer not null, BDCODCOL integer not null, BDREF integer not "
                   "null, BDVALOR numeric(18, 4), primary key (BDCODEMP, BDCODCOL, BDREF))");
    }
    TForm& AbreAbono() {
        auto* tela = Create<TfrPadraoCalculo_Individual>(app.get(), &abono);
        Grant(tela->ClassName(), TPermissoes::Todas());
        tela->Show();
        return *tela;
    }
    Currency Gravado() {
        return Valor("select BDVALOR from TESTE_TABONO where BDCODEMP = 1 and BDCODCOL = 20 and BDREF = 202603");
    }

    const TDescritorCalculo abono = DescritorAbono();
};

// Employee 20 earns 3.000,00: the bonus is 10 % = 300,00; typed as 350,00 and recalculated with F5
// it is saved as 350,00, shown again from the store, and deleted.
TEST_F(FamiliaCalculoIndividualTest, ANewKindIsItsRowAndItsEngine) {
    FormDriver d(AbreAbono());
    EXPECT_EQ(d.Form().Caption(), "Cálculo de abono individual");
    Digita(d);
    ASSERT_EQ(Linha(d, verba::kSalario), 1);
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, 1), "300,00");
    EXPECT_EQ(d.Caption("pnLiquido"), "300,00");
    EXPECT_EQ(d.Caption("pnBaseRais"), "300,00");
    EXPECT_FALSE(d.Enabled("spExcluir")) << "nothing stored yet";

    d.EditCell("sgVerbas", C::colProvento, 1, "350");
    d.Key(VK_F5);
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, 1), "350,00");
    EXPECT_EQ(d.Caption("pnBaseRais"), "350,00") << "the bases panel is the engine's";
    EXPECT_EQ(Conta("select count(*) from TESTE_TABONO"), 0) << "nothing stored before the save";
    d.Click("spOK");
    EXPECT_EQ(Gravado(), M("350,00"));
    EXPECT_TRUE(d.Enabled("spExcluir")) << "the saved calculation is the one shown";
    d.Close();

    FormDriver reaberto(AbreAbono());
    Digita(reaberto);
    EXPECT_EQ(reaberto.Cell("sgVerbas", C::colProvento, 1), "350,00");
    EXPECT_EQ(reaberto.Caption("pnLiquido"), "350,00");
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    reaberto.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from TESTE_TABONO"), 0);
    EXPECT_EQ(reaberto.Cell("sgVerbas", C::colProvento, 1), "") << "the grid is emptied with the deletion";
    reaberto.Close();
}

// A month before the employee's admission (03/02/2020) is not his: the engine selects no one, the
// list tells it, and the save refuses for it.
TEST_F(FamiliaCalculoIndividualTest, AMonthTheEngineDoesNotSelectTheEmployeeInIsToldAndNothingIsPending) {
    FormDriver d(AbreAbono());
    dialogs.ExpectList({"O colaborador 20 não faz parte do cálculo da competência 01/2020."});
    Digita(d, "20", "01/2020");
    dialogs.VerifyAllShown();
    dialogs.Expect("O cálculo tem inconsistências e não pode ser gravado.");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from TESTE_TABONO"), 0);
    d.Close();
}

}  // namespace
}  // namespace local_calc_individual_FamiliaCalculoIndividualTest
}  // namespace pm::test
