#include "frame/verbas/TfrConsVerbas13Ferias.h"

#include "frame/verbas/MostraTipo13Ferias.h"
#include "platform/core/Texts.h"
#include "platform/screens/staff/TPreencheCombosRH.h"
#include "platform/ui/TStrings.h"

namespace pm {

TfrConsVerbas13Ferias::TfrConsVerbas13Ferias(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta configuração das verbas de 1/3 de férias");
    fcVerbas = Add<TFieldsContainerFolha>("fcVerbas");
    fcVerbas->AddColuna("BDCODREL", "Relação").SetChave().SetVisivel(false);
    fcVerbas->AddColuna("BDCAMPOREL", "Campo").SetChave().SetVisivel(false);
    fcVerbas->AddColuna("BDCODVER", "Código").SetChave();
    fcVerbas->AddColuna("BDDESCVER", "Descrição da verba");
    fcVerbas->AddColuna("BDTIPOCODVERREL", "Tipo");
    fcVerbas->SetGrid(grGrid_Padrao_VEK);
    MostraTipo13Ferias(*grGrid_Padrao_VEK);
    TStrings lista;
    TPreencheCombosRH::SetListaTipo(lista, TTipo_1_3_Ferias{});
    for (int i = 0; i < lista.Count(); ++i) tipos_.push_back(lista[i]);
}

int TfrConsVerbas13Ferias::FiltroType(std::string_view coluna) const {
    return ToUpper(coluna).find("BDTIPOCODVERREL") != std::string::npos ? 1 : 0;
}

std::vector<int64_t> TfrConsVerbas13Ferias::getStrCodigoType(std::string_view, std::string_view texto) const {
    return PosicoesDosNomes(tipos_, texto);
}

TDAOFactory* TfrConsVerbas13Ferias::SetDAOFactory() {
    relacoes_ = Possui(TKPX_BASE_TPREPVERBAS_RELMGR::CreateMgr(Servico<DbContext>(), this, false));
    return relacoes_;
}

void TfrConsVerbas13Ferias::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    relacoes_->Select_Consulta(TKPX_BASE_TPREPVERBAS_RELMGR::kRelacao13Ferias, TKPX_BASE_TPREPVERBAS_RELMGR::kCampo13Ferias);
}

}  // namespace pm
