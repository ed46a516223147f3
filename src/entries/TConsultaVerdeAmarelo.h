#pragma once

#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;

// What the entry of the green-and-yellow work periods reads of the employee's contract, each in a
// read transaction of its own.
class TConsultaVerdeAmarelo {
public:
    // The employee's categories of the FGTS/GPS and of the eSocial in force at the competence; 0
    // for one not stored.
    struct Categorias {
        int categoria = 0;
        int esocial = 0;
    };

    // The day of admission; empty when not stored.
    static TDateTime_VEK Admissao(DbContext& db, int empresa, int colaborador);
    // The employee's first termination in the month of `data`; empty when none.
    static TDateTime_VEK RescisaoNoMes(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& data);
    static Categorias CategoriasNaCompetencia(DbContext& db, int empresa, int colaborador, int competencia);
};

}  // namespace pm
