/*
 * Lists the entries of non-port casual workers, filtered by company. The constructor builds the
 * grid from a column table, SetDAOFactory creates the manager, and FormCreate works out the
 * company from the owning code edit before querying through that manager and refreshing the grid.
 */
#include "entries/TfrConsultaLancaTrabAvulsoNaoPortuario.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/notas/TKPX_EMP_TTRABAVULSOMGR.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrConsultaLancaTrabAvulsoNaoPortuario::TfrConsultaLancaTrabAvulsoNaoPortuario(TComponent* owner)
    : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de lançamentos de trabalhadores avulsos não portuários");
    fcTrabAvulso = Add<TFieldsContainerFolha>("fcTrabAvulso");
    static constexpr std::pair<const char*, const char*> kColunas[] = {
        {"BDCODEMP", "Empresa"},
        {"BDREF", "Competência"},
        {"BDCHAVE", "Chave"},
        {"BDCODTPCC", "Tomador"},
        {"BDNOMCTA", "Nome do tomador"},
        {"BDCONTPATRONAL", "Contribuição patronal"},
        {"BDCONTPATRONAL13", "Contribuição patronal 13º"},
        {"BDFGTS", "FGTS"},
        {"BDAPOS15ANOS", "Após 15 anos"},
        {"BDAPOS20ANOS", "Após 20 anos"},
        {"BDAPOS25ANOS", "Após 25 anos"},
        {"BDTOTALCONTRDESC", "Contribuição descontada"},
    };
    for (const auto& [coluna, titulo] : kColunas) fcTrabAvulso->AddColuna(coluna, titulo);
    // Campo finds a column by its name, so these calls must follow the loop that adds the columns,
    // and the names must match the table above. Company, competence and key together identify a
    // row.
    for (const char* chave : {"BDCODEMP", "BDREF", "BDCHAVE"}) fcTrabAvulso->Campo(chave)->SetChave();
    fcTrabAvulso->Campo("BDREF")->SetCompetencia();
    fcTrabAvulso->SetPrivilegioForm("TfrLancaTrabAvulsoNaoPortuario");
    fcTrabAvulso->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaLancaTrabAvulsoNaoPortuario::SetDAOFactory() {
    avulsos_ = Possui(TKPX_EMP_TTRABAVULSOMGR::CreateMgr(Servico<DbContext>(), this, false));
    return avulsos_;
}

void TfrConsultaLancaTrabAvulsoNaoPortuario::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    int empresa = 0;
    if (const auto* edit = dynamic_cast<const TEdit_Codigo_Padrao*>(Owner())) {
        // The company may come from a master of the opening edit or, below, from the opening edit
        // itself, whose value is applied last.
        for (const TEdit_Codigo_Padrao* master : edit->MasterEdits())
            if (master->Name() == "edCODEMP") empresa = master->ValorInteger();
        if (edit->Name() == "edCODEMP") empresa = edit->ValorInteger();
    }
    // The query runs in every case; without a code edit as owner, or with no company edit found,
    // it receives 0.
    avulsos_->SelectConsulta(empresa);
    RefreshGrid();
}

}  // namespace pm
