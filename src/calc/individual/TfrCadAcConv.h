#pragma once
#include <string>
#include <vector>

#include "platform/paycontrols/verbas/TKPX_EMP_TACCONV_ADVMGR.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"

namespace pm {

class TComboBox;
class TEdit;
class TEdit_Codigo_Padrao;
class TEdit_Codigo_Search_VEK;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
class TKPX_EMP_TACCONVMGR;
class TGroupBox;
class TLabel;
class TLogEvent;
class TStringGrid;

// "Cadastro de acordos/convenções coletivas (ADC)": a company's collective agreements,
// conventions and labour-court awards as the complementary payroll reads them (when they take
// effect, when signed, how and when paid, the process of income received in arrears). Opened by a
// calculation with (company edit, ADC edit, 1) it shows that ADC; a save tells what the register
// still lacks for a complement to be calculated. The lawyers of its process and the fees paid to
// them are typed in a grid below and saved with the register.
class TfrCadAcConv : public TfrCadastro_Padrao_VEK {
public:
    explicit TfrCadAcConv(TComponent* owner);

    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODACCONV;
    TEdit_Codigo_Padrao* edCODACCONV;
    TLabel* lbDESCACCONV;
    TEdit* edDESCACCONV;
    TLabel* lbTIPOFC;
    TEdit_Codigo_Padrao* edTIPOFC;
    TLabel* lbCODTPACCONV;
    TEdit_Codigo_Padrao* edCODTPACCONV;
    TLabel* lbDTACCONV;
    TEdit_Date_Padrao_VEK* edDTACCONV;
    TLabel* lbDTEFACCONV;
    TEdit_Date_Padrao_VEK* edDTEFACCONV;
    TLabel* lbDTEFACCONVFIM;
    TEdit_Date_Padrao_VEK* edDTEFACCONVFIM;
    TLabel* lbPAGAMENTO;
    TEdit_Codigo_Padrao* edPAGAMENTO;
    TLabel* lbCOMPETENCIA;
    TEdit_Codigo_Padrao* edCOMPETENCIA;
    TLabel* lbCOMPACCONV;
    TEdit_Date_Padrao_VEK* edCOMPACCONV;
    TLabel* lbDTPGTOBRICONV;
    TEdit_Date_Padrao_VEK* edDTPGTOBRICONV;
    TLabel* lbTIPOPROCESSO;
    TEdit_Codigo_Padrao* edTIPOPROCESSO;
    TLabel* lbNUMPROCESSO;
    TEdit* edNUMPROCESSO;
    TLabel* lbDESCRRA;
    TEdit* edDESCRRA;
    TLabel* lbTOTALDESPJDC;
    TEdit_Numerico_Padrao_VEK* edTOTALDESPJDC;
    TFieldsContainerFolha* ContainerFolha;
    TGroupBox* gbAdvogados;
    // "Advogado" and "Valor pago", a row per lawyer; the last row, empty, takes a new one.
    TStringGrid* sgAdvogados;
    static constexpr int kColNome = 0, kColValor = 1;

    void SetListaObj(const TListaObj& lista) override;

protected:
    void FormCreate() override;

private:
    void MostraAdvogados(const std::vector<TAdvogadoAcordo>& advogados);
    // The grid's lawyers; false, after telling the row, when a row is not a lawyer with a fee.
    bool LeAdvogados(std::vector<TAdvogadoAcordo>& advogados, bool avisa);
    void sgAdvogadosSetEditText(int col, int row, const std::string& texto);
    // The audit lines of what the save changes in the lawyers' list.
    static std::vector<std::string> LinhasAdvogados(const std::vector<TAdvogadoAcordo>& antes,
                                                    const std::vector<TAdvogadoAcordo>& depois);

    TKPX_EMP_TACCONVMGR* acordos_ = nullptr;
    TKPX_EMP_TACCONV_ADVMGR* advogados_ = nullptr;
    std::vector<TAdvogadoAcordo> gravados_;
    TLogEvent* logAdvogados_ = nullptr;
};

}  // namespace pm
