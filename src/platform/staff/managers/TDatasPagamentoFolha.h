#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/staff/events/HolidayCalendar.h"

namespace pm {

class DbContext;
class TKPXF_EmpCalcMGR;
class TRHCOLAB_CONTR;

// The normal payroll's payment dates of one competence, employee by employee (see
// DataPagamentoFolhaNormal), for a run over many employees: a company's payment rules and place
// are read once, when its first employee is asked for, and the month's holidays once per run. The
// employee's class group and union are those of his contract in force at the competence, already
// read by the run. Only the company asked for last is kept, so that what is held does not grow
// with the run.
class TDatasPagamentoFolha {
public:
    TDatasPagamentoFolha(DbContext& db, int competencia);
    ~TDatasPagamentoFolha();
    TDatasPagamentoFolha(const TDatasPagamentoFolha&) = delete;
    TDatasPagamentoFolha& operator=(const TDatasPagamentoFolha&) = delete;

    int Competencia() const { return mes_.GetAnoMesDB(); }
    // The contract must be of this competence.
    TDateTime_VEK Data(const TRHCOLAB_CONTR& contrato);
    // One employee's, his link read for him.
    TDateTime_VEK Data(int empresa, int colaborador);

private:
    // What decides an employee's date: the class group of his link and the union he belongs to.
    struct Vinculo {
        int grupoClasse = 0;
        int sindicato = 0;
    };
    // The company's payment rules and place, when it is not the one read last.
    void CarregaEmpresa(int empresa);
    Vinculo LeVinculo(int empresa, int colaborador);
    TDateTime_VEK Data(int empresa, const Vinculo& vinculo);
    const std::vector<THoliday>& Feriados(std::optional<std::vector<THoliday>>& feriados, const TReferencia_VEK& mes);

    DbContext& db_;
    TReferencia_VEK mes_;
    int empresa_ = 0;
    std::unique_ptr<TKPXF_EmpCalcMGR> regras_;
    THolidayPlace localEmpresa_;
    std::optional<std::vector<THoliday>> feriadosMes_;
    std::optional<std::vector<THoliday>> feriadosMesSeguinte_;
};

}  // namespace pm
