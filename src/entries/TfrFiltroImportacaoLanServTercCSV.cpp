/*
 * Checks the file name typed, passes it to the import manager's Importa and turns the result into
 * messages: one error per refusal, then a count of the services imported. The manager is created
 * on first need by SetCriaDao and shared by the import and the layout consult, so SetCriaDao has
 * to run before importacao_ is used. The base form's own steps run first in each overridden
 * method.
 */
#include "entries/TfrFiltroImportacaoLanServTercCSV.h"

#include <filesystem>

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/autonomo/TImportacaoLanServTercCSVMgr.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

TfrFiltroImportacaoLanServTercCSV::TfrFiltroImportacaoLanServTercCSV(TComponent* owner) : TfrIntegracao_Padrao_RH(owner) {
    SetCaption("Serviços ^RPA");
    SetFiltroArquivo("TXT|*.txt|CSV|*.csv");
    spConsulta = Add<TSpeedButton>("spConsulta");
    spConsulta->SetHint("Consultar layout de importação");
    spConsulta->OnClick = Method(this, &TfrFiltroImportacaoLanServTercCSV::spConsultaClick);
}

TfrFiltroImportacaoLanServTercCSV::~TfrFiltroImportacaoLanServTercCSV() = default;

void TfrFiltroImportacaoLanServTercCSV::FormShow() {
    TfrIntegracao_Padrao_RH::FormShow();
    spProtocolar->SetVisible(false);
    spConfigBaixaTarefa->SetVisible(false);
}

// SetCriaDao comes first because the consult can be opened before an import has run, when
// importacao_ may still be null.
void TfrFiltroImportacaoLanServTercCSV::spConsultaClick(TObject*) {
    SetCriaDao();
    TListaObj lista;
    lista.Add(std::make_shared<TObjetoNaLista<TImportacaoLanServTercCSVMgr>>(*importacao_));
    TPackages_Padrao_VEK::CarregaFormModal("TfrConsultaLayoutBancos", this, lista);
}

bool TfrFiltroImportacaoLanServTercCSV::PodeIniciarProcesso() {
    if (!TfrIntegracao_Padrao_RH::PodeIniciarProcesso()) return false;
    const std::string arquivo(Trim(edArquivo->Text()));
    // With an error_code, is_regular_file returns false for a path it cannot query instead of
    // throwing, so such a path gets the "not found" message too. A folder is refused the same way.
    std::error_code erro;
    // A name of no file is the user's mistake, told before anything is read.
    const char* recusa = arquivo.empty()                                     ? "Arquivo não informado!"
                         : !std::filesystem::is_regular_file(arquivo, erro) ? "Arquivo não encontrado!"
                                                                             : nullptr;
    if (recusa != nullptr) {
        DlgWarOk(this, recusa);
        if (edArquivo->CanFocus()) edArquivo->SetFocus();
        return false;
    }
    return true;
}

// The null test keeps one manager for the form's lifetime: later calls reuse it.
void TfrFiltroImportacaoLanServTercCSV::SetCriaDao() {
    TfrIntegracao_Padrao_RH::SetCriaDao();
    if (!importacao_) importacao_ = std::make_shared<TImportacaoLanServTercCSVMgr>(Servico<DbContext>(), Host().Usuario().codigo);
}

void TfrFiltroImportacaoLanServTercCSV::Processo() {
    TfrIntegracao_Padrao_RH::Processo();
    const auto resultado = importacao_->Importa(std::string(Trim(edArquivo->Text())));
    for (const std::string& recusa : resultado.recusadas) Inconsistencias->Add_Erro(recusa);
    // Added even when nothing was imported: 0 gives "0 serviços importados e calculados." and only
    // 1 takes the singular.
    Inconsistencias->Add_Informativo(std::to_string(resultado.importados) +
                                     (resultado.importados == 1 ? " serviço importado e calculado."
                                                                : " serviços importados e calculados."));
}

}  // namespace pm
