#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/db/DbRows.h"
#include "platform/vekcontrols/TfrRelatorio_Empresa_Padrao.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TCalculoGPS;
class TCheckBox;
class TComboBox_TipoCalculos_RH;
class TEdit;
class TEdit_Date_Padrao_VEK;
class TGroupBox;
class TMemo;
class TRelAcompanhamentoFolhaMgr;
class TSelecionaFiliais_VEK;
class TSitColMGR;
class TfrStatusProcesso;
class Transaction;

// "Relatório de acompanhamento mensal da folha de pagamento": for a competence and one or more
// companies (their branches pulled in, listed apart or grouped under the head office), the
// month's payroll totals, the taxes and contributions they generate with the detail of INSS (the
// month's guides of the normal payroll, the 13th salary, its complement and the complementary
// payroll merged), IRRF, PIS, FGTS and union contributions, the month's absences, and the staffing
// obligations and remarks typed on the screen.
class TfrRelAcompanhamentoFolha : public TfrRelatorio_Empresa_Padrao {
public:
    explicit TfrRelAcompanhamentoFolha(TComponent* owner);
    ~TfrRelAcompanhamentoFolha() override;

    TLabel* lbCOMPETENCIA;
    TEdit_Date_Padrao_VEK* edCOMPETENCIA;
    TCheckBox* ckPuxaFiliais;
    TCheckBox* ckAgrupaFiliais;
    TGroupBox* gbObrigatoriedades;
    TLabel* lbQuantidadeColaboradores;
    TLabel* lbQuantosPrecisa;
    TLabel* lbQuantosTem;
    TLabel* lbMenorAprendiz;
    TEdit* edQUANTOSPRECISAMA;
    TEdit* edQUANTOSTEMMA;
    TLabel* lbPNE;
    TEdit* edQUANTOSPRECISAPNE;
    TEdit* edQUANTOSTEMPNE;
    TLabel* lbCIPA;
    TEdit* edQUANTOSPRECISACIPA;
    TEdit* edQUANTOSTEMCIPA;
    TLabel* lbSESMT;
    TEdit* edQUANTOSPRECISASESMT;
    TEdit* edQUANTOSTEMSESMT;
    TLabel* lbConsideracoes;
    TMemo* mmConsideracoes;
    TComboBox_TipoCalculos_RH* cbTipoCalculos;

    // Handlers, in the order a person meets them.
    void edCODEMPEnter(TObject* sender);
    void edCODEMPExit(TObject* sender) override;
    void edCOMPETENCIAEnter(TObject* sender);
    void ckPuxaFiliaisClick(TObject* sender);
    void SetObrigatoriedades(bool habilitado);
    void spPreviaImpressaoClick(TObject* sender) override;

    std::string getTituloRelatorio() const override;

    // The builders of a run: one GPS result merged into the INSS aggregate, and the report rows.
    void pCriarCDSINSS(const DbRows& resultadoGPS);
    void pCriarCDSDadosRel();

    // What the last run built: the company cursor, the INSS aggregate, "DadosRel", "Impostos" and
    // the absences.
    const DbRows& Empresas() const;
    const DbRows& AgregadoINSS() const { return FCDSINSS; }
    const DbRows& DadosRel() const { return CDSDadosRel; }
    const DbRows& Impostos() const { return CDSImpostos; }
    const DbRows& Afastamentos() const { return afastamentos_; }

protected:
    void FormCreate() override;
    void MontaRelatorio(report::Report& relatorio) override;

private:
    // The rows of a guide run in the aggregate's columns, with the company's compensation.
    DbRows ResultadoGPS(Transaction& leitura, TCalculoGPS& calculo);
    bool Agrupa() const;

    std::unique_ptr<TRelAcompanhamentoFolhaMgr> FDAORel;
    std::unique_ptr<TSitColMGR> FDAOSit;
    std::unique_ptr<TSelecionaFiliais_VEK> FDAOFil;
    std::set<std::string> FListaEmpComp;
    DbRows FCDSINSS;
    std::map<std::pair<int, int>, size_t> indiceINSS_;  // "iCodigo": (company, reference) -> row
    DbRows CDSDadosRel;
    DbRows CDSImpostos;
    DbRows afastamentos_;
    TfrStatusProcesso* FStatus = nullptr;
    std::unique_ptr<report::ReportDataset> frxDBDados_, frxDBDadosRel_, frxDBImpostos_, frxDBINSS_, frxDBSituacao_;
};

}  // namespace pm
