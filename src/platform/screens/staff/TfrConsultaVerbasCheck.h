#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TButton;
class TCheckListBox;
class TDAOFactory;
class TLabel;

// "Seleção de verbas": the rows of the chart of pay items (groups and pay items, in classification
// order) that the caller's list does not hold yet, each with a check mark; OK adds the ticked ones
// to that list, in the order shown, and closes. Opened for a domestic rubrica with its three
// incidences (INSS, FGTS, IRRF as 'TRUE' / 'FALSE'), it lists only the pay items whose
// incidences are the rubrica's. Opened with [key edit, calling screen, the list (TDataSetRef)
// [, INSS, FGTS, IRRF]]; nothing is stored here: the caller stores its list.
class TfrConsultaVerbasCheck : public TfrSimples_VEK {
public:
    static constexpr const char* kSemLista = "Não há lista de verbas para receber a seleção.";

    explicit TfrConsultaVerbasCheck(TComponent* owner);

    TLabel* lbVerbas;
    TCheckListBox* clVerbas;
    TButton* btOK;
    TButton* btCancelar;

    void SetListaObj(const TListaObj& lista) override;
    void btOKClick(TObject* sender);

protected:
    void FormShow() override;

private:
    struct Opcao {
        int codigo = 0;
        std::string descricao;
        std::vector<bool> incidencias;  // per domestic incidence column
    };
    void Carrega();

    TDAOFactory* lista_ = nullptr;
    std::optional<std::vector<bool>> incidencias_;  // of the domestic rubrica
    std::vector<Opcao> opcoes_;
};

}  // namespace pm
