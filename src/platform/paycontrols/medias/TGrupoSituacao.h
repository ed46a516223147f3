#pragma once

namespace pm {

// The group of a situation (leave), as the situation preparation classifies it (BDGRUPOSIT).
enum class TGrupoSituacao {
    gpsMaternidade = 0,
    gpsDoenca = 1,
    gpsAciTrab = 2,
    gpsMilitar = 3,
    gpsMaternidadeEmp = 4,
    gpsAciTrab15 = 5,
    gpsDoencaTrab = 6,
    gpsLicensa = 7,
    gpsDoenca15 = 8,
    gpsSindical = 9,
    gpsApoInvalidez = 10,
    gpsOutras = 11,
    gpsLicenRemun = 12,
};

// Groups 11 and 12 share their averages and day counts.
constexpr TGrupoSituacao GrupoDeConsulta(TGrupoSituacao g) {
    return g == TGrupoSituacao::gpsLicenRemun ? TGrupoSituacao::gpsOutras : g;
}

}  // namespace pm
