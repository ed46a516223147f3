#include "frame/verbas/TfrCadVerbas13Ferias.h"

#include "frame/verbas/MostraTipo13Ferias.h"
#include "platform/screens/staff/TPreencheCombosRH.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrCadVerbas13Ferias::TfrCadVerbas13Ferias(TComponent* owner) : TfrCadastro_Padrao_Grid_VEK(owner) {
    SetCaption("Configuração das verbas de 1/3 de férias");
    fcVerbas = Add<TFieldsContainerFolha>("fcVerbas");
    // The relation and its field are fixed: keys the person never types.
    using Relacoes = TKPX_BASE_TPREPVERBAS_RELMGR;
    for (auto [edit, coluna, nome, valor] : {std::tuple{&edCODREL, "BDCODREL", "edCODREL", Relacoes::kRelacao13Ferias},
                                             std::tuple{&edCAMPOREL, "BDCAMPOREL", "edCAMPOREL", Relacoes::kCampo13Ferias}}) {
        *edit = Add<TEdit_Codigo_Padrao>(nome);
        (*edit)->SetVisible(false);
        (*edit)->Vale(valor);
        fcVerbas->Add(coluna, nullptr).SetChave().SetValorFixo(valor).SetVisivel(false);
    }
    Campo(*fcVerbas, "BDCODVER", lbCODVER, "Verba:", edCODVER, "edCODVER").SetChave().SetTitulo("Código");
    edCODVER->SetPesquisa("KPX_BASE_TVERBAS", "BDCODVER", "BDDESCVER");
    edCODVER->SetMaxLength(6);
    edCODVER->SetAceitaZero(false);
    fcVerbas->AddColuna("BDDESCVER", "Descrição da verba");
    // The role is kept as its ordinal in text.
    std::vector<DbValue> ordinais;
    for (size_t i = 0; i < kTextosTipo_1_3_Ferias.size(); ++i) ordinais.emplace_back(std::to_string(i));
    Campo(*fcVerbas, "BDTIPOCODVERREL", lbTIPOCODVERREL, "Tipo:", cbTIPOCODVERREL, "cbTIPOCODVERREL")
        .SetObrigatorio()
        .SetValores(std::move(ordinais));
    cbTIPOCODVERREL->SetStyle(TComboBoxStyle::csDropDownList);
    TPreencheCombosRH::SetListaTipo(cbTIPOCODVERREL->Items(), TTipo_1_3_Ferias{});
    MostraTipo13Ferias(*grGridCad);
}

TDAOFactory* TfrCadVerbas13Ferias::SetDAOFactory() {
    grade_ = Possui(TKPX_BASE_TPREPVERBAS_RELMGR::CreateMgr(Servico<DbContext>(), this, false));
    return grade_;
}

void TfrCadVerbas13Ferias::FormCreate() {
    TfrCadastro_Padrao_Grid_VEK::FormCreate();
    relacoes_ = Possui(TKPX_BASE_TPREPVERBAS_RELMGR::CreateMgrFirst0(Servico<DbContext>(), this, true));
    SetFieldsContainer(*relacoes_, *fcVerbas);
    fcVerbas->SetSearchWithOwner("TfrConsVerbas13Ferias", edCODVER);
    fcVerbas->SetGrid(grGridCad);
}

void TfrCadVerbas13Ferias::SetGridConsulta() {
    if (grade_ != nullptr) grade_->Select_ConsultaGridCadastro(edCODREL->ValorInteger(), edCAMPOREL->ValorInteger());
}

// Closing from the role drops the row being typed and goes back to the pay item.
bool TfrCadVerbas13Ferias::PodeFecharForm() {
    if (FocusedControl() == edCODVER || FocusedControl() == nullptr) return TfrCadastro_Padrao_Grid_VEK::PodeFecharForm();
    if (fcVerbas->Estado() == TEstadoRegistro::Inclusao) fcVerbas->Cancela();
    if (edCODVER->CanFocus()) edCODVER->SetFocus();
    return false;
}

}  // namespace pm
