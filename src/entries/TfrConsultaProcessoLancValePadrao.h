#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TApuracaoValeMGR;
struct TTextosVale;

// The computed quantities of a voucher, where a quantity is corrected by hand: typed into the
// "Quantidade" column, it is written with every item of that employee and competence marked
// "Manual", in one transaction. Opened by the computation screen with its company, employee and
// competence, it lists those; Enter or a double click on a row fills that screen with the row's
// company, employee and competence and closes. Opened by anything else it only lists.
class TfrConsultaProcessoLancValePadrao : public TfrConsulta_Padrao_VEK {
public:
    TfrConsultaProcessoLancValePadrao(TComponent* owner, const TTextosVale& textos);

    TFieldsContainerFolha* Container;
    TSpeedButton* spRemoverFiltro;

    void SetListaObj(const TListaObj& lista) override;
    void spRemoverFiltroClick(TObject* sender);

protected:
    TDAOFactory* SetDAOFactory() override;
    bool RetornaRegistro() const override;
    bool ExecuteRetornoConsulta(int registro) override;

private:
    void Seleciona(int empresa, int colaborador, int competencia);
    void QuantidadeDigitada(int col, int row, const std::string& texto);

    const TTextosVale& textos_;
    TApuracaoValeMGR* consulta_ = nullptr;
    int empresa_ = 0, colaborador_ = 0, competencia_ = 0;
};

}  // namespace pm
