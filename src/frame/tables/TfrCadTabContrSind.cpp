/*
 * Builds the form that keeps a contribution table's code and description. The constructor creates
 * the edits and binds them to their columns without a manager; FormCreate makes the manager and
 * attaches it to the container.
 */
#include "frame/tables/TfrCadTabContrSind.h"

#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TLabel.h"

namespace pm {

TfrCadTabContrSind::TfrCadTabContrSind(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Tabela de contribuições sindicais patronais");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    Campo(*ContainerFolha, "BDCODCONTRSIND", lbCODCONTRSIND, "Código:", edCODCONTRSIND, "edCODCONTRSIND").SetNovoCodigo();
    edCODCONTRSIND->SetMaxLength(4);
    // The bands form sends 0 to its query when no table is typed, so 0 must not become a table's
    // code.
    edCODCONTRSIND->SetAceitaZero(false);
    Campo(*ContainerFolha, "BDDESCCONTRSIND", lbDESCCONTRSIND, "* Descrição:", edDESCCONTRSIND, "edDESCCONTRSIND")
        .SetObrigatorio();
    edDESCCONTRSIND->SetMaxLength(40);
}

void TfrCadTabContrSind::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    tabelas_ = Possui(TContrSindMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*tabelas_, *ContainerFolha);
    ContainerFolha->SetSearch("TfrConsultaTabContrSind");
}

}  // namespace pm
