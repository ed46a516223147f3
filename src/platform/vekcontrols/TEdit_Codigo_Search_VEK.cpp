#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

#include "platform/db/DbContext.h"
#include "platform/db/TableInfo.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/veklink/THostContext.h"

namespace pm {

TEdit_Codigo_Search_VEK::TEdit_Codigo_Search_VEK(TComponent* owner) : TEdit_Codigo_Padrao(owner) {}

void TEdit_Codigo_Search_VEK::SetPesquisaEmpresas() {
    SetPesquisa("VW_TEMPRESAS_REF", "BDCODEMP", "BDNOMEMP");
    SetConsulta("TfrConsultaEmpresas");
    SetMaxLength(6);
}

void TEdit_Codigo_Search_VEK::SetPesquisa(std::string tabela, std::string colunaCodigo, std::string colunaDescricao) {
    tabela_ = CheckedIdentifier(tabela);
    colunaCodigo_ = CheckedIdentifier(colunaCodigo);
    colunaDescricao_ = CheckedIdentifier(colunaDescricao);
}

std::string TEdit_Codigo_Search_VEK::ColunaRetorno() const {
    std::string coluna = TEdit_Codigo_Padrao::ColunaRetorno();
    return coluna.empty() ? colunaCodigo_ : coluna;
}

void TEdit_Codigo_Search_VEK::SetDescricao(std::string descricao) {
    descricao_ = std::move(descricao);
}

Filter TEdit_Codigo_Search_VEK::GetSQLEditsMaster() const {
    Filter filter;
    for (TEdit_Codigo_Padrao* master : MasterEdits()) {
        const auto* search = dynamic_cast<const TEdit_Codigo_Search_VEK*>(master);
        if (search == nullptr || search->CampoFiltro().empty() || !search->ValorInformado()) continue;
        filter.Where(search->CampoFiltro(), search->ValorInteger());
    }
    return filter;
}

bool TEdit_Codigo_Search_VEK::AtualizaDescricao() {
    if (tabela_.empty()) return false;
    if (!ValorInformado()) {
        SetDescricao({});
        return false;
    }
    DbContext& db = HostOf(*this).Servico<DbContext>("ler a descrição de " + Name());
    const TableInfo& table = db.Schema().Table(tabela_);
    Filter filter = GetSQLEditsMaster();
    filter.Where(colunaCodigo_, ValorInteger());
    const Filter::Sql where = filter.Render(table);
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select first 1 " + colunaDescricao_ + " from " + tabela_ + " where " + where.text, CommandMode::Open,
                     where.params);
    const bool found = !sql->IsEmpty();
    SetDescricao(found ? sql->FN(colunaDescricao_).AsString() : std::string());
    return found;
}

void TEdit_Codigo_Search_VEK::DoExit() {
    if (!GetExitAcima() && !tabela_.empty() && ValorInformado()) {
        if (!AtualizaDescricao() && validaCodigo_) {
            SetInconsistente(true);
            DlgWarOk(this, "Código não cadastrado!");
            Abort();
        }
    }
    TEdit_Codigo_Padrao::DoExit();
}

void TEdit_Codigo_Search_VEK::TextChanged() {
    // A description belongs to the code it was read for.
    if (!descricao_.empty()) SetDescricao({});
    TEdit_Codigo_Padrao::TextChanged();
}

}  // namespace pm
