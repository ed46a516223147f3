// The FGTS Digital screens in the desktop as a clerk meets them on a 1366x768 screen: the
// comparison's filter with a folder of the portal's reports, the import confirmed, the comparison
// tree it opens with its fixed header, and the remunerations export; each pictured.
#include <QAbstractItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <functional>

#include "DesktopFixture.h"
#include "module/TPayModulePackage.h"
#include "obligations/monthly/FGTSDigitalFixture.h"

namespace pm::test {
namespace {

namespace fs = std::filesystem;
using F = FGTSDigitalFixture;

class DesktopFGTSDigitalTest : public DesktopTest {
protected:
    DesktopFGTSDigitalTest() : pasta_(MakeTempFolder()) {
        F::Empresa(db, 2, F::kCnpj, "Padaria Central");
        F::Colaborador(db, 2, 10, "52998224725", "10");
        F::Grava(pasta_ / "A_Trabalhadores.csv",
                 F::Arquivo({F::Linha("529.982.247-25", "Ana", "10", "03/2026", "Mensal", "3.000,00", "240,00"),
                             F::Linha("111.444.777-35", "Bia", "77", "03/2026", "Mensal", "1.500,00", "120,00")}));
        package.Initialize(classes);
        mainWindow->Rebuild();
    }
    ~DesktopFGTSDigitalTest() override { fs::remove_all(pasta_); }

    fs::path pasta_;
    TPayModulePackage package;
};

TEST_F(DesktopFGTSDigitalTest, TheComparisonFromItsFilterAndTheExportOnAScreenOf1366x768) {
    constexpr const char* kFiltro = "TfrProcessoImportacaoFGTSDigital";
    constexpr const char* kArvore = "TfrImportacaoFGTSDigitalTreeView";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kFiltro));
    TypeInto(kFiltro, "edCompetencia", "03/2026");
    TypeInto(kFiltro, "edDiretorio", pasta_.string());
    TypeInto(kFiltro, "edCODEMP", "2");
    ExpectFitsTheScreen(kFiltro);
    ScreenPicture(kFiltro, {&View(kFiltro)});

    // Confirmed, the import lists the worker the payroll does not know.
    const auto pergunta = AnswerNextMessageBox(QStringLiteral("Sim"));
    QStringList avisos;
    // The list is a window of its own, shown once the question is answered and the files are read.
    std::function<void(int)> lista = [&](int voltas) {
        auto* janela = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (janela == nullptr || janela->windowTitle() != QString::fromUtf8("Inconsistências")) {
            if (voltas > 0) QTimer::singleShot(10, [&lista, voltas] { lista(voltas - 1); });
            else --pendingModalSteps;
            return;
        }
        --pendingModalSteps;
        if (auto* itens = janela->findChild<QTreeWidget*>())
            for (int i = 0; i < itens->topLevelItemCount(); ++i) avisos << itens->topLevelItem(i)->text(0);
        ScreenPicture(std::string(kFiltro) + "-inconsistencias", {&View(kFiltro), janela});
        janela->reject();
    };
    ++pendingModalSteps;
    QTimer::singleShot(0, [&lista] { lista(500); });
    Widget<QToolButton>(kFiltro, "spOK")->click();
    QApplication::processEvents();
    ASSERT_TRUE(pergunta->answered);
    EXPECT_EQ(pergunta->text, QString::fromUtf8("Deseja realizar a importação?"));
    EXPECT_TRUE(avisos.filter(QString::fromUtf8("111.444.777-35-Bia da empresa Padaria Central não cadastrado")).size() == 1)
        << avisos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_FGTSDIG_TRAB").AsInt32(), 2);

    ASSERT_NE(app->FindOpenForm(kArvore), nullptr);
    auto* arvore = Widget<QTreeWidget>(kArvore, "tvGrupos");
    ASSERT_NE(arvore, nullptr);
    ASSERT_GE(arvore->topLevelItemCount(), 1);
    ASSERT_GE(arvore->topLevelItem(0)->childCount(), 1);
    arvore->setCurrentItem(arvore->topLevelItem(0)->child(0));
    QApplication::processEvents();
    auto* grade = Widget<QTableView>(kArvore, "grGrid");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->model()->rowCount(), 2 + 21) << "the two workers and the totals block";
    ExpectFitsTheScreen(kArvore);
    ScreenPicture(kArvore, {&View(kArvore)});
    const auto sair = AnswerNextMessageBox(QStringLiteral("Sim"));
    View(kArvore).close();
    QApplication::processEvents();
    EXPECT_TRUE(sair->answered);
    EXPECT_EQ(sair->text, QString::fromUtf8("Deseja realmente sair da tela de consulta?"));
    EXPECT_EQ(app->FindOpenForm(kArvore), nullptr);

    constexpr const char* kExportacao = "TfrExportacaoFGTSDigital";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kExportacao));
    ExpectFitsTheScreen(kExportacao);
    ScreenPicture(kExportacao, {&View(kExportacao)});
    Form(kExportacao).Close();
}

}  // namespace
}  // namespace pm::test
