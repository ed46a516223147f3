/*
 * Lists audit entries in the inherited grid, for viewing only. The constructor lays out the
 * columns, SetDAOFactory creates the manager when the base's FormCreate asks for it, and
 * SetListaObj unpacks what the opener sent and passes it to Abre, which queries and reloads the
 * grid. SetListaObj therefore has to come after FormCreate to have an effect.
 */
#include "platform/vekcontrols/TfrConsultaLogEvent.h"

#include "platform/db/DbContext.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TLogEventosMGR.h"

namespace pm {

namespace {

// A null from As gives an empty text, so the caller need not check each position.
std::string Texto(const TListaObj& lista, int posicao) {
    const auto* texto = lista.As<TString_Padrao_VEK>(posicao);
    return texto != nullptr ? texto->GetValor() : std::string();
}

}  // namespace

TfrConsultaLogEvent::TfrConsultaLogEvent(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption(kCaption);
    // it brings no row back: nothing to select
    spOK->SetVisible(false);
    tbConsulta->SetVisible(false);
    fcConsulta = Add<TFieldsContainerFolha>("fcConsulta");
    // the log of a screen is seen under that screen's rights (its list holds no control to tell it)
    if (const auto* tela = dynamic_cast<const TForm*>(owner))
        fcConsulta->SetPrivilegioForm(TControleUsuario::DireitoDaClasse(*tela, tela->ClassName()));
    fcConsulta->AddColuna("BDCODLOG", "Código").SetChave().SetVisivel(false);
    const std::pair<const char*, const char*> colunas[] = {
        {"BDDATAHORA", "Data e hora"}, {"BDNOMUSU", "Usuário"}, {"BDCODEMP", "Empresa"}, {"BDACAO", "Ação"},
        {"BDDADOSPRINCIPAIS", "Dados principais"}, {"BDTEXTO", "Descrição"},
    };
    for (const auto& [coluna, titulo] : colunas) fcConsulta->AddColuna(coluna, titulo).SetSomenteLeitura();
    // The base finds its container through this link to the grid, and so takes the right set above
    // as the right of this screen.
    fcConsulta->SetGrid(grGrid_Padrao_VEK);
}

// The pointer is also kept with its own type, as Abre needs Select_Entradas, which it calls on
// that type.
TDAOFactory* TfrConsultaLogEvent::SetDAOFactory() {
    FLogEventos = Possui(TLogEventosMGR::CreateMgr(Servico<DbContext>(), this));
    return FLogEventos;
}

void TfrConsultaLogEvent::SetListaObj(const TListaObj& lista) {
    TfrConsulta_Padrao_VEK::SetListaObj(lista);
    const auto* empresa = lista.As<TInteger_VEK>(2);
    Abre(Texto(lista, 0), Texto(lista, 1), empresa != nullptr ? static_cast<int>(empresa->GetValor()) : 0);
}

void TfrConsultaLogEvent::Abre(const std::string& tabela, const std::string& tela, int empresa) {
    if (FLogEventos == nullptr) return;
    // The screen goes first here, while Abre takes the table first; both are strings, so a swap
    // would compile unnoticed.
    FLogEventos->Select_Entradas(tela, tabela, empresa);
    RefreshGrid();
}

}  // namespace pm
