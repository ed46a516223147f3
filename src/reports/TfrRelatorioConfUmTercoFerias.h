#pragma once
#include <memory>
#include <string>

#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TCalcRel1_3Ferias;
class TEdit_Date_Padrao_VEK;
class TKPX_BASE_TPREPVERBAS_RELMGR;

// "Relatório de conferência de 1/3 de férias": the one-third vacation bonus of the vacations of a
// month against what the verbas configured for the check paid in the vacation and in the payrolls
// after it (Lei 14.437/2022). While those verbas are not configured, their screen opens instead.
class TfrRelatorioConfUmTercoFerias : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorioConfUmTercoFerias(TComponent* owner);
    ~TfrRelatorioConfUmTercoFerias() override;

    TLabel* lbReferencia;
    TEdit_Date_Padrao_VEK* edREFFN;
    TSpeedButton* spVerbaAss;

    std::string getTituloRelatorio() const override;
    void SetListaObj(const TListaObj& lista) override;
    void edCODEMPExit(TObject* sender) override;
    void spVerbaAssClick(TObject* sender);
    void spPreviaImpressaoClick(TObject* sender) override;
    const TCalcRel1_3Ferias& Calculo() const { return *FCalc; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void MontaRelatorio(report::Report& relatorio) override;
    bool Paisagem() const override { return true; }

private:
    std::unique_ptr<TCalcRel1_3Ferias> FCalc;
    std::unique_ptr<TKPX_BASE_TPREPVERBAS_RELMGR> FRelacoesDAO;
    std::unique_ptr<report::ReportDataset> Dados_, DadosDet_;
};

}  // namespace pm
