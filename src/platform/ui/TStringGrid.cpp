/*
 * A grid of text cells with rows filled on demand, one current cell and one cell editor. A row's
 * vector is empty while it has no text, else it holds one string per column; a pending row is
 * filled by FillRow at its first read, which is why cell reads go through RowTexts. Typed text
 * waits in editorText_ until CommitEdit stores it, which happens on moving by key, choosing
 * another cell or leaving the grid. The User methods run the same steps as an application action
 * and deal with the focus first.
 */
#include "platform/ui/TStringGrid.h"

#include <algorithm>

#include "platform/ui/TApplication.h"
#include "platform/ui/EUserActionRefused.h"
#include "platform/ui/TForm.h"

namespace pm {

TStringGrid::TStringGrid(TComponent* owner) : TWinControl(owner) { Resize(); }

// Brings every per-row and per-column list to the current counts, so it must run after each change
// of a count or of the fixed cells.
void TStringGrid::Resize() {
    cells_.resize(static_cast<size_t>(rowCount_));
    for (auto& row : cells_)
        if (!row.empty()) row.resize(static_cast<size_t>(colCount_));
    pending_.resize(static_cast<size_t>(rowCount_), 0);
    colWidths_.resize(static_cast<size_t>(colCount_), defaultColWidth_);
    colAlignments_.resize(static_cast<size_t>(colCount_), TAlignment::taLeftJustify);
    // The current cell is pulled back into the movable area without asking OnSelectCell: with 5
    // columns cut to 3, col_ 4 becomes 2; with fixedCols_ raised to 2, col_ 0 becomes 2.
    col_ = std::clamp(col_, std::min(fixedCols_, colCount_ - 1), std::max(colCount_ - 1, 0));
    row_ = std::clamp(row_, std::min(fixedRows_, rowCount_ - 1), std::max(rowCount_ - 1, 0));
    // The cell typed into went with the rows or columns taken away.
    if (editing_ && (editorCol_ >= colCount_ || editorRow_ >= rowCount_)) editing_ = false;
}

void TStringGrid::SetColCount(int count) {
    if (count < 1) throw Error(Name() + ": a grade precisa de ao menos uma coluna");
    colCount_ = count;
    // At least one column must stay free of the fixed ones, or the current cell would have no
    // place.
    if (fixedCols_ >= colCount_) fixedCols_ = colCount_ - 1;
    Resize();
}

void TStringGrid::SetRowCount(int count) {
    if (count < 1) throw Error(Name() + ": a grade precisa de ao menos uma linha");
    rowCount_ = count;
    if (fixedRows_ >= rowCount_) fixedRows_ = rowCount_ - 1;
    Resize();
}

void TStringGrid::SetFixedCols(int count) {
    if (count < 0 || count >= colCount_) throw Error(Name() + ": colunas fixas devem ser menos que as colunas");
    fixedCols_ = count;
    Resize();
}

void TStringGrid::SetFixedRows(int count) {
    if (count < 0 || count >= rowCount_) throw Error(Name() + ": linhas fixas devem ser menos que as linhas");
    fixedRows_ = count;
    Resize();
}

void TStringGrid::CheckCell(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) {
        throw Error(Name() + ": célula (" + std::to_string(col) + ", " + std::to_string(row) + ") fora da grade de " +
                    std::to_string(colCount_) + " x " + std::to_string(rowCount_));
    }
}

// Fills a pending row even though the method is const. The reference returned may be to an empty
// vector, so callers must test for that before indexing.
std::vector<std::string>& TStringGrid::RowTexts(int row) const {
    auto& texts = cells_[static_cast<size_t>(row)];
    if (pending_[static_cast<size_t>(row)] != 0) {
        // The mark goes before the call, so a FillRow that reads this same row does not start a
        // second fill.
        pending_[static_cast<size_t>(row)] = 0;
        texts.assign(static_cast<size_t>(colCount_), std::string());
        FillRow(row, texts);
    }
    return texts;
}

// Drops the texts of the rows from firstRow on, those set by SetCells too, and has them filled
// again when next read. The swap with an empty vector also gives the memory back, which clear
// would not.
void TStringGrid::SetRowsPending(int firstRow) {
    for (int row = std::max(firstRow, 0); row < rowCount_; ++row) {
        std::vector<std::string>().swap(cells_[static_cast<size_t>(row)]);
        pending_[static_cast<size_t>(row)] = 1;
    }
}

const std::string& TStringGrid::Cells(int col, int row) const {
    CheckCell(col, row);
    const auto& texts = RowTexts(row);
    return texts.empty() ? empty_ : texts[static_cast<size_t>(col)];
}

void TStringGrid::SetCells(int col, int row, std::string text) {
    CheckCell(col, row);
    // A pending row is filled before the write, or the later fill would overwrite the new text.
    auto& texts = RowTexts(row);
    if (texts.empty()) texts.resize(static_cast<size_t>(colCount_));
    texts[static_cast<size_t>(col)] = std::move(text);
}

std::vector<std::string> TStringGrid::Rows(int row) const {
    CheckCell(0, row);
    const auto& texts = RowTexts(row);
    return texts.empty() ? std::vector<std::string>(static_cast<size_t>(colCount_)) : texts;
}

// Missing texts become empty and surplus ones are ignored: two texts in a grid of four columns
// leave the last two cells empty.
void TStringGrid::SetRows(int row, const std::vector<std::string>& texts) {
    CheckCell(0, row);
    auto& cells = RowTexts(row);
    cells.resize(static_cast<size_t>(colCount_));
    for (int col = 0; col < colCount_; ++col)
        cells[static_cast<size_t>(col)] = col < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(col)] : std::string();
}

std::vector<std::string> TStringGrid::Cols(int col) const {
    CheckCell(col, 0);
    std::vector<std::string> texts;
    for (int row = 0; row < rowCount_; ++row) texts.push_back(Cells(col, row));
    return texts;
}

void TStringGrid::ClearCells() {
    editing_ = false;
    for (auto& row : cells_) std::vector<std::string>().swap(row);
    // Without this, rows still pending would fill themselves again after the clearing.
    std::fill(pending_.begin(), pending_.end(), 0);
}

int TStringGrid::ColWidths(int col) const {
    CheckCell(col, 0);
    return colWidths_[static_cast<size_t>(col)];
}

void TStringGrid::SetColWidths(int col, int width) {
    CheckCell(col, 0);
    colWidths_[static_cast<size_t>(col)] = width;
}

TAlignment TStringGrid::ColAlignment(int col) const {
    CheckCell(col, 0);
    return colAlignments_[static_cast<size_t>(col)];
}

void TStringGrid::SetColAlignment(int col, TAlignment alignment) {
    CheckCell(col, 0);
    colAlignments_[static_cast<size_t>(col)] = alignment;
}

// Makes a cell current unless it is fixed or OnSelectCell refuses. A cell outside the grid throws
// instead of returning false, so callers check the range first.
bool TStringGrid::SelectCell(int col, int row) {
    CheckCell(col, row);
    if (col < fixedCols_ || row < fixedRows_) return false;
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
    if (!canSelect) return false;
    col_ = col;
    row_ = row;
    return true;
}

TCellStyle TStringGrid::CellStyle(int col, int row) {
    CheckCell(col, row);
    TCellStyle style;
    style.fixed = col < fixedCols_ || row < fixedRows_;
    if (style.fixed) style.background = clBtnFace;
    else style.alignment = colAlignments_[static_cast<size_t>(col)];
    // With rowSelect, all movable cells of the current row count as selected, otherwise just the
    // current cell.
    style.selected = !style.fixed && HasSelection() && row == row_ && (options_.rowSelect || col == col_);
    style.editing = editing_ && col == editorCol_ && row == editorRow_;
    // Runs last, so the handler starts from the finished defaults.
    if (OnDrawCell) OnDrawCell(this, col, row, style);
    return style;
}

// While a cell is being edited it shows the typed text, though Cells still returns the old one.
const std::string& TStringGrid::ShownText(int col, int row) const {
    if (editing_ && col == editorCol_ && row == editorRow_) return editorText_;
    return Cells(col, row);
}

bool TStringGrid::CanEditCell(int col, int row) const {
    return options_.editing && !ReadOnly() && col >= fixedCols_ && row >= fixedRows_ && col < colCount_ && row < rowCount_;
}

// Opens the editor on the current cell with the given text. Nothing happens if the cell cannot be
// edited or OnCanEdit refuses, so callers that go on typing must look at editing_ afterwards.
void TStringGrid::BeginEdit(std::string text) {
    if (!CanEditCell(col_, row_)) return;
    bool pode = true;
    if (OnCanEdit) OnCanEdit(this, col_, row_, pode);
    if (!pode) return;
    editing_ = true;
    // The editor keeps its own position, so the text is stored in this cell even if the current
    // cell changes meanwhile.
    editorCol_ = col_;
    editorRow_ = row_;
    editorText_ = std::move(text);
}

void TStringGrid::CommitEdit() {
    if (!editing_) return;
    // Cleared before any handler runs, so a commit started from OnSetEditText finds nothing left
    // to do.
    editing_ = false;
    const int col = editorCol_, row = editorRow_;
    // Unchanged text is no edit: OnSetEditText does not run.
    if (editorText_ == Cells(col, row)) return;
    SetCells(col, row, std::move(editorText_));
    editorText_.clear();
    if (OnSetEditText) OnSetEditText(this, col, row, Cells(col, row));
}

void TStringGrid::CancelEdit() {
    editing_ = false;
    editorText_.clear();
}

void TStringGrid::UserSelectCell(int col, int row) {
    TApplication::For(*this).UserAction(*this, [this, col, row] {
        if (col < fixedCols_ || row < fixedRows_ || col >= colCount_ || row >= rowCount_) {
            throw EUserActionRefused(Name() + ": a célula (" + std::to_string(col) + ", " + std::to_string(row) +
                                     ") não pode ser escolhida");
        }
        TForm* form = ParentForm();
        // If the focus cannot be moved here, the choice is dropped and the current cell stays.
        if (CanFocus() && !form->MoveFocus(this, TExitKind::Forward)) return;
        // A click on another cell commits what was typed, as in a spreadsheet.
        if (editing_ && (col != editorCol_ || row != editorRow_)) CommitEdit();
        // The commit runs a handler that may have shrunk the grid, and SelectCell would throw on a
        // cell now gone.
        if (col >= colCount_ || row >= rowCount_) return;
        if (SelectCell(col, row)) Click();
    });
}

// Does a whole edit in one action: selects the cell, opens the editor with the full text and
// commits it, so OnSelectCell, OnCanEdit and OnSetEditText all have their say.
void TStringGrid::UserEditCell(int col, int row, std::string_view text) {
    TApplication::For(*this).UserAction(*this, [this, col, row, text] {
        if (!options_.editing || ReadOnly()) throw EUserActionRefused(Name() + " não permite digitar nas células");
        TForm* form = ParentForm();
        if (CanFocus() && !form->MoveFocus(this, TExitKind::Forward)) return;
        if (editing_ && (col != editorCol_ || row != editorRow_)) CommitEdit();
        if (!SelectCell(col, row)) return;
        BeginEdit(std::string(text));
        CommitEdit();
    });
}

// Drags a row onto a row of the target, which may be this grid. No cell is moved here; the
// target's OnDragDrop does the work.
void TStringGrid::UserDragRow(int from, TStringGrid& target, int onto) {
    TApplication::For(*this).UserAction(*this, [this, from, &target, onto] {
        if (!dragRows_) throw EUserActionRefused(Name() + " não permite arrastar linhas");
        if (from < fixedRows_ || from >= rowCount_) throw EUserActionRefused(Name() + " não tem a linha " + std::to_string(from));
        // The landing row is checked against the target's own rows, which may differ from this
        // grid's.
        if (onto < target.fixedRows_ || onto >= target.rowCount_)
            throw EUserActionRefused(target.Name() + " não tem a linha " + std::to_string(onto));
        if (CanFocus() && !ParentForm()->MoveFocus(this, TExitKind::Forward)) return;
        if (editing_) CommitEdit();
        if (!SelectCell(col_, from)) return;
        if (OnStartDrag) OnStartDrag(this, from);
        // The drop is refused unless the target's OnDragOver accepts it, so a target without that
        // handler takes none.
        bool aceita = false;
        if (target.OnDragOver) target.OnDragOver(&target, this, onto, aceita);
        if (aceita && target.OnDragDrop) target.OnDragDrop(&target, this, onto);
    });
}

TKeyMove TStringGrid::KeyMove(uint16_t key, TShiftState shift) const {
    // With the tabs option, Tab walks through the cells in HandleKey instead of leaving the grid.
    if (key == VK_TAB && options_.tabs) return TKeyMove::None;
    return TWinControl::KeyMove(key, shift);
}

bool TStringGrid::HandleKey(uint16_t key, TShiftState shift) {
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return false;
    if (editing_) {
        switch (key) {
            case VK_RETURN: CommitEdit(); return true;
            case VK_ESCAPE: CancelEdit(); return true;
            // The caret stands after the text typed: nothing follows it to delete.
            case VK_DELETE:
            case VK_F2: return true;
            default: break;
        }
    } else if ((key == VK_F2 || key == VK_DELETE) && shift.Empty() && CanEditCell(col_, row_)) {
        // F2 goes on from the present text, Delete from an empty one; the cell itself changes on
        // commit, so Escape brings the old text back.
        BeginEdit(key == VK_F2 ? Cells(col_, row_) : std::string());
        return true;
    }
    const bool moves = key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT || key == VK_HOME ||
                       key == VK_END || key == VK_PRIOR || key == VK_NEXT || (key == VK_TAB && options_.tabs);
    if (!moves) return false;
    // Moving on commits what was typed; the commit may have changed the rows.
    CommitEdit();
    // Read after the commit, since its handler may have moved the current cell.
    int col = col_;
    int row = row_;
    switch (key) {
        case VK_UP: --row; break;
        case VK_DOWN: ++row; break;
        case VK_LEFT: --col; break;
        case VK_RIGHT: ++col; break;
        case VK_HOME: col = fixedCols_; break;
        case VK_END: col = colCount_ - 1; break;
        // Page Up and Page Down go straight to the first movable row and the last row.
        case VK_PRIOR: row = fixedRows_; break;
        case VK_NEXT: row = rowCount_ - 1; break;
        case VK_TAB:
            if (!options_.tabs) return false;
            // Tab wraps between rows: with one fixed column of four, Tab on column 3 of row 2 goes
            // to column 1 of row 3, and Shift+Tab goes back the same way.
            col += shift.Contains(ssShift) ? -1 : 1;
            if (col >= colCount_) {
                col = fixedCols_;
                ++row;
            } else if (col < fixedCols_) {
                col = colCount_ - 1;
                --row;
            }
            break;
        default: return false;
    }
    // A move past the edge leaves the current cell where it is, but the key still counts as
    // handled.
    if (col >= fixedCols_ && col < colCount_ && row >= fixedRows_ && row < rowCount_) SelectCell(col, row);
    return true;
}

void TStringGrid::TypeChar(char32_t ch) {
    if (!editing_) {
        // Character 8 is Backspace; other characters below 32 do not open the editor.
        if (!CanEditCell(col_, row_) || (ch != 8 && ch < 32)) return;
        // The first key replaces the cell's text; Backspace starts from an empty one.
        BeginEdit({});
        // OnCanEdit may have refused, and Backspace has nothing left to delete in the empty text.
        if (!editing_ || ch == 8) return;
    }
    TypeUtf8(editorText_, ch);
}

void TStringGrid::DoExit() {
    // Commits first, so exit handling already finds the typed text in its cell.
    CommitEdit();
    TWinControl::DoExit();
}

}  // namespace pm
