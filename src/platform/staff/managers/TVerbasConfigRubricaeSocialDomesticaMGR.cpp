/*
 * Supplies the incidence columns that a domestic rubrica's pay item list adds to its select.
 */
#include "platform/staff/managers/TVerbasConfigRubricaeSocialDomesticaMGR.h"

namespace pm {

std::string TVerbasConfigRubricaeSocialDomesticaMGR::ColunasExtras() const {
    std::string colunas;
    // The INSS entry yields: , iif(coalesce(Y.BDINSSVER, 0) <> 0, 'Sim', 'Não') "INSS"; a null
    // base thus shows as Não.
    for (const TIncidenciaDomestica& i : kIncidenciasDomesticas)
        colunas += std::string(", iif(coalesce(Y.") + i.colunaVerba + ", 0) <> 0, '" + TextoIncidencia(true) + "', '" +
                   TextoIncidencia(false) + "') \"" + i.coluna + "\"";
    return colunas;
}

}  // namespace pm
