#pragma once
#include <cstdint>

namespace pm {

// Colours as 0xRRGGBB; clDefault leaves the renderer's own colour.
enum TColor : int32_t {
    clDefault = -1, clBlack = 0x000000, clWhite = 0xFFFFFF, clRed = 0xFF0000, clGreen = 0x008000,
    clBlue = 0x0000FF, clGray = 0x808080, clSilver = 0xC0C0C0, clBtnFace = 0xF0F0F0, clYellow = 0xFFFF00,
};

// The selection colour of the desktop (0xRRGGBB), the one tints of lists start from.
inline constexpr int32_t kCorDestaque = 0x0078D7;

// The colour `percentual` % of the way to white.
constexpr int32_t Clareia(int32_t rgb, int percentual) {
    int32_t r = 0;
    for (int desloc = 16; desloc >= 0; desloc -= 8) {
        const int c = (rgb >> desloc) & 0xFF;
        r |= (c + (255 - c) * percentual / 100) << desloc;
    }
    return r;
}

// A colour of the suite (0xRRGGBB) and its lighter shades: `Transparencia(90)` is the colour at
// 90 % over white, a tint a row's text stays readable on.
class TColor_VEK {
public:
    constexpr explicit TColor_VEK(int32_t rgb) : rgb_(rgb) {}
    constexpr int32_t Transparencia(int percentual) const { return Clareia(rgb_, percentual); }

private:
    int32_t rgb_;
};

}  // namespace pm
