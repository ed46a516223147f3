/*
 * Asks whether to download a competence, remembers the one accepted, and opens the import process
 * with its parameters in a list of texts.
 */
#include "frame/tables/TableDownloadOffer.h"

#include <utility>

#include "platform/core/TReferencia_VEK.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TListaObj.h"

namespace pm {

namespace {

// An empty or invalid date gives 0, which callers read as no competence.
int Digitada(const TEdit_Competencia_VEK& edit) {
    return !edit.IsEmpty() && edit.ValidaData() ? edit.GetData_AnoMesBD() : 0;
}

}  // namespace

bool TableDownloadOffer::Oferece(const TComponent& tela, const TEdit_Competencia_VEK& competencia) {
    if (DlgConfSimNao(&tela, "Deseja buscar automaticamente os dados do site da ^VEK?") != mrYes) return false;
    aceita_ = Digitada(competencia);
    return true;
}

int TableDownloadOffer::Competencia(const TEdit_Competencia_VEK& competencia) {
    // Reading clears the remembered value, so a second call falls back to what the edit holds.
    const int aceita = std::exchange(aceita_, 0);
    return aceita != 0 ? aceita : Digitada(competencia);
}

TForm* AbreImportacaoTabelas(TComponent* tela, TTabelaImportacao tabela, const std::string& codigo, int competencia) {
    TListaObj lista;
    lista.AddString(std::to_string(static_cast<int>(tabela)));
    lista.AddString(codigo);
    // The parameters go by position: kind, code (even when empty), then the optional competence.
    if (competencia > 0) lista.AddString(TReferencia_VEK(competencia).GetParseToStr(6));
    return TPackages_Padrao_VEK::CarregaFormParamsObj("TfrProcessoImportacaoTabelas", tela, lista);
}

}  // namespace pm
