// The screens that open the normal payroll of an employee's month by class name, each with the
// objects it has at hand, and where each leaves the person.
#include <functional>

#include <gmock/gmock.h>

#include "FolhaNormalIndividualTest.h"
#include "platform/screens/paycontrols/TClassColTolve.h"
#include "platform/screens/paycontrols/TDadosInconsFolha.h"
#include "platform/screens/paycontrols/TKQMB_BASE_LINK_CONT_ONLINEMGR.h"
#include "platform/ui/TPageControl.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "reports/RelatoriosUnits.h"
#include "termination/TerminationUnits.h"

namespace pm::test {

// The checking centre's consult, told apart by its class name.
class TfrConsultaCentralConferenciaFolha : public TForm {
public:
    using TForm::TForm;
};

namespace local_calc_individual_FolhaNormalAberturaTest {
namespace {

using C = TStringGrid_Calculo;

class FolhaNormalAberturaTest : public FolhaNormalIndividualTest {
protected:
    // The screen opened by name by `abridor` (a form named `nome`) with `lista`.
    template <class TAbridor = TForm>
    TForm& AbrePor(const char* nome, const TListaObj& lista) {
        auto* abridor = Create<TAbridor>(app.get());
        abridor->SetName(nome);
        abridor->Show();
        TForm* tela = TPackages_Padrao_VEK::CarregaFormParamsObj(kTela, abridor, lista);
        if (tela == nullptr) throw Error("a tela não abriu");
        return *tela;
    }
    static TListaObj Valores(int empresa, int colaborador, int referencia) {
        TListaObj lista;
        for (int v : {empresa, colaborador, referencia}) lista.AddInteger(v);
        return lista;
    }
};

TEST_F(FolhaNormalAberturaTest, EachOpenerSetsTheMonthAndLeavesThePersonWhereItsWorkGoesOn) {
    struct Caso {
        const char* quem;
        std::function<TForm&()> abre;
        const char* foco;
        bool calculado;  // the month shows at once
    };
    const Caso casos[] = {
        {"an inconsistency of the general calculation",
         [this]() -> TForm& {
             return AbrePor("frCalculoGeralFolhaNormal", TListaObj{std::make_shared<TDadosInconsFolha>(1, 20, 202603)});
         },
         "edREFFN", false},
        {"the eSocial totals report",
         [this]() -> TForm& { return AbrePor("frRelatorioResumoESocialFolha", Valores(1, 20, 202603)); },
         "sgVerbas", true},
        {"another screen with the three values",
         [this]() -> TForm& { return AbrePor("frRelatorioResumoFolha", Valores(1, 20, 202603)); },
         "edREFFN", false},
        {"the checking centre's consult",
         [this]() -> TForm& {
             return AbrePor<TfrConsultaCentralConferenciaFolha>(
                 "frConsulta", TListaObj{std::make_shared<TClassColTolve>(1, 20, 202603)});
         },
         "sgVerbas", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.quem);
        FormDriver d(caso.abre());
        EXPECT_EQ(d.Text("edCODEMP"), "1");
        EXPECT_EQ(d.Text("edCODCOL"), "20");
        EXPECT_EQ(d.Text("edREFFN"), "03/2026");
        EXPECT_EQ(d.FocusedName(), caso.foco);
        EXPECT_EQ(Linha(d, verba::kSalario) > 0, caso.calculado);
        EXPECT_TRUE(d.Enabled("spImpressora")) << "the employee was entered";
        if (!caso.calculado) {
            d.Tab();
            EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "3.000,00")
                << "leaving the competence forwards calculates the month";
        }
        d.Close();
        app->ProcessMessages();
    }
}

// The accounting-link screens hand their manager on the entry's row; the screen takes the month
// from the row and leaves the manager's condition on that calculation, as a typed filter.
TEST_F(FolhaNormalAberturaTest, TheAccountingLinkRowOpensItsMonthAndNarrowsTheManagerToIt) {
    Grava(FolhaNormalFixture::Colaborador(21, "2000,00"));
    for (const auto& [link, colaborador, ref] : {std::tuple(1, 20, 202603), std::tuple(2, 21, 202603), std::tuple(3, 20, 202604)})
        db.Insert("KQMB_BASE_LINK_CONT_ONLINE",
                  {{"BDCODLINK", link}, {"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDREFLINK", ref}});
    auto link = std::make_shared<TKQMB_BASE_LINK_CONT_ONLINEMGR>(db.Context(), nullptr, false);
    link->Select(Filter().Where("BDCODLINK", 3));
    FormDriver d(AbrePor("frLinkContabil", TListaObj{link}));
    EXPECT_EQ(d.Text("edCODCOL"), "20");
    EXPECT_EQ(d.Text("edREFFN"), "04/2026") << "the competence of the row";
    link->Select(link->FWhereAtual);
    std::vector<int> linhas;
    for (link->First(); !link->Eof(); link->Next()) linhas.push_back(link->FN("BDCODLINK").AsInteger());
    EXPECT_EQ(linhas, std::vector<int>{3});
    d.Close();

    // A row without a competence field: company and employee only.
    auto semRef = std::make_shared<TKQMB_BASE_LINK_CONT_ONLINEMGR>(db.Context(), nullptr, false);
    semRef->CommandText("select BDCODEMP, BDCODCOL from KQMB_BASE_LINK_CONT_ONLINE where BDCODLINK = ?", CommandMode::Open, {2});
    FormDriver s(AbrePor("frLinkContabil2", TListaObj{semRef}));
    EXPECT_EQ(s.Text("edCODCOL"), "21");
    EXPECT_EQ(s.FocusedName(), "edCODCOL");
    semRef->Select(semRef->FWhereAtual);
    EXPECT_EQ(semRef->RecordCount(), 1);
    EXPECT_EQ(semRef->FN("BDCODLINK").AsInteger(), 2);
    s.Close();
}

// A key and the name of a control: the company is set and the control shown and focused, its
// tab brought forward; the nonconformities tree that opens it so loses the minimize button.
TEST_F(FolhaNormalAberturaTest, AKeyAndAControlNameShowTheControlOnItsTab) {
    auto lista = [](const char* controle) {
        TListaObj l;
        l.AddString("S-1200.3.1");
        l.AddString(controle);
        l.AddInteger(0);
        l.AddInteger(0);
        return l;
    };
    {
        FormDriver d(AbrePor("frInconformidadesESocialTreeView", lista("sgMV")));
        EXPECT_EQ(d.Text("edCODEMP"), "1");
        EXPECT_EQ(d.Get<TPageControl>("pcCalculo").ActivePage()->Name(), "tsMV");
        EXPECT_EQ(d.FocusedName(), "sgMV");
        EXPECT_FALSE(d.Form().BorderIcons().minimize);
        d.Close();
    }
    FormDriver d(AbrePor("frOutraArvore", lista("edNaoExiste")));
    EXPECT_EQ(d.Text("edCODEMP"), "1");
    EXPECT_EQ(d.FocusedName(), "edCODCOL") << "no such control: the employee is next";
    EXPECT_TRUE(d.Form().BorderIcons().minimize);
    d.Close();
}

// A dismissed employee's print opens the termination receipt in place of the pay slip, on his
// month and with him typed.
TEST_F(FolhaNormalAberturaTest, ADismissedEmployeesPrintOpensTheTerminationReceipt) {
    for (const auto& units : {TerminationUnits(), RelatoriosUnits()})
        for (const TPackageUnit& unit : units) classes.RegisterUnit(unit);
    Grant("TfrRelatorioReciboRescisao", TPermissoes::Todas());
    Grant("TfrRelatorioReciboFolha", TPermissoes::Todas());
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 1},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 15)}, {"BDREFRESCISAO", 202603},
                                    {"BDTIPOAVPREV", 0}, {"BDDIASINDENIZADOS", 33}});
    FormDriver d(Abre());
    Digita(d);
    d.Click("spImpressora");
    FormDriver recibo(Aberta("TfrRelatorioReciboRescisao"));
    EXPECT_EQ(recibo.Form().Caption(), "Recibo de rescisão");
    EXPECT_EQ(recibo.Text("edCODEMP"), "1");
    EXPECT_EQ(recibo.Text("edCODCOLCON"), "20");
    EXPECT_EQ(recibo.Text("edRefIni"), "03/2026");
    EXPECT_EQ(recibo.Text("edRefFim"), "03/2026");
    recibo.Close();
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test
