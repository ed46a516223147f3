// Pages, grids, trees, lists, radio groups and combos through their Qt widgets: what the person
// picks reaches the model, and what the model refuses stays as the model has it.
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "DesktopFixture.h"
#include "DesktopTestScreens.h"

namespace pm::test {
namespace {

constexpr const char* kScreen = "TfrTesteItens";

class DesktopItemsTest : public DesktopTest {
protected:
    TfrTesteItens& Screen() const { return dynamic_cast<TfrTesteItens&>(Form(kScreen)); }
    // A person clicks the tab of that position.
    void ClickTab(int index) {
        QTabBar* bar = Widget<QTabWidget>(kScreen, "pcPaginas")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // A person clicks a row of a tree or list widget.
    static void ClickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
};

TEST_F(DesktopItemsTest, TheGridShowsTheCellsAndTheModelMovesItsSelection) {
    OpenFromSearch(kScreen);
    auto* table = Widget<QTableView>(kScreen, "sgVerbas");
    QAbstractItemModel* cells = table->model();
    // The first fixed row titles the columns; the fixed column titles the rows.
    EXPECT_EQ(cells->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Descrição"));
    EXPECT_EQ(cells->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    EXPECT_EQ(cells->rowCount(), 3);
    EXPECT_EQ(cells->columnCount(), 3);
    EXPECT_EQ(cells->data(cells->index(0, 1)).toString(), QString::fromUtf8("Salário"));
    EXPECT_EQ(cells->data(cells->index(2, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);

    TStringGrid& grid = *Screen().sgVerbas;
    struct Step {
        const char* what;
        std::function<void()> act;
        int col;
        int row;
    };
    const Step steps[] = {
        {"clique numa célula",
         [&] { QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cells->index(1, 2)).center()); }, 3, 2},
        {"seta para baixo", [&] { QTest::keyClick(table, Qt::Key_Down); }, 3, 3},
        {"seta para a esquerda", [&] { QTest::keyClick(table, Qt::Key_Left); }, 2, 3},
        {"Home", [&] { QTest::keyClick(table, Qt::Key_Home); }, 1, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(grid.Col(), step.col);
        EXPECT_EQ(grid.Row(), step.row);
        EXPECT_EQ(table->currentIndex(), cells->index(step.row - 1, step.col - 1));
    }
    // Typing replaces the cell's text, as in a spreadsheet: the cell shows what is typed and
    // takes it on Enter.
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClicks(table, "5");
    EXPECT_EQ(grid.Cells(3, 3), "120,37");
    EXPECT_EQ(cells->data(cells->index(2, 2)).toString(), QStringLiteral("5"));
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(grid.Cells(3, 3), "5");
    EXPECT_EQ(cells->data(cells->index(2, 2)).toString(), QStringLiteral("5"));
}

TEST_F(DesktopItemsTest, TabsTreesListsAndChoicesReachTheModel) {
    OpenFromSearch(kScreen);
    TfrTesteItens& screen = Screen();
    auto* tabs = Widget<QTabWidget>(kScreen, "pcPaginas");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Verbas"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Estrutura"));
    ClickTab(1);
    EXPECT_EQ(screen.pcPaginas->ActivePage(), screen.tsEstrutura);
    EXPECT_EQ(tabs->currentIndex(), 1);

    auto* tree = Widget<QTreeWidget>(kScreen, "tvMeses");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* company = tree->topLevelItem(0);
    EXPECT_EQ(company->text(0), QStringLiteral("Empresa 1"));
    company->setExpanded(true);  // the person opens the node
    EXPECT_TRUE(screen.tvMeses->Items().GetFirstNode()->Expanded());
    ClickItem(tree, company->child(1));
    ASSERT_NE(screen.tvMeses->Selected(), nullptr);
    EXPECT_EQ(screen.tvMeses->Selected()->Text(), "02/2026");

    auto* list = Widget<QTreeWidget>(kScreen, "lvEventos");
    EXPECT_EQ(list->headerItem()->text(1), QString::fromUtf8("Situação"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("Enviado"));
    // each row with its own look: the second red and bold on light blue, the first as the list's
    for (int col = 0; col < 2; ++col) {
        EXPECT_EQ(list->topLevelItem(1)->foreground(col).color(), QColor(0xFF, 0x00, 0x00)) << col;
        EXPECT_EQ(list->topLevelItem(1)->background(col).color(), QColor(0xD8, 0xEA, 0xF9)) << col;
        EXPECT_TRUE(list->topLevelItem(1)->font(col).bold()) << col;
        EXPECT_EQ(list->topLevelItem(0)->background(col).style(), Qt::NoBrush) << col;
        EXPECT_FALSE(list->topLevelItem(0)->font(col).bold()) << col;
    }
    ClickItem(list, list->topLevelItem(1));
    EXPECT_EQ(screen.lvEventos->ItemIndex(), 1);

    // Locked, the page control refuses to change: the tab stays where the model is.
    QTest::mouseClick(Widget<QCheckBox>(kScreen, "ckTrava"), Qt::LeftButton);
    EXPECT_TRUE(screen.ckTrava->Checked());
    ClickTab(0);
    EXPECT_EQ(screen.pcPaginas->ActivePage(), screen.tsEstrutura);
    EXPECT_EQ(tabs->currentIndex(), 1);

    auto* order = Widget<QGroupBox>(kScreen, "rgOrdem");
    const QList<QRadioButton*> radios = order->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_TRUE(radios[0]->isChecked());
    // The person clicks the second choice's circle.
    QTest::mouseClick(radios[1], Qt::LeftButton, {}, QPoint(8, radios[1]->height() / 2));
    EXPECT_EQ(screen.rgOrdem->ItemIndex(), 1);
    EXPECT_TRUE(radios[1]->isChecked());

    auto* kind = Widget<QComboBox>(kScreen, "cbTipo");
    QTest::keyClick(kind, Qt::Key_Down);
    EXPECT_EQ(screen.cbTipo->ItemIndex(), 1);
    EXPECT_EQ(kind->currentText(), QStringLiteral("Adiantamento"));
    // A letter jumps to the item that begins with it, as in the model's list-only combos.
    QTest::keyClicks(kind, "1");
    EXPECT_EQ(kind->currentText(), QString::fromUtf8("13º salário"));

    // The check list: a box per item, in two columns; the model keeps the marks.
    auto* vacation = View(kScreen).findChild<QCheckBox*>(QStringLiteral("clbCalculos_1"));
    ASSERT_NE(vacation, nullptr);
    EXPECT_EQ(vacation->text(), QString::fromUtf8("Férias"));
    QTest::mouseClick(vacation, Qt::LeftButton, {}, QPoint(8, vacation->height() / 2));
    EXPECT_TRUE(screen.clbCalculos->Checked(1));
    EXPECT_TRUE(vacation->isChecked());
    screen.clbCalculos->SetChecked(1, false);
    View(kScreen).Sync();
    EXPECT_FALSE(vacation->isChecked());
    Screenshot(kScreen);
}

TEST_F(DesktopItemsTest, ACodeEditShowsTheDescriptionOfTheCodeTyped) {
    db.Insert("TEMPRESAS", {{"BDCODEMP", 4}, {"BDCNPJEMP", "11222333000181"}});
    OpenFromSearch(kScreen);
    auto* code = View(kScreen).findChild<QLineEdit*>(QStringLiteral("edCODEMP"));
    auto* description = View(kScreen).findChild<QLabel*>(QStringLiteral("edCODEMP_descricao"));
    ASSERT_NE(code, nullptr);
    ASSERT_NE(description, nullptr);
    code->setFocus();
    QTest::keyClicks(code, "4");
    EXPECT_TRUE(description->text().isEmpty());
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(description->text(), QStringLiteral("11222333000181"));
}

}  // namespace
}  // namespace pm::test
