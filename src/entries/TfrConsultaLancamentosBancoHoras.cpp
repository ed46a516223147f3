/*
 * Lists bank-of-hours entries and turns stored hours into clock text. FormCreate looks for the
 * company and employee fields in the opening screen or among the masters of the opening field,
 * then passes their selections to the query as SQL conditions. While the grid draws, MostraDado
 * replaces the text of the type description, credit and debit columns. It needs other columns of
 * the same record for that, so it works from the record being shown and not from the cell value
 * alone.
 */
#include "entries/TfrConsultaLancamentosBancoHoras.h"

#include "platform/db/DbContext.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/paycontrols/verbas/HorasMinutos.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TLANBANCOHORASMGR.h"
#include "platform/paycontrols/verbas/TTiposLancamentos.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrConsultaLancamentosBancoHoras::TfrConsultaLancamentosBancoHoras(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de lançamentos de banco de horas");
    fcBancoHoras = Add<TFieldsContainerFolha>("fcBancoHoras");
    fcBancoHoras->AddColuna("BDCODEMP", "Empresa").SetChave();
    fcBancoHoras->AddColuna("BDNOMEMP", "Nome da empresa");
    fcBancoHoras->AddColuna("BDCODCOL", "Colaborador").SetChave();
    fcBancoHoras->AddColuna("BDNOMCOL", "Nome do colaborador");
    fcBancoHoras->AddColuna("BDREFERENCIA", "Competência").SetChave().SetCompetencia();
    fcBancoHoras->AddColuna("BDCREDITO", "Crédito do mês");
    fcBancoHoras->AddColuna("BDDEBITO", "Débito do mês");
    fcBancoHoras->AddColuna("BDCODTIPO", "Tipo de lançamento");
    fcBancoHoras->AddColuna("BDDESCRICAO", "Descrição do tipo de lançamento");
    fcBancoHoras->SetPrivilegioForm("TfrLancamentoBancoHoras");
    fcBancoHoras->SetGrid(grGrid_Padrao_VEK);
    // The lambda captures this window, so the grid must not raise the event after the window is
    // gone.
    grGrid_Padrao_VEK->OnMostraDado = [this](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        MostraDado(coluna, valor, texto);
    };
}

TDAOFactory* TfrConsultaLancamentosBancoHoras::SetDAOFactory() {
    // The plain pointer kept here is what FormCreate queries through, so it has to be set before
    // that query.
    lancamentos_ = Possui(TKPXF_EMP_TLANBANCOHORASMGR::CreateMgr(Servico<DbContext>(), this, false));
    return lancamentos_;
}

// Opened from a field: the company and employee fields of its screen, or among that field's
// masters the company search field and the employee code field.
void TfrConsultaLancamentosBancoHoras::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    const TEdit_Codigo_Search_VEK* empresa = nullptr;
    const TEdit_Codigo_Search_VEK* colaborador = nullptr;
    if (const auto* controle = dynamic_cast<const TControl*>(Owner())) {
        // The entry screen is recognised by class name and its fields by component name, so
        // renaming edCODEMP or edCODCOL there leaves the pointers null here with no compile error.
        if (const TForm* tela = controle->ParentForm(); tela != nullptr && SameIdentifier(tela->ClassName(), "TfrLancamentoBancoHoras")) {
            empresa = dynamic_cast<const TEdit_Codigo_Search_VEK*>(tela->FindComponent("edCODEMP"));
            colaborador = dynamic_cast<const TEdit_Codigo_Search_VEK*>(tela->FindComponent("edCODCOL"));
        } else if (const auto* edit = dynamic_cast<const TEdit_Codigo_Padrao*>(controle)) {
            for (const TEdit_Codigo_Padrao* mestre : edit->MasterEdits()) {
                const auto* busca = dynamic_cast<const TEdit_Codigo_Search_VEK*>(mestre);
                if (busca == nullptr) continue;
                // Masters are told apart by the column they filter on. If two filter on the same
                // column, the later one in the list wins.
                if (busca->CampoFiltro() == "BDCODEMP") empresa = busca;
                if (busca->CampoFiltro() == "BDCODCOL") colaborador = busca;
            }
        }
    }
    // A field may hold several codes, so its selection is passed as an SQL condition and not as
    // one number. A missing field gives an empty SqlCommand. The bh prefix has to match the table
    // alias used in the manager's query.
    lancamentos_->SelectConsulta(empresa != nullptr ? empresa->GetSQLMultiSelectString("bh.bdcodemp") : SqlCommand{},
                                 colaborador != nullptr ? colaborador->GetSQLMultiSelectString("bh.bdcodcol") : SqlCommand{});
    RefreshGrid();
}

void TfrConsultaLancamentosBancoHoras::MostraDado(const std::string& coluna, const DbValue& valor, std::string& texto) const {
    // The event gives the cell's value but not its record, which is needed to read BDCODTIPO and
    // BDREFHOREMP; a negative number means there is no record to read.
    const int registro = grGrid_Padrao_VEK->RegistroEmExibicao();
    if (registro < 0) return;
    if (SameIdentifier(coluna, "BDDESCRICAO")) {
        const DbValue& tipo = grGrid_Padrao_VEK->Valor(registro, "BDCODTIPO");
        // The description is worked out from the type code in the same record, ignoring the value
        // that came with the cell. A null code gives an empty text.
        texto = tipo.IsNull() ? std::string() : TTiposLancamentos::getNomeTipoLancamento(tipo.AsInt32());
        return;
    }
    if (!SameIdentifier(coluna, "BDCREDITO") && !SameIdentifier(coluna, "BDDEBITO")) return;
    if (valor.IsNull()) return;
    // BDREFHOREMP is not among the columns added in the constructor, yet the records must carry
    // it. The exact text TRUE leaves the value as stored; null or other text means decimal hours.
    // Those are multiplied by 60 and rounded to whole minutes: 7.33 gives 439.8, so 440 minutes,
    // shown as 07:20.
    const DbValue& forma = grGrid_Padrao_VEK->Valor(registro, "BDREFHOREMP");
    // Nulls have already returned above, so an entry without credit or debit keeps the grid's own
    // text and does not become 00:00.
    Currency horas = valor.AsCurrency();
    // Decimal hours (7,50) are shown as the clock's 07:30.
    if (forma.IsNull() || forma.AsString() != "TRUE")
        horas = HorasDeMinutos(horas.MultipliedBy(Currency::FromInteger(60), 0, RoundingRule::HalfUp).Raw() / Currency::kScale);
    texto = FormataHorasMinutos(horas);
}

}  // namespace pm
