#pragma once

// The pango types as their own headers name them, so that this header stays light.
typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace pm::report {

// One points-per-millimetre scale for every PDF drawing of the reports.
constexpr double kPdfPointsPerMm = 72.0 / 25.4;

// A layout that draws on `cr` (scaled to millimetres) with unhinted metrics and unrounded glyph
// positions: at a millimetre scale the rounding to whole units would scatter the letters, and a
// text extractor would split the words. The caller unrefs it (g_object_unref).
PangoLayout* NewPdfLayout(cairo_t* cr);

}  // namespace pm::report
