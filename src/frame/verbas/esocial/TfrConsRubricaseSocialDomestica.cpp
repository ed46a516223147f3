#include "frame/verbas/esocial/TfrConsRubricaseSocialDomestica.h"

#include "frame/verbas/esocial/TConfigRubricaeSocialDomesticaMGR.h"
#include "frame/verbas/esocial/TfrCadRubricaseSocialDomestica.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/ui/TMemo.h"

namespace pm {

TfrConsRubricaseSocialDomestica::TfrConsRubricaseSocialDomestica(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de rubricas do ^eSocial - ^Domésticos");
    fcRubricas = Add<TFieldsContainerFolha>("fcRubricas");
    fcRubricas->AddColuna("BDCODIGO", "Código eSocial").SetChave().SetDecimais(0);
    const std::pair<const char*, const char*> colunas[] = {
        {"BDNOME", "Nome"},   {"BDDESCRICAO", "Descrição"}, {"BDGRUPO", "Grupo"}, {"BDMENSAL", "Mensal"},
        {"BD13", "13º salário"}, {"BDRESC", "Rescisão"},   {"BDINSS", "INSS"},   {"BDFGTS", "FGTS"},
        {"BDIR", "IRRF"}};
    for (const auto& [coluna, titulo] : colunas) fcRubricas->AddColuna(coluna, titulo);
    fcRubricas->SetPrivilegioForm("TfrCadRubricaseSocialDomestica");
    fcRubricas->SetGrid(grGrid_Padrao_VEK);
    mmDESCRICAO = Add<TMemo>("mmDESCRICAO");
    mmDESCRICAO->SetReadOnly(true);
    SetExclusao(TExclusaoConsulta::Registro);
}

TDAOFactory* TfrConsRubricaseSocialDomestica::SetDAOFactory() {
    rubricas_ = Possui(TConfigRubricaeSocialDomesticaMGR::CreateMgr(Servico<DbContext>(), this, false));
    return rubricas_;
}

void TfrConsRubricaseSocialDomestica::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    rubricas_->Select_Consulta();
}

void TfrConsRubricaseSocialDomestica::RegistroSelecionado(int registro) {
    TfrConsulta_Padrao_VEK::RegistroSelecionado(registro);
    const DbValue& descricao = registro < 0 ? DbValue() : grGrid_Padrao_VEK->Valor(registro, "BDDESCRICAO");
    mmDESCRICAO->SetText(descricao.IsNull() ? std::string() : descricao.AsString());
}

std::string TfrConsRubricaseSocialDomestica::MotivoNaoExclui(int registro) const {
    const DbValue& padrao = grGrid_Padrao_VEK->Valor(registro, "BDPADRAO");
    if (padrao.IsNull() || ToUpper(Trim(padrao.AsString())) != "TRUE") return {};
    return TfrCadRubricaseSocialDomestica::kPadraoNaoExclui;
}

}  // namespace pm
