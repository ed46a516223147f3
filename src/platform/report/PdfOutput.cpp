#include <memory>

#include <cairo-pdf.h>
#include <fmt/format.h>
#include <pango/pangocairo.h>

#include "platform/core/DevolveMemoriaAoFim.h"
#include "platform/core/Error.h"
#include "platform/core/WholeFile.h"
#include "platform/report/PageDrawing.h"
#include "platform/report/PageSink.h"
#include "platform/report/PdfLayout.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"

namespace pm::report {

namespace {

constexpr double kPointsPerMm = kPdfPointsPerMm;

// The PDF surface of one file; its pages drawn by PageDrawing.
class PdfPainter {
public:
    PdfPainter(const std::filesystem::path& file, double widthMm, double heightMm, const std::string& title)
        : surface_(cairo_pdf_surface_create(file.c_str(), widthMm * kPointsPerMm, heightMm * kPointsPerMm)) {
        if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
            const std::string reason = cairo_status_to_string(cairo_surface_status(surface_));
            cairo_surface_destroy(surface_);
            throw Error(fmt::format("Não foi possível gravar o arquivo {}: {}.", file.string(), reason));
        }
        if (!title.empty()) cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
        cr_ = cairo_create(surface_);
        cairo_scale(cr_, kPointsPerMm, kPointsPerMm);
        drawing_ = std::make_unique<PageDrawing>(cr_);
        file_ = file;
    }
    ~PdfPainter() {
        drawing_.reset();
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    PdfPainter(const PdfPainter&) = delete;
    PdfPainter& operator=(const PdfPainter&) = delete;

    void Document(const PreparedReport& report) {
        Size(report);
        for (const auto& page : report.pages) Page(report, page);
    }
    // The pages that follow are of the document's size.
    void Size(const PreparedReport& report) {
        cairo_pdf_surface_set_size(surface_, report.pageWidth * kPointsPerMm, report.pageHeight * kPointsPerMm);
    }
    void Page(const PreparedReport& report, const PreparedReport::Page& page) {
        drawing_->Page(report, page);
        cairo_show_page(cr_);
    }
    void Finish() {
        cairo_surface_finish(surface_);
        if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
            throw Error(fmt::format("Não foi possível gravar o arquivo {}: {}.", file_.string(),
                                    cairo_status_to_string(cairo_surface_status(surface_))));
    }

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<PageDrawing> drawing_;
    std::filesystem::path file_;
};

// One PDF drawn as the engine hands its pages over, each page written and forgotten; the first
// document gives the file its first page size and its title, as when the documents are written
// after they were prepared.
class PdfPageWriter final : public PageSink {
public:
    explicit PdfPageWriter(const std::filesystem::path& file) : file_(file) {}

    void BeginDocument(const PreparedReport& document) override {
        if (!painter_) painter_ = std::make_unique<PdfPainter>(file_, document.pageWidth, document.pageHeight, document.title);
        painter_->Size(document);
    }
    void AddPage(const PreparedReport& document, const PreparedReport::Page& page) override { painter_->Page(document, page); }
    void EndDocument(const PreparedReport&) override {}
    void Finish() {
        if (!painter_) painter_ = std::make_unique<PdfPainter>(file_, 210, 297, std::string());
        painter_->Finish();
    }

private:
    const std::filesystem::path& file_;
    std::unique_ptr<PdfPainter> painter_;
};

}  // namespace

PangoLayout* NewPdfLayout(cairo_t* cr) {
    PangoContext* context = pango_cairo_create_context(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);
    return layout;
}

static void WritePdfTo(const std::vector<PreparedReport>& documents, const std::filesystem::path& file) {
    const double width = documents.empty() ? 210 : documents.front().pageWidth;
    const double height = documents.empty() ? 297 : documents.front().pageHeight;
    PdfPainter painter(file, width, height, documents.empty() ? std::string() : documents.front().title);
    for (const auto& document : documents) painter.Document(document);
    painter.Finish();
}

static void WritePdfTo(const PreparedReport& report, const std::filesystem::path& file) {
    PdfPainter painter(file, report.pageWidth, report.pageHeight, report.title);
    painter.Document(report);
    painter.Finish();
}

void WritePdf(const std::vector<PreparedReport>& documents, const std::filesystem::path& file) {
    WriteWholeFile(file, [&](const std::filesystem::path& partial) { WritePdfTo(documents, partial); });
}

std::vector<PreparedReport> WritePdf(ReportEngine& engine, const std::filesystem::path& file) {
    std::vector<PreparedReport> documents;
    WriteWholeFile(file, [&](const std::filesystem::path& partial) {
        PdfPageWriter writer(partial);
        documents = engine.Prepare(writer);
        writer.Finish();
    });
    // the pages drawn and the file's own tables are freed: the process goes back to its size
    DevolveMemoriaAoFim::Devolve();
    return documents;
}

void WritePdf(const PreparedReport& report, const std::filesystem::path& file) {
    WriteWholeFile(file, [&](const std::filesystem::path& partial) { WritePdfTo(report, partial); });
}

}  // namespace pm::report
