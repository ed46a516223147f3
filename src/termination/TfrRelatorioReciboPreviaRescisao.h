#pragma once
#include <memory>
#include <string>

#include "platform/db/DbRows.h"
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_RH_Filtro.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TComboBox;
class TConsultaReciboRescisao;
class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
struct TFiltrosReciboRescisao;

// "Recibo de prévia de rescisão": one receipt per employee of his stored termination preview, its
// earnings and deductions in pages of 34 items, every page marked "PRÉVIA".
class TfrRelatorioReciboPreviaRescisao : public TfrRelatorio_Colaborador_Padrao_RH_Filtro {
public:
    static constexpr const char* kModeloFormularioBranco = "Form. branco destacado";

    explicit TfrRelatorioReciboPreviaRescisao(TComponent* owner);
    ~TfrRelatorioReciboPreviaRescisao() override;

    TLabel* lbTipoFoha;
    TComboBox* cbTipoFoha;
    TLabel* lbREFFN;
    TEdit_Competencia_VEK* edREFFN;
    TLabel* lbModelo;
    TComboBox* cbModelo;
    TLabel* lbMaiorRemuneracao;
    TEdit_Numerico_Padrao_VEK* edMaiorRemuneracao;
    TLabel* lbRefIni;
    TEdit_Competencia_VEK* edRefIni;
    TLabel* lbRefFim;
    TEdit_Competencia_VEK* edRefFim;

    void SetListaObj(const TListaObj& lista) override;
    void cbTipoFohaChange(TObject* sender);
    void cbSitFuncChange(TObject* sender);
    void edCODCOLCONEnter(TObject* sender);
    void edCODCOLCONExit(TObject* sender) override;
    void edRefFimExit(TObject* sender);
    void spPreviaImpressaoClick(TObject* sender) override;

protected:
    void FormCreate() override;
    void MontaRelatorio(report::Report& relatorio) override;

private:
    bool Complementar() const;
    // One side of the items (earnings or deductions) with their page group and last mark.
    std::unique_ptr<report::ReportDataset> PaginaItens(const char* nome, const DbRows& itens);

    std::unique_ptr<TConsultaReciboRescisao> consulta_;
    std::unique_ptr<report::ReportDataset> FDataSetFuc, FDataSetProv, FDataSetDesc;
};

}  // namespace pm
