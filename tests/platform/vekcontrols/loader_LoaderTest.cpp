/*
 * Checks how screens are opened by class name, from the call of the loader to the release of the
 * screen. The loader creates the registered class with the opener as owner, hands it a list of
 * objects, and shows it either normally or as a modal screen. Receivers read the list by position
 * and expected class, so opener and receiver must agree on both. The opening screen lives through
 * each test, and its components are searched afterwards to prove that no failed or finished screen
 * stays behind. The consult screen closes the circle by writing its chosen row back into an edit
 * of the opener.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui_ScreenFixture.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

// A screen that takes company and competence from its list by position and class, as the
// calculation screens do, and records the order of its steps.
class TfrCalculoTeste : public TfrSimples_VEK {
public:
    explicit TfrCalculoTeste(TComponent* owner) : TfrSimples_VEK(owner) {
        SetCaption("Cálculo de teste");
        edCODEMP = Add<TEdit_Codigo_Padrao>("edCODEMP");
        edREFFN = Add<TEdit_Competencia_VEK>("edREFFN");
    }
    // Each place is used only if it holds the class expected there, so a short list leaves the
    // remaining edits untouched. The number 202602 at position 1 becomes 02/2026. A string at that
    // position is refused with an error, which gives the tests a screen that fails after it has
    // been created.
    void SetListaObj(const TListaObj& lista) override {
        TfrSimples_VEK::SetListaObj(lista);
        passos.push_back("SetListaObj " + std::to_string(lista.Count()));
        if (auto* empresa = lista.As<TEdit_Codigo_Padrao>(0)) edCODEMP->SetText(empresa->Text());
        if (auto* referencia = lista.As<TInteger_VEK>(1)) edREFFN->SetData_AnoMesBD(static_cast<int>(referencia->GetValor()));
        if (lista.As<TString_Padrao_VEK>(1) != nullptr) throw Error("A competência deve vir como número");
    }
    TEdit_Codigo_Padrao* edCODEMP;
    TEdit_Competencia_VEK* edREFFN;
    std::vector<std::string> passos;

protected:
    void FormCreate() override {
        TfrSimples_VEK::FormCreate();
        passos.push_back("FormCreate");
    }
    void FormShow() override {
        TfrSimples_VEK::FormShow();
        passos.push_back("FormShow");
    }
};

// The screen that opens others, holding the edits it hands over.
class TfrOrigemTeste : public TfrSimples_VEK {
public:
    explicit TfrOrigemTeste(TComponent* owner) : TfrSimples_VEK(owner) {
        edCODEMP = Add<TEdit_Codigo_Padrao>("edCODEMP");
        edCODCOL = Add<TEdit_Codigo_Padrao>("edCODCOL");
        // The master edit travels with the consult: the company edit arrives there as the second
        // item of the list, after the edit that wants the value.
        edCODCOL->SetMasterEdit(edCODEMP);
        edCODCOL->SetConsulta("TfrConsultaColaboradoresTeste");
        dtDATA = Add<TEdit_Date_Padrao_VEK>("dtDATA");
        edCODCOL->OnExit = [this](TObject*) {
            // Nothing is resolved when the edit reports GetExitAcima, so the log holds only the
            // other exits.
            if (!edCODCOL->GetExitAcima()) log.push_back("resolve colaborador " + edCODCOL->Text());
        };
    }
    TEdit_Codigo_Padrao* edCODEMP;
    TEdit_Codigo_Padrao* edCODCOL;
    TEdit_Date_Padrao_VEK* dtDATA;
    std::vector<std::string> log;
};

// The consult of employees: filtered by the company edit it got, it writes the chosen employee
// into the opener's edit, closes, focuses it and posts an Enter.
class TfrConsultaColaboradoresTeste : public TfrSimples_VEK {
public:
    explicit TfrConsultaColaboradoresTeste(TComponent* owner) : TfrSimples_VEK(owner) {
        SetCaption("Consulta de colaboradores");
        sgLista = Add<TStringGrid>("sgLista");
        sgLista->SetFixedCols(0);
        btOK = Add<TButton>("btOK");
        // The value is written before the focus moves and the Enter is posted, so the opener's
        // exit handler already reads the chosen code. The key is posted to the opener's edit, not
        // to this screen, which is closing.
        btOK->OnClick = [this](TObject*) {
            destino_->SetText(sgLista->Cells(0, sgLista->Row()));
            SetModalResult(mrOk);
            destino_->SetFocus();
            TApplication::For(*this).PostKey(destino_, VK_RETURN);
        };
    }
    void SetListaObj(const TListaObj& lista) override {
        TfrSimples_VEK::SetListaObj(lista);
        // Position 0 is the edit to fill and position 1 the company that filters. destino_ has to
        // be set here before btOK can be clicked, because the click writes through it.
        destino_ = lista.As<TEdit_Codigo_Padrao>(0);
        auto* empresa = lista.As<TEdit_Codigo_Padrao>(1);
        SetCaption(GetCaption() + " da empresa " + (empresa != nullptr ? empresa->Text() : "?"));
        sgLista->SetColCount(1);
        // Three rows, of which row 0 stays without data: the employees are in rows 1 and 2.
        sgLista->SetRowCount(3);
        sgLista->SetCells(0, 1, "12");
        sgLista->SetCells(0, 2, "13");
    }
    static std::string GetCaption() { return "Consulta de colaboradores"; }
    TStringGrid* sgLista;
    TButton* btOK;

private:
    // Points to an edit that belongs to the opener; this screen does not own it.
    TEdit_Codigo_Padrao* destino_ = nullptr;
};

class LoaderTest : public ScreenTest {
protected:
    // The classes opened by name are registered first. TfrOrigemTeste is opened by its type and
    // needs no entry.
    void SetUp() override {
        classes.RegisterUnit(ClassUnit<TfrCalculoTeste>("uCalculoTeste", TClassKind::Screen, "Cálculo de teste"));
        classes.RegisterUnit(ClassUnit<TfrConsultaColaboradoresTeste>("uConsultaColaboradoresTeste", TClassKind::Consult,
                                                              "Consulta de colaboradores"));
        classes.RegisterUnit(ClassUnit<TdmVazio>("udmVazio", TClassKind::DataModule, ""));
        origem = Open<TfrOrigemTeste>();
    }
    class TdmVazio : public TDataModule {
    public:
        using TDataModule::TDataModule;
    };
    TfrOrigemTeste* origem = nullptr;
};

TEST_F(LoaderTest, AScreenIsCreatedByNameHandedItsListAndShown) {
    origem->edCODEMP->SetText("15");
    std::vector<std::string> callbacks;
    // The name is given in lower case on purpose. The first callback runs once the screen has been
    // created, the second when it closes.
    TForm* form = TPackages_Padrao_VEK::CarregaFormParamsObj(
        "tfrcalculoteste", origem, {origem->edCODEMP, std::make_shared<TInteger_VEK>(202602)},
        [&callbacks](TForm& f) { callbacks.push_back("criada " + f.Caption()); },
        [&callbacks](TForm& f) { callbacks.push_back("fechada " + f.Caption()); });
    auto* calc = dynamic_cast<TfrCalculoTeste*>(form);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->Owner(), origem);
    // The list arrives after FormCreate and before FormShow, so a screen can rely on its
    // parameters when it is shown.
    EXPECT_THAT(calc->passos, ElementsAre("FormCreate", "SetListaObj 2", "FormShow"));
    EXPECT_EQ(calc->edCODEMP->Text(), "15");
    EXPECT_EQ(calc->edREFFN->Text(), "02/2026");
    EXPECT_TRUE(calc->Visible());
    EXPECT_EQ(app->ActiveForm(), calc);

    // The plain pointer calc must not be used after the close; the weak reference can still be
    // asked whether the screen exists.
    TWeakRef<TForm> ref(calc);
    FormDriver(*calc).Close();
    EXPECT_EQ(ref.Get(), nullptr) << "a screen closed by a person is freed";
    EXPECT_THAT(callbacks, ElementsAre("criada Cálculo de teste", "fechada Cálculo de teste"));
}

TEST_F(LoaderTest, TheListTakesNilPlacesAndCopiesKeepTheBoxes) {
    TListaObj lista{origem->edCODEMP, nullptr, std::make_shared<TString_Padrao_VEK>("1.2.3")};
    lista.AddDate(TDateTime_VEK::FromYmd(2026, 3, 1));
    lista.AddBoolean(true);
    const TListaObj copia = lista;
    // Emptying the original shows that the copy keeps the boxed values alive on its own. It holds
    // five places: three from the braces, one of them null, and two added later.
    lista = {};
    ASSERT_EQ(copia.Count(), 5);
    EXPECT_EQ(copia[1], nullptr);
    EXPECT_EQ(copia.As<TEdit_Codigo_Padrao>(0), origem->edCODEMP);
    EXPECT_EQ(copia.As<TString_Padrao_VEK>(0), nullptr) << "used only when of the class expected";
    EXPECT_EQ(copia.As<TString_Padrao_VEK>(2)->GetValor(), "1.2.3");
    EXPECT_EQ(copia.As<TDateTime_Padrao_VEK>(3)->GetValor().ToString(), "01/03/2026");
    EXPECT_TRUE(copia.As<TBoolean_VEK>(4)->GetValor());
    // Past the end, As answers null while Items throws, so optional places are read with As.
    EXPECT_EQ(copia.As<TInteger_VEK>(9), nullptr);
    EXPECT_THROW(copia.Items(9), Error);
}

// Wraps each way of opening a screen behind one yes or no, because a refusal is null for some
// calls and mrNone for the modal one.
struct UnknownCase {
    const char* call;
    std::function<bool(TComponent*)> open;  // true when the call answered "not opened"
};

TEST_F(LoaderTest, AnUnknownClassIsToldAsAFunctionNotAvailableWithoutItsNameAndNothingOpens) {
    const std::vector<UnknownCase> cases = {
        {"CarregaForm", [](TComponent* o) { return TPackages_Padrao_VEK::CarregaForm("TfrNaoExiste", o) == nullptr; }},
        {"CarregaFormParams", [](TComponent* o) { return TPackages_Padrao_VEK::CarregaFormParams("TfrNaoExiste", o, {o}) == nullptr; }},
        {"CarregaFormParamsObj", [](TComponent* o) { return TPackagesUtil::CarregaFormParamsObj("TfrNaoExiste", o, {o}, 0, 0) == nullptr; }},
        {"CarregaFormModal", [](TComponent* o) { return TPackages_Padrao_VEK::CarregaFormModal("TfrNaoExiste", o) == mrNone; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        dialogs.Expect(TMsgDlgType::mtError, TPackages_Padrao_VEK::kFuncaoIndisponivel);
        EXPECT_TRUE(c.open(origem));
        // Verified in each round, so a call that shows no message fails under its own name.
        dialogs.VerifyAllShown();
        EXPECT_EQ(app->OpenForms(), std::vector<TForm*>{origem});
    }
    // The class is registered but is a data module, so the message differs from that for an
    // unknown class. The loop below makes sure that no instance was left with the opener.
    dialogs.Expect(TMsgDlgType::mtError, "A classe \"TdmVazio\" não é uma tela.");
    EXPECT_EQ(TPackages_Padrao_VEK::CarregaForm("TdmVazio", origem), nullptr);
    for (int i = 0; i < origem->ComponentCount(); ++i) EXPECT_NE(origem->Components(i)->ClassName(), "TdmVazio");
}

TEST_F(LoaderTest, AScreenThatRefusesItsListIsDestroyedAndTheFaultGoesOn) {
    // The string at position 1 makes SetListaObj throw when the screen already exists. The loader
    // has to destroy it and let the error through.
    EXPECT_THROW(TPackages_Padrao_VEK::CarregaFormParams("TfrCalculoTeste", origem,
                                                         {origem->edCODEMP, std::make_shared<TString_Padrao_VEK>("202602")}),
                 Error);
    EXPECT_EQ(app->FindOpenForm("TfrCalculoTeste"), nullptr);
    for (int i = 0; i < origem->ComponentCount(); ++i) EXPECT_EQ(dynamic_cast<TfrCalculoTeste*>(origem->Components(i)), nullptr);
}

TEST_F(LoaderTest, AModalScreenAnswersItsResultAndIsFreedAfterwards) {
    int seen = 0;
    // The handler has to be registered before the call, which returns only when the modal screen
    // has a result. The counter proves that the handler ran, since its checks would otherwise be
    // skipped in silence.
    modals.On("TfrCalculoTeste", [&](FormDriver& calc) {
        EXPECT_FALSE(origem->Enabled());
        ++seen;
        calc.Form().SetModalResult(mrOk);
    });
    EXPECT_EQ(TPackages_Padrao_VEK::CarregaFormModal("TfrCalculoTeste", origem, {origem->edCODEMP}), mrOk);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(origem->Enabled());
    for (int i = 0; i < origem->ComponentCount(); ++i) EXPECT_EQ(dynamic_cast<TfrCalculoTeste*>(origem->Components(i)), nullptr);
}

TEST_F(LoaderTest, F9OpensTheEditsConsultThroughTheLoaderAndTheRowComesBack) {
    modals.On("TfrConsultaColaboradoresTeste", [](FormDriver& consult) {
        EXPECT_EQ(consult.Form().Caption(), "Consulta de colaboradores da empresa 3");
        // Column 0 of row 2 holds "13", the value expected back in the opener.
        consult.SelectCell("sgLista", 0, 2).Click("btOK");
    });
    FormDriver d(*origem);
    // The focus has to be on edCODCOL when F9 arrives, since that is the edit with a consult.
    d.Fill("edCODEMP", "3").Key(VK_F9);
    EXPECT_EQ(d.Text("edCODCOL"), "13");
    // A single entry shows that the exit handler ran once, with the code already in place. The
    // posted Enter then moved the focus on to dtDATA.
    EXPECT_THAT(origem->log, ElementsAre("resolve colaborador 13"));
    EXPECT_EQ(d.FocusedName(), "dtDATA");
    d.Key(VK_F2);
    EXPECT_EQ(d.Text("dtDATA"), "20/03/2026") << "F2 brings the host's date";
    EXPECT_EQ(modals.Runs("TfrConsultaColaboradoresTeste"), 1);
}

}  // namespace
}  // namespace pm
