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
class TEdit_ColCon;
class TEdit_Date_Padrao_VEK;
class TGroupBox;
class TRelFichaFinanceiraAnualMgr;

// "Relatório de ficha financeira anual": for each employee and calendar year of a period of
// competences, every earning and deduction verba month by month with its year total, the FGTS,
// INSS, IR and RAIS bases and amounts of each month, the totals of earnings and deductions with the
// net, and the general block that adds the bases and amounts shown.
class TfrRelatorioFichaFinanceiraAnual : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    explicit TfrRelatorioFichaFinanceiraAnual(TComponent* owner);
    ~TfrRelatorioFichaFinanceiraAnual() override;

    TLabel* lbCodAut;
    TEdit_ColCon* edCodAut;  // F5 switches the self-employed off (or back on)
    TLabel* lbCOMPINI;
    TEdit_Date_Padrao_VEK* edCOMPINI;
    TLabel* lbCOMPFIM;
    TEdit_Date_Padrao_VEK* edCOMPFIM;
    TGroupBox* clbOpcoes;
    TCheckBox* ckProventos;
    TCheckBox* ckDescontos;
    TCheckBox* ckBases;
    TCheckBox* ckImpostos;
    TCheckBox* ckTotalProvDesc;
    TCheckBox* ckTotal;

    std::string getTituloRelatorio() const override;
    void edCOMPINIExit(TObject* sender);
    void ckProventosClick(TObject* sender);
    void ckDescontosClick(TObject* sender) { ckProventosClick(sender); }
    void spPreviaImpressaoClick(TObject* sender) override;

    // What the last preview built: the person-year rows and the five blocks of each.
    const DbRows& RelCol() const { return FCDSRelCol; }
    const DbRows& RelProv() const { return FCDSRelProv; }
    const DbRows& RelDesc() const { return FCDSRelDesc; }
    const DbRows& RelBases() const { return FCDSRelBases; }
    const DbRows& RelTotPD() const { return FCDSRelTotPD; }
    const DbRows& RelTotGeral() const { return FCDSRelTotGeral; }

protected:
    void FormCreate() override;
    void MontaRelatorio(report::Report& relatorio) override;

private:
    void MontaCDS();
    void CarregaDadosCDS(const DbRows& verbas, const DbRows& bases);

    std::unique_ptr<TRelFichaFinanceiraAnualMgr> FDAORel;
    DbRows FCDSRelCol, FCDSRelProv, FCDSRelDesc, FCDSRelBases, FCDSRelTotPD, FCDSRelTotGeral;
    std::unique_ptr<report::ReportDataset> frxDBDados_, frxDBProventos_, frxDBDescontos_, frxDBBases_, frxDBTotPD_, frxDBTotal_;
};

}  // namespace pm
