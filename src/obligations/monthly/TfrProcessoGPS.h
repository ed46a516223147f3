#pragma once
#include <string>

#include "platform/screens/paycontrols/TfrProcesso_GPS_Padrao_Folha.h"

namespace pm {

class TComboBox;
class TEdit_Codigo_Search_VEK;
class TGPSEmitidosFolhaVEKMGR;
class TImage;
class TPanel;

// "Guia da previdência social - GPS" of the stored payrolls: the normal payroll's month, a
// complementary payroll (with its reason and, for an ADC, the competences of assessment), the
// 13th salary and its complement. In December the 13th complement's GPS comes first: the screen
// asks before computing December's normal GPS while that one is still to be issued, and tells when
// the complement's GPS was below the minimum.
class TfrProcessoGPS : public TfrProcesso_GPS_Padrao_Folha {
public:
    explicit TfrProcessoGPS(TComponent* owner);

    TLabel* lbTIPOFOLHA;
    TComboBox* cbTIPOFOLHA;
    TLabel* lbMotivoFC;
    TComboBox* cbTipoFC;
    TLabel* lbDataPtgoCompl;
    TEdit_Competencia_VEK* edDataPgtoFolhaCom;
    TEdit_Competencia_VEK* edReferenciaFinal;
    TLabel* lbCODTPCC;
    TEdit* edCODTPCC;
    TPanel* pnCentroCusto;
    TEdit* edRef;
    TImage* Image_Info_VEK1;

    void cbTIPOFOLHAChange(TObject* sender);
    void cbTIPOFOLHASelect(TObject* sender);
    void edReferenciaExit(TObject* sender) override;
    void dtPgtoEnter(TObject* sender) override;
    void dtPgtoExit(TObject* sender) override;
    std::string GetNomeArquivoPDF() const override;
    std::string ComplementoProtocolo() const;
    // The report portal's code of the chosen payroll type, two digits.
    std::string TipoCalculoQTZ() const;
    TGPSEmitidosFolhaVEKMGR& GPS();

protected:
    void FormCreate() override;
    void FormShow() override;
    void SetCriaDaoFactory() override;
    void SetFiltroImposto() override;
    void MontaRelatorio(report::Report& relatorio) override;
    int ImpostoProposto(int empresa, int competencia) override;
    TDateTime_VEK VencimentoProposto(int empresa, int competencia) override;
    // The calculation-type code of the chosen payroll type.
    int TipoCalculo() const;

private:
    void RegraComplementar();
    void edReferenciaValidar();
};

}  // namespace pm
