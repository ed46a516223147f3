/*
 * Turns a grid into a report with one dataset, prepares its pages and hands them to the dialog
 * service for preview. The visible columns are collected first; that one list then drives the
 * fields, the row values, the headings and the cell positions, so all four agree. Page images are
 * drawn on demand by a callback that owns what it needs.
 */
#include "platform/vekcontrols/TVisualizaGrade.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/report/PageRaster.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/IDialogService.h"
#include "platform/ui/TStringGrid.h"

namespace pm {

namespace {

// A text printed as it stands: the report's own brackets doubled.
std::string Literal(const std::string& texto) {
    std::string literal;
    for (char c : texto) {
        // "[Qtd]" becomes "[[Qtd]]", so the engine does not take it for an expression.
        literal += c;
        if (c == '[' || c == ']') literal += c;
    }
    return literal;
}

}  // namespace

void TVisualizaGrade::Visualiza(const TComponent& dono, const TStringGrid& grade, const std::string& titulo) {
    auto linhas = std::make_shared<report::ReportDataset>("Grade");
    std::vector<int> colunas;
    // Fixed and zero-width columns are left out. Fields are named by position in `colunas`, not in
    // the grid: if columns 1 and 3 are kept, they become C0 and C1.
    for (int c = grade.FixedCols(); c < grade.ColCount(); ++c)
        if (grade.ColWidths(c) > 0) colunas.push_back(c);
    for (size_t i = 0; i < colunas.size(); ++i) linhas->AddField("C" + std::to_string(i), DbValue::Kind::Text, 500);
    for (int r = grade.FixedRows(); r < grade.RowCount(); ++r) {
        DbRow linha;
        bool algo = false;
        for (int c : colunas) {
            linha.emplace_back(grade.Cells(c, r));
            algo = algo || !grade.Cells(c, r).empty();
        }
        // A row whose kept cells are all empty is dropped, even when a hidden column holds text.
        if (algo) linhas->Append(std::move(linha));
    }

    report::Report r;
    r.title = titulo;
    r.AddDataset(*linhas);
    r.master.dataset = linhas->Name();
    const double largura = r.page.width - r.page.left - r.page.right;
    int total = 0;
    for (int c : colunas) total += std::max(grade.ColWidths(c), 1);
    const report::ReportFont negrito{"DejaVu Sans", 8, true};
    r.pageHeader.height = 14;
    r.pageHeader.AddText(0, 0, largura, 6, Literal(titulo), report::ReportAlign::Left, {"DejaVu Sans", 11, true});
    r.master.band.height = 5;
    double x = 0;
    for (size_t i = 0; i < colunas.size(); ++i) {
        const int c = colunas[i];
        // Grid widths become shares of the printable width: with 190 to share, columns of 100 and
        // 300 get 47.5 and 142.5. With no columns the loop does not run, so `total` is never a
        // zero divisor.
        const double w = largura * std::max(grade.ColWidths(c), 1) / total;
        const std::string titulo = grade.FixedRows() > 0 ? grade.Cells(c, 0) : std::string();
        r.pageHeader.AddText(x, 8, w - 1, 5, Literal(titulo), report::ReportAlign::Left, negrito);
        // Not passed through Literal: these brackets must reach the engine as a field reference.
        r.master.band.AddText(x, 0.5, w - 1, 4, "[Grade.C" + std::to_string(i) + "]");
        x += w;
    }
    r.pageHeader.AddLine(0, 13.5, largura, 13.5);
    r.pageFooter.height = 6;
    r.pageFooter.AddText(0, 1, largura, 4, "Página [Page] de [TotalPages]", report::ReportAlign::Right);

    auto paginas = std::make_shared<std::vector<report::PreparedReport>>(report::ReportEngine(r).Prepare());
    TPreviewRequest pedido;
    pedido.caption = "Prévia - " + titulo;
    pedido.sender = &dono;
    std::vector<std::pair<size_t, size_t>> onde;
    for (size_t d = 0; d < paginas->size(); ++d)
        for (size_t p = 0; p < (*paginas)[d].pages.size(); ++p) {
            pedido.pages.push_back({(*paginas)[d].pageWidth, (*paginas)[d].pageHeight});
            // Flattens the pages of all documents into one numbering: with documents of 2 and 3
            // pages, viewer page 3 (from 0) is document 1, page 1.
            onde.emplace_back(d, p);
        }
    if (onde.empty()) return;
    // The captures are copies, two of them shared pointers, so the callback can still draw after
    // this function's locals are gone.
    pedido.render = [paginas, onde, linhas](size_t pagina, double pixelsPorMm) {
        const auto [documento, daquele] = onde.at(pagina);
        report::PageRaster raster = report::RenderPage((*paginas)[documento], daquele, pixelsPorMm);
        return TPageImage{raster.width, raster.height, raster.stride, std::move(raster.pixels)};
    };
    dono.Dialogs().ShowPreview(pedido);
}

}  // namespace pm
