#pragma once

namespace pm {

class TfrSimples_VEK;

// The guide to vacation management, opened at the address of the system's manuals the
// installation set ("manuais.url"); without one the person is told how to set it, and a guide
// that could not be opened is told with its address.
void AbreGuiaFerias(TfrSimples_VEK& tela);

// The guide's document among the manuals.
inline constexpr const char* kGuiaFerias = "Guia_completo_de_Gestao_de_Ferias.pdf";

}  // namespace pm
