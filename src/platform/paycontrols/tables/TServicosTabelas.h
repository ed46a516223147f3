#pragma once
#include <memory>
#include <string>

#include "platform/paycontrols/tables/IServicoTabelas.h"
#include "platform/paycontrols/tables/TTabelaCargaINSS.h"
#include "platform/paycontrols/tables/TTabelaCargaIR.h"
#include "platform/paycontrols/tables/TTabelaCargaIRRedutor.h"
#include "platform/paycontrols/tables/TTabelaCargaSF.h"
#include "platform/paycontrols/tables/TTabelaCargaSalarioMinimo.h"
#include "platform/paycontrols/tables/TTabelaCargaSelic.h"
#include "platform/veklink/HttpsOptions.h"

namespace pm {

// The sources of the download of statutory tables, one per kind.
struct TServicosTabelas {
    std::shared_ptr<IServicoTabelas<TTabelaCargaINSS>> inss;
    std::shared_ptr<IServicoTabelas<TTabelaCargaIR>> ir;
    std::shared_ptr<IServicoTabelas<TTabelaCargaIRRedutor>> irRedutor;
    std::shared_ptr<IServicoTabelas<TTabelaCargaSF>> salarioFamilia;
    std::shared_ptr<IServicoTabelas<TTabelaCargaSalarioMinimo>> salarioMinimo;
    std::shared_ptr<IServicoTabelas<TTabelaCargaSelic>> selic;

    // The services of the installation's address of tables (`url`: the folder where the
    // documents of TabelasJson.h are published, "https://tabelas.exemplo/folha"), over one HTTPS
    // session. Each kind is one GET of its document. An answer other than 200 or a document out
    // of form is the service's `erro`; an exchange without an answer, and an empty `url`, throw.
    static TServicosTabelas Https(std::string url, HttpsOptions options);
};

}  // namespace pm
