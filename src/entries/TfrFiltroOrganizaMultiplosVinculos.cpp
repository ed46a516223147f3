#include "entries/TfrFiltroOrganizaMultiplosVinculos.h"

#include "platform/ui/Dialogs.h"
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
    edCPFCOL->SetTipo(TTipoDocumento::Cpf);
    edCPFCOL->SetHint("Digite um número de documento");
}

void TfrFiltroOrganizaMultiplosVinculos::FormShow() {
    TfrProcesso_Padrao_VEK::FormShow();
    IniciaCompetenciaDaSessao(*dtReferencia);
}

bool TfrFiltroOrganizaMultiplosVinculos::PodeIniciarProcesso() {
    if (!TfrProcesso_Padrao_VEK::PodeIniciarProcesso()) return false;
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
    lista.Add(static_cast<TObject*>(edCPFCOL));
    lista.Add(static_cast<TObject*>(dtReferencia));
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrOrganizaMultiplosVinculosTreeView", this, lista);
}

}  // namespace pm
