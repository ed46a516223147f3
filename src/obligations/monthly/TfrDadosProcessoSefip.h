#pragma once
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TEdit_Codigo_Padrao;
class TLabel;
class TSpeedButton;
class TfrExportacaoSefip;

// "Dados do processo para exportação": the judicial process of a SEFIP file of collection codes
// 650 and 660, shown modally by the export screen; Confirm hands the data back to it.
class TfrDadosProcessoSefip : public TfrSimples_VEK {
public:
    explicit TfrDadosProcessoSefip(TComponent* owner);

    TLabel* lbProcesso;
    TEdit_Codigo_Padrao* edProcesso;
    TLabel* lbAno;
    TEdit_Codigo_Padrao* edAno;
    TLabel* lbVara;
    TEdit_Codigo_Padrao* edVara;
    TSpeedButton* spConfirmar;
    TSpeedButton* spCancelar;

    void edProcessoExit(TObject* sender);
    void edAnoKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void edAnoExit(TObject* sender);
    void edVaraEnter(TObject* sender);
    void edVaraKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void spConfirmarClick(TObject* sender);

private:
    TfrExportacaoSefip* Exportacao() const;
    bool moveuPorTecla_ = false;
};

}  // namespace pm
