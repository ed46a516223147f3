/*
 * Shows the companies in a lookup grid keyed by code, with their tax document masked.
 * SetDAOFactory creates the manager and gives it the host's competence, and FormCreate then runs
 * the query through empresas_.
 */
#include "platform/screens/staff/TfrConsultaEmpresas.h"

#include "platform/core/CpfCnpj.h"
#include "platform/staff/company/TEmpresasMGR.h"
#include "platform/veklink/THostContext.h"

namespace pm {

TfrConsultaEmpresas::TfrConsultaEmpresas(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de empresas");
    fcEmpresas = Add<TFieldsContainerFolha>("fcEmpresas");
    fcEmpresas->AddColuna("BDCODEMP", "Código").SetChave();
    fcEmpresas->AddColuna("BDNOMEMP", "Razão social");
    fcEmpresas->AddColuna("BDAPEEMP", "Nome fantasia");
    fcEmpresas->AddColuna("BDCNPJEMP", "CNPJ/CPF");
    fcEmpresas->SetGrid(grGrid_Padrao_VEK);
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        // A null document keeps the text it came with, and AsString() is reached only for a real
        // value.
        if (coluna == "BDCNPJEMP" && !valor.IsNull()) texto = MaskDocument(valor.AsString());
    };
}

TDAOFactory* TfrConsultaEmpresas::SetDAOFactory() {
    empresas_ = Possui(TEmpresasMGR::CreateMgr(Servico<DbContext>(), this, false));
    // Must be set before FormCreate runs the query, since the company data listed is that of this
    // competence.
    empresas_->SetCompentencia(Host().WP_REFERENCIA());
    return empresas_;
}

void TfrConsultaEmpresas::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    empresas_->getConsultaEmpresas();
}

}  // namespace pm
