#include "platform/report/PageRaster.h"

#include <cmath>
#include <cstring>
#include <string>

#include <cairo.h>

#include "platform/core/Error.h"
#include "platform/report/PageDrawing.h"

namespace pm::report {

PageRaster RenderPage(const PreparedReport& report, size_t page, double pixelsPerMm) {
    if (page >= report.pages.size())
        throw Error("A página " + std::to_string(page + 1) + " não existe: o relatório tem " +
                    std::to_string(report.pages.size()) + ".");
    constexpr double kMaxPixels = 16000;
    const double width = std::ceil(report.pageWidth * pixelsPerMm), height = std::ceil(report.pageHeight * pixelsPerMm);
    if (!(pixelsPerMm > 0) || width < 1 || height < 1 || width > kMaxPixels || height > kMaxPixels)
        throw Error("Escala de página fora do limite: " + std::to_string(pixelsPerMm) + " pixels por milímetro.");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        const std::string reason = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        throw Error("Não foi possível desenhar a página: " + reason + ".");
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, pixelsPerMm, pixelsPerMm);
    {
        PageDrawing drawing(cr);
        drawing.Page(report, report.pages[page]);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    PageRaster raster;
    raster.width = cairo_image_surface_get_width(surface);
    raster.height = cairo_image_surface_get_height(surface);
    raster.stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    raster.pixels.assign(data, data + static_cast<size_t>(raster.stride) * static_cast<size_t>(raster.height));
    cairo_surface_destroy(surface);
    return raster;
}

}  // namespace pm::report
