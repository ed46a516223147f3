/*
 * Drives the standard controls and the payroll edits one at a time, checking how each reads its
 * text, which events it raises and what it refuses. Each test adds its control to a freshly opened
 * form or uses one already there, then acts either by program through setters or as a person
 * through FormDriver. That difference runs through the tests, since several controls raise events
 * or ask permission only for a person's action. Expected message boxes are queued before the
 * action that brings them up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/EConvertError.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

class ControlsTest : public UiTest {
protected:
    TfrEntradaTeste* form = nullptr;
    void SetUp() override { form = Open<TfrEntradaTeste>(); }
};

// One text read as one kind. The numeric forms are year * 100 + month and year * 10000 + month *
// 100 + day, so 05/03/2026 gives 202603 and 20260305; both are 0, and the American text is empty,
// when there is no date.
struct DateCase {
    TTipoData tipo;
    const char* text;
    bool valid;
    int anoMesBD;
    int anoMesDia;
    const char* americano;
};

TEST_F(ControlsTest, TheDateEditReadsItsTextByKind) {
    // The table fixes the edges: an empty text or a mask holding only its separators is valid but
    // has no date, and 29/02 depends on the leap year. A competence takes day 1 of its month. A
    // year alone reads as 1 January for the full date but as December for the year and month, so
    // 2025 gives 20250101 and 202512.
    const std::vector<DateCase> cases = {
        {TTipoData::tdData, "05/03/2026", true, 202603, 20260305, "03/05/2026"},
        {TTipoData::tdData, "5/3/2026", true, 202603, 20260305, "03/05/2026"},
        {TTipoData::tdData, "29/02/2024", true, 202402, 20240229, "02/29/2024"},
        {TTipoData::tdData, "29/02/2025", false, 0, 0, ""},
        {TTipoData::tdData, "", true, 0, 0, ""},
        {TTipoData::tdData, "  /  /    ", true, 0, 0, ""},
        {TTipoData::tdCompetencia, "03/2026", true, 202603, 20260301, "03/01/2026"},
        {TTipoData::tdCompetencia, "13/2026", false, 0, 0, ""},
        {TTipoData::tdAno, "2025", true, 202512, 20250101, "01/01/2025"},
        {TTipoData::tdAno, "25", false, 0, 0, ""},
    };
    auto* edit = form->Add<TEdit_Date_Padrao_VEK>("dtCaso");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The one edit serves every row, so its kind is changed before the text; otherwise the
        // text would meet the kind of the row before.
        edit->SetTipo(c.tipo);
        edit->SetText(c.text);
        EXPECT_EQ(edit->ValidaData(), c.valid);
        EXPECT_EQ(edit->GetData_AnoMesBD(), c.anoMesBD);
        EXPECT_EQ(edit->GetData_AnoMesDia(), c.anoMesDia);
        EXPECT_EQ(edit->GetData_Americano(), c.americano);
        // Only refused texts must throw here. An empty text passes ValidaData without having a
        // date, and the test does not ask GetData for one.
        if (!c.valid) {
            EXPECT_THROW(edit->GetData(), EConvertError);
        }
    }
    edit->SetTipo(TTipoData::tdCompetencia);
    // The setter writes the text in the format of the current kind, so 202412 comes out as 12/2024
    // and reads back as the same number.
    edit->SetData_AnoMesBD(202412);
    EXPECT_EQ(edit->Text(), "12/2024");
    EXPECT_EQ(edit->GetReferencia().GetAnoMesDB(), 202412);
}

TEST_F(ControlsTest, ACheckListTicksByPersonAndByProgramAndKeepsMarksAsItemsGrow) {
    auto* list = form->Add<TCheckListBox>("clbCalculos");
    for (const char* item : {"Folha normal", "Férias", "Folha avulsa"}) list->Items().Add(item);
    std::vector<std::string> clicks;
    // The handler names the item through ItemIndex, so it depends on the selection having moved to
    // the ticked item before the event is raised.
    list->OnClickCheck = [&](TObject*) { clicks.push_back(list->Items()[list->ItemIndex()]); };
    FormDriver d(*form);

    // Ticking selects item 1 as well, which is why the Down that follows lands on item 2.
    d.Tick("clbCalculos", "férias", true);
    EXPECT_EQ(d.FocusedName(), "clbCalculos");
    EXPECT_TRUE(d.Ticked("clbCalculos", "Férias"));
    // The keyboard: down to the next item, space ticks it.
    d.Down();
    list->TypeChar(U' ');
    EXPECT_TRUE(list->Checked(2));
    EXPECT_THAT(clicks, ElementsAre("Férias", "Folha avulsa"));

    list->SetChecked(0, true);  // by program: no event
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(list->CheckedCount(), 3);
    list->Items().Add("RRA");
    // An added item starts unticked and leaves the three existing marks where they were.
    EXPECT_FALSE(list->Checked(3));
    EXPECT_EQ(list->CheckedCount(), 3);
    EXPECT_THROW(d.Tick("clbCalculos", "Aluguel", true), EUserActionRefused);
    // Four items make 0 to 3 the valid indexes, so 4 is the first one past the end.
    EXPECT_THROW(list->Checked(4), Error);
}

TEST_F(ControlsTest, AMemoTypedIntoKeepsItsLineBreaks) {
    auto* memo = form->Add<TMemo>("mmObservacao");
    FormDriver d(*form);
    d.Focus("mmObservacao");
    // TypeChar takes a whole code point, so the text is walked as UTF-32; walking the UTF-8 bytes
    // would split the accented letters.
    for (char32_t ch : std::u32string(U"Férias")) memo->TypeChar(ch);
    d.Enter();
    EXPECT_EQ(memo->Text(), "Férias\n") << "the break waits for the next line";
    for (char32_t ch : std::u32string(U"em março")) memo->TypeChar(ch);
    EXPECT_EQ(memo->Text(), "Férias\nem março");
    EXPECT_EQ(memo->Lines().Count(), 2);
    EXPECT_EQ(memo->Lines()[1], "em março");
    // Both CR LF and a lone CR are stored as a single LF, so Text() gives the same breaks whatever
    // the source used.
    memo->SetText("a\r\nb\rc");
    EXPECT_EQ(memo->Text(), "a\nb\nc");
    memo->Lines().Add("d");
    EXPECT_EQ(memo->Text(), "a\nb\nc\nd");
}

TEST_F(ControlsTest, ACompetenceEditTakesTheHostsCompetenceOnF2) {
    auto* edREFFN = form->Add<TEdit_Competencia_VEK>("edREFFN");
    FormDriver d(*form);
    dialogs.Expect("Competência inválida!");
    // The digits become 13/2026, and month 13 is refused: one box appears and Tab leaves the focus
    // where it was.
    d.Type("edREFFN", "132026").Tab();
    EXPECT_EQ(d.FocusedName(), "edREFFN");
    // F2 replaces the refused text with a valid competence, so the second Tab passes its check and
    // needs no further box.
    d.Key(VK_F2).Tab();
    EXPECT_EQ(edREFFN->Text(), "03/2026");
    EXPECT_EQ(edREFFN->GetData_AnoMesBD(), 202603);
    EXPECT_FALSE(edREFFN->Inconsistente());
}

// One text typed into the value edit under a pair of settings. raw is the amount times 10000, so
// 1234,5 is held as 12345000. shown is the text after leaving the edit: reformatted when accepted,
// exactly as typed when refused.
struct ValueCase {
    const char* typed;
    bool negatives;
    bool required;
    const char* refusal;  // the message when the text is refused, else null
    int64_t raw;
    const char* shown;
};

TEST_F(ControlsTest, TheNumberEditHoldsCurrencyAndRefusesWhatIsNotANumberOfItsFormat) {
    // A lone minus sign problem has its own message, given for -5 when negatives are off; -5abc
    // gets the general one under either setting because it is no number at all. An empty text is
    // zero unless a value is required. Two commas, or three digits after the comma as in 12,345,
    // are refused rather than rounded or cut.
    const std::vector<ValueCase> cases = {
        {"1234,5", false, false, nullptr, 12345000, "1.234,50"},
        {"1.234,56", false, true, nullptr, 12345600, "1.234,56"},
        {"0,01", false, false, nullptr, 100, "0,01"},
        {"", false, false, nullptr, 0, "0,00"},
        {"-5", true, false, nullptr, -50000, "-5,00"},
        {"-5,5", true, false, nullptr, -55000, "-5,50"},
        // Nothing typed is dropped unseen: the whole text is refused, quoted.
        {"-5abc", true, false, "Valor inválido: \"-5abc\". Informe um número como 1.234,56.", 0, "-5abc"},
        {"-5abc", false, false, "Valor inválido: \"-5abc\". Informe um número como 1.234,56.", 0, "-5abc"},
        {"-5", false, false, "Valor inválido: \"-5\". Informe um número sem sinal, como 1.234,56.", 0, "-5"},
        {"1,2,3", false, false, "Valor inválido: \"1,2,3\". Informe um número como 1.234,56.", 0, "1,2,3"},
        {"12,345", false, false, "Valor inválido: \"12,345\". Informe um número como 1.234,56.", 0, "12,345"},
        {"12345678901", false, false, "Valor inválido: \"12345678901\". Informe um número como 1.234,56.", 0, "12345678901"},
        {"", false, true, "Informe o valor.", 0, ""},
    };
    FormDriver d(*form);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.negatives ? " negatives" : "") + (c.required ? " required" : ""));
        // The edit is shared by all rows and keeps its settings, so both are set every time,
        // before anything is typed.
        form->edVALOR->SetAceitaNegativo(c.negatives);
        form->edVALOR->SetAceitaVazio(!c.required);
        d.Type("edVALOR", c.typed);
        // The box comes up while Tab is being handled, so its expectation has to be queued first.
        // Rows without a refusal queue nothing, and a box there would fail the test.
        if (c.refusal != nullptr) dialogs.Expect(TMsgDlgType::mtWarning, c.refusal);
        d.Tab();
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.Text("edVALOR"), c.shown);
        EXPECT_EQ(form->edVALOR->Inconsistente(), c.refusal != nullptr);
        if (c.refusal == nullptr) {
            EXPECT_EQ(form->edVALOR->GetValor().Raw(), c.raw);
            EXPECT_EQ(d.FocusedName(), "ckATIVO");
        } else {
            EXPECT_EQ(d.FocusedName(), "edVALOR");
            // Left upwards, the refused text does not hold the person back.
            d.Key(VK_UP);
            EXPECT_NE(d.FocusedName(), "edVALOR");
        }
    }
    // Setting the text by program runs no exit check, so GetValor itself must reject what it
    // cannot convert.
    form->edVALOR->SetText("1,2,3");
    EXPECT_THROW(form->edVALOR->GetValor(), EConvertError);
}

TEST_F(ControlsTest, TheCodeEditGivesItsCodeAsTextAndNumber) {
    struct CodeCase {
        const char* text;
        int integer;
        bool informed;
    };
    // Blanks around the digits are ignored. Zero counts as no code informed, just like an empty
    // text, although both still convert to the number 0.
    for (const CodeCase& c : std::vector<CodeCase>{{"12", 12, true}, {"  7 ", 7, true}, {"0", 0, false}, {"", 0, false}}) {
        SCOPED_TRACE(c.text);
        form->edCODCOL->SetText(c.text);
        EXPECT_EQ(form->edCODCOL->ValorInteger(), c.integer);
        EXPECT_EQ(form->edCODCOL->ValorInformado(), c.informed);
    }
    form->edCODCOL->Vale(345);
    EXPECT_EQ(form->edCODCOL->Valor(), "345");
    // Zero is written as an empty text and not as "0", in line with zero meaning no code.
    form->edCODCOL->Vale(0);
    EXPECT_EQ(form->edCODCOL->Valor(), "");

    form->edCODCOL->SetAceitaVazio(false);
    form->edCODCOL->SetAceitaZero(false);
    FormDriver d(*form);
    // The boxes are queued in the order the checks fail: the edit is still empty after Vale(0),
    // which brings the first, and typing 0 then passes the empty check and meets the zero check.
    dialogs.Expect("Informe o código.").Expect("O código não pode ser zero.");
    d.Focus("edCODCOL").Tab();
    d.Type("edCODCOL", "0").Tab();
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    // The refused 0 is still in the edit, yet the focus moves because leaving upwards runs no
    // check.
    d.ShiftTab();
    EXPECT_EQ(d.FocusedName(), "edCODEMP") << "leaving upwards skips the edit's checks";
}

TEST_F(ControlsTest, ComboAndCheckBoxRaiseTheirEventsAsTheSuiteDoes) {
    std::vector<std::string> log;
    form->cbTipo->OnChange = [&](TObject*) { log.push_back("cbTipo " + form->cbTipo->Text()); };
    form->ckATIVO->OnClick = [&](TObject*) { log.push_back(form->ckATIVO->Checked() ? "ck sim" : "ck não"); };
    // Only item 1 gets an object; PickIndex(1) further down finds it again through SelectedObject.
    form->cbTipo->Items().SetObjects(1, std::make_shared<TLabel>(nullptr));

    form->cbTipo->SetItemIndex(2);  // by program: no event
    form->ckATIVO->SetChecked(true);  // by program: OnClick, as the suite's check box does
    FormDriver d(*form);
    d.Pick("cbTipo", "quinzenal");  // items are found without regard to case
    d.Down();
    d.Check("ckATIVO", false).KeyOn("ckATIVO", VK_SPACE);
    // The first entry comes from SetChecked, while SetItemIndex left none. The others follow the
    // driver: picking Quinzenal, Down to Semanal, unticking the box, and the space bar ticking it
    // again.
    EXPECT_THAT(log, ElementsAre("ck sim", "cbTipo Quinzenal", "cbTipo Semanal", "ck não", "ck sim"));
    d.PickIndex("cbTipo", 1);
    EXPECT_NE(form->cbTipo->SelectedObject(), nullptr);
    EXPECT_THROW(d.Pick("cbTipo", "Anual"), EUserActionRefused);
    // Index 1 is chosen at this point, so deleting item 2 leaves the choice alone; deleting item 1
    // clears it to -1 instead of passing it to a neighbour.
    form->cbTipo->Items().Delete(2);
    form->cbTipo->Items().Delete(1);
    EXPECT_EQ(form->cbTipo->ItemIndex(), -1) << "the chosen item went away";
}

TEST_F(ControlsTest, TheGridAsksBeforeTheSelectionMovesAndDrawsByItsHandler) {
    auto* sgVerbas = form->Add<TStringGrid>("sgVerbas");
    sgVerbas->SetColCount(3);
    sgVerbas->SetRowCount(4);
    sgVerbas->SetRows(1, {"", "001", "1.500,00"});
    sgVerbas->SetRows(2, {"", "TOTAL", "1.500,00"});
    // The handler answers for the row about to be entered, not the current one, and turns down any
    // row whose column 1 reads TOTAL, here row 2.
    sgVerbas->OnSelectCell = [sgVerbas](TObject*, int, int row, bool& canSelect) { canSelect = sgVerbas->Cells(1, row) != "TOTAL"; };
    sgVerbas->OnDrawCell = [sgVerbas](TObject*, int col, int row, TCellStyle& style) {
        if (col == 2) style.alignment = TAlignment::taRightJustify;
        if (sgVerbas->Cells(1, row) == "TOTAL") style.bold = true;
    };
    FormDriver d(*form);
    d.SelectCell("sgVerbas", 1, 1);
    EXPECT_EQ(d.FocusedName(), "sgVerbas");
    d.Down();
    EXPECT_EQ(sgVerbas->Row(), 1) << "the total row refused the selection";
    // Each Down tries row 2 again from row 1, so repeated presses never jump over the refused row.
    d.Down().Down();
    EXPECT_EQ(sgVerbas->Row(), 1);
    // Going straight to row 3 works because only the target row is asked about; its column 1 is
    // empty and so is allowed.
    EXPECT_TRUE(sgVerbas->SetRow(3));
    // CellStyle takes the column first and then the row, like Cells. It runs OnDrawCell, so the
    // alignment and the bold text seen here are the handler's, while fixed comes from the grid
    // itself.
    EXPECT_EQ(sgVerbas->CellStyle(2, 1).alignment, TAlignment::taRightJustify);
    EXPECT_TRUE(sgVerbas->CellStyle(1, 2).bold);
    EXPECT_TRUE(sgVerbas->CellStyle(0, 1).fixed);
    EXPECT_THROW(d.EditCell("sgVerbas", 1, 3, "x"), EUserActionRefused) << "the grid does not take typing";
    // Typing is off until this option is set, which is why the same EditCell was refused just
    // above.
    sgVerbas->Options().editing = true;
    std::string edited;
    sgVerbas->OnSetEditText = [&edited](TObject*, int, int, const std::string& value) { edited = value; };
    d.EditCell("sgVerbas", 1, 3, "002");
    EXPECT_EQ(d.Cell("sgVerbas", 1, 3), "002");
    EXPECT_EQ(edited, "002");
    // Three columns make 0 to 2 valid, so column 3 is out of range.
    EXPECT_THROW(sgVerbas->Cells(3, 0), Error);
}

TEST_F(ControlsTest, TheTreeAsksBeforeItsSelectionChanges) {
    auto* tvDados = form->Add<TTreeView>("tvDados");
    TTreeNode* empresa = tvDados->Items().AddChild(nullptr, "Empresa 1");
    TTreeNode* colaborador = tvDados->Items().AddChildObject(empresa, "Colaborador 12", std::make_shared<TLabel>(nullptr));
    tvDados->Items().AddChild(empresa, "Colaborador 13");
    std::vector<std::string> log;
    // Only one node is refused. OnChanging decides before the selection moves, and OnChange logs
    // only the moves that went through.
    tvDados->OnChanging = [&](TObject*, TTreeNode* node, bool& allow) { allow = node->Text() != "Colaborador 13"; };
    tvDados->OnChange = [&](TObject*, TTreeNode* node) { log.push_back(node->Text()); };

    FormDriver d(*form);
    EXPECT_THROW(d.SelectNode("tvDados", "Colaborador 12"), EUserActionRefused) << "it is inside a collapsed branch";
    // Right expands the selected root, which makes its children reachable, and Down then selects
    // the first of them.
    d.SelectNode("tvDados", "Empresa 1").KeyOn("tvDados", VK_RIGHT).Down();
    // The next node down is Colaborador 13, which the handler refuses, so neither the selection
    // nor the log changes.
    d.Down();
    EXPECT_EQ(tvDados->Selected(), colaborador) << "the change to the next node was refused";
    EXPECT_THAT(log, ElementsAre("Empresa 1", "Colaborador 12"));
    EXPECT_NE(tvDados->Selected()->Data(), nullptr);
    EXPECT_EQ(colaborador->Level(), 1);
    EXPECT_EQ(tvDados->Items().Count(), 3);
    // Deleting a node takes its children with it, so the count falls from 3 to 0 and the
    // selection, which was on a child, is cleared. Neither node pointer may be used after this.
    empresa->Delete();
    EXPECT_EQ(tvDados->Selected(), nullptr);
    EXPECT_EQ(tvDados->Items().Count(), 0);
}

TEST_F(ControlsTest, TheListViewSelectsAndTicksItsItems) {
    auto* lvItens = form->Add<TListView>("lvItens");
    lvItens->SetCheckboxes(true);
    lvItens->AddColumn("Código", 60);
    for (const char* caption : {"1", "2", "3"}) lvItens->Add()->SetCaption(caption);
    std::vector<std::string> log;
    // The flag tells whether the item gained the selection; the log keeps only those calls.
    lvItens->OnSelectItem = [&](TObject*, TListItem* item, bool selected) {
        if (selected) log.push_back("seleciona " + item->Caption());
    };
    lvItens->OnItemChecked = [&](TObject*, TListItem* item) { log.push_back("marca " + item->Caption()); };
    FormDriver d(*form);
    d.SelectItem("lvItens", 1).KeyOn("lvItens", VK_SPACE).Down();
    // Ticking item 0 raises the tick event without selecting it, so the selection stays on item 2.
    lvItens->UserCheckItem(0, true);
    EXPECT_THAT(log, ElementsAre("seleciona 2", "marca 2", "seleciona 3", "marca 1"));
    EXPECT_EQ(lvItens->ItemIndex(), 2);
}

TEST_F(ControlsTest, APageControlAsksBeforeAPersonChangesThePage) {
    auto* pcDados = form->Add<TPageControl>("pcDados");
    auto* tsBases = form->Add<TTabSheet>("tsBases", pcDados);
    auto* tsRescisao = form->Add<TTabSheet>("tsRescisao", pcDados);
    bool allow = false;
    int changes = 0;
    // The lambda reads allow by reference, so flipping the local variable later changes the answer
    // without a new handler.
    pcDados->OnChanging = [&allow](TObject*, bool& a) { a = allow; };
    pcDados->OnChange = [&changes](TObject*) { ++changes; };
    FormDriver d(*form);
    // The refusal is silent: the driver does not throw, and the first page simply stays active.
    d.SelectTab("pcDados", "tsRescisao");
    EXPECT_EQ(pcDados->ActivePage(), tsBases);
    allow = true;
    d.SelectTab("pcDados", "tsRescisao");
    EXPECT_EQ(pcDados->ActivePage(), tsRescisao);
    EXPECT_FALSE(tsBases->Visible());
    // The count stays at 1: the refused attempt never reached OnChange and this change by program
    // does not raise it.
    pcDados->SetActivePageIndex(0);  // by program: no event
    EXPECT_EQ(changes, 1);
    tsRescisao->SetTabVisible(false);
    EXPECT_THROW(d.SelectTab("pcDados", "tsRescisao"), EUserActionRefused);
}

TEST_F(ControlsTest, ToolButtonsOfAGroupStayDownOneAtATime) {
    auto* spMensal = form->Add<TToolButton>("spMensal", form->tbBarra);
    auto* spAnual = form->Add<TToolButton>("spAnual", form->tbBarra);
    auto* spLimpa = form->Add<TToolButton>("spLimpa", form->tbBarra);
    spMensal->SetGroupIndex(1);
    spAnual->SetGroupIndex(1);
    // This button belongs to no group and toggles alone, so the clicks on the grouped buttons do
    // not touch it. The two with group index 1 release each other.
    spLimpa->SetStyle(TToolButtonStyle::tbsCheck);
    FormDriver d(*form);
    d.Click("spMensal").Click("spAnual").Click("spLimpa");
    EXPECT_FALSE(spMensal->Down());
    EXPECT_TRUE(spAnual->Down());
    EXPECT_TRUE(spLimpa->Down());
    d.Click("spLimpa");
    EXPECT_FALSE(spLimpa->Down());
    spAnual->SetEnabled(false);
    EXPECT_THROW(d.Click("spAnual"), EUserActionRefused);
}

TEST_F(ControlsTest, TimersFireOnTheApplicationsClock) {
    auto* tmAtualiza = form->Add<TTimer>("tmAtualiza");
    tmAtualiza->SetInterval(500);
    int ticks = 0;
    tmAtualiza->OnTimer = [&ticks](TObject*) { ++ticks; };
    app->ProcessMessages();
    EXPECT_EQ(ticks, 0) << "nothing is due before the clock moves";
    // Three whole intervals fit into 1600 ms, at 500, 1000 and 1500, so one jump of the clock
    // fires three times.
    app->AdvanceClock(1600);
    EXPECT_EQ(ticks, 3);
    tmAtualiza->SetEnabled(false);
    app->AdvanceClock(1000);
    EXPECT_EQ(ticks, 3);
    // The timer is switched on again before it is freed, so the silence afterwards can only come
    // from its being gone, not from its being disabled.
    tmAtualiza->SetEnabled(true);
    tmAtualiza->Free();
    app->AdvanceClock(1000);
    EXPECT_EQ(ticks, 3);
}

TEST_F(ControlsTest, TheProgressBarStaysWithinItsRange) {
    auto* pbProgresso = form->Add<TProgressBar>("pbProgresso");
    pbProgresso->SetMax(10);
    pbProgresso->SetPosition(12);
    EXPECT_EQ(pbProgresso->Position(), 10);
    // A position below the range is raised to 0, which also gives the two steps of 4 their start:
    // 0, 4, 8.
    pbProgresso->SetPosition(-1);
    EXPECT_EQ(pbProgresso->Position(), 0);
    pbProgresso->SetStep(4);
    pbProgresso->StepIt();
    pbProgresso->StepIt();
    EXPECT_EQ(pbProgresso->Position(), 8);
}

}  // namespace
}  // namespace pm
