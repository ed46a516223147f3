#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

#include <cairo-pdf.h>
#include <fmt/format.h>
#include <pango/pangocairo.h>

#include "platform/core/Error.h"
#include "platform/core/WholeFile.h"
#include "platform/report/PdfLayout.h"
#include "platform/report/ReportOutput.h"

namespace pm::report {

namespace {

constexpr double kPointsPerMm = kPdfPointsPerMm;

// One layout and one font description per font, reused for every text: shaping dominates the
// time of a PDF, and pango caches the shaped fonts by description.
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
        layout_ = NewPdfLayout(cr_);
        file_ = file;
    }
    ~PdfPainter() {
        g_object_unref(layout_);
        for (auto& [key, description] : fonts_) pango_font_description_free(description);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    PdfPainter(const PdfPainter&) = delete;
    PdfPainter& operator=(const PdfPainter&) = delete;

    void Document(const PreparedReport& report) {
        cairo_pdf_surface_set_size(surface_, report.pageWidth * kPointsPerMm, report.pageHeight * kPointsPerMm);
        for (const auto& page : report.pages) {
            if (!report.watermark.empty()) Watermark(report);
            for (const auto& band : page.bands)
                for (const auto& item : band.items) Item(item);
            cairo_show_page(cr_);
        }
    }
    void Finish() {
        cairo_surface_finish(surface_);
        if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
            throw Error(fmt::format("Não foi possível gravar o arquivo {}: {}.", file_.string(),
                                    cairo_status_to_string(cairo_surface_status(surface_))));
    }

private:
    // by the definition's address first: one lookup per text instead of a formatted key
    PangoFontDescription* Font(const ReportFont& font) {
        auto& known = byAddress_[&font];
        if (!known) known = FontByKey(font);
        return known;
    }
    PangoFontDescription* FontByKey(const ReportFont& font) {
        const auto key = fmt::format("{}|{}|{}|{}", font.family, font.sizePt, font.bold, font.italic);
        auto& description = fonts_[key];
        if (!description) {
            description = pango_font_description_new();
            pango_font_description_set_family(description, font.family.c_str());
            // the layout draws in millimetres: the point size is scaled to them
            pango_font_description_set_absolute_size(description, font.sizePt / kPointsPerMm * PANGO_SCALE);
            pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
            pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        }
        return description;
    }

    // The PNG at the largest scale its box allows, placed across by the item's alignment and
    // centred down; bytes that are no PNG draw nothing.
    void Image(const PreparedReport::Item& item) {
        if (item.text.empty()) return;
        struct Leitura {
            const std::string& bytes;
            size_t at = 0;
        } leitura{item.text};
        cairo_surface_t* png = cairo_image_surface_create_from_png_stream(
            [](void* closure, unsigned char* data, unsigned int length) {
                auto& l = *static_cast<Leitura*>(closure);
                if (l.bytes.size() - l.at < length) return CAIRO_STATUS_READ_ERROR;
                std::memcpy(data, l.bytes.data() + l.at, length);
                l.at += length;
                return CAIRO_STATUS_SUCCESS;
            },
            &leitura);
        const int largura = cairo_image_surface_get_width(png), altura = cairo_image_surface_get_height(png);
        if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS && largura > 0 && altura > 0) {
            const ReportItem& d = *item.definition;
            const double escala = std::min(d.width / largura, d.height / altura);
            cairo_save(cr_);
            const double sobra = d.width - largura * escala;
            const double x = d.align == ReportAlign::Left ? 0 : (d.align == ReportAlign::Right ? sobra : sobra / 2);
            cairo_translate(cr_, item.x + x, item.y + (d.height - altura * escala) / 2);
            cairo_scale(cr_, escala, escala);
            cairo_set_source_surface(cr_, png, 0, 0);
            cairo_paint(cr_);
            cairo_restore(cr_);
        }
        cairo_surface_destroy(png);
    }

    void Item(const PreparedReport::Item& item) {
        const ReportItem& d = *item.definition;
        switch (d.kind) {
            case ReportItem::Kind::Line:
                cairo_set_source_rgb(cr_, 0, 0, 0);
                cairo_set_line_width(cr_, d.lineWidth);
                cairo_move_to(cr_, item.x, item.y);
                cairo_line_to(cr_, item.x + d.width, item.y + d.height);
                cairo_stroke(cr_);
                return;
            case ReportItem::Kind::Rect:
                cairo_rectangle(cr_, item.x, item.y, d.width, d.height);
                if (d.shaded) {
                    cairo_set_source_rgb(cr_, 0.9, 0.9, 0.9);
                    cairo_fill_preserve(cr_);
                }
                cairo_set_source_rgb(cr_, 0, 0, 0);
                cairo_set_line_width(cr_, d.lineWidth);
                cairo_stroke(cr_);
                return;
            case ReportItem::Kind::Image: Image(item); return;
            case ReportItem::Kind::Text: break;
        }
        if (d.shaded) {
            cairo_set_source_rgb(cr_, 0.9, 0.9, 0.9);
            cairo_rectangle(cr_, item.x, item.y, d.width, d.height);
            cairo_fill(cr_);
        }
        if (item.text.empty()) return;
        PangoFontDescription* description = Font(d.font);
        if (description != current_) {
            pango_layout_set_font_description(layout_, description);
            current_ = description;
        }
        pango_layout_set_width(layout_, int(d.width * PANGO_SCALE));
        pango_layout_set_alignment(layout_, d.align == ReportAlign::Right    ? PANGO_ALIGN_RIGHT
                                            : d.align == ReportAlign::Center ? PANGO_ALIGN_CENTER
                                                                              : PANGO_ALIGN_LEFT);
        if (d.wrap) {
            pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_height(layout_, int(d.height * PANGO_SCALE));
            pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
        } else {
            pango_layout_set_height(layout_, -1);
            pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
        }
        pango_layout_set_text(layout_, item.text.data(), int(item.text.size()));
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_move_to(cr_, item.x, item.y);
        pango_cairo_show_layout(cr_, layout_);
    }

    void Watermark(const PreparedReport& report) {
        cairo_save(cr_);
        ReportFont font;
        font.sizePt = 72;
        font.bold = true;
        current_ = FontByKey(font);
        pango_layout_set_font_description(layout_, current_);
        pango_layout_set_width(layout_, -1);
        pango_layout_set_height(layout_, -1);
        pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_NONE);
        pango_layout_set_text(layout_, report.watermark.c_str(), -1);
        int width = 0, height = 0;
        pango_layout_get_size(layout_, &width, &height);
        cairo_translate(cr_, report.pageWidth / 2, report.pageHeight / 2);
        cairo_rotate(cr_, -0.9);
        cairo_move_to(cr_, -double(width) / PANGO_SCALE / 2, -double(height) / PANGO_SCALE / 2);
        cairo_set_source_rgb(cr_, 0.85, 0.85, 0.85);
        pango_cairo_show_layout(cr_, layout_);
        cairo_restore(cr_);
    }

    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    PangoLayout* layout_ = nullptr;
    std::map<std::string, PangoFontDescription*> fonts_;
    std::unordered_map<const ReportFont*, PangoFontDescription*> byAddress_;
    PangoFontDescription* current_ = nullptr;
    std::filesystem::path file_;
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

void WritePdf(const PreparedReport& report, const std::filesystem::path& file) {
    WriteWholeFile(file, [&](const std::filesystem::path& partial) { WritePdfTo(report, partial); });
}

}  // namespace pm::report
