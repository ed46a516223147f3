/*
 * Connects a pick list to the register that opened it. FormCreate reads the company and employee
 * typed there and has the derived class select the rows; a chosen row travels back through Copia,
 * whose writing helpers find the register's fields by component name. The register is reached as
 * the owner of this form's owner.
 */
#include "records/TfrConsultaFichaEntrada.h"

#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrConsultaFichaEntrada::TfrConsultaFichaEntrada(TComponent* owner, std::string entrada)
    : TfrConsulta_Padrao_VEK(owner), FEntrada(std::move(entrada)) {
    fcConsulta = Add<TFieldsContainerFolha>("fcConsulta");
}

TForm* TfrConsultaFichaEntrada::Entrada() const {
    TComponent* dono = Owner() != nullptr ? Owner()->Owner() : nullptr;
    auto* tela = dynamic_cast<TForm*>(dono);
    // Any form of another class gives null, and that turns the copy back off.
    return tela != nullptr && tela->ClassName() == FEntrada ? tela : nullptr;
}

int TfrConsultaFichaEntrada::CodigoDaEntrada(const char* campo) const {
    TComponent* dono = Owner() != nullptr ? Owner()->Owner() : nullptr;
    auto* edit = dono != nullptr ? dynamic_cast<TEdit_Codigo_Search_VEK*>(dono->FindComponent(campo)) : nullptr;
    // 0 stands for a field that is absent or empty.
    return edit != nullptr && edit->ValorInformado() ? edit->ValorInteger() : 0;
}

void TfrConsultaFichaEntrada::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    Seleciona(CodigoDaEntrada("edCODEMP"), CodigoDaEntrada("edCODCOL"));
    RefreshGrid();
}

bool TfrConsultaFichaEntrada::ExecuteRetornoConsulta(int registro) {
    TForm* entrada = Entrada();
    if (entrada == nullptr) return true;
    // Copia reads the manager's current row, so the manager must be moved to the chosen one first.
    PosicionaDAO(registro);
    Copia(*entrada);
    // the row typed is the stored one: the register looks it up as if its keys were typed
    if (auto* container = dynamic_cast<TFieldsContainer*>(entrada->FindComponent("fcFolha"))) container->Localiza();
    Close();
    return true;
}

void TfrConsultaFichaEntrada::Escreve(TForm& entrada, const char* campo, const std::string& texto, bool pesquisa) {
    auto* edit = dynamic_cast<TEdit_Codigo_Search_VEK*>(entrada.FindComponent(campo));
    // A field the register doesn't have is skipped, and the rest of the row is still copied.
    if (edit == nullptr) return;
    edit->SetText(texto);
    if (pesquisa) edit->AtualizaDescricao();
}

void TfrConsultaFichaEntrada::EscreveValor(TForm& entrada, const char* campo, Currency valor) {
    if (auto* edit = dynamic_cast<TEdit_Numerico_Padrao_VEK*>(entrada.FindComponent(campo))) edit->SetValor(valor);
}

void TfrConsultaFichaEntrada::EscreveCompetencia(TForm& entrada, const char* campo, int competencia) {
    if (auto* edit = dynamic_cast<TEdit_Competencia_VEK*>(entrada.FindComponent(campo))) edit->SetData_AnoMesBD(competencia);
}

}  // namespace pm
