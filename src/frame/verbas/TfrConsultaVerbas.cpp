/*
 * Lists pay items in a grid, limited to the classifications that the calling edit accepts.
 * SetDAOFactory creates the manager, and FormShow asks the destination edit for its
 * classifications and runs the query. The kind is stored as a number and turned into a word only
 * when the grid draws it.
 */
#include "frame/verbas/TfrConsultaVerbas.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"
#include "platform/screens/paycontrols/TEdit_Verba_Search.h"

namespace pm {

namespace {

// A number outside the three kinds leaves the switch and gives an empty text.
const char* TipoVerba(int64_t tipo) {
    switch (static_cast<TTipoCodVerba>(tipo)) {
        case TTipoCodVerba::Provento: return "Provento";
        case TTipoCodVerba::Desconto: return "Desconto";
        case TTipoCodVerba::Informativo: return "Informativo";
    }
    return "";
}

}  // namespace

TfrConsultaVerbas::TfrConsultaVerbas(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de verbas");
    fcVerbas = Add<TFieldsContainerFolha>("fcVerbas");
    fcVerbas->AddColuna("BDCODVER", "Código").SetChave();
    fcVerbas->AddColuna("BDDESCVER", "Descrição");
    fcVerbas->AddColuna("BDCLAVER", "Classificação");
    fcVerbas->AddColuna("BDTIPOCODVER", "Tipo");
    fcVerbas->SetGrid(grGrid_Padrao_VEK);
    // Only the shown text changes; the column keeps its number. A null kind keeps the text the
    // grid had prepared.
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (coluna == "BDTIPOCODVER" && !valor.IsNull()) texto = TipoVerba(valor.AsInt64());
    };
}

TDAOFactory* TfrConsultaVerbas::SetDAOFactory() {
    verbas_ = Possui(TVerbasMGR::CreateMgr(Servico<DbContext>(), this, false));
    return verbas_;
}

void TfrConsultaVerbas::FormShow() {
    // With no destination, or one that is no verba edit, the list of classifications goes out
    // empty. The select precedes the base's FormShow, so the rows are asked for before the base
    // shows the screen.
    const auto* edit = dynamic_cast<const TEdit_Verba_Search*>(Destino());
    verbas_->SelectConsulta(edit != nullptr ? edit->Classificacoes() : std::vector<std::string>());
    TfrConsulta_Padrao_VEK::FormShow();
}

}  // namespace pm
