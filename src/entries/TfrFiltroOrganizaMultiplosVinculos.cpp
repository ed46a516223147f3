/*
 * Collects a competence and a choice of CPFs, checks them and opens the organiser form on them.
 * The CPF selection list comes from the organiser's own GruposDeCPF. No data is processed here:
 * PodeIniciarProcesso guards the input and FimProcesso hands the two edits over to the organiser.
 */
#include "entries/TfrFiltroOrganizaMultiplosVinculos.h"

#include <algorithm>
#include <set>

#include "entries/TfrOrganizaMultiplosVinculosTreeView.h"
#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

TfrFiltroOrganizaMultiplosVinculos::TfrFiltroOrganizaMultiplosVinculos(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) {
    SetCaption("Filtro de múltiplo vínculo automático (INSS)");
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    dtReferencia = Add<TEdit_Competencia_VEK>("dtReferencia");
    lbCPFCOL = Add<TLabel>("lbCPFCOL");
    lbCPFCOL->SetCaption("CPF:");
    edCPFCOL = Add<TEdit_CpfCnpj>("edCPFCOL");
    edCPFCOL->SetTipos({TTipoDocumento::Cpf});
    edCPFCOL->SetHint("Digite um número de documento|F11 - Selecionar, Ctrl + F11 - Tira seleção");
    // F11 offers the CPFs the organiser lists at the competence typed.
    edCPFCOL->SetMultiSelecao([this] {
        // IsEmpty is tested before ValidaData, and either failure falls back to the session's
        // competence, so the list can be opened before a valid competence is typed.
        const int competencia = !dtReferencia->IsEmpty() && dtReferencia->ValidaData() ? dtReferencia->GetData_AnoMesBD()
                                                                                         : Host().WP_REFERENCIA();
        std::vector<std::pair<std::string, std::string>> cpfs;
        std::set<std::string> vistos;
        // The same CPF can come up in more than one group. The set lets only its first pair
        // through: A, B, A gives A, B.
        for (const auto& grupo : TfrOrganizaMultiplosVinculosTreeView::GruposDeCPF(Servico<DbContext>(), competencia, {}))
            for (const auto& cpf : grupo.cpfs)
                if (vistos.insert(cpf.first).second) cpfs.push_back(cpf);
        // Pairs compare by their first member, so the list is ordered by CPF, which is unique by
        // now.
        std::sort(cpfs.begin(), cpfs.end());
        return cpfs;
    });
}

void TfrFiltroOrganizaMultiplosVinculos::FormShow() {
    TfrProcesso_Padrao_VEK::FormShow();
    IniciaCompetenciaDaSessao(*dtReferencia);
}

bool TfrFiltroOrganizaMultiplosVinculos::PodeIniciarProcesso() {
    if (!TfrProcesso_Padrao_VEK::PodeIniciarProcesso()) return false;
    // The CPF list tolerates a missing competence, but the process does not: the organiser
    // receives this edit, so it must hold a valid date by then.
    if (dtReferencia->IsEmpty() || !dtReferencia->ValidaData()) {
        DlgWarOk(this, "O campo ^Competência é obrigatório!");
        dtReferencia->SetFocus();
        return false;
    }
    if (!edCPFCOL->Valido()) {
        DlgWarOk(this, "CPF inválido!");
        edCPFCOL->SetFocus();
        return false;
    }
    return true;
}

// Nothing runs here: the organiser does the work, for the CPF and the competence typed.
void TfrFiltroOrganizaMultiplosVinculos::FimProcesso() {
    TfrProcesso_Padrao_VEK::FimProcesso();
    TListaObj lista;
    // The edits themselves go in the list, not their values: the CPF at position 0 and the
    // competence at position 1. Keep this order in step with the form that receives them.
    lista.Add(static_cast<TObject*>(edCPFCOL));
    lista.Add(static_cast<TObject*>(dtReferencia));
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrOrganizaMultiplosVinculosTreeView", this, lista);
}

}  // namespace pm
