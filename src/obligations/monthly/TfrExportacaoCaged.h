#pragma once
#include <memory>
#include <vector>

#include "platform/screens/paycontrols/TfrIntegracao_Empresa_Colaborador_Folha.h"

namespace pm {

class TCheckBox;
class TComboBox;
class TEdit_Date_Padrao_VEK;
class TExportacaoCagedDBMGR;
class TGroupBox;

// "Exportação para Caged - Cadastro geral de empregados e desempregados": the monthly or daily
// CAGED declaration of the admissions and dismissals of the companies chosen. From 01/2020 the
// companies of eSocial groups 1 to 3 no longer declare the CAGED: a choice that includes one is
// refused; a run over every company leaves them out with a note.
class TfrExportacaoCaged : public TfrIntegracao_Empresa_Colaborador_Folha {
public:
    static constexpr int kInicioESocial = 202001;
    static constexpr const char* kRecusaESocial =
        "Exportação não realizada! \r\r^A partir da competência ^Janeiro de 2020, ficam desobrigados de declarar o ^CAGED as "
        "empresas e empregadores obrigados a transmissão das informações pelo ^Sistema do ^eSocial, de acordo com as regras "
        "estabelecidas na ^Portaria 1.127 de 14 de outubro de 2019.\r\r^Sendo assim, empresas vinculadas ao ^Grupo 1,2 e 3 do "
        "^eSocial não devem mais enviar o ^CAGED. \r\rPara a competência de ^Dezembro de 2019 ou anteriores, as pessoas jurídicas "
        "devem declarar nos dois ^Sistemas, sendo o ^eSocial conforme definido no cronograma de obrigatoriedade, disponibilizado "
        "no ^Portal do ^eSocial e no ^CAGED.";
    static constexpr const char* kSufixoDiaria =
        "^Na primeira exportação (12/08/2014) serão incluidas todas as admissões ocorridas de 01/08/2014 à 12/08/2014, conforme a "
        "^Portaria ^MTE 768/2014 de 29/05/2014";

    explicit TfrExportacaoCaged(TComponent* owner);
    ~TfrExportacaoCaged() override;

    TSpeedButton* spConsulta;
    TLabel* lbReferencia;
    TEdit_Date_Padrao_VEK* edReferencia;
    TLabel* lbTipoCaged;
    TComboBox* cbTipoCaged;
    TLabel* lbFrequencia;
    TComboBox* cbFrequencia;
    TGroupBox* gbAlteracao;
    TCheckBox* ckCadAutorizados;
    TCheckBox* ckCadEstabelecimentos;
    TCheckBox* ckSemMovimento;
    TLabel* lbCTPS;
    TInconsistencias_VEK* Inconsistencias_Caged;
    TSpeedButton* spAcerto;
    TSpeedButton* spExameCaged;

    void cbFrequenciaChange(TObject* sender);
    void cbTipoCagedChange(TObject* sender);
    void edReferenciaValidar(TObject* sender);
    void spConsultaClick(TObject* sender);
    void spAcertoClick(TObject* sender);
    void spExameCagedClick(TObject* sender);
    // The run's log is kept.
    bool ExportacaoLog() const { return true; }
    std::string ComplementoTarefa() override;

protected:
    void FormShow() override;
    bool PodeIniciarProcesso() override;
    void Processo() override;

private:
    bool Diaria() const;
    // The companies of the run that eSocial groups 1 to 3 take out of the CAGED, with their group.
    std::vector<std::pair<int, int>> EhEmpresaGrupoUmDoisTresESocial(bool escolhidas) const;

    std::unique_ptr<TExportacaoCagedDBMGR> FExportacao;
    std::vector<int> empresasDaExecucao_;
};

}  // namespace pm
