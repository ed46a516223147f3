#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/calculo/TInconsistenciasCalc.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/forms/TfrPadraoCalculo_Geral.h"
#include "platform/staff/contract/TTabelasCalculo.h"

namespace pm {

class TCalculo_FolhaNormal;
struct TFiltrosCalculoGeral;
class TCheckBox;
class TGroupBox;
class TParCalculo;
class TRateioFolhaNormal;
struct TFolhaNormalCalculada;

// "Cálculo da folha normal geral": the normal payroll of the month for every employee the filters
// select, over one company, several or all. The engine's results are committed in batches (before
// the 32nd employee since the last commit and at each change of company, then at the end), each
// batch in one transaction: an interrupted run leaves every employee stored whole or not at all,
// and a new run of the month (without "Recalcula folhas já gravadas no mês") calculates only the
// employees not stored yet.
//
// An employee whose calculation fails, or whose postings do not balance, is not stored and is
// named in the list; the employees of the batch that were calculated without problem are kept,
// also when the run stops there. Per company the run writes its audit entry, naming the employees
// stored; each batch lands with the apportionment of its employees by cost centre and the eSocial
// termination events of those dismissed in the month, so that no stored payroll lacks its event.
class TfrCalculoGeralFolhaNormal : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalculoGeralFolhaNormal(TComponent* owner);
    ~TfrCalculoGeralFolhaNormal() override;

    TCheckBox* ckRecalculaFolhas;
    TCheckBox* ckIndivFgts;
    TCheckBox* ckManterVerbas;

    void edReferenciaValidar(TObject* sender);
    void ckRecalculaFolhasClick(TObject* sender);

    std::string GetFormularioBloqueio() const override { return "frCalculoIndividualFolhaNormal"; }

    // Employees calculated in the last run (stored or not).
    int ContaCalculos() const { return FContaCalculos; }

protected:
    // The engine of the runs; a kind of run may give its own.
    virtual std::unique_ptr<TCalculo_FolhaNormal> CriaMotor();

    TCalculo& Cursor() override;
    std::string DescricaoTipo() const override { return "folha normal"; }

    void InicioProcesso() override;
    void CreateDAO() override;
    void SelectProcesso() override;
    void Processo() override;
    void FimProcesso() override;

    void ExcluiEmpresa(Transaction& transacao, int empresa) override;
    std::string TituloExclusao() const override { return "Exclusão geral Folha normal"; }
    std::vector<std::string> LinhasLogExclusao() const override;
    std::string TextoErroExclusao() const override { return "Erro ao excluir o cálculo de folha normal: "; }

    struct TDesligado {
        int empresa = 0;
        int colaborador = 0;
        int categoriaESocial = 0;
        TDateTime_VEK rescisao;
    };
    // The eSocial termination event of an employee dismissed in the month, in `transacao` just
    // after his payroll.
    virtual void ExportarESocial(Transaction& transacao, const TDesligado& desligado);
    // Cost-centre apportionment of the batch's calculations, written in `transacao` just before.
    virtual void RateiaCentrosCusto(Transaction& transacao, const std::vector<TFolhaNormalCalculada>& calculos);

private:
    struct DadosEmpresa {
        bool inativa = false;
        std::set<int> armazenados;     // stored normal payroll of the competence
        std::set<int> complementares;  // stored complementary payroll of the competence
        std::set<int> multiplosVinculos;
        // With "Manter verbas": the stored verbas of each employee, what his new calculation keeps.
        std::map<int, TListaVerbasGrid> verbasArmazenadas;
    };
    TParCalculo Parametros() const;
    TFiltrosCalculoGeral Filtros() const;
    const DadosEmpresa& Empresa(int empresa);
    // The employee's other links whose payroll of the competence is not stored; true when it waits for them.
    bool AguardaOutrosVinculos(int empresa, int colaborador, const std::string& quem);
    void Calcula(int empresa, int colaborador, const std::string& quem);
    // The employee's postings after the calculation; false when they must not be stored.
    bool Aceita(const std::string& quem, int errosAntes, Currency debitoAntes, Currency creditoAntes);
    void VerificaResultado(const std::string& quem);
    // The calculation failed (the engine refused the month, or `excecao`): told as such, nothing kept.
    void FalhaCalculo(int empresa, int colaborador, const std::string& quem, std::string_view excecao = {});
    void NaoGravado(int empresa, int colaborador);
    // Commits the open batch; false (told in the list, the run stopped) when it failed.
    bool Grava();
    void LogEmpresa();

    std::unique_ptr<TCalculo_FolhaNormal> motor_;
    TInconsistenciasCalc inconsistenciasCalc_;
    TTabelasCalculo tabelas_;
    std::map<int, DadosEmpresa> empresas_;
    int FCodEmp = 0;
    int FI = 0;
    int FContaCalculos = 0;
    std::vector<int> FListaCol;  // the company's employees stored in the run, for its audit entry
    // Lives for a run, so that its batches prepare the apportionment's statements once.
    std::unique_ptr<TRateioFolhaNormal> rateio_;
    std::vector<TDesligado> FListaColExportar;  // the dismissed of the open batch
    // What the termination events of the batch being committed report, told once it landed.
    TInconsistencias_VEK* inconsistenciasEventos_;
    std::vector<int> lote_;  // the employees accepted in the open batch
    std::vector<std::string> naoGravados_;
    std::string interrompidoEm_;  // the employee the run stopped before
};

}  // namespace pm
