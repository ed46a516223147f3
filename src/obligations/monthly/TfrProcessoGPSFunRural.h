#pragma once
#include <string>

#include "platform/screens/paycontrols/TfrProcesso_GPS_Padrao_Folha.h"

namespace pm {

class TComboBox;
class TInconsistencias_VEK;

// "Guia de previdência social - GPS FunRural": the GPS 2607 of the rural-production invoices of the
// competence, of every invoice or of the one typed, by operation (purchase or sale).
class TfrProcessoGPSFunRural : public TfrProcesso_GPS_Padrao_Folha {
public:
    explicit TfrProcessoGPSFunRural(TComponent* owner);

    TLabel* lbCHAVE;
    TEdit* edCHAVE;
    TLabel* lbEmissao;
    TComboBox* cbEmissao;
    TInconsistencias_VEK* IncGPSFunRural;

    void edCHAVEChange(TObject* sender);
    void edCHAVEExit(TObject* sender);
    // "Compra", "Venda" or "Todas" by the quota of the guide, left-padded with "_" to 10.
    static std::string TipoNotaQTZ(int quota);

protected:
    void FormCreate() override;
    void FormShow() override;
    void SetCriaDaoFactory() override;
    void SetFiltroImposto() override;
    void pExecuteProcessoNovo() override;
    void MontaRelatorio(report::Report& relatorio) override;

private:
    void EstadoEmissao(bool notaInformada);
};

}  // namespace pm
