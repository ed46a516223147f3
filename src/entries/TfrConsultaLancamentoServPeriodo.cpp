/*
 * Lists services contracted by period for the company and contributor of the screen that opened
 * it. The constructor builds the columns from a small table and binds them to the grid. FormCreate
 * then asks EmpresaTerceiroDoChamador for the two numbers, runs the query on periodos_ and
 * refreshes the grid.
 */
#include "entries/TfrConsultaLancamentoServPeriodo.h"

#include "entries/EmpresaTerceiroDoChamador.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/autonomo/TKPX_BASE_TSERV_PERIODOMGR.h"

namespace pm {

TfrConsultaLancamentoServPeriodo::TfrConsultaLancamentoServPeriodo(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de lançamentos de serviços por periodo");
    fcPeriodos = Add<TFieldsContainerFolha>("fcPeriodos");
    static constexpr std::pair<const char*, const char*> kColunas[] = {
        {"BDCODSEQ", "Chave"},
        {"bdrefini", "Referência inicial"},
        {"bdreffim", "Referência final"},
        {"BDVALORSERV", "Valor"},
        {"bddiaserv", "Dia do serviço"},
        {"bddiaspag", "Dias para pagamento"},
        {"BDCODTPCC", "centro de custo"},
        {"bdnomcta", "Nome do centro de custo"},
        {"bdcodtiposerv", "Tipo de serviço"},
        {"bddesctiposerv", "Descrição do tipo de serviço"},
    };
    for (const auto& [coluna, titulo] : kColunas) fcPeriodos->AddColuna(coluna, titulo);
    // These settings find the column by name and use the result at once, so a column renamed or
    // dropped in the table above has to be changed here too.
    fcPeriodos->Campo("BDCODSEQ")->SetChave();
    fcPeriodos->Campo("bdrefini")->SetCompetencia();
    fcPeriodos->Campo("bdreffim")->SetCompetencia();
    fcPeriodos->SetPrivilegioForm("TfrLancamentoServicoTercPeriodo");
    fcPeriodos->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaLancamentoServPeriodo::SetDAOFactory() {
    // FormCreate queries through this plain pointer, so it must be set before then; the manager
    // itself is handed to Possui.
    periodos_ = Possui(TKPX_BASE_TSERV_PERIODOMGR::CreateMgr(Servico<DbContext>(), this, false));
    return periodos_;
}

void TfrConsultaLancamentoServPeriodo::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    const TEmpresaTerceiro chamador = EmpresaTerceiroDoChamador(Owner());
    periodos_->getConsulta(chamador.empresa, chamador.terceiro);
    RefreshGrid();
}

}  // namespace pm
