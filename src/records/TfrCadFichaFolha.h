#pragma once
#include <initializer_list>
#include <string>

#include "platform/screens/staff/TfrDigitacao_Padrao_Colaborador_RH.h"

namespace pm {

class TLabel;
class TEdit_Numerico_Padrao_VEK;
class TfrConsulta_Padrao_Fichas_Treeview;

// A register of one of the employee's financial sheets. Opened from the tree consult of the same
// sheet, it keeps that tree disabled while it lives and, once closed, has it rebuilt, the node
// selected expanded with its descendants and the grid emptied.
class TfrCadFichaFolha : public TfrDigitacao_Padrao_Colaborador_RH {
public:
    static constexpr const char* kCampoObrigatorio = "Campo obrigatório, não pode ficar vazio!";

    TfrCadFichaFolha(TComponent* owner, std::string arvore);

    // The tree that opened the register, or nullptr (opened from the host's menu or another screen).
    TfrConsulta_Padrao_Fichas_Treeview* Arvore() const { return FArvore; }

protected:
    void FormCreate() override;
    void FormClose(TCloseAction& action) override;
    // OK refused, with its own message and the focus on the employee, while no employee is typed.
    void ExigeColaboradorNoOK();
    // Every amount edit of the sheets: 9 integer digits, 2 decimals, no negatives.
    static void Valor(TEdit_Numerico_Padrao_VEK& edit);
    // An amount of the sheet: its column, its caption and its edit, made in the sheet's container.
    struct TCampoValor {
        const char* coluna;
        TLabel** label;
        const char* legenda;
        TEdit_Numerico_Padrao_VEK** edit;
        const char* nome;
    };
    void CamposValores(std::initializer_list<TCampoValor> valores);
    // Competence (YYYYMM) of a competence edit, 0 when it holds none.
    static int Competencia(const class TEdit_Competencia_VEK& edit);

private:
    std::string FClasseArvore;
    TfrConsulta_Padrao_Fichas_Treeview* FArvore = nullptr;
};

}  // namespace pm
