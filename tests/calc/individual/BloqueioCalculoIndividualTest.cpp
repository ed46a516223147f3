// The calculation lock of the individual screens: the locks of a screen's resource, of its entries
// and of its calculations alike, keep the person out of the grid of a locked period (the vacation
// shows it, unchangeable), and a lock set while a calculation is open stops its save.
#include <functional>

#include <gmock/gmock.h>

#include "FeriasIndividualTest.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/paycontrols/autonomo_Fixture.h"

namespace pm::test {
namespace local_calc_individual_BloqueioCalculoIndividualTest {
namespace {

constexpr const char* kAutonomo = "TfrCalculoIndividualAutonomo";
constexpr const char* kAdiantamento = "TfrCalculoIndividualAdiantamentoSalarial";

// Company 1 with employee 20 (3.000,00) and contributor 7, whose service 1 of 3.000,00 was rendered
// on 05/03/2026. Ana may do everything on the screens.
class BloqueioCalculoIndividualTest : public FeriasIndividualTest {
protected:
    BloqueioCalculoIndividualTest() : cad(db, false) {
        Grant(kAutonomo, TPermissoes::Todas());
        Grant(kAdiantamento, TPermissoes::Todas());
        cad.Terceiro(7);
        cad.Servico(7, 1, TDateTime_VEK::FromYmd(2026, 3, 5), "3.000,00");
    }

    // A lock of the resource for company 1 from `inicio` to `fim`, of its entries or its calculations.
    void Bloqueia(const char* recurso, TTipoBloqueio tipo, const char* inicio, const char* fim) {
        db.Insert("TBLOQLAN", {{"BDCODBLQ", 1}, {"BDRECURSO", recurso}, {"BDTIPOBLQ", static_cast<int>(tipo)}});
        db.Insert("TBLOQLAN_EMPRESA",
                  {{"BDCODEMP", 1}, {"BDCODBLQ", 1}, {"BDCODBLE", 1}, {"BDDATAINICIAL", D(inicio)}, {"BDDATAFINAL", D(fim)}});
    }

    TForm& AbreTela(const char* classe) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(classe, app.get()));
        if (form == nullptr) throw Error(std::string(classe) + " não abriu");
        form->Show();
        return *form;
    }

    CadastroAutonomo cad;
};

struct CasoBloqueio {
    const char* what;
    const char* tela;
    const char* recurso;
    TTipoBloqueio tipo;
    std::function<void(FormDriver&)> digita;  // the keys typed, leaving the last forwards into the grid
    const char* gravados;                     // counts what the screen stored
    const char* mensagem;
    friend void PrintTo(const CasoBloqueio& c, std::ostream* os) { *os << c.what; }
};

const char* const kNaData = "Ana, a data 05/03/2026 da empresa 1 está bloqueada para cálculos. Verifique o bloqueio de lançamentos.";

const CasoBloqueio kCasos[] = {
    {"the service's entries locked", kAutonomo, "frCalculoIndividualAutonomo", TTipoBloqueio::Lancamentos,
     [](FormDriver& d) { d.Fill("edCODEMP", "1").Fill("edCODCOL", "7").Fill("edCodServ", "1"); },
     "select count(*) from KPXF_BASE_CALC_TERC", kNaData},
    {"the service's calculations locked", kAutonomo, "frCalculoIndividualAutonomo", TTipoBloqueio::Calculo,
     [](FormDriver& d) { d.Fill("edCODEMP", "1").Fill("edCODCOL", "7").Fill("edCodServ", "1"); },
     "select count(*) from KPXF_BASE_CALC_TERC", kNaData},
    {"the advance's entries locked", kAdiantamento, "frCalculoIndividualAdiantamentoSalarial", TTipoBloqueio::Lancamentos,
     [](FormDriver& d) { d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edValPerAd", "40").Fill("edREFFN", "05/03/2026"); },
     "select count(*) from KPXF_EMP_TADSAL", kNaData},
    {"the advance's calculations locked", kAdiantamento, "frCalculoIndividualAdiantamentoSalarial", TTipoBloqueio::Calculo,
     [](FormDriver& d) { d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edValPerAd", "40").Fill("edREFFN", "05/03/2026"); },
     "select count(*) from KPXF_EMP_TADSAL", kNaData},
    {"the normal payroll's calculations locked", "TfrCalculoIndividualFolhaNormal", "frCalculoIndividualFolhaNormal",
     TTipoBloqueio::Calculo, [](FormDriver& d) { d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edREFFN", "03/2026"); },
     "select count(*) from KPXF_EMP_TFOLHANORMAL",
     "Ana, a competência 03/2026 da empresa 1 está bloqueada para cálculos. Verifique o bloqueio de lançamentos."},
};

class EntradaBloqueada : public BloqueioCalculoIndividualTest, public ::testing::WithParamInterface<CasoBloqueio> {};

// March locked for the screen: the lock's message, no calculation, and a save asked for stores nothing.
TEST_P(EntradaBloqueada, ALockedPeriodKeepsThePersonOutOfTheGridAndStoresNothing) {
    const CasoBloqueio& c = GetParam();
    Bloqueia(c.recurso, c.tipo, "01/03/2026", "31/03/2026");
    FormDriver d(AbreTela(c.tela));
    dialogs.Expect(c.mensagem);
    c.digita(d);
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Get<TStringGrid_Calculo>("sgVerbas").QuantidadeVerbas(), 0) << "nothing calculated";
    EXPECT_FALSE(d.Enabled("spOK"));
    d.Key('S', ssCtrl);
    EXPECT_EQ(Conta(c.gravados), 0);
    d.Close();
}

INSTANTIATE_TEST_SUITE_P(Casos, EntradaBloqueada, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return "caso" + std::to_string(info.index); });

// The vacation's calculations locked in April, a month of its enjoyment: shown, neither saved nor
// recalculated.
TEST_F(BloqueioCalculoIndividualTest, ALockOfTheVacationsCalculationsShowsItUnchangeable) {
    Bloqueia("frCalculoIndividualFerias", TTipoBloqueio::Calculo, "01/04/2026", "30/04/2026");
    FormDriver d(AbreFerias());
    Chave(d);
    d.Fill("edINIPERGOZOFE", "16/03/2026");
    dialogs.Expect("Ana, a competência 04/2026 da empresa 1 está bloqueada para cálculos. Verifique o bloqueio de lançamentos.");
    d.Focus("sgVerbas");
    dialogs.VerifyAllShown();
    EXPECT_GT(Linha(d, kFerias), 0);
    EXPECT_FALSE(d.Enabled("spOK"));
    EXPECT_FALSE(d.Enabled("spRecalcularFolha"));
    d.Key('S', ssCtrl);
    EXPECT_EQ(Ferias(), 0);
    d.Close();
}

// A lock set by another workstation while the calculation is on the screen: the save tells it and
// stores nothing.
TEST_F(BloqueioCalculoIndividualTest, ALockSetWhileTheCalculationIsOpenStopsTheSave) {
    FormDriver d(Abre());
    Digita(d);
    ASSERT_GT(Linha(d, verba::kSalario), 0);
    Bloqueia("frCalculoIndividualFolhaNormal", TTipoBloqueio::Calculo, "01/03/2026", "31/03/2026");
    dialogs.Expect("Ana, a competência 03/2026 da empresa 1 está bloqueada para cálculos. Verifique o bloqueio de lançamentos.");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 0);
    d.Close();
}

}  // namespace
}  // namespace local_calc_individual_BloqueioCalculoIndividualTest
}  // namespace pm::test
