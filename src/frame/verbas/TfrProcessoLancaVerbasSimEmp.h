#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/verbas/TVerbasEntidadeMGR.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

namespace pm {

class TEdit;
class TEdit_Codigo_Padrao;
class TEdit_Codigo_Search_VEK;
class TEdit_Verba_Search;
class TLabel;
class TLogEvent;

// "Lançamento de verbas sim para empresa": one company verba sim typed once and written into
// every company chosen: the codes and ranges typed in edCODEMP ("1;3;5-8"), or every company
// after the user confirms it. A company that has the row under the same verba and start date
// gets it replaced. Each company is written in a transaction of its own with its audit entry
// ("[Inclusão]", or "[Alteração]" with what each line was and became), so a company that fails
// leaves the others written; the end of the run tells how many were written and which failed.
// spExcluir deletes the row of one company, with its "[Exclusão]" entry.
class TfrProcessoLancaVerbasSimEmp : public TfrProcesso_Padrao_VEK {
public:
    explicit TfrProcessoLancaVerbasSimEmp(TComponent* owner);

    TLabel* lbCODEMP;
    TEdit* edCODEMP;
    TSpeedButton* spConsulta;
    TLabel* lbCodVerba;
    TEdit_Verba_Search* edCodVer;
    TLabel* lbRefInicial;
    TEdit_Codigo_Padrao* edDiaInicial;
    TEdit_Codigo_Padrao* edMesInicial;
    TEdit_Codigo_Padrao* edAnoInicial;
    TLabel* lbRefFinal;
    TEdit_Codigo_Padrao* edDiaFinal;
    TEdit_Codigo_Padrao* edMesFinal;
    TEdit_Codigo_Padrao* edAnoFinal;
    TLabel* lbFormulaReferenciaAux;
    TEdit* edFormulaReferenciaAux;
    TLabel* lbFormulaReferencia;
    TEdit* edFormulaReferencia;
    TLabel* lbFormulaValor;
    TEdit* edFormulaValor;
    TSpeedButton* spExcluir;

    void edCodVerExit(TObject* sender);
    void spConsultaClick(TObject* sender);
    void spExcluirClick(TObject* sender);

    // The typed dates as the audit lines write them.
    std::string GetDataIni() const;
    std::string GetDataFim() const;

protected:
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void CreateDAO() override;
    void SelectProcesso() override;
    void Processo() override;
    void FimProcesso() override;
    void FormCloseQuery(bool& canClose) override;

private:
    struct TFaixaEmpresas {
        int64_t de = 0;
        int64_t ate = 0;
    };
    // The companies typed ("1;3;5-8"), each code a range of one; empty when none. False when the
    // text is no such list.
    bool EmpresasDigitadas(std::vector<TFaixaEmpresas>& empresas) const;
    std::vector<std::string> MontaLogAlteracaoInclusao(bool alteracao) const;
    std::vector<std::string> MontaLogExclusao() const;
    std::string VerbaDigitada() const;
    // The row the manager is on, as the audit lines write it.
    std::string Armazenado(const std::string& coluna) const;
    std::string DataArmazenada(bool fim) const;
    std::string NomeEmpresa(int64_t empresa) const;

    TVerbasEntidadeMGR* FDAOVSEmp = nullptr;
    TLogEvent* logEvent_;
    std::vector<int64_t> empresas_;  // the run's selection, in code order
    std::vector<std::string> falhas_;
    int gravadas_ = 0;
    bool processou_ = false;
};

}  // namespace pm
