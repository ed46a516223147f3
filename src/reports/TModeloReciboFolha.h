#pragma once
#include <span>
#include <string_view>

namespace pm {

// A model of pay slip the screen offers: its name (how the screen's rules know it), the lines of
// verbas one printed sheet holds, the sheet it prints on and how it prints. Any other name
// behaves as the default model.
struct TModeloReciboFolha {
    enum class Estilo {
        Laser,       // a sheet of its own: frames, shading, pictures
        Matricial,   // continuous stationery of a dot-matrix printer: plain monospaced text
        PreImpresso  // a form that carries its own captions and frames: only the data, in place
    };

    std::string_view nome;
    int linhasPorFolha;
    double largura, altura;  // the sheet, in millimetres
    Estilo estilo;
    bool proLabore = false;        // a partner's pay: no FGTS
    bool meiaPagina = false;       // half a page with the partner's address and the minimum wage
    bool imprimeData = false;      // the print date under the declaration
    bool envelope = false;         // kept by the employee: no signature
    bool horistaEspecial = false;  // the quantity of special hourly salaries among the bases
    bool exportacao = false;       // one line per verba with the whole slip's identification

    bool Matricial() const { return estilo != Estilo::Laser; }

    static std::span<const TModeloReciboFolha> Todos();
    // The model of the name, compared in upper case; the default model for any other.
    static const TModeloReciboFolha& Busca(std::string_view nome);
    static const TModeloReciboFolha& Padrao();
};

}  // namespace pm
