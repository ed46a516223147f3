#pragma once
#include "obligations/monthly/TfrExportacaoEmpregadorWebPadrao.h"

namespace pm {

class TComboBox;

// The employer-portal export as the menu opens it: the file kind ("Cadastrar novo acordo" or
// "Reduzir vigência"; cancelling and extending an agreement are done on the portal, and the
// screen explains how) and the worker data of each kind with its checks.
class TfrExportacaoEmpregadorWeb : public TfrExportacaoEmpregadorWebPadrao {
public:
    explicit TfrExportacaoEmpregadorWeb(TComponent* owner);

    TLabel* lbTipoArquivo;
    TComboBox* cbTipoArquivo;
    TLabel* infDOC;
    TSpeedButton* spConsulta;

    void cbTipoArquivoExit(TObject* sender);
    void spConsultaClick(TObject* sender);

protected:
    void FormShow() override;
    bool PodeIniciarProcesso() override;
    void DadosTrabalhador() override;

private:
    void DadosNovoAcordo();
    void DadosReduzirVigencia();
    void DadosInscricao();
    // True when every value of the line can go between double quotes; else an error of the worker.
    bool CamposAceitos();
};

}  // namespace pm
