// The normal payroll of one employee calculated in its window as a person does it: the employee
// typed, Tab into the grid, the month calculated and shown.
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "DesktopFixture.h"
#include "module/TPayModulePackage.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/ReferenceData.h"
#include "platform/paycontrols/calculo_Fixture.h"

namespace pm::test {
namespace local_app_desktop_DesktopCalculoIndividualTest {
namespace {

constexpr const char* kTela = "TfrCalculoIndividualFolhaNormal";

// The line edit of an edit control (a code edit with its description is a frame around it).
QLineEdit* Linha(const QWidget& janela, const char* nome) {
    auto* edit = janela.findChild<QLineEdit*>(QString::fromUtf8(nome));
    if (edit == nullptr) ADD_FAILURE() << nome << " não está na janela";
    return edit;
}

TEST_F(DesktopTest, AClerkCalculatesAnEmployeesMonthInTheNormalPayrollWindow) {
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(FolhaNormalFixture::Colaborador(20, "3000,00"), TReferencia_VEK(202001));
        t.Commit();
    }
    TPayModulePackage package;
    package.Initialize(classes);
    mainWindow->Rebuild();
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    EXPECT_EQ(View(kTela).windowTitle(), QString::fromUtf8("Cálculo de folha normal individual"));
    const QWidget& janela = View(kTela);
    QLineEdit* empresa = Linha(janela, "edCODEMP");
    QLineEdit* competencia = Linha(janela, "edREFFN");
    QLineEdit* colaborador = Linha(janela, "edCODCOL");
    ASSERT_TRUE(empresa != nullptr && competencia != nullptr && colaborador != nullptr);
    EXPECT_EQ(empresa->text(), QStringLiteral("1")) << "the company the person works in";
    EXPECT_EQ(competencia->text(), QStringLiteral("03/2026"));

    TypeText(colaborador, QStringLiteral("20"));
    QTest::keyClick(colaborador, Qt::Key_Tab);
    QTest::keyClick(competencia, Qt::Key_Tab);

    auto* grade = Widget<QTableView>(kTela, "sgVerbas");
    QAbstractItemModel* celulas = grade->model();
    ASSERT_GE(celulas->rowCount(), 2);
    EXPECT_EQ(celulas->data(celulas->index(0, 0)).toString(), QStringLiteral("1"));
    EXPECT_EQ(celulas->data(celulas->index(0, 1)).toString(), QString::fromUtf8("Salário mensal"));
    EXPECT_EQ(celulas->data(celulas->index(0, 4)).toString(), QStringLiteral("3.000,00"));
    Screenshot(kTela);

    // The salary's cell typed into as in a spreadsheet: the first key replaces its text, the cell
    // shows what is typed until Enter, Esc puts it back, Delete and Backspace edit the text.
    const QModelIndex salario = celulas->index(0, 4);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(salario).center());
    struct Passo {
        Qt::Key tecla;
        const char* texto;   // the key's text, for a character
        const char* mostra;  // what the cell shows afterwards
    };
    const Passo passos[] = {
        {Qt::Key_8, "8", "8"},           {Qt::Key_Escape, "", "3.000,00"}, {Qt::Key_Delete, "", ""},
        {Qt::Key_Escape, "", "3.000,00"}, {Qt::Key_Backspace, "", ""},      {Qt::Key_1, "1", "1"},
        {Qt::Key_2, "2", "12"},          {Qt::Key_Return, "", "12,00"},
    };
    for (const Passo& passo : passos) {
        SCOPED_TRACE(passo.mostra);
        QTest::sendKeyEvent(QTest::Click, grade, passo.tecla, QString::fromUtf8(passo.texto), Qt::NoModifier);
        EXPECT_EQ(celulas->data(salario).toString(), QString::fromUtf8(passo.mostra));
    }
    EXPECT_EQ(celulas->data(celulas->index(0, 0)).toString(), QStringLiteral("1")) << "the verba stays";
    QTest::sendKeyEvent(QTest::Click, grade, Qt::Key_9, QStringLiteral("9"), Qt::NoModifier);
    Screenshot(kTela, "editando");
    QTest::sendKeyEvent(QTest::Click, grade, Qt::Key_Escape, QString(), Qt::NoModifier);
    // Changed and not saved: the close asks, and "Fechar sem gravar" discards.
    const auto pergunta = AnswerNextMessageBox(QStringLiteral("Fechar sem gravar"));
    View(kTela).close();
    QApplication::processEvents();
    EXPECT_TRUE(pergunta->answered);
    EXPECT_EQ(pergunta->text, QString::fromUtf8("O cálculo foi alterado e ainda não foi gravado. O que fazer?"));
    EXPECT_EQ(app->FindOpenForm(kTela), nullptr);
}

}  // namespace
}  // namespace
}  // namespace pm::test
