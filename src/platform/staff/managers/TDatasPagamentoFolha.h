#pragma once
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/staff/events/HolidayCalendar.h"

namespace pm {

class DbContext;
class TKPXF_EmpCalcMGR;

// The normal payroll's payment dates of one competence, employee by employee (see
// DataPagamentoFolhaNormal), for a run over many employees: a company's payment rules, place and
// its employees' class groups and unions are read once, when its first employee is asked for, and
// the month's holidays once per run. Only the company asked for last is kept, so that what is held
// does not grow with the run.
class TDatasPagamentoFolha {
public:
    TDatasPagamentoFolha(DbContext& db, int competencia);
    ~TDatasPagamentoFolha();
    TDatasPagamentoFolha(const TDatasPagamentoFolha&) = delete;
    TDatasPagamentoFolha& operator=(const TDatasPagamentoFolha&) = delete;

    int Competencia() const { return mes_.GetAnoMesDB(); }
    TDateTime_VEK Data(int empresa, int colaborador);

private:
    friend TDateTime_VEK DataPagamentoFolhaNormal(DbContext& db, int empresa, int colaborador, int competencia);

    // What decides an employee's date: the class group of his link and the union he belongs to.
    struct Vinculo {
        int grupoClasse = 0;
        int sindicato = 0;
    };
    // `colaborador` 0: every employee of the company.
    void CarregaEmpresa(int empresa, int colaborador);
    const std::vector<THoliday>& Feriados(std::optional<std::vector<THoliday>>& feriados, const TReferencia_VEK& mes);

    DbContext& db_;
    TReferencia_VEK mes_;
    int empresa_ = 0;
    std::unique_ptr<TKPXF_EmpCalcMGR> regras_;
    THolidayPlace localEmpresa_;
    std::unordered_map<int, Vinculo> vinculos_;
    std::optional<std::vector<THoliday>> feriadosMes_;
    std::optional<std::vector<THoliday>> feriadosMesSeguinte_;
};

}  // namespace pm
