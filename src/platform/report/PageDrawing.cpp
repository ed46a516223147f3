#include "platform/report/PageDrawing.h"

#include <algorithm>
#include <cstring>

#include <cairo.h>
#include <fmt/format.h>
#include <pango/pangocairo.h>

#include "platform/report/PdfLayout.h"

namespace pm::report {

PageDrawing::PageDrawing(cairo_t* cr) : cr_(cr), layout_(NewPdfLayout(cr)) {}

PageDrawing::~PageDrawing() {
    g_object_unref(layout_);
    for (auto& [key, description] : fonts_) pango_font_description_free(description);
}

void PageDrawing::Page(const PreparedReport& report, const PreparedReport::Page& page) {
    if (!report.watermark.empty()) Watermark(report);
    for (const auto& band : page.bands)
        for (const auto& item : band.items) Item(item);
}

// by the definition's address first: one lookup per text instead of a formatted key
PangoFontDescription* PageDrawing::Font(const ReportFont& font) {
    auto& known = byAddress_[&font];
    if (!known) known = FontByKey(font);
    return known;
}

PangoFontDescription* PageDrawing::FontByKey(const ReportFont& font) {
    const auto key = fmt::format("{}|{}|{}|{}", font.family, font.sizePt, font.bold, font.italic);
    auto& description = fonts_[key];
    if (!description) {
        description = pango_font_description_new();
        pango_font_description_set_family(description, font.family.c_str());
        // the layout draws in millimetres: the point size is scaled to them
        pango_font_description_set_absolute_size(description, font.sizePt / kPdfPointsPerMm * PANGO_SCALE);
        pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    }
    return description;
}

// The PNG at the largest scale its box allows, placed across by the item's alignment and
// centred down; bytes that are no PNG draw nothing.
void PageDrawing::Image(const PreparedReport::Item& item) {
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

void PageDrawing::Item(const PreparedReport::Item& item) {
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

void PageDrawing::Watermark(const PreparedReport& report) {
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

}  // namespace pm::report
