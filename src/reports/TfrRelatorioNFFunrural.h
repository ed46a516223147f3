#pragma once
#include <memory>
#include <string>

#include "platform/vekcontrols/TfrRelatorio_Empresa_Padrao_VEK.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TCheckBox;
class TComboBox;
class TEdit_Competencia_VEK;
class TLancamentoNFProdRuralMGR;
class TfrStatusProcesso;

// "Relatório de notas ^Funrural": the rural-producer invoices of a company (of several, or of
// every company) over a range of competences, with the company's branches when asked: the
// purchases from producers, the sales of the company's own production, or the purchases as the
// S-1250 declares them; each invoice with its INSS, GILRAT and SENAR, totalled per company (and
// per acquisition indicator in the S-1250 view). Opened by another screen with its company,
// competence and branch choice, it previews the S-1250 view of that month at once.
class TfrRelatorioNFFunrural : public TfrRelatorio_Empresa_Padrao_VEK {
public:
    explicit TfrRelatorioNFFunrural(TComponent* owner);
    ~TfrRelatorioNFFunrural() override;

    TLabel* lbCompIni;
    TEdit_Competencia_VEK* edCompIni;
    TLabel* lbCompFim;
    TEdit_Competencia_VEK* edCompFim;
    TLabel* lbTipoNF;
    TComboBox* cbTipoNF;
    TCheckBox* ckFiliais;

    std::string getTituloRelatorio() const override;
    void SetListaObj(const TListaObj& lista) override;
    void spPreviaImpressaoClick(TObject* sender) override;
    void edCODEMPExit(TObject* sender) override;
    void edCompIniExit(TObject* sender);
    void ckFiliaisClick(TObject* sender);

protected:
    void FormCreate() override;
    // The saved values may name another company: the branch rule runs again.
    void FormShow() override;
    void AposConfigPadrao() override { RegraFiliais(); }
    void MontaRelatorio(report::Report& relatorio) override;
    bool Paisagem() const override { return true; }

private:
    // The branches are offered only for a company that has them.
    void RegraFiliais();

    std::unique_ptr<TLancamentoNFProdRuralMGR> FDAORel;
    TfrStatusProcesso* FStatus = nullptr;  // the progress window of the last preview
    std::unique_ptr<report::ReportDataset> frxDBDados_;
};

}  // namespace pm
