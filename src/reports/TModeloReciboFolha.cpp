#include "reports/TModeloReciboFolha.h"

#include <string>

#include "platform/core/Texts.h"

namespace pm {
namespace {

using E = TModeloReciboFolha::Estilo;

// The continuous forms: 9.5 by 5.5 inches; the green compressed ones 8.5 by 5.5.
constexpr double kContinuoLargura = 241.3, kVerdeLargura = 215.9, kContinuoAltura = 139.7;

constexpr TModeloReciboFolha kModelos[] = {
    {"RECIBO PRÉ IMPRESSO 2", 16, kContinuoLargura, kContinuoAltura, E::PreImpresso},
    {"RECIBO VERDE COMPRIMIDO", 13, kVerdeLargura, kContinuoAltura, E::Matricial},
    {"RECIBO VERDE COMPRIMIDO CONTÍNUO", 16, kVerdeLargura, kContinuoAltura, E::Matricial},
    {"RECIBO VERDE COMPRIMIDO COM DATA", 13, kVerdeLargura, kContinuoAltura, E::Matricial, false, false, true},
    {"RECIBO FOLHA", 12, 210, 297, E::Laser},
    {"RECIBO FOLHA RFA HORISTA ESPECIAL", 12, 210, 297, E::Laser, false, false, false, false, true},
    // A C5 envelope, landscape.
    {"RECIBO FOLHA ENVELOPE", 21, 229, 162, E::Laser, false, false, false, true},
    // The envelope of the special hourly salaries: no capacity of its own, so the default one.
    {"RECIBO FOLHA ENVELOPE RFA HORISTA ESPECIAL", 13, 229, 162, E::Laser, false, false, false, true, true},
    // The sealed mailer of a dot-matrix printer: read only once the employee opens it.
    {"RECIBO ENVELOPE OCULTO", 26, kContinuoLargura, 203.2, E::Matricial, false, false, false, true},
    {"RECIBO EXPORTACAO", 16, 297, 210, E::Laser, false, false, false, false, false, true},
    {"PRO LABORE MEIA PÁGINA", 8, 210, 148.5, E::Laser, true, true},
    {"RECIBO DE PRO LABORE", 13, 210, 297, E::Laser, true},
};

constexpr size_t kPadrao = 4;  // "RECIBO FOLHA"
// A model the screen does not know prints as the default one, with the default capacity.
constexpr TModeloReciboFolha kOutro = {"", 13, 210, 297, E::Laser};

}  // namespace

std::span<const TModeloReciboFolha> TModeloReciboFolha::Todos() { return kModelos; }

const TModeloReciboFolha& TModeloReciboFolha::Padrao() { return kModelos[kPadrao]; }

const TModeloReciboFolha& TModeloReciboFolha::Busca(std::string_view nome) {
    const std::string procurado = ToUpper(Trim(nome));
    for (const TModeloReciboFolha& m : kModelos)
        if (procurado == m.nome) return m;
    return kOutro;
}

}  // namespace pm
