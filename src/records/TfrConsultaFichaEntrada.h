#pragma once
#include <string>

#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TForm;

// The pick list of a sheet register, opened with one of the register's controls as owner: it
// lists the sheet rows of the company and employee typed in the register ("edCODEMP",
// "edCODCOL") and copies the chosen row (Enter or double click) into the register's fields,
// found by component name, then closes. Opened from any other screen it lists and copies nothing.
class TfrConsultaFichaEntrada : public TfrConsulta_Padrao_VEK {
public:
    TfrConsultaFichaEntrada(TComponent* owner, std::string entrada);
    TFieldsContainerFolha* fcConsulta;

    // The register the list serves, or nullptr when opened by another screen.
    TForm* Entrada() const;

protected:
    // Opens the rows of the company and employee.
    virtual void Seleciona(int empresa, int colaborador) = 0;
    // Writes the manager's current row into the register.
    virtual void Copia(TForm& entrada) = 0;
    // The text of the code typed in a field of the register, its look-up run.
    static void Escreve(TForm& entrada, const char* campo, const std::string& texto, bool pesquisa = false);
    static void EscreveValor(TForm& entrada, const char* campo, Currency valor);
    static void EscreveCompetencia(TForm& entrada, const char* campo, int competencia);

    void FormCreate() override;
    bool ExecuteRetornoConsulta(int registro) override;
    bool RetornaRegistro() const override { return Entrada() != nullptr; }

private:
    int CodigoDaEntrada(const char* campo) const;
    std::string FEntrada;
};

}  // namespace pm
