/*
 * Lists the multiple-link automations, narrowed to the CPF on the opening screen, and cleans up
 * behind a deletion. FormCreate finds that CPF through the owner chain and runs the query. Delete
 * is hooked to the container's BeforeDelete: it removes the entries tied to the automation and
 * writes an audit record for each, then one for the automation itself, all through the manager
 * that serves the list.
 */
#include "entries/TfrConsMVAut.h"

#include <string>
#include <vector>

#include "entries/TExclusaoMVAut.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/screens/staff/TEdit_CpfCnpj.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"

namespace pm {

namespace {

// Takes the competence as one yyyymm integer, for example 202403 for March 2024.
std::string CompetenciaDaConsulta(int yyyymm) { return TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear); }

}  // namespace

TfrConsMVAut::TfrConsMVAut(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de múltiplo vínculo automático (INSS)");
    fcConsulta = Add<TFieldsContainerFolha>("fcConsulta");
    fcConsulta->AddColuna("BDCPF", "CPF").SetChave();
    fcConsulta->AddColuna("BDCODMVAUT", "Código").SetChave();
    fcConsulta->AddColuna("BDREFINI", "Competência inicial").SetCompetencia();
    fcConsulta->AddColuna("BDREFFIM", "Competência final").SetCompetencia();
    fcConsulta->SetGrid(grGrid_Padrao_VEK);
    fcConsulta->BeforeDelete = Method(this, &TfrConsMVAut::Delete);
    SetExclusao(TExclusaoConsulta::Registro);
    log_ = Create<TLogEvent>(this, TKPXF_MVAUTMGR::kTable, taExclusao);
}

TDAOFactory* TfrConsMVAut::SetDAOFactory() {
    automacoes_ = Possui(TKPXF_MVAUTMGR::CreateMgr(Servico<DbContext>(), this, false));
    return automacoes_;
}

void TfrConsMVAut::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // Opened from the automation's code: the CPF typed there narrows the list.
    std::string cpf;
    // The CPF edit is looked up by name beside the code edit. If the owner, its own owner or the
    // edit is missing, cpf stays empty and the query still runs with it.
    if (const auto* codigo = dynamic_cast<const TControl*>(Owner()); codigo != nullptr && codigo->Owner() != nullptr)
        if (const auto* edit = dynamic_cast<const TEdit_CpfCnpj*>(codigo->Owner()->FindComponent("edCPF")))
            cpf = edit->Text();
    automacoes_->Select_Consulta(cpf);
    RefreshGrid();
}

// Runs in the deletion's transaction, the automation being deleted current.
void TfrConsMVAut::Delete(TObject*) {
    // Copied out before the loop, because the deletions and the audit commands below go through
    // this same manager.
    const std::string cpf = automacoes_->GetCPF();
    const int inicial = automacoes_->GetREFINI();
    const int final = automacoes_->GetREFFIM();
    std::vector<std::string> lista{"CPF: " + cpf, "Código: " + std::to_string(automacoes_->GetCODMVAUT()),
                                   "Competência inicial: " + CompetenciaDaConsulta(inicial)};
    // A final competence of 0 means an open-ended automation, so the audit gets no final line.
    if (final > 0) lista.push_back("Competência final: " + CompetenciaDaConsulta(final));

    // Writes one audit record. The event is reused, so it is reinitialised and given its table,
    // action and CPF again each time, and its lines are cleared afterwards so they don't run into
    // the next record.
    auto registra = [&](const std::vector<std::string>& linhas) {
        log_->InicializaVariaveis(true);
        log_->SetTabela(TKPXF_MVAUTMGR::kTable);
        log_->SetTipoAcao(taExclusao);
        log_->SetDadosPrincipais("BDCPF", DbValue(cpf));
        log_->AddAcao(linhas);
        const SqlCommand comando = log_->ComandoLogger();
        automacoes_->CommandText(comando.sql, CommandMode::Execute, comando.params);
        log_->ClearAcao();
    };
    for (const TExclusaoMVAut::Entrada& e : TExclusaoMVAut::Entradas(*automacoes_, cpf, inicial, final)) {
        TExclusaoMVAut::Exclui(*automacoes_, e);
        const std::string complemento =
            e.terceiro ? "Tipo \"Autônomo\"; Cadastro " + std::to_string(e.cadastro) + "; CNPJ " + e.cnpj + "."
                       : "Tipo \"Colaborador/Contribuinte\"; Empresa " + std::to_string(e.empresa) + "; Cadastro " +
                             std::to_string(e.cadastro) + "; CNPJ " + e.cnpj + ".";
        registra({"Excluído lançamento de Múltiplo Vínculo. " + complemento});
        lista.push_back(complemento);
    }
    // Comes last because the summary needs the lines gathered in the loop. Two entries give three
    // records: one for each entry, then this one. With no entries it is still written, with the
    // header lines alone.
    registra(lista);
}

}  // namespace pm
