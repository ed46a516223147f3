/*
 * Fills the rows of a bases consult: a base keeps its verbas, sums them, and carries the caption,
 * font and background it is drawn with as a heading or a total.
 */
#include "platform/paycontrols/forms/TBaseConsultaBase.h"

namespace pm {
namespace {

constexpr int32_t kAzul = 0x0000FF, kVermelho = 0xFF0000;
constexpr int32_t kSelecao = 0x0078D7;  // the selection colour of the desktop

// The colour `percentual` % of the way to white.
int32_t Clareia(int32_t rgb, int percentual) {
    // Each channel is lightened on its own with integer division: the selection colour 0x0078D7 at
    // 95% becomes 0xF2F8FD.
    int32_t r = 0;
    for (int desloc = 16; desloc >= 0; desloc -= 8) {
        const int c = (rgb >> desloc) & 0xFF;
        r |= (c + (255 - c) * percentual / 100) << desloc;
    }
    return r;
}

}  // namespace

void TBaseConsultaBase::SetCabecalho() {
    FFontColor = kAzul;
    FFontStyle = {true, false};
    FBrushColor = Clareia(kSelecao, 95);
}

void TBaseConsultaBase::SetTotal(std::string descricao, std::string valor) {
    FCaption = "TOTAL";
    FDescricao = std::move(descricao);
    FValor = std::move(valor);
    FFontColor = kVermelho;
    FFontStyle = {true, false};
    FBrushColor = Clareia(kSelecao, 85);
}

TVerbaConsultaBase& TBaseConsultaBase::Add() { return verbas_.emplace_back(); }

// Returns the verba already listed under the code, so repeated calls gather in one entry; the
// overload with a description appends a new entry each time.
TVerbaConsultaBase& TBaseConsultaBase::Add(int codVer) {
    for (TVerbaConsultaBase& v : verbas_)
        if (v.FCodVer == codVer) return v;
    TVerbaConsultaBase& v = verbas_.emplace_back();
    v.FCodVer = codVer;
    return v;
}

TVerbaConsultaBase& TBaseConsultaBase::Add(int codVer, std::string descricao) {
    TVerbaConsultaBase& v = verbas_.emplace_back();
    v.FCodVer = codVer;
    v.FDescVer = std::move(descricao);
    return v;
}

Currency TBaseConsultaBase::GetTotal() const {
    Currency total;
    // Each verba decides what it contributes.
    for (const TVerbaConsultaBase& v : verbas_) total += v.ValorNoTotal();
    return total;
}

}  // namespace pm
