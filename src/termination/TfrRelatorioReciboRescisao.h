#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/DbRows.h"
#include "termination/TConsultaReciboRescisao.h"
#include "platform/screens/paycontrols/TfrRelatorio_Colaborador_Padrao_Folha_Filtro.h"

namespace pm {

namespace report {
class ReportDataset;
}
class TCheckBox;
class TComboBox;
class TComboReportSelect_VEK;
class TEdit_Competencia_VEK;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
class TGroupBox;
class TMontaListasReciboRescisao;
class TMontaReciboRescisaoMTE;
class TDadosComplementoRescisao;
class TSociosMGR;
class TKPXF_EMP_TSEGURODESEMPREGOMGR;

// "Recibo de rescisão": the termination receipt (TRCT) of the terminations stored for the
// companies and employees typed in a range of competences, in the labour ministry's layouts of
// Portaria MTE 1057 and MTE 1621; opened by the payroll calculation screens for a dismissed
// employee in place of the pay slip.
class TfrRelatorioReciboRescisao : public TfrRelatorio_Colaborador_Padrao_Folha_Filtro {
public:
    static constexpr const char* kModelo1057 = "PORTARIA_MTE_1057_REFORMA_TRABALHISTA";
    static constexpr const char* kModelo1621 = "MTE_1621";
    static constexpr const char* kFormularioBranco = "FORMULÁRIO_BRANCO_DESTACADO";
    static constexpr const char* kPorClassificacao = "VERBAS_POR_CLASSIFICAÇÃO";
    static constexpr const char* kPorClassificacaoGRRF = "VERBAS_POR_CLASSIFICAÇÃO_COM_VALORES_PARA_GRRF";

    explicit TfrRelatorioReciboRescisao(TComponent* owner);
    ~TfrRelatorioReciboRescisao() override;

    TLabel* lbTipoFoha;
    TComboBox* cbTipoFoha;
    TLabel* lbREFFN;
    TEdit_Date_Padrao_VEK* edREFFN;
    TLabel* lbDtFim;
    TEdit_Date_Padrao_VEK* edDtFim;
    TLabel* lbSitCol;
    TComboBox* cbSitCol;
    TLabel* lbRefIni;
    TEdit_Competencia_VEK* edRefIni;
    TLabel* lbRefFim;
    TEdit_Competencia_VEK* edRefFim;
    TLabel* lbMaiorRemuneracao;
    TEdit_Numerico_Padrao_VEK* edMaiorRemuneracao;
    TLabel* lbModelo;
    TComboReportSelect_VEK* cbModelo;
    TLabel* lbTamanhoFonte;
    TEdit_Numerico_Padrao_VEK* edTamanhoFonte;
    TLabel* lbCodSoc;
    TEdit_Codigo_Search_VEK* edCodSoc;
    TLabel* lbCodAfastamento;
    TComboBox* cbCodAfastamento;
    TSpeedButton* spConfiguraVerbas;
    TGroupBox* gbOpcoes;
    TCheckBox *ckImprimeTermo, *ckQuitacao, *ckAvosFerias, *ckAssColaborador, *ckVerbasInformativas, *ckArredondarAvos,
        *ckLocalEData, *ckHomologacao, *ckFormalizacao, *ckVerbasZeradas, *ckReciboEmBranco, *ckAliquotaEfetiva,
        *ckAvisoCreditoTrabalhador;

    void SetListaObj(const TListaObj& lista) override;
    void FormShow() override;
    void edCODCOLCONEnter(TObject* sender);
    void edCODCOLCONExit(TObject* sender) override;
    void cbSitColClick(TObject* sender);
    void cbTipoFohaClick(TObject* sender);
    void cbModeloChange(TObject* sender);
    void cbModeloExit(TObject* sender);
    void edCODEMPExit(TObject* sender) override;
    void edTamanhoFonteValidar(TObject* sender);
    void edRefFimExit(TObject* sender);
    void spConfiguraVerbasClick(TObject* sender);
    void spPreviaImpressaoClick(TObject* sender) override;

    // The model's name: the item's identifier, or the box's text without one; upper case.
    std::string NomeModelo() const;
    bool IsModelo_PORTARIA_1057() const;
    // The termination code the template prints: HomologNet as it is, or the withdrawal code as
    // "01-I1" ("0" none).
    std::string GetCodAfastamento(const std::string& homologNet, const std::string& saque) const;
    // The company's document as the signature prints it: its kind told by its digits (11 a CPF, 12
    // a CEI, 14 a CNPJ), whatever its punctuation.
    static std::string DocumentoResponsavel(std::string_view documento);
    // What the template asks by name of the current employee ("CPFRESPONSAVEL" ...).
    std::optional<DbValue> frxUserDataSetGetValue(std::string_view nome) const;

protected:
    // A report sequence prints the months of its dates.
    void BeforeExportarSequencia(const TDateTime_VEK& primeira, const TDateTime_VEK& segunda) override;
    void FormCreate() override;
    // The group register follows the output buttons.
    void SetStateButton(bool habilitado) override;
    void MontaRelatorio(report::Report& relatorio) override;
    std::string GetQuebraFormula() const override;
    std::string GetQuebraSufixo() const override;
    std::string GetQuebraDescricao() const override;

private:
    // Which options each model offers.
    void ControlaEditTamanho();
    void ControlaCheckCredTrab();
    // The last remuneration the unemployment-insurance data of the single employee typed declares
    // for a termination of the range; nothing without such data.
    std::optional<Currency> SalarioUltimoSeguro();
    // Proposes the partner who answers for the company typed at the end competence.
    void VerificaCodigoResponsavel();
    // The partners the run prints as responsible ("Dados Responsáveis").
    void AbreResponsaveis(const SqlCommand& empresas, int competencia);
    void AdicionaResponsaveis(report::Report& r);
    // The partner row printed for a company; nullptr when the company's own name and document sign.
    const DbRow* ResponsavelDaEmpresa(const DbValue& empresa) const;
    bool VerificaTamanhoFonte();
    bool FocaSeVazio(TEdit_Date_Padrao_VEK& edit);
    void setReportFunctions(report::Report& r);
    void MontaListas(report::Report& r);
    void pMontaClientFunc();
    void CreateDataSetLiq();
    bool IsFormularioBranco() const;
    bool IsListaClassificacao() const;

    std::unique_ptr<TConsultaReciboRescisao> consulta_;
    std::unique_ptr<TMontaReciboRescisaoMTE> montagem_;
    std::unique_ptr<TMontaListasReciboRescisao> listas_;
    std::unique_ptr<TDadosComplementoRescisao> complementos_;
    std::unique_ptr<TSociosMGR> FSocioDAO;
    std::unique_ptr<TKPXF_EMP_TSEGURODESEMPREGOMGR> FSeguroDesempregoDAO;
    // Per company and employee, the last remuneration of the unemployment-insurance data of a run
    // without the field.
    std::map<std::pair<int, int>, Currency> salariosUltimos_;
    // Per company and employee, the indemnified notice of the termination's payroll (the base of
    // its FGTS) and the employee's FGTS rate.
    struct TAvisoIndenizado {
        Currency base, percentualFGTS;
        bool temPercentual = false;
    };
    std::map<std::pair<int, int>, TAvisoIndenizado> avisosIndenizados_;
    void AbreAvisosIndenizados(const TFiltrosReciboRescisao& f);
    bool IsListaGRRF() const;
    DbRows responsaveis_;
    std::map<int, size_t> responsavelPorEmpresa_;
    DbRows cabecalho_, parcelamentos_;
    std::unique_ptr<report::ReportDataset> FDataSetFuc, FDataSetProv, FDataSetDesc, FDataSetLiquido, FDataSetParcelamentos,
        FDataSetResponsaveis;
};

}  // namespace pm
