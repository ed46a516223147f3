#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/report/PreparedReport.h"

namespace pm::report {

// A page of a prepared report drawn for the screen, as the PDF draws it, on white: 32-bit
// premultiplied ARGB pixels in the machine's byte order, `stride` bytes a line.
struct PageRaster {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<uint8_t> pixels;
};

// Page `page` (0-based) at `pixelsPerMm`; Error for a page the report lacks or a scale out of
// reason (a page larger than 16000 pixels a side).
PageRaster RenderPage(const PreparedReport& report, size_t page, double pixelsPerMm);

}  // namespace pm::report
