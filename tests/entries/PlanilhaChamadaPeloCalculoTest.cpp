// The worksheet as a calculation screen opens it: company, employee and date given, the grid
// recalculated when the worksheet closes after writing, and the consult it opens with F9.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlanilhaTestHost.h"
#include "platform/screens/paycontrols/IRecalculaCalculo.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TCompParamBoolean.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm::test {
namespace {

// The verbas grid of a calculation screen, as far as the worksheet meets it.
class TGradeCalculo : public TComponent, public IRecalculaCalculo {
public:
    explicit TGradeCalculo(TComponent* owner) : TComponent(owner) {}
    // Counts the requests to recalculate instead of carrying them out, so a test can tell none
    // from one.
    void ExecuteCtrlF5() override { ++recalculos; }
    int recalculos = 0;
};

// What the worksheet's consult receives, and the row it brings back into the worksheet's
// fields by their names, as the consult does on Enter.
struct TConsultaVista {
    // Starts at -1 so that a consult that was never opened differs from one opened with an empty
    // list.
    int objetos = -1;
    std::string empresa, colaborador;
    bool chamadaPeloCalculo = false;
    bool periodo = false;
};
// The loader creates the consult by itself and a test has no pointer to it, so what it saw is left
// here. The fixture's constructor resets it before each test.
TConsultaVista gConsulta;

// Registered under the consult's class name, which the loader checks against the class it creates.
class TfrConsultaPlanLanc : public TfrSimples_VEK {
public:
    explicit TfrConsultaPlanLanc(TComponent* owner) : TfrSimples_VEK(owner) {}
    // Reads the list by position: company, employee, the flag, then two dates. An item that is
    // missing or of another type is skipped, so the defaults in gConsulta show what did not
    // arrive.
    void SetListaObj(const TListaObj& lista) override {
        TfrSimples_VEK::SetListaObj(lista);
        gConsulta.objetos = lista.Count();
        if (auto* e = lista.As<TEdit>(0)) gConsulta.empresa = e->Text();
        if (auto* c = lista.As<TEdit>(1)) gConsulta.colaborador = c->Text();
        if (auto* b = lista.As<TCompParamBoolean>(2)) gConsulta.chamadaPeloCalculo = b->GetValor();
        gConsulta.periodo = lista.As<TEdit_Date_Padrao_VEK>(3) != nullptr && lista.As<TEdit_Date_Padrao_VEK>(4) != nullptr;
        // The worksheet is two owners up from the consult, and its fields are found by name among
        // its components.
        TComponent* planilha = Owner()->Owner();
        auto campo = [&](const char* nome) { return dynamic_cast<TEdit*>(planilha->FindComponent(nome)); };
        campo("edDATALANC")->SetText("05/03/2026");
        campo("edCODVERBA")->SetText("40");
        campo("edREFLANC")->SetText("3,00");
    }
};

// Stands in for the calculation screen: it owns the grid and the fields whose values the worksheet
// is handed.
class PlanilhaChamadaTest : public PlanilhaTest {
protected:
    // The components belong to the application, so the plain pointers kept here are not deleted by
    // the fixture.
    PlanilhaChamadaTest() {
        grade = Create<TGradeCalculo>(app.get());
        empresa = Create<TEdit_Codigo_Padrao>(app.get());
        colaborador = Create<TEdit_Codigo_Padrao>(app.get());
        fim = Create<TEdit_Date_Padrao_VEK>(app.get());
        inicio = Create<TEdit_Date_Padrao_VEK>(app.get());
        empresa->SetText("1");
        colaborador->SetText("11");
        fim->SetText("31/03/2026");
        inicio->SetText("01/03/2026");
        gConsulta = {};
    }
    // Passes the grid as the owner, which gives the worksheet its way to the recalculation. A form
    // that does not open throws, because a function that returns a reference has nothing else to
    // give back.
    TForm& AbrePeloCalculo(TListaObj lista) {
        TForm* form = TPackages_Padrao_VEK::CarregaFormParamsObj(kNormal, grade, lista);
        if (form == nullptr) throw Error("a planilha não abriu");
        return *form;
    }
    // Order matters, as the receiver goes by position: company, employee, date and then, if asked
    // for, the period's end before its start. The list has three items without the period and five
    // with it.
    TListaObj Lista(bool comPeriodo) {
        TListaObj lista{empresa, colaborador,
                        TListaItem(std::make_shared<TDateTime_Padrao_VEK>(TDateTime_VEK::FromYmd(2026, 3, 31)))};
        if (comPeriodo) {
            lista.Add(fim);
            lista.Add(inicio);
        }
        return lista;
    }
    TGradeCalculo* grade;
    TEdit_Codigo_Padrao* empresa;
    TEdit_Codigo_Padrao* colaborador;
    TEdit_Date_Padrao_VEK* fim;
    TEdit_Date_Padrao_VEK* inicio;
};

// Opens the worksheet twice from the same grid, first closing it untouched and then after writing,
// so the counter must go from 0 to 1.
TEST_F(PlanilhaChamadaTest, OpenedFromTheGridItKeepsCompanyAndEmployeeAndRecalculatesOnlyAfterWriting) {
    {
        FormDriver d(AbrePeloCalculo(Lista(true)));
        EXPECT_EQ(d.Text("edCODEMP"), "1");
        EXPECT_EQ(d.Text("edCODCOL"), "11");
        for (const char* fixo : {"edCODEMP", "edCODCOL", "lbCODCOLCON", "spIncrementarColaborador"})
            EXPECT_FALSE(d.Enabled(fixo)) << fixo;
        EXPECT_EQ(d.Text("edDATALANC"), "31/03/2026") << "the period's end is kept";
        EXPECT_EQ(d.FocusedName(), "edCODVERBA");
        d.Close();
    }
    EXPECT_EQ(grade->recalculos, 0) << "nothing written, nothing to recalculate";
    {
        FormDriver d(AbrePeloCalculo(Lista(false)));
        d.Fill("edCODVERBA", "40").Fill("edREFLANC", "4");
        dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
        d.Click("spOK");
        // The employee stays after the entry is written, unlike in a worksheet opened from the
        // menu, where the field is cleared for the next one.
        EXPECT_EQ(d.Text("edCODCOL"), "11");
        d.Close();
    }
    EXPECT_EQ(Linha(11), "31/03 4.0000 0.0000");
    EXPECT_EQ(grade->recalculos, 1);
}

TEST_F(PlanilhaChamadaTest, F9InTheDateOpensTheConsultWhoseRowLeadsToTheStoredEntry) {
    // The consult has to be registered before F9 is pressed, since the worksheet finds it by class
    // name.
    classes.RegisterUnit(TPackageUnit{
        "uConsultaPlanLancTeste",
        TRegisteredClass{"TfrConsultaPlanLanc", TClassKind::Consult, "Consulta de dados da planilha de lançamentos",
                         [](TComponent* owner) { return TOwnedPtr<TComponent>(new TfrConsultaPlanLanc(owner)); },
                         {}, {}}});
    Armazena(11, "1");
    FormDriver d(AbrePeloCalculo(Lista(true)));
    d.KeyOn("edDATALANC", VK_F9);
    // The worksheet passes on five items of its own making: the flag at position 2 is one that the
    // list it received did not hold.
    EXPECT_EQ(gConsulta.objetos, 5);
    EXPECT_EQ(gConsulta.empresa, "1");
    EXPECT_EQ(gConsulta.colaborador, "11");
    EXPECT_TRUE(gConsulta.chamadaPeloCalculo);
    EXPECT_TRUE(gConsulta.periodo);
    EXPECT_EQ(d.Text("edDATALANC"), "05/03/2026");
    // The consult brought back 05/03, verba 40 and reference 3,00, which meets the stored 1,00.
    // The answer mrNo replaces, so the row ends at 3 and not at 4.
    dialogs.Expect(TMsgDlgType::mtConfirmation, Pergunta(11, "Ana Souza", "com a referência 1,00"), mrNo);
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Click("spOK");
    EXPECT_EQ(Linha(11), "05/03 3.0000 0.0000");
}

}  // namespace
}  // namespace pm::test

namespace pm::test {
namespace {

// Here the owner is the application and no list is given, so company and employee are typed. After
// the entry the company stays, the employee is emptied and takes the focus, and the grid's counter
// does not move.
TEST_F(PlanilhaChamadaTest, OpenedFromTheMenuTheEmployeeIsClearedWithTheOtherFields) {
    TForm* tela = TPackages_Padrao_VEK::CarregaForm(kNormal, app.get());
    ASSERT_NE(tela, nullptr);
    FormDriver d(*tela);
    d.Click("spLimpaCampos");
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "11").Fill("edDATALANC", "05032026").Fill("edCODVERBA", "40");
    d.Fill("edREFLANC", "4");
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Click("spOK");
    for (const char* campo : {"edCODCOL", "edDATALANC", "edCODVERBA"}) EXPECT_EQ(d.Text(campo), "") << campo;
    EXPECT_EQ(d.Text("edCODEMP"), "1");
    EXPECT_EQ(d.Text("edREFLANC"), "0,00");
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    d.Close();
    EXPECT_EQ(grade->recalculos, 0) << "no grid opened it";
}

}  // namespace
}  // namespace pm::test
