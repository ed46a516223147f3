#pragma once
#include <memory>
#include <string>

#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_RH.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TEdit_Date_Padrao_VEK;
class TInconsistencias_VEK;

// The RAIS of a base year, printed: per company its identification and per employee who had a
// contract with it in the year the contract, absences, termination, the remuneration of every
// month, the 13th salary, overtime and union contributions.
class TfrRelatorioAnualRais : public TfrRelatorio_Colaborador_Padrao_RH {
public:
    static constexpr const char* kSemDados = "Não há dados a serem impressos!";
    explicit TfrRelatorioAnualRais(TComponent* owner);
    ~TfrRelatorioAnualRais() override;

    TLabel* lbREFFN;
    TEdit_Date_Padrao_VEK* edREFFN;
    TLabel* lbCEIVinculado;
    TComboBox* cbCEIVinculado;
    TInconsistencias_VEK* FInconsistenciaRel = nullptr;

    std::string getTituloRelatorio() const override;
    void edCODCOLCONEnter(TObject* sender);
    void spPreviaImpressaoClick(TObject* sender) override;
    // Puts the companies' dataset on the company and linked registration given; false when absent.
    bool PosicionaCDSDadosEmpresa(int codEmp, const std::string& ceiVinc);

    report::ReportDataset& cdsEmpresas() { return *cdsEmpresas_; }
    report::ReportDataset& cdsColaboradores() { return *cdsColaboradores_; }

protected:
    void FormShow() override;
    void MontaRelatorio(report::Report& relatorio) override;
    bool Paisagem() const override { return true; }

private:
    std::unique_ptr<report::ReportDataset> cdsEmpresas_, cdsColaboradores_;
};

}  // namespace pm
