#include "obligations/monthly/TfrConsultaSefipSemMovimento.h"

#include "obligations/monthly/TextosSefip.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/paycontrols/sefip/TKPX_BASE_TSEFIPSMMGR.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainer.h"

namespace pm {

namespace {
bool EhTipo(std::string_view coluna) { return UpperIdentifier(coluna).find("BDTIPOSEFIP") != std::string::npos; }
}  // namespace

TfrConsultaSefipSemMovimento::TfrConsultaSefipSemMovimento(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta ^Sefip - ausência de fato gerador (sem movimento)");
    fcSefipSM = Add<TFieldsContainer>("fcSefipSM");
    static constexpr std::pair<const char*, const char*> kColunas[] = {
        {"BDCODEMP", "Empresa"}, {"BDNOMEMP", "Nome da empresa"}, {"BDCODSEFIP", "Chave"},
        {"BDREFSEFIP", "Competência"}, {"BDTIPOSEFIP", "Tipo"},
    };
    for (const auto& [coluna, titulo] : kColunas) fcSefipSM->AddColuna(coluna, titulo);
    fcSefipSM->Campo("BDREFSEFIP")->SetCompetencia();
    fcSefipSM->Campo("BDCODSEFIP")->SetChave();
    fcSefipSM->SetPrivilegioForm("TfrProcessoSefipSemMovimento");
    fcSefipSM->SetGrid(grGrid_Padrao_VEK);
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (EhTipo(coluna) && !valor.IsNull()) texto = TextoSefip(kTiposSefipSemMovimento, valor);
    };
}

TDAOFactory* TfrConsultaSefipSemMovimento::SetDAOFactory() {
    exportadas_ = Possui(std::make_unique<TKPX_BASE_TSEFIPSMMGR>(Servico<DbContext>(), this, false));
    return exportadas_;
}

void TfrConsultaSefipSemMovimento::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    int empresa = 0;
    if (const auto* busca = dynamic_cast<const TEdit_Codigo_Search_VEK*>(Owner()); busca != nullptr && busca->CampoFiltro() == "BDCODEMP") {
        const std::string codigo(Trim(busca->Text()));
        if (!codigo.empty() && codigo.find_first_not_of("0123456789") == std::string::npos) empresa = busca->ValorInteger();
    }
    exportadas_->Select_Consulta(empresa);
    RefreshGrid();
}

int TfrConsultaSefipSemMovimento::FiltroType(std::string_view coluna) const { return EhTipo(coluna) ? 1 : 0; }

std::vector<int64_t> TfrConsultaSefipSemMovimento::getStrCodigoType(std::string_view, std::string_view texto) const {
    return CodigosSefip(kTiposSefipSemMovimento, texto);
}

}  // namespace pm
