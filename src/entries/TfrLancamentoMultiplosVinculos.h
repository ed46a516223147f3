#pragma once
#include <array>
#include <optional>
#include <string>

#include "entries/TfrLancamentoMultiplosVinculosPadrao.h"

namespace pm {

class TRHF_COLCON_MVINCMGR;

// "Lançamento mensal para múltiplos vínculos (colaborador/contribuinte)": what an employee's other
// links took in a range of competences (their INSS and IRRF bases and values, and the payer
// responsible), for the normal payroll or the 13th salary, which the calculations read to cap the
// INSS over all links.
class TfrLancamentoMultiplosVinculos : public TfrLancamentoMultiplosVinculosPadrao {
public:
    static constexpr const char* kMsgOcorrencia =
        "Para efetuar o lançamento de múltiplos vínculos o grau de risco do colaborador/contribuinte deve ser igual ou maior que 5!";
    static constexpr const char* kMsgCategoria13 = "Categoria e^Social inválida para o tipo de cálculo 13° salário.";
    static constexpr const char* kDialogoVinculo = "TfrDadosLancamentoMultVincCol";
    // The categories a 13th-salary entry accepts: the first nine of the list (101 to 111).
    static constexpr int kCategorias13 = 9;

    explicit TfrLancamentoMultiplosVinculos(TComponent* owner);

    // One TDadosInconsMV: the entry it names opens as if typed.
    void SetListaObj(const TListaObj& lista) override;

    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TLabel* lbCODMV;
    TEdit_Codigo_Padrao* edCODMV;
    TLabel* lbREFCOL;
    TEdit_Competencia_VEK* edREFCOL;
    TLabel* lbREFFIM;
    TEdit_Competencia_VEK* edREFFIM;
    TLabel* lbTIPOCALC;
    TComboBox* cbTIPOCALC;
    TGroupBox* gbResponsavel;
    TGroupBox* gbBases;
    TLabel* lbBASEINSSNCOL;
    TEdit_Numerico_Padrao_VEK* edBASEINSSNCOL;
    TLabel* lbVALORINSSNCOL;
    TEdit_Numerico_Padrao_VEK* edVALORINSSNCOL;
    TLabel* lbBASEIRRFNCOL;
    TEdit_Numerico_Padrao_VEK* edBASEIRRFNCOL;
    TLabel* lbVALORIRRFNCOL;
    TEdit_Numerico_Padrao_VEK* edVALORIRRFNCOL;
    TFieldsContainerFolha* fcMultVinc;

    TRHF_COLCON_MVINCMGR* Entradas() const { return entradas_; }

protected:
    void FormCreate() override;
    void FormShow() override;

    const char* DialogoVinculo() const override { return kDialogoVinculo; }
    void AdicionaGerenciador(TListaObj& lista) override;
    std::optional<int> Ocorrencia() override;
    const char* MsgOcorrencia() const override { return kMsgOcorrencia; }
    TWinControl* ValidaCategoria() override;
    Currency GetBaseTeto(int empresa, int competencia) override;
    // Asked again only when the company, the employee or a competence changed.
    bool ConsultaMVAut() override;
    void AplicaNulosProprios() override;

private:
    TRHF_COLCON_MVINCMGR* entradas_ = nullptr;
    TRHF_COLCON_MVINCMGR* auxiliar_ = nullptr;
    // The entry a calculation's inconsistency asked for (company, employee, code), typed on show.
    std::optional<std::array<int, 3>> entradaPedida_;
    std::string chaveMVAut_;
    bool temMVAut_ = false;
};

}  // namespace pm
