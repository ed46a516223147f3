#pragma once
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbValue.h"
#include "platform/staff/contract/TListasTrabalhoFolga.h"
#include "platform/staff/events/HolidayCalendar.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"

namespace pm {

class DbContext;
class TComponent;

// What a vacation's notice and return dates depend on, as its stored row holds it.
struct TFeriasDatas {
    int empresa = 0;
    int colaborador = 0;
    TDateTime_VEK iniPerAquis;
    int codigo = 0;
    TDateTime_VEK iniGozo;  // empty: abono days alone
    TDateTime_VEK fimGozo;
    TDateTime_VEK avisoGravado;  // the notice date typed on the vacation, when any
    int refPagAbono = 0;         // YYYYMM
    int tipoEscala = 0;          // 1: he returns the day after the enjoyment, whatever day it is
};

struct TDatasAvisoRetorno {
    TDateTime_VEK aviso;
    TDateTime_VEK retorno;
    int tipoEscala = 0;  // of the schedule in force at the enjoyment's end
};

// The notice date (30 days before the enjoyment, moved back to a working day of the company) and
// the return date (the first working day of the employee after the enjoyment) that a vacation's
// notice and receipt print. A day is not worked when the employee's schedule rests on it (Saturday
// and Sunday without a schedule) or when it is a holiday of the place: for the notice the company's
// city and state, for the return also the union the employee belonged to on that day. A bank
// holiday closes the banks alone: the day is worked. An employee on a rotating schedule returns the
// day after the enjoyment, whatever the weekday (the schedule's own days off are the templates'
// fValidaDataRetornoEscala); the return then skips the schedule's alternate days off.
class TDatasReciboFerias {
public:
    TDatasReciboFerias(DbContext& db, TComponent* owner);
    ~TDatasReciboFerias();

    TDatasAvisoRetorno Datas(const TFeriasDatas& ferias);
    // Forgets what was read for the last run: a new run reads the schedules and holidays again.
    void Limpa();
    // The day moved forward past the alternate days off of the vacation's employee.
    TDateTime_VEK ValidaDataRetornoFolgaAlternada(const TFeriasDatas& ferias, TDateTime_VEK dia);
    // The day moved forward past the days off of his rotating schedule.
    TDateTime_VEK fValidaDataRetornoEscala(const TFeriasDatas& ferias, TDateTime_VEK dia);

private:
    TDateTime_VEK Aviso(const TFeriasDatas& f);
    TDateTime_VEK Retorno(const TFeriasDatas& f);
    bool Descansa(int empresa, int colaborador, const TDateTime_VEK& dia);
    bool DiaTrabalhado(int empresa, int colaborador, const TDateTime_VEK& dia, bool doColaborador);
    // The employee's schedule lists from the enjoyment's end, kept while the vacations asked for are
    // of the same employee and end.
    const TListasTrabalhoFolga& Listas(const TFeriasDatas& f);

    DbContext& db_;
    TComponent* owner_;
    // What a run reads once per company: each month's rest days of all its employees, its place
    // of holidays by competence, its employees' union links and contract day charts; and each
    // month's holidays.
    struct TLugar;
    std::map<std::pair<int, int>, std::map<int, TDiasDescanso>> descanso_;  // employee missing: no timetable
    std::map<std::pair<int, int>, THolidayPlace> locais_;
    std::map<int, std::map<int, std::vector<std::pair<int, DbValue>>>> sindicatos_;  // competence, union
    std::map<int, std::shared_ptr<TLugar>> feriadosDoMes_;
    std::map<int, TListasTrabalhoFolga::TQuadrosEmpresa> quadros_;
    std::unique_ptr<TListasTrabalhoFolga> listas_;
    int listasEmpresa_ = 0, listasColaborador_ = 0;
    int Sindicato(int empresa, int colaborador, int competencia);
};

}  // namespace pm
