#pragma once
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/paycontrols/medias/TMedias.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"

namespace pm {

class DbContext;

// The employees the averages report goes through, with the averages builder of the current one:
// the contracts of the selected companies at the competence that pass the filters, in the print
// order, and each employee's stored variable pay, read once per company.
class TCalcRelMedias {
public:
    // Whether an employee's contract passes the screen's filters (employees, union, class...).
    using TFiltro = std::function<bool(const TRHCOLAB_CONTR&)>;

    explicit TCalcRelMedias(DbContext& db) : db_(db) {}

    // The employee's stored termination: its date, month and indemnified notice days.
    struct TRescisaoMedias {
        TDateTime_VEK data;
        int referencia = 0;
        int diasIndenizados = 0;
    };
    static std::optional<TRescisaoMedias> Rescisao(DbContext& db, int empresa, int colaborador);
    // The acquisition periods of the employee up to `data`; `rescisao`: those a termination on
    // `data` pays (neither lost nor given whole).
    static std::vector<TPerAqui> PeriodosAquisitivos(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& data,
                                                     bool rescisao);
    // The vacation provision's enjoyment of each period: from the competence's first day, its whole
    // days of right still to give.
    static void GozoProvisao(std::vector<TPerAqui>& periodos, const TDateTime_VEK& competencia);
    // The employee's situations that begin from `de` to `ate`, with their groups; `codigos` empty: all.
    static std::vector<TSituacaoMedias> Situacoes(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& de,
                                                  const TDateTime_VEK& ate, const std::function<bool(int)>& codigo = {});
    // The twelfths of the employee's stored 13th salary of the year (the reference of its salary
    // item), else of his 13th advance; 0 when neither is stored.
    static int Meses13(DbContext& db, int empresa, int colaborador, int ano);

    TMedias FMedias;
    int FOrdemRel = 0;  // 0 by code, otherwise by name
    int FAnoComp13 = 0;
    int FRefRescisao = 0;
    int FTipoMediaAtual = 0;  // TTipoCalculoRH of the run

    // Selects the employees of `empresas` at the competence (YYYYMM) that pass `filtros`; the
    // months of variable pay read reach two years back, the longest an average looks.
    void Select_Calc(int competencia, const std::vector<int>& empresas, const TFiltro& filtro);
    void First() { atual_ = 0; }
    void Next() { ++atual_; }
    bool Eof() const { return atual_ >= contratos_.size(); }
    size_t RecordCount() const { return contratos_.size(); }

    const TRHCOLAB_CONTR& Contrato() const { return contratos_.at(atual_); }
    const std::string& GetNOMCOL() const { return Contrato().GetNomCol(); }
    bool GetContratoIntermitente() const { return Contrato().GetContratoIntermitente(); }
    // Clears the builder and gives it the current employee's contract and stored months.
    void PreparaMedias();
    // The overtime's monthly base and hourly base of the current employee (`base` 0: the salary).
    Currency GetSalBaseHEMedias() const { return FMedias.GetEntrada().salarioMensal; }
    Currency GetSalHoraHEMedias(Currency base) const { return FMedias.GetSalHoraHEMedias(base); }

private:
    DbContext& db_;
    std::vector<TRHCOLAB_CONTR> contratos_;
    std::map<std::pair<int, int>, TEntradaMedias> lancamentos_;
    size_t atual_ = 0;
};

}  // namespace pm
