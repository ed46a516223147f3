#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TComboBox;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
class TEdit_NumeroNF;
class TGroupBox;
class TInconsistencias_VEK;
class TKPXF_BASE_TEMPMP932MGR;
class TLabel;
class TLancamentoNFProdRuralMGR;

// "Lançamento de notas fiscais de produtores rurais": invoices of the purchase of rural
// production, which the FUNRURAL report and the S-1250 read, with the kind of acquisition and the
// INSS, GILRAT and SENAR rates in force (SENAR halved in 04 to 06/2020 by the MP 932/2020 unless
// the company excludes it). A producer with a CNPJ requires the invoice's number and issue date.
// An entry the fiscal books placed (kind 100) is neither changed nor deleted here.
class TfrLancamentoNFProdRural : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrLancamentoNFProdRural(TComponent* owner);

    TFieldsContainerFolha* fcNotaFiscal;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCHAVE;
    TEdit_Codigo_Search_VEK* edCHAVE;
    TLabel* lbREFNF;
    TEdit_Competencia_VEK* edREFNF;
    TLabel* lbCODTER;
    TEdit_Codigo_Search_VEK* edCODTER;
    TLabel* lbSERIENF;
    TEdit_NumeroNF* edSERIENF;
    TLabel* lbNotaFiscal;
    TEdit_NumeroNF* edNotaFiscal;
    TLabel* lbEMISSAONF;
    TEdit_Date_Padrao_VEK* dtEMISSAONF;
    TLabel* lbVALNF;
    TEdit_Numerico_Padrao_VEK* edVALNF;
    TLabel* lbCODAQUIRUR;
    TComboBox* cbCODAQUIRUR;
    TGroupBox* gbImpostos;
    TLabel* lbPERCFPASNF;
    TEdit_Numerico_Padrao_VEK* edPERCFPASNF;
    TLabel* lbPERCTERC;
    TEdit_Numerico_Padrao_VEK* edPERCTERC;
    TLabel* lbPERCRAT;
    TEdit_Numerico_Padrao_VEK* edPERCRAT;
    TLabel* lbTipoLan;
    TLabel* lbInfoIndicativo;
    TInconsistencias_VEK* Inconsistencias;

protected:
    // Starts on the company chosen at login, as the other entries do.
    void FormShow() override;
    void FormCreate() override;

private:
    void edCODTERExit(TObject* sender);
    void cbCODAQUIRURExit(TObject* sender);
    void fcNotaFiscalAfterInsert(TObject* sender);
    void fcNotaFiscalAfterLoadFields(TObject* sender);
    void fcNotaFiscalValidateOK(TObject* sender, bool& inconsistente);
    void fcNotaFiscalBeforeApplyUpdates(TObject* sender);
    void fcNotaFiscalAfterConfirmation(TObject* sender);
    void fcNotaFiscalBeforeDelete(TObject* sender);
    // A producer with a CNPJ: the invoice's number and issue date are required.
    void AplicaObrigatorios();
    void AplicaGilrat();
    int Aquisicao() const;
    int Competencia() const;
    int TipoLancamento() const;
    void HabilitaCampos(bool habilita);

    TLancamentoNFProdRuralMGR* notas_ = nullptr;
    TKPXF_BASE_TEMPMP932MGR* mp932_ = nullptr;
    bool novaChave_ = false;
};

}  // namespace pm
