#pragma once

namespace pm {

// The kind of contract the eSocial category of an employee stands for (eSocial table 1).
enum class TTipoContrato { Comum, Aprendiz, VerdeAmarelo, Intermitente, Estagio };

constexpr TTipoContrato TipoContratoDaCategoria(int categoriaESocial) {
    switch (categoriaESocial) {
        case 103: return TTipoContrato::Aprendiz;
        case 107:
        case 108: return TTipoContrato::VerdeAmarelo;
        case 111: return TTipoContrato::Intermitente;
        case 901: return TTipoContrato::Estagio;
        default: return TTipoContrato::Comum;
    }
}

// Class groups (KPX_BASE_TCLASSE.BDGRUPOCLA) the payroll treats apart.
constexpr int kGrupoClasseContribuinte = 2;  // paid by the contributors' rule (PAGEMPCONTR)
constexpr int kGrupoClasseSocioCotista = 12;

}  // namespace pm
