#pragma once
#include <string>

#include "platform/core/TDateTime_VEK.h"
#include "platform/veklink/TNavegacao_EnvioWeb.h"

namespace pm {

// The job of an FGTS Digital guide run of the browser robot (member order binds the robot).
class TParametrosEnvioFGTSDigital : public TNavegacao_EnvioWeb {
public:
    explicit TParametrosEnvioFGTSDigital(const THostContext& host);

    TJsonOrdenado GetJSONSelenium() const override;

    std::string FPerfilAcesso;
    int FRefEmissao = 0;  // YYYYMM
    std::string FRefIni, FRefFim;  // "MM/YYYY"
    std::string FTipoDebito;       // "mensal" or "rescisorio"
    TDateTime_VEK FVencimentoGuia;
    bool FInformaDataVencimentoGuia = false;
    int FJSONVer = 1;
};

}  // namespace pm
