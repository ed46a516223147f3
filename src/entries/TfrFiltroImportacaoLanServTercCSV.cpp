#include "entries/TfrFiltroImportacaoLanServTercCSV.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/autonomo/TImportacaoLanServTercCSVMgr.h"
#include "platform/paycontrols/forms/TObjetoNaLista.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

TfrFiltroImportacaoLanServTercCSV::TfrFiltroImportacaoLanServTercCSV(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) {
    SetCaption("Serviços ^RPA");
    lbArquivo = Add<TLabel>("lbArquivo");
    lbArquivo->SetCaption("Arquivo:");
    edArquivo = Add<TEdit>("edArquivo");
    spArquivo = Add<TSpeedButton>("spArquivo");
    spArquivo->SetHint("Selecionar o arquivo");
    spArquivo->OnClick = Method(this, &TfrFiltroImportacaoLanServTercCSV::spArquivoClick);
    spConsulta = Add<TSpeedButton>("spConsulta");
    spConsulta->SetHint("Consultar layout de importação");
    spConsulta->OnClick = Method(this, &TfrFiltroImportacaoLanServTercCSV::spConsultaClick);
}

TfrFiltroImportacaoLanServTercCSV::~TfrFiltroImportacaoLanServTercCSV() = default;

void TfrFiltroImportacaoLanServTercCSV::spArquivoClick(TObject*) {
    if (const auto arquivo = DlgAbreArquivo(this, "TXT|*.txt|CSV|*.csv")) edArquivo->SetText(*arquivo);
}

void TfrFiltroImportacaoLanServTercCSV::spConsultaClick(TObject*) {
    CreateDAO();
    TListaObj lista;
    lista.Add(std::make_shared<TObjetoNaLista<TImportacaoLanServTercCSVMgr>>(*importacao_));
    TPackages_Padrao_VEK::CarregaFormModal("TfrConsultaLayoutBancos", this, lista);
}

bool TfrFiltroImportacaoLanServTercCSV::PodeIniciarProcesso() {
    if (!TfrProcesso_Padrao_VEK::PodeIniciarProcesso()) return false;
    if (Trim(edArquivo->Text()).empty()) {
        DlgWarOk(this, "Arquivo não informado!");
        if (edArquivo->CanFocus()) edArquivo->SetFocus();
        return false;
    }
    return true;
}

void TfrFiltroImportacaoLanServTercCSV::CreateDAO() {
    TfrProcesso_Padrao_VEK::CreateDAO();
    if (!importacao_) importacao_ = std::make_shared<TImportacaoLanServTercCSVMgr>(Servico<DbContext>(), Host().Usuario().codigo);
}

void TfrFiltroImportacaoLanServTercCSV::Processo() {
    TfrProcesso_Padrao_VEK::Processo();
    const auto resultado = importacao_->Importa(std::string(Trim(edArquivo->Text())));
    for (const std::string& recusa : resultado.recusadas) Inconsistencias->Add_Erro(recusa);
    Inconsistencias->Add_Informativo(std::to_string(resultado.importados) +
                                     (resultado.importados == 1 ? " serviço importado e calculado."
                                                                : " serviços importados e calculados."));
}

}  // namespace pm
