#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "reports/TfrRelatorioEspelhoResumoFolha.h"

namespace pm {

class TSQLMGR;

// "Totalizador da folha": company totals of the stored payrolls. Model 0 is the mirror's pipeline
// printing only each company's summary, totals and guides for one kind and competence; model 1,
// "Totais de folhas de pagamento", counts per company and month of a period of up to twelve months
// the payrolls of the kind: all of them and those of employees, intermittent contracts,
// contributors and third parties (SP_DADOS_REL_QTDFOLHAS).
class TfrRelatorioTotalizadorFolha : public TfrRelatorioEspelhoResumoFolha {
public:
    static constexpr const char* kIntervaloMaximo = "O intervalo máximo para emissão do relatório é de 12 meses !";
    // The usage counter's feature of the totalizer.
    static constexpr int kRecursoTotalizador = 64;

    explicit TfrRelatorioTotalizadorFolha(TComponent* owner);
    ~TfrRelatorioTotalizadorFolha() override;

    TCheckBox* ckEmiteEmpresaSemCalculo;
    TCheckBox* ckEmitirTotaisClasse;

    // What the quantity query is given, every value typed: lists are codes between commas.
    struct TParametrosQtdFolhas {
        std::string empresas;
        TDateTime_VEK inicio, fim;
        int semCalculo = 0;
        int tipo = 0;
        std::string tiposAvulsa = "-1";
        int situacao = 0;
        std::string centros, classes, sindicatos, funcoes;
    };
    TParametrosQtdFolhas ParametrosQtdFolhas() const;

    // Handlers, in the order a person meets them.
    void FormShow() override;
    void edCODEMPExit(TObject* sender) override;
    void cbModeloResumoChange(TObject* sender);
    void cbTipoFolhaChange(TObject* sender);
    void cbEmissaoChange(TObject* sender) override;
    void edRefPagamentoExit(TObject* sender);
    void spPreviaImpressaoClick(TObject* sender) override;

    bool fEmitidoTotaisEmpresa() const override { return ModeloTotalizador() == 1; }
    std::string fRetornaTituloRelatorio() const override;
    std::string getTituloRelatorio() const override { return fRetornaTituloRelatorio(); }
    void pAtivaEmissao() override;
    // The root reads model 0 as the mirror's.
    int ModeloRelatorio() const override { return 0; }
    int ModeloTotalizador() const;

    std::optional<DbValue> UserFunction(std::string_view nome, const std::vector<DbValue>& parametros);
    std::string TratamentoDatas(int referencia, bool retorno) const;
    int RetornaQuantidadeMesesMedia() const;

    // The rows of the last model 1 run.
    const DbRows& DadosQtdFolhas() const;

protected:
    void MontaRelatorio(report::Report& relatorio) override;
    std::string NomeTela() const override { return "Totalizador da folha"; }

private:
    void ScreenControlReport();
    void ComportamentoCamposQtdFolhas();
    bool ValidacaoIntervaloEntreDatas();
    void OfereceTipos(size_t quantos);
    void MontaQtdFolhas(report::Report& relatorio);

    std::unique_ptr<TSQLMGR> FDaoConsultaQtdFolhas;
    std::vector<std::string> tipos_;  // the mirror's kinds, in its order
    std::unique_ptr<report::ReportDataset> qtdFolhas_;
    DbRows qtdRows_;
};

}  // namespace pm
