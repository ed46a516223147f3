// The generic layout: the plan made from the controls' parents and creation order, and the
// rendered window it gives (labels beside their fields, nothing overlapping).
#include <QCheckBox>
#include <QScrollArea>
#include <QWidget>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <sstream>

#include "DesktopFixture.h"
#include "DesktopTestScreens.h"
#include "app/desktop/TfrEmpresaCompetencia.h"
#include "app/desktop/FormLayout.h"
#include "module/TPayModulePackage.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"

namespace pm::test {
namespace local_app_desktop_FormLayoutTest {
namespace {

std::string Names(const std::vector<TControl*>& controls) {
    std::string out;
    for (const TControl* c : controls) out += (out.empty() ? "" : ",") + c->Name();
    return out;
}

// The plan in one line: "toolbar: a,b | rows: label=field,field; =field | buttons: c | block: g |
// status: s".
std::string Describe(const TLayoutPlan& plan) {
    std::ostringstream out;
    if (!plan.toolBar.empty()) out << "toolbar: " << Names(plan.toolBar) << " | ";
    for (const TLayoutSection& section : plan.sections) {
        switch (section.kind) {
            case TLayoutSection::Kind::Rows: {
                out << "rows: ";
                for (size_t i = 0; i < section.rows.size(); ++i) {
                    const TLayoutRow& row = section.rows[i];
                    out << (i > 0 ? "; " : "") << (row.label != nullptr ? row.label->Name() : "") << "=" << Names(row.fields);
                }
                break;
            }
            case TLayoutSection::Kind::Buttons: out << "buttons: " << Names(section.controls); break;
            case TLayoutSection::Kind::ToolBar: out << "tools: " << Names(section.controls); break;
            case TLayoutSection::Kind::Block: out << "block: " << Names(section.controls); break;
            case TLayoutSection::Kind::Beside: out << "beside: " << Names(section.controls); break;
        }
        out << " | ";
    }
    if (!plan.statusBars.empty()) out << "status: " << Names(plan.statusBars) << " | ";
    std::string text = out.str();
    return text.substr(0, text.size() - 3);
}

TEST(FormLayoutPlan, ControlsFallIntoRowsByParentAndCreationOrder) {
    auto app = CreateUnowned<TApplication>();
    struct Case {
        const char* screen;
        std::function<TWinControl*()> make;
        std::function<const TWinControl&(TWinControl&)> part;
        const char* plan;
    };
    const Case cases[] = {
        {"cadastro", [&] { return Create<TfrTesteDesktop>(app.get()); }, [](TWinControl& f) -> const TWinControl& { return f; },
         "toolbar: spGravar,spFechar | rows: lbCODEMP=edCODEMP,lbNOMEMP; lbDESCMEN=edDESCMEN; lbDATA=edDATA; "
         "lbCOMPETENCIA=edCOMPETENCIA; lbVALOR=edVALOR; lbTEXTO=mmTEXTO; =ckURGENTE,lbSituacao | buttons: btDetalhe | status: sbStatus"},
        {"detalhe", [&] { return Create<TfrTesteDetalhe>(app.get()); }, [](TWinControl& f) -> const TWinControl& { return f; },
         "rows: lbObservacao=edObservacao | buttons: btOK,btCancelar"},
        {"páginas e grupo", [&] { return Create<TfrTesteItens>(app.get()); }, [](TWinControl& f) -> const TWinControl& { return f; },
         "rows: lbTipo=cbTipo | block: pcPaginas | block: gbOpcoes | rows: lbEmpresa=edCODEMP"},
        {"página com legenda sobre a árvore", [&] { return Create<TfrTesteItens>(app.get()); },
         [](TWinControl& f) -> const TWinControl& { return *dynamic_cast<TfrTesteItens&>(f).tsEstrutura; },
         "rows: lbArvore= | block: tvMeses | block: lvEventos | rows: =ckTrava"},
        {"janela de progresso", [&] { return Create<TfrStatusProcesso>(app.get(), 2); },
         [](TWinControl& f) -> const TWinControl& { return f; },
         "rows: lbTexto1= | block: pbBarra1 | rows: lbTexto2= | block: pbBarra2 | rows: lbTexto3= | block: pbBarra3 | "
         "buttons: btCancelar"},
        {"acesso", [&] { return Create<TfrEmpresaCompetencia>(app.get()); }, [](TWinControl& f) -> const TWinControl& { return f; },
         "rows: lbUsuario=cbUsuario; lbSenha=edSenha; lbEmpresa=cbEmpresa,lbAviso; lbCompetencia=edCompetencia | buttons: btOK,btCancelar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        TWinControl* form = c.make();
        const TWinControl& part = c.part(*form);
        EXPECT_EQ(Describe(PlanLayout(part, &part == form)), c.plan);
        form->Free();
    }
}

// A calculation's verbas grid and the tabs of its bases that follow it stand side by side, so that
// the screen keeps its height; tabs after anything else are a block of their own.
TEST(FormLayoutPlan, ThePagesRightAfterAGridStandBesideIt) {
    auto app = CreateUnowned<TApplication>();
    auto* form = Create<TForm>(app.get());
    auto add = [form](auto* control, const char* name) {
        control->SetName(name);
        control->SetParent(form);
        return control;
    };
    add(Create<TLabel>(form), "lbCODEMP");
    add(Create<TEdit>(form), "edCODEMP");
    add(Create<TStringGrid>(form), "sgVerbas");
    add(Create<TPageControl>(form), "pcCalculo");
    add(Create<TLabel>(form), "lbNota");
    add(Create<TEdit>(form), "edNota");
    add(Create<TPageControl>(form), "pcOutras");
    EXPECT_EQ(Describe(PlanLayout(*form, true)), "rows: lbCODEMP=edCODEMP | beside: sgVerbas,pcCalculo | rows: lbNota=edNota | "
                                                 "block: pcOutras");
    form->Free();
}

TEST(FormLayoutPlan, ACheckBoxLeadsTheRowOfItsFieldsAndAPanelWithControlsIsABlock) {
    auto app = CreateUnowned<TApplication>();
    auto* form = Create<TForm>(app.get());
    auto add = [form](auto* control, const char* name, TWinControl* parent = nullptr) {
        control->SetName(name);
        control->SetParent(parent != nullptr ? parent : form);
        return control;
    };
    add(Create<TCheckBox>(form), "ckA");
    add(Create<TEdit>(form), "edB");
    add(Create<TCheckBox>(form), "ckSo");
    add(Create<TCheckBox>(form), "ckF");
    add(Create<TEdit>(form), "edF");
    add(Create<TLabel>(form), "lbG");
    add(Create<TCheckBox>(form), "ckG");
    add(Create<TEdit>(form), "edG");
    auto* panel = add(Create<TPanel>(form), "pnC");
    add(Create<TLabel>(form), "lbD", panel);
    add(Create<TEdit>(form), "edD", panel);
    add(Create<TPanel>(form), "pnValor");
    add(Create<TSpeedButton>(form), "spE", panel);
    EXPECT_EQ(Describe(PlanLayout(*form, true)), "rows: ckA=edB; =ckSo; ckF=edF; lbG=ckG; =edG | block: pnC | rows: =pnValor");
    EXPECT_EQ(Describe(PlanLayout(*panel, false)), "rows: lbD=edD | tools: spE");
}

// Looked at in the rendered window: each label stands left of its field on the same line, and no
// two controls cover each other.
TEST_F(DesktopTest, TheRenderedScreenPutsLabelsBesideTheirFieldsAndNothingOverlaps) {
    TForm& form = OpenFromSearch("TfrTesteDesktop");
    TQtFormView& view = View("TfrTesteDesktop");
    auto rectOf = [&view](const TControl* control) {
        QWidget* widget = view.WidgetOf(control);
        return QRect(widget->mapTo(&view, QPoint(0, 0)), widget->size());
    };
    const TLayoutPlan plan = PlanLayout(form, true);
    for (const TLayoutRow& row : plan.sections.front().rows) {
        if (row.label == nullptr || row.fields.empty()) continue;
        SCOPED_TRACE(row.label->Name());
        const QRect label = rectOf(row.label);
        const QRect field = rectOf(row.fields.front());
        EXPECT_LT(label.right(), field.left());
        // On the field's line; beside a tall field (a memo) at its top.
        if (Stretches(*row.fields.front())) {
            EXPECT_LE(std::abs(label.top() - field.top()), 6);
        } else {
            EXPECT_LE(std::abs(label.center().y() - field.center().y()), 4);
        }
    }
    std::vector<std::pair<std::string, QRect>> shown;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(form.Components(i));
        if (control == nullptr || view.WidgetOf(control) == nullptr || !view.WidgetOf(control)->isVisible()) continue;
        shown.emplace_back(control->Name(), rectOf(control));
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(shown[i].second.intersects(shown[j].second)) << shown[i].first << " cobre " << shown[j].first;
        }
    }
    EXPECT_GE(shown.size(), 15u);
}

// A test screen of this file registered, opened from the search and laid out as the person sees
// it: the sections have their places, and the columns follow them.
class FormLayoutDesktop : public DesktopTest {
protected:
    template <class Tela>
    Tela& AbreDisposta(const char* classe, const char* unidade, const char* titulo) {
        classes.RegisterUnit(ClassUnit<Tela>(unidade, TClassKind::Screen, titulo));
        auto& form = static_cast<Tela&>(OpenFromSearch(classe));
        view_ = &View(classe);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view_));
        screens->SyncAll();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return form;
    }
    // Where a control stands in the window.
    QRect Lugar(const TControl* control) const {
        const QWidget* widget = view_->WidgetOf(control);
        return QRect(widget->mapTo(view_, QPoint(0, 0)), widget->size());
    }
    TQtFormView& Vista() const { return *view_; }

private:
    TQtFormView* view_ = nullptr;
};

// Rows in every part of a screen: above and below a grid, in a panel, in a group box's frame; the
// captions of different lengths, the longest in the last part.
class TfrTesteRotulos : public TfrSimples_VEK {
public:
    explicit TfrTesteRotulos(TComponent* owner) : TfrSimples_VEK(owner) {
        SetCaption("Rótulos em partes da tela");
        Row("Tabela:", this);
        Row("Competência:", this);
        Add<TStringGrid>("sgFaixas");
        Row("Ordem:", this);
        auto* panel = Add<TPanel>("pnDetalhe");
        Row("Base (até):", panel);
        Row("Parcela a deduzir:", panel);
        auto* box = Add<TGroupBox>("gbDependente");
        box->SetCaption("Dependente");
        Row("Nome do dependente para o IRRF:", box);
    }
    std::vector<TEdit*> edits;

private:
    void Row(const char* caption, TWinControl* parent) {
        const std::string n = std::to_string(edits.size());
        Add<TLabel>("lbCampo" + n, parent)->SetCaption(caption);
        edits.push_back(Add<TEdit>("edCampo" + n, parent));
    }
};

// The fields of every row start at one x, whichever part of the screen they are in, past the
// widest label; each label ends before its field.
TEST_F(FormLayoutDesktop, TheRowsOfEveryPartOfAScreenShareOneLabelColumn) {
    auto& form = AbreDisposta<TfrTesteRotulos>("TfrTesteRotulos", "uTesteRotulos", "Rótulos");
    TQtFormView& view = Vista();
    const auto left = [this](const TControl* control) { return Lugar(control).left(); };
    const int fields = left(form.edits.front());
    for (const TEdit* edit : form.edits) {
        SCOPED_TRACE(edit->Name());
        EXPECT_EQ(left(edit), fields);
        const QWidget* label = view.WidgetOf(dynamic_cast<TControl*>(form.FindComponent("lb" + edit->Name().substr(2))));
        EXPECT_LT(label->mapTo(&view, QPoint(label->width(), 0)).x(), fields);
        EXPECT_GE(label->width(), label->sizeHint().width()) << "the caption shows whole";
    }
}

// A window opened where the screen has room shows its body whole, also once its label column
// was aligned after the show: nothing hides behind a scroll bar.
TEST_F(DesktopTest, AWindowGrowsWithItsControlsWhileTheScreenHasRoom) {
    TPayModulePackage package;
    package.Initialize(classes);
    mainWindow->Rebuild();
    for (const char* screen : {"TfrProcessoPlanilhaLancamentos", "TfrCalculoGeralFolhaNormal", "TfrConsultaEventosESocial"}) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(screen));
        TQtFormView& view = View(screen);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QApplication::processEvents();
        auto* body = view.findChild<QScrollArea*>();
        ASSERT_NE(body, nullptr);
        const QSize shown = body->viewport()->size();
        const QSize asked = body->widget()->sizeHint();
        EXPECT_GE(shown.width(), asked.width());
        EXPECT_GE(shown.height(), asked.height());
        Form(screen).Close();
    }
}

// The table download screen: each table's box with its code and name beside it, the codes
// starting at one x, the boxes' captions read as choices.
TEST_F(DesktopTest, ACheckBoxKeepsItsOwnFieldsOnItsRow) {
    TPayModulePackage package;
    package.Initialize(classes);
    mainWindow->Rebuild();
    constexpr const char* kTela = "TfrProcessoImportacaoTabelas";
    TForm& form = OpenFromSearch(kTela);
    TQtFormView& view = View(kTela);
    screens->SyncAll();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const auto rect = [&](const char* name) {
        const QWidget* widget = view.WidgetOf(dynamic_cast<TControl*>(form.FindComponent(name)));
        return QRect(widget->mapTo(&view, QPoint(0, 0)), widget->size());
    };
    struct Caso {
        const char* caixa;
        const char* codigo;
        const char* legenda;
    };
    const Caso casos[] = {{"ckINSS", "edCODINSS", "INSS"}, {"ckIR", "edCODIR", "IR"}, {"ckIRRedutor", "edCODIRRED", "IR redução"}};
    const int codigos = rect(casos[0].codigo).left();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        const QRect caixa = rect(c.caixa);
        const QRect codigo = rect(c.codigo);
        EXPECT_LT(caixa.right(), codigo.left());
        EXPECT_LE(std::abs(caixa.center().y() - codigo.center().y()), 4);
        EXPECT_EQ(codigo.left(), codigos);
        EXPECT_EQ(Widget<QCheckBox>(kTela, c.caixa)->text(), QString::fromUtf8(c.legenda));
    }
    Screenshot(kTela);
    form.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test

namespace pm::test {
namespace local_app_desktop_FormLayoutTest {
namespace {

// A search button stands in the row of the field it fills, right after it, wherever it was
// created; a button of its own, or one that serves a field of another container, stays on the
// window's toolbar.
TEST(FormLayoutPlan, ASearchButtonStandsBesideTheFieldItFills) {
    auto app = CreateUnowned<TApplication>();
    auto* form = Create<TForm>(app.get());
    auto add = [form](auto* control, const char* name, TWinControl* parent = nullptr) {
        control->SetName(name);
        control->SetParent(parent != nullptr ? parent : form);
        return control;
    };
    add(Create<TLabel>(form), "lbCEP");
    auto* cep = add(Create<TEdit>(form), "edCEP");
    add(Create<TLabel>(form), "lbCidade");
    auto* cidade = add(Create<TEdit>(form), "edCidade");
    add(Create<TPanel>(form), "pnUF");
    auto* panel = add(Create<TPanel>(form), "pnOutro");
    auto* outro = add(Create<TEdit>(form), "edOutro", panel);
    add(Create<TSpeedButton>(form), "spGravar");
    add(Create<TSpeedButton>(form), "spBuscaCEP")->SetBeside(cep);
    add(Create<TSpeedButton>(form), "spConsultaCidade")->SetBeside(cidade);
    add(Create<TSpeedButton>(form), "spSegunda")->SetBeside(cep);
    add(Create<TSpeedButton>(form), "spOutro")->SetBeside(outro);
    EXPECT_EQ(Describe(PlanLayout(*form, true)),
              "toolbar: spGravar,spOutro | rows: lbCEP=edCEP,spBuscaCEP,spSegunda; lbCidade=edCidade,spConsultaCidade,pnUF | "
              "block: pnOutro");
    form->Free();
}

// Options one under another on a window with more lines than a notebook shows: a long run of
// check boxes stands in three columns read downwards, in the field column of its rows; a short
// run stays one per line.
class TfrTesteOpcoes : public TfrSimples_VEK {
public:
    explicit TfrTesteOpcoes(TComponent* owner) : TfrSimples_VEK(owner) {
        SetCaption("Opções em colunas");
        for (int i = 0; i < 14; ++i) {
            Add<TLabel>("lbCampo" + std::to_string(i))->SetCaption("Campo " + std::to_string(i) + ":");
            Add<TEdit>("edCampo" + std::to_string(i));
        }
        auto* box = Add<TGroupBox>("gbOpcoes");
        box->SetCaption("Opções");
        Add<TLabel>("lbVias", box)->SetCaption("Número de vias:");
        Add<TEdit>("edVias", box);
        for (int i = 0; i < 7; ++i) {
            longas.push_back(Add<TCheckBox>("ckLonga" + std::to_string(i), box));
            longas.back()->SetCaption("Imprimir a opção " + std::to_string(i));
        }
        auto* info = Add<TSpeedButton>("spSobre", box);
        info->SetCaption("Sobre");
        info->SetBeside(longas.back());
        Add<TLabel>("lbNome", box)->SetCaption("Nome:");
        Add<TEdit>("edNome", box);
        for (int i = 0; i < 3; ++i) curtas.push_back(Add<TCheckBox>("ckCurta" + std::to_string(i), box));
    }
    std::vector<TCheckBox*> longas;
    std::vector<TCheckBox*> curtas;
};

TEST_F(FormLayoutDesktop, ALongRunOfCheckBoxesStandsInColumnsReadDownwards) {
    auto& form = AbreDisposta<TfrTesteOpcoes>("TfrTesteOpcoes", "uTesteOpcoes", "Opções");
    const auto rect = [this](const TControl* control) { return Lugar(control); };
    // 7 boxes: columns of 3, 3 and 1, the first column at the fields' x.
    const int fields = rect(dynamic_cast<TControl*>(form.FindComponent("edVias"))).left();
    const struct {
        int caixa, coluna, linha;
    } casos[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 1, 0}, {5, 1, 2}, {6, 2, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa);
        const QRect caixa = rect(form.longas[static_cast<size_t>(c.caixa)]);
        const QRect topo = rect(form.longas[static_cast<size_t>(c.coluna * 3)]);
        const QRect primeira = rect(form.longas[static_cast<size_t>(c.linha)]);
        EXPECT_EQ(caixa.left(), topo.left()) << "in its column";
        EXPECT_LE(std::abs(caixa.center().y() - primeira.center().y()), 2) << "on its line";
        if (c.coluna > 0) {
            EXPECT_GT(caixa.left(), rect(form.longas[static_cast<size_t>((c.coluna - 1) * 3)]).right());
        }
    }
    EXPECT_EQ(rect(form.longas.front()).left(), fields);
    const QRect sobre = rect(dynamic_cast<TControl*>(form.FindComponent("spSobre")));
    EXPECT_GT(sobre.left(), rect(form.longas.back()).right()) << "the button stays beside its box";
    EXPECT_LE(std::abs(sobre.center().y() - rect(form.longas.back()).center().y()), 4);
    // Three boxes are too few for columns.
    for (size_t i = 1; i < form.curtas.size(); ++i) {
        EXPECT_EQ(rect(form.curtas[i]).left(), rect(form.curtas[0]).left());
        EXPECT_GT(rect(form.curtas[i]).top(), rect(form.curtas[i - 1]).bottom());
    }
    form.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test
