#pragma once
#include <tuple>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/paycontrols/calculo/TCalculo_FolhaComplementar.h"

namespace pm {

class TParCalculo;
class TTabelasCalculo;

// One competence of a complement calculated over a range.
struct TCompetenciaAgrupada {
    int competencia = 0;  // YYYYMM
    int mesesRra = 0;     // 0: taxed with the payment month
    TVerbasCalc verbas;
    TValoresMesCalc valores;
};

// The complement of a range of competences paid on one date (a collective agreement whose effect
// covers several months): each competence calculated by the single-competence engine, with its own
// INSS table, ceiling and FGTS, stored as its own complement of the range. IRRF is the payment's:
// the competences of years before the payment year are received in arrears together, over the
// months they count (a December 2, for its 13th salary), taxed once on their sum; those of the
// payment year with the payment month's income, the earlier ones of the run counted as paid in that
// month, so that the sum withholds the month's tax once.
class TCalculo_FolhaComplementarAgrupado : public TCalculo_FolhaComplementar {
public:
    using TCalculo_FolhaComplementar::TCalculo_FolhaComplementar;
    static std::unique_ptr<TCalculo_FolhaComplementarAgrupado> Create(DbContext& db, TComponent* owner,
                                                                      std::string_view dataModule, std::string_view dataSet,
                                                                      std::string_view tabela, int flag1, int flag2) {
        return std::make_unique<TCalculo_FolhaComplementarAgrupado>(db, owner, dataModule, dataSet, tabela, flag1, flag2);
    }

    int FRefFNIniTela = 0;  // the range typed, YYYYMM
    int FRefFNFimTela = 0;
    int FRefApurImpostoADC = 0;  // the agreement's competence of tax apportionment, YYYYMM
    // A general run: nobody is there to say whether a competence whose normal payroll is not
    // stored is paid whole (the individual screen asks), so the employee is not calculated.
    bool FCalculoGeral = false;

    // Runs every competence from `refIni` to `refFim` for the employee; `recalculo` keeps what the
    // grid holds: `lista` (the sums per verba) or, per competence, `porCompetencia`. A sum changed by
    // hand changes the last competence calculated. The grid gets the sums (GetVerbasAgrupadas).
    void ExecuteCalculoTodasCompentencias(int empresa, int colaborador, int refIni, int refFim, bool recalculo,
                                          TListaVerbasGrid& lista,
                                          const std::map<int, TListaVerbasGrid>* porCompetencia = nullptr);
    void FreeCalc() override;
    Currency GetLiquido() const override { return FParserAgrupado.GetLiquido(); }
    // The competences' bases summed (FParserAgrupado).
    TBasesFolha BasesFolha() const override;
    // A range that reaches a December or crosses a year carries the 13th salary; otherwise as its
    // first competence.
    bool Decimo13NasBases() const override;
    // The employees' complements of every competence of the range FRefFNIniTela .. FRefFNFimTela
    // paid on FDataPagFolhaComp (inside the normal payroll of FRefVincFN when it is set), with their
    // rows per service taker: each statement they had sent is answered for its exclusion.
    std::vector<TCalculoExcluido> ExcluiArmazenados(Transaction& transacao, int empresa,
                                                    const std::vector<int>& colaboradores) override;

    const std::vector<TCompetenciaAgrupada>& GetListaVerbasGridPorCompetencia() const { return competencias_; }
    // One line per verba code with the competences' values summed; the references of the lines of
    // the six classes whose references do not add up are zero.
    TVerbasCalc GetVerbasAgrupadas() const { return SomaPorCodigo(competencias_); }
    static TVerbasCalc SomaPorCodigo(const std::vector<TCompetenciaAgrupada>& competencias);
    // The competences of the range left out: after the termination's month, before the admission's.
    const std::vector<int>& CompetenciasNaoCalculadas() const { return naoCalculadas_; }
    // The competences a general run found without their normal payroll stored (nothing calculated).
    const std::vector<int>& CompetenciasSemFolhaNormal() const { return semFolhaNormal_; }
    // The months a range's competences before `anoPagamento` count as received in arrears.
    static int ContaMesesRRA(int refIni, int refFim, int anoPagamento);

    // The competences' values summed.
    TValoresMesCalc FParserAgrupado;

protected:
    void Selecionou() override;
    void DescartaCalculoAnterior(int empresa, int colaborador) override;
    int MesesRraDaCompetencia(int competencia) const override;
    void AjustaOutrasFolhas(TEntradaFolhaMes& entrada) override;
    // A December's complement pays the difference of the year's 13th salary stored, at the salary
    // of that December, less what the complements of the competence paid of it before.
    void AcrescentaDiferencas(const TRHCOLAB_CONTR& contrato, std::vector<TLancamentoMes>& diferencas,
                              std::vector<std::string>& erros) override;

private:
    // The employee at the competence on the cursor; kept when it is already there within one
    // calculation over the range.
    void SelecionaCompetencia(int empresa, int colaborador, int competencia);
    // The cursor on the employee among those it holds; false when it holds no such one.
    bool Posiciona(int empresa, int colaborador);
    std::tuple<int, int, int> selecionada_{};
    // The run's own selection is still on the cursor: at its competence each employee's contract
    // is the one it read (the run writes no contract), not read again.
    bool cursorDaSelecao_ = false;
    bool selecionandoUm_ = false;
    const TVerbasCalc* Anterior(int competencia) const;
    // The employee's normal payroll of the competence is stored.
    bool TemFolhaNormal(int empresa, int colaborador, int competencia);
    // The calculation pays nothing, verba by verba; a complement is stored under its key.
    static bool NadaAPagar(const TFolhaComplementarCalculada& calculada);
    bool Armazenado(const TFolhaComplementarCalculada& calculada);

    std::vector<TCompetenciaAgrupada> competencias_;
    std::vector<TCompetenciaAgrupada> anteriores_;
    std::vector<int> naoCalculadas_;
    std::vector<int> semFolhaNormal_;
    int mesesRraDoGrupo_ = 0;
};

}  // namespace pm
