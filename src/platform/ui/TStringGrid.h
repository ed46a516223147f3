#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Cores.h"
#include "platform/ui/TWinControl.h"

namespace pm {

// How one cell is drawn. The grid fills the defaults; OnDrawCell adjusts them (right-aligned
// money columns, a red row, a bold total line, an italic movement line, a tinted cell).
struct TCellStyle {
    TAlignment alignment = TAlignment::taLeftJustify;
    bool bold = false;
    bool italic = false;
    int32_t fontColor = clDefault;
    int32_t background = clDefault;
    bool fixed = false;
    bool selected = false;
    bool editing = false;  // the cell a person is typing into
};

struct TGridOptions {
    bool editing = false;    // a person may type into the cells
    bool tabs = false;       // Tab moves between cells instead of leaving the grid
    bool rowSelect = false;  // the whole row is selected
};

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, TCellStyle& Style)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
// Asked before a person starts typing into a cell; CanEdit false keeps the cell as it is.
using TCanEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanEdit)>;
using TGridStartDragEvent = std::function<void(TObject* Sender, int ARow)>;
using TGridDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int ARow, bool& Accept)>;
using TGridDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int ARow)>;

// A grid of texts with fixed title rows and columns. Moving the selection (by program or by a
// person) asks OnSelectCell, which may refuse it.
//
// With Options().editing a cell is edited as in a spreadsheet: the first character typed replaces
// the cell's text, F2 goes on from the text it holds, Backspace and Delete start from an emptied
// text. Enter, a move to another cell or leaving the grid commits the text (OnSetEditText); Esc
// puts the cell back as it was. Until then the cell keeps its text and shows the one typed.
class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TComponent* owner);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    void SetColCount(int count);
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetFixedCols(int count);
    void SetFixedRows(int count);

    const std::string& Cells(int col, int row) const;
    void SetCells(int col, int row, std::string text);
    std::vector<std::string> Rows(int row) const;
    void SetRows(int row, const std::vector<std::string>& texts);
    std::vector<std::string> Cols(int col) const;
    // Every cell empty, sizes kept.
    void ClearCells();

    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width) { defaultColWidth_ = width; }
    // How a column's cells (not its titles) align before OnDrawCell has its say.
    TAlignment ColAlignment(int col) const;
    void SetColAlignment(int col, TAlignment alignment);
    TGridOptions& Options() { return options_; }
    const TGridOptions& Options() const { return options_; }

    int Col() const { return col_; }
    int Row() const { return row_; }
    // False when OnSelectCell refused.
    bool SetCol(int col) { return SelectCell(col, row_); }
    bool SetRow(int row) { return SelectCell(col_, row); }
    bool SelectCell(int col, int row);
    // Whether the selected cell holds something: a grid whose only row is a blank stand-in for an
    // empty list shows no selection, and a renderer shows none.
    virtual bool HasSelection() const { return true; }

    // What the renderer draws for a cell (defaults, then OnDrawCell).
    TCellStyle CellStyle(int col, int row);
    // The text a cell shows: the one being typed into it, else its own.
    const std::string& ShownText(int col, int row) const;

    bool Editing() const { return editing_; }
    const std::string& EditorText() const { return editorText_; }
    int EditorCol() const { return editorCol_; }
    int EditorRow() const { return editorRow_; }
    // The text typed so far into the selected cell (nothing when it takes no typing).
    void BeginEdit(std::string text);
    // The typed text into the cell, through OnSetEditText when it changed; nothing without an edit.
    void CommitEdit();
    // The cell as it was before the typing.
    void CancelEdit();

    TSelectCellEvent OnSelectCell;
    TDrawCellEvent OnDrawCell;
    TSetEditEvent OnSetEditText;
    TCanEditEvent OnCanEdit;

    // Rows a person drags with the mouse and drops on a row of a grid that accepts them
    // (OnDragOver); dragging makes the grid focused and the dragged row current (OnStartDrag).
    bool DragRows() const { return dragRows_; }
    void SetDragRows(bool drag) { dragRows_ = drag; }
    TGridStartDragEvent OnStartDrag;
    TGridDragOverEvent OnDragOver;
    TGridDragDropEvent OnDragDrop;

    // A person clicks a cell (the grid takes the focus first).
    void UserSelectCell(int col, int row);
    // A person types a cell's new text (needs Options().editing).
    void UserEditCell(int col, int row, std::string_view text);
    // A person drags row `from` of this grid and drops it on row `onto` of `target`.
    void UserDragRow(int from, TStringGrid& target, int onto);

    TKeyMove KeyMove(uint16_t key, TShiftState shift) const override;
    bool HandleKey(uint16_t key, TShiftState shift) override;
    void TypeChar(char32_t ch) override;
    void DoExit() override;

protected:
    // Whether a person may type into the cell (the grid edits, the cell is not a title).
    virtual bool CanEditCell(int col, int row) const;
    // The rows from `firstRow` on are filled by FillRow when a cell of theirs is first read or
    // written, so that a grid of many rows formats only those looked at.
    void SetRowsPending(int firstRow);
    virtual void FillRow(int /*row*/, std::vector<std::string>& /*texts*/) const {}

private:
    void CheckCell(int col, int row) const;
    void Resize();
    // A row's texts, filled first when pending; empty for a row never written (every cell empty).
    std::vector<std::string>& RowTexts(int row) const;

    mutable std::vector<std::vector<std::string>> cells_;  // [row][col]
    mutable std::vector<uint8_t> pending_;                 // per row: FillRow gives its texts
    const std::string empty_;                              // every cell of a row never written
    std::vector<int> colWidths_;
    std::vector<TAlignment> colAlignments_;
    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int col_ = 1;
    int row_ = 1;
    int defaultColWidth_ = 64;
    TGridOptions options_;
    bool editing_ = false;
    bool dragRows_ = false;
    std::string editorText_;
    int editorCol_ = -1;
    int editorRow_ = -1;
};

}  // namespace pm
