/*
 * Lists the reimbursement pay item settings in a read-through grid, one column pair of code and
 * description for each kind of item. The constructor ties the columns to the grid, SetDAOFactory
 * creates the manager, and FormCreate runs its select with no filter.
 */
#include "frame/verbas/TfrConsultaVerbasReembolso.h"

namespace pm {

TfrConsultaVerbasReembolso::TfrConsultaVerbasReembolso(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta configuração de verbas para reembolso");
    fcConfiguracoes = Add<TFieldsContainerFolha>("fcConfiguracoes");
    static constexpr std::pair<const char*, const char*> kColunas[] = {
        {"BDCODEMP", "Empresa"},
        {"BDNOMEMP", "Nome empresa"},
        {"BDOBS", "Observação"},
        {"BDVERBAREEMBOLSOTITULAR", "Titular"},
        {"BDDESCTITULAR", "Descrição verba titular"},
        {"BDVERBAREEMBOLSODEPENDENTE", "Dependente"},
        {"BDDESCDEPENDENTE", "Descrição verba dependente"},
        {"BDVERBAREEMBOLSOTITULARRRA", "Titular anos anteriores"},
        {"BDDESCTITULARRRA", "Descrição verbas titular anos anteriores"},
        {"BDVERBAREEMBOLSODEPENDENTERRA", "Dependentes anos anteriores"},
        {"BDDESCDEPENDENTERRA", "Descrição verbas dependentes anos anteriores"},
    };
    for (const auto& [coluna, titulo] : kColunas) fcConfiguracoes->AddColuna(coluna, titulo);
    // The company code is the only key column. Campo finds a column by its name, so this follows
    // the loop that adds them.
    fcConfiguracoes->Campo("BDCODEMP")->SetChave();
    fcConfiguracoes->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaVerbasReembolso::SetDAOFactory() {
    configuracoes_ = Possui(TKPXF_EMP_CONFVERBAS_REEMBOLSOMGR::CreateMgr(Servico<DbContext>(), this, false));
    return configuracoes_;
}

// configuracoes_ is null until SetDAOFactory has run, so the base's creation comes before the
// select.
void TfrConsultaVerbasReembolso::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    configuracoes_->SelectConsulta();
}

}  // namespace pm
