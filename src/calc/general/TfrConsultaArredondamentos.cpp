/*
 * Lists rounding amounts by competence in a read-only grid, with the columns bound to database
 * fields and the rows coming from the rounding manager that SetDAOFactory creates.
 */
#include "calc/general/TfrConsultaArredondamentos.h"

#include "calc/general/SelecaoValoresTransportados.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/calculo/TArredondamentoMGR.h"

namespace pm {

TfrConsultaArredondamentos::TfrConsultaArredondamentos(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de arredondamentos");
    ContainerArred = Add<TFieldsContainerFolha>("ContainerArred");
    ContainerArred->AddColuna("BDREFARRE", "Referência").SetCompetencia();
    ContainerArred->AddColuna("BDVALARRE", "Valor").SetDecimais(2);
    ContainerArred->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaArredondamentos::SetDAOFactory() {
    FDAOArred = Possui(TArredondamentoMGR::CreateMgr(Servico<DbContext>(), this));
    return FDAOArred;
}

void TfrConsultaArredondamentos::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // Narrows the query to what the owner control shows. It dereferences FDAOArred, so
    // SetDAOFactory must have run by this point.
    SelecionaPeloDono(*FDAOArred, Owner(), Host().GetRefMicro());
}

}  // namespace pm
