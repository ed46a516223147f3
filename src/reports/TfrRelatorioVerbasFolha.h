#pragma once
#include <memory>
#include <string>

#include "platform/db/DbRows.h"
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TCheckBox;
class TComboBox;
class TEdit_Competencia_VEK;
class TGroupBox;
class TVerbasMGR;

// "Relatório de verbas na folha": the verbas paid and deducted by the stored payrolls of one kind
// over a range of competences, for one or many companies and employees, optionally grouped by union.
class TfrRelatorioVerbasFolha : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorioVerbasFolha(TComponent* owner);
    ~TfrRelatorioVerbasFolha() override;

    TLabel* lbTipoFolha;
    TComboBox* cbTipoFolha;
    TLabel* lbPeriodo;
    TEdit_Competencia_VEK* edRefIni;
    TLabel* lbA;
    TEdit_Competencia_VEK* edRefFin;
    TGroupBox* gbOpcoesImpressao;
    TCheckBox* ckImpRemuneracao;
    TCheckBox* ckAgruparSindicato;
    TCheckBox* ckImpDadosCadastrais;

    void edCODEMPEnter(TObject* sender);
    void edCODEMPExit(TObject* sender) override;
    void spPreviaImpressaoClick(TObject* sender) override;
    std::string ComplementoProtocolo() const;
    // The payroll kind chosen, as TTipoCalculoRH codes it.
    int TipoFolha() const;
    const DbRows& Linhas() const { return linhas_; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void MontaRelatorio(report::Report& relatorio) override;
    bool Paisagem() const override { return true; }

private:
    void SetTituloFormulario();

    std::unique_ptr<TVerbasMGR> FVerbasDAO;
    DbRows linhas_;
    std::unique_ptr<report::ReportDataset> dados_;
};

}  // namespace pm
