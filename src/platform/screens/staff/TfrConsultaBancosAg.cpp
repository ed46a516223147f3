/*
 * Shows bank branches in a lookup grid, narrowed to one bank when the opener has one filled in.
 * FormCreate queries with bank 0, and SetListaObj queries again once the opener is known. Both use
 * agencias_, which is null until SetDAOFactory has run.
 */
#include "platform/screens/staff/TfrConsultaBancosAg.h"

#include "platform/staff/registers/TBancosAgMGR.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"

namespace pm {

TfrConsultaBancosAg::TfrConsultaBancosAg(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de agências bancárias");
    fcAgencias = Add<TFieldsContainerFolha>("fcAgencias");
    fcAgencias->AddColuna("BDCODAG", "Agência").SetChave();
    fcAgencias->AddColuna("BDCODAGBANDV", "Dígito");
    fcAgencias->AddColuna("BDNOMAG", "Nome da agência");
    fcAgencias->AddColuna("BDCODBAN", "Banco");
    fcAgencias->AddColuna("BDNOMBAN", "Nome banco");
    fcAgencias->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaBancosAg::SetDAOFactory() {
    agencias_ = Possui(TBancosAgMGR::CreateMgr(Servico<DbContext>(), this, false));
    return agencias_;
}

void TfrConsultaBancosAg::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    agencias_->getConsultaAgencias(0);
}

// Destino() is read after the base has taken the list. The first filled master edit decides: one
// holding 33 reloads the grid with the branches of bank 33. Without a code edit or a filled
// master, the query already made stands.
void TfrConsultaBancosAg::SetListaObj(const TListaObj& lista) {
    TfrConsulta_Padrao_VEK::SetListaObj(lista);
    const auto* edit = dynamic_cast<const TEdit_Codigo_Padrao*>(Destino());
    if (edit == nullptr) return;
    for (const TEdit_Codigo_Padrao* master : edit->MasterEdits()) {
        if (master->ValorInformado()) {
            agencias_->getConsultaAgencias(master->ValorInteger());
            return;
        }
    }
}

}  // namespace pm
