#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/model/LancamentosAvulsosPagos.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/calculo/TResultadoFolhaMes.h"
#include "platform/paycontrols/calculo/TValoresMesCalc.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

class TCatalogoVerbas;
class TLeitorFolhaMes;
struct TEntradaFolhaMes;
struct TTabelasFolhaMes;

// A loose payroll calculated, waiting for the commit.
struct TFolhaAvulsaCalculada {
    int empresa = 0;
    int colaborador = 0;
    int tipo = 0;
    TDateTime_VEK data;
    TResultadoFolhaMes resultado;
    std::vector<TLancamentoAvulsoPago> lancamentos;  // the worksheet's entries it took
};

// The loose payroll (folha avulsa) of one type on one date over the engine's cursor: the normal
// payroll's month (CalculaFolhaMes) with the type's differences as data. Its items are the
// standing ones under the type's classification and the loose worksheet's entries of the type
// dated in the period selected (the 1st of the month to the payroll's date), but those another
// stored payroll of the type paid (LancamentosAvulsosPagos.h); the commit marks what it paid. A payroll is the
// month of its date: a period over several months calculates each with that month's contract,
// tables and other payrolls, whatever the month the cursor was selected at. INSS falls on the
// competence of the date, over the month's whole remuneration (normal payroll, other loose
// payrolls, other links), each withholding the difference; IRRF on the payment month, the date,
// with the month's other payments; a profit-sharing type (kind 7) owes no INSS nor FGTS and pays
// IRRF by the type's own table (IR data of the loose-payroll kind) over the year's profit sharing.
// Stored in KPXF_EMP_TFOLHAAVULSA / KPXF_EMP_TVERBAFA.
class TCalculo_FolhaAvulsa : public TCalculo {
public:
    static constexpr int kTipoCalculoPLR = 7;

    TCalculo_FolhaAvulsa(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet,
                         std::string_view tabela, int flag1, int flag2);
    ~TCalculo_FolhaAvulsa() override;
    static std::unique_ptr<TCalculo_FolhaAvulsa> Create(DbContext& db, TComponent* owner, std::string_view dataModule,
                                                        std::string_view dataSet, std::string_view tabela, int flag1,
                                                        int flag2) {
        return std::make_unique<TCalculo_FolhaAvulsa>(db, owner, dataModule, dataSet, tabela, flag1, flag2);
    }

    // The type of the next runs (BDCODTCA) and the loose payroll's date (its payment date).
    void SetCodTCA(int tipo) { FCodTCA = tipo; }
    int GetCodTCA() const { return FCodTCA; }
    void SetDataPagto(const TDateTime_VEK& data) { dataPagto_ = data; }
    TDateTime_VEK GetDataLancFA() const { return dataPagto_; }
    // The calculation kind the type is calculated as (BDCODCTP); 0 for a type not registered.
    int GetTipoCalculo() const;
    // The worksheet's entries a payroll takes: those dated from `de` to `ate` (empty: the selection's
    // period, as the individual screen takes them).
    void SetPeriodoLancamentos(const TDateTime_VEK& de, const TDateTime_VEK& ate) {
        lancamentosDe_ = de;
        lancamentosAte_ = ate;
    }
    // The types a general run works with (empty: all of them).
    std::vector<int> FListaCODTCA;
    // The loose payrolls the worksheet holds for the employee in the selection's period, one per
    // type and entry date, of the types of FListaCODTCA: read once per company.
    struct TFolhaDoPeriodo {
        int tipo = 0;
        TDateTime_VEK data;
        bool planilha = true;  // of the worksheet's entries; false: of the type's standing verbas alone
    };
    std::vector<TFolhaDoPeriodo> FolhasDoPeriodo(int empresa, int colaborador);

    void Execute() override;
    // Recalculates the current employee from the grid's items, as the normal payroll does.
    void ExecuteCalc(TListaVerbasGrid& lista);
    void FreeCalc() override;
    void RollbackColaborador(int empresa, int colaborador) override;
    int Pendentes() const override { return static_cast<int>(pendentes_.size()); }
    bool TemPendente(int empresa, int colaborador) const override;
    // The month's bases; the 13th salary's only with the contract ending in the month.
    TBasesFolha BasesFolha() const override;
    // The stored loose payrolls of the employees dated in the selection's period, of the types of
    // FListaCODTCA, with their payments in the IR record sheet.
    std::vector<TCalculoExcluido> ExcluiArmazenados(Transaction& transacao, int empresa,
                                                    const std::vector<int>& colaboradores) override;

    const TVerbasCalc& GetVerbasCalc() const { return verbas_; }
    TVerbasCalc& GetVerbasNao() { return verbasNao_; }
    const TValoresMesCalc& GetIntCalc() const { return valores_; }
    TContabilizacaoMGR& GetContabilizacao() { return contabilizacao_; }
    Currency GetSalBaseDia() const;
    // The current employee's contract ends in the month of the date.
    bool GetDemitidoNoMes() const { return !Eof() && DemitidoNoMes(); }

    // The bases and values of the last run.
    Currency GetBaseINSS() const { return valores_.baseInss; }
    Currency GetValINSS() const { return valores_.inss; }
    Currency GetBaseINSSFeFol() const { return {}; }
    Currency GetValINSSFeFol() const { return {}; }
    Currency GetBaseINSS13() const { return valores_.baseInss13; }
    Currency GetValINSS13() const { return valores_.inss13; }
    Currency GetBaseFGTS13() const { return valores_.baseFgts13; }
    Currency GetValFGTS13() const { return valores_.fgts13; }
    Currency GetBaseIR13() const { return valores_.baseIr13; }
    Currency GetValIR13() const { return valores_.ir13; }
    Currency GetBaseFGTS() const { return valores_.baseFgts; }
    Currency GetValFGTS() const { return valores_.fgts; }
    Currency GetBaseFGTSFe() const { return {}; }
    Currency GetValFGTSFe() const { return {}; }
    Currency GetBaseFGTSFeFol() const { return {}; }
    Currency GetValFGTSFeFol() const { return {}; }
    Currency GetBaseIR() const { return valores_.baseIr; }
    Currency GetValIR() const { return valores_.ir; }
    Currency GetBaseIRFe() const { return {}; }
    Currency GetValIRFe() const { return {}; }
    Currency GetBaseSF() const { return valores_.baseSalarioFamilia; }
    Currency GetValorSFVerba() const { return valores_.salarioFamilia; }
    Currency GetValRais() const { return valores_.baseRais; }
    Currency GetDepIrCalc() const { return valores_.deducaoDependentes; }

    bool FBuscaContab = true;
    bool FBuscaVerbas = true;

protected:
    void Selecionou() override;
    void Grava(Transaction& transacao) override;
    void Descarta() override { pendentes_.clear(); }

private:
    void Calcula(std::optional<std::vector<TLancamentoMes>> editadas);
    // The type's differences and the other payrolls it is taxed with.
    void Prepara(TEntradaFolhaMes& entrada, const TTabelasFolhaMes& tabelas);
    void Limpa();
    // The loose payroll type's register: read once per type in a company-wide run, each time on
    // the individual screen (whose user may change it between calculations).
    struct TipoFolha {
        bool existe = false;
        int tipoCalculo = 0;
        std::string classificacao;
    };
    TipoFolha Tipo(int tipo);

    // What a payroll of a month other than the selection's is calculated with, read once per run
    // (the contracts once per company read whole).
    struct OutroMes {
        std::unique_ptr<TTabelasFolhaMes> tabelas;
        std::unique_ptr<TLeitorFolhaMes> leitor;
        std::set<int> empresasLidas;
        int empresaContratos = 0;
        std::map<int, TRHCOLAB_CONTR> contratos;
    };
    OutroMes& Mes(int competencia);
    // The current employee's contract at the payroll's month.
    const TRHCOLAB_CONTR& ContratoNoMes(OutroMes& mes, int competencia);
    // The competence of the payroll being calculated: the month of its date.
    int competenciaFolha_ = 0;
    std::map<int, OutroMes> outrosMeses_;

    int FCodTCA = 0;
    TDateTime_VEK dataPagto_;
    TDateTime_VEK lancamentosDe_, lancamentosAte_;
    int empresaFolhas_ = 0;
    std::multimap<int, TFolhaDoPeriodo> folhasEmpresa_;
    std::map<int, TipoFolha> tipos_;
    std::unique_ptr<TCatalogoVerbas> catalogo_;
    const TTabelasFolhaMes* tabelasMes_ = nullptr;
    std::unique_ptr<TLeitorFolhaMes> leitor_;
    std::vector<TFolhaAvulsaCalculada> pendentes_;
    std::vector<TLancamentoAvulsoPago> lancamentosLidos_;  // of the payroll being calculated
    std::pair<int, int> calculado_{0, 0};
    TVerbasCalc verbas_;
    TVerbasCalc verbasNao_;
    TValoresMesCalc valores_;
    TContabilizacaoMGR contabilizacao_;
};

}  // namespace pm
