#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;

// One stored calculation of a contributor's service, as the bases consult lists it.
struct TServicoAutonomoMes {
    int empresa = 0, terceiro = 0, servico = 0;
    TDateTime_VEK data, pagamento;
    std::string hora;
    Currency baseInss, valorInss, baseBrutaIr, valorIr, pensao;
};

// A contributor's services of a month in every company, in the order they were rendered: of the
// service month for INSS (by date, time, company and code), of the payment month for IRRF (by
// payment, date, time, company and code).
struct TServicosAutonomoMes {
    bool inss = true;
    std::vector<TServicoAutonomoMes> linhas;

    static TServicosAutonomoMes DoMesInss(DbContext& db, int terceiro, int refInss);
    static TServicosAutonomoMes DoMesIr(DbContext& db, int terceiro, int refIr);
};

}  // namespace pm
