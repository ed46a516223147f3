#include "platform/staff/events/TFeriadosMGR.h"

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/contract/EmVigorPorColaborador.h"
#include "platform/staff/events/InForce.h"
#include "platform/staff/events/TUltimoDiaUtilAte.h"
#include "platform/staff/managers/DataPagamentoFolha.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

void TFeriadosMGR::SelectFer(const TDateTime_VEK& first, const TDateTime_VEK& last) {
    if (first.IsEmpty() || last.IsEmpty()) throw Error("o período de feriados precisa de data inicial e final");
    if (first > last)
        throw Error("o período de feriados começa (" + first.ToString() + ") depois de terminar (" + last.ToString() + ")");
    CommandText("select * from SP_TFERIADOS(?, ?) where BDDATAFER between ? and ? order by BDDATAFER, BDCODFERI", CommandMode::Open,
                {first.GetAnoMes(), last.GetAnoMes(), first, last});
}

std::vector<THoliday> TFeriadosMGR::GetFeriados() {
    std::vector<THoliday> holidays;
    if (!Active() || !HasField("BDDATAFER")) throw Error("os feriados do período não foram selecionados (SelectFer)");
    const int position = RecNo();
    for (First(); !Eof(); Next()) {
        THoliday holiday;
        holiday.date = FN("BDDATAFER").AsDate();
        holiday.unionCode = FN("BDCODSINTRAB").AsInteger();
        holiday.company = FN("BDCODEMP").AsInteger();
        holiday.city = FN("BDCODCID").AsInteger();
        holiday.state = FN("BDCODUF").AsInteger();
        holiday.bank = FN("BDFERIBANC").AsFlag();
        holiday.description = FN("BDDESCFER").AsString();
        holidays.push_back(std::move(holiday));
    }
    // the caller's row stays current
    First();
    for (int i = 1; i < position; ++i) Next();
    return holidays;
}

THolidayPlace TFeriadosMGR::GetLocalFeriados(int company, int employee, const TDateTime_VEK& date) {
    THolidayPlace place;
    place.company = company;
    const int competence = date.GetAnoMes();
    auto sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select first 1 R.BDCODCID, C.BDCODUF from TEMPRESAS_REF R"
                     " left join TCIDADE C on C.BDCODCID = R.BDCODCID where R.BDCODEMP = ?" +
                         InForceOrder("R.BDREFEMP"),
                     CommandMode::Open, {company, competence, competence});
    if (!sql->IsEmpty()) {
        place.city = sql->FN("BDCODCID").AsInteger();
        place.state = sql->FN("BDCODUF").AsInteger();
    }
    if (employee > 0) place.unionCode = GetSindicatoFeriados(company, employee, date);
    return place;
}

int TFeriadosMGR::GetSindicatoFeriados(int company, int employee, const TDateTime_VEK& date) {
    const int competence = date.GetAnoMes();
    auto sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select first 1 V.BDCODSINTRAB from KPX_EMP_TCOL_VINC V where V.BDCODEMP = ? and V.BDCODCOL = ?" +
                         InForceOrder("V.BDREFCOL"),
                     CommandMode::Open, {company, employee, competence, competence});
    return sql->IsEmpty() ? 0 : sql->FN("BDCODSINTRAB").AsInteger();
}

std::unordered_map<int, int> TFeriadosMGR::GetSindicatosFeriados(int company, const TDateTime_VEK& date) {
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    std::unordered_map<int, int> unions;
    // every employee's link in force, the company's links walked once
    for (const auto& [employee, link] :
         EmVigorPorColaborador(leitura, "KPX_EMP_TCOL_VINC", {"BDCODSINTRAB"}, " where C.BDCODEMP = ?", {company}, date.GetAnoMes()))
        if (!link[0].IsNull() && link[0].AsInt32() != 0) unions[employee] = link[0].AsInt32();
    leitura.Commit();
    return unions;
}

std::vector<TDateTime_VEK> TFeriadosMGR::GetFeriadosSindicato(int company, int employee, const TDateTime_VEK& first,
                                                              const TDateTime_VEK& last) {
    const int unionCode = GetLocalFeriados(company, employee, first).unionCode;
    if (unionCode == 0) return {};
    SelectFer(first, last);
    std::vector<TDateTime_VEK> dates;
    for (const THoliday& h : GetFeriados())
        if (h.unionCode == unionCode && !h.bank && (dates.empty() || dates.back() != h.date)) dates.push_back(h.date);
    return dates;
}

namespace {

std::vector<THoliday> HolidaysOfMonth(DbContext& db, TComponent* owner, const TReferencia_VEK& month) {
    if (month.IsEmpty()) throw Error("o mês dos dias úteis não foi informado");
    auto holidays = TFeriadosMGR::CreateMgr(db, owner);
    holidays->SelectFer(month.GetPriDiaToDate(), month.GetUltDiaToDate());
    return holidays->GetFeriados();
}

}  // namespace

TDateTime_VEK TFeriadosMGR::GetUltimoDiaUtilMes(const THolidayPlace& place, const TReferencia_VEK& month) {
    return GetUltimoDiaUtil(HolidaysOfMonth(Db(), Owner(), month), month.GetUltDiaToDate(), place);
}

TDateTime_VEK TFeriadosMGR::GetQuintoDiaUtilMes(const THolidayPlace& place, const TReferencia_VEK& month) {
    return GetQuintoDiaUtil(HolidaysOfMonth(Db(), Owner(), month), month, place);
}

bool TFeriadosMGR::EhFeriadoEmpresa(int company, int employee, const TDateTime_VEK& date) {
    if (date.IsEmpty()) throw Error("a data do feriado não foi informada");
    const THolidayPlace place = GetLocalFeriados(company, employee, date);
    auto holidays = CreateMgr(Db(), Owner());
    holidays->SelectFer(date, date);
    return IsFeriado(holidays->GetFeriados(), date, place);
}

std::vector<TDateTime_VEK> TFeriadosMGR::GetDiasDeFeriado(int company, int employee, const TDateTime_VEK& first,
                                                          const TDateTime_VEK& last) {
    const THolidayPlace place = GetLocalFeriados(company, employee, first);
    auto holidays = CreateMgr(Db(), Owner());
    holidays->SelectFer(first, last);
    return pm::GetDiasDeFeriado(holidays->GetFeriados(), place);
}

TDateTime_VEK TFeriadosMGR::GetUltimoDiaUtilAte(int company, int employee, const TDateTime_VEK& date) {
    return TUltimoDiaUtilAte(Db()).Data(company, employee, date);
}

void TFeriadosMGR::GetConsultaFeriados() {
    CommandText("select F.BDCODFERI, F.BDDESCFERI, F.BDDATAFERI, F.BDMESDIAFERI, "
                "case when coalesce(F.BDCODSINTRAB, 0) > 0 then 'Sindical' when coalesce(F.BDCODCID, 0) > 0 then 'Municipal' "
                "when coalesce(F.BDCODUF, 0) > 0 then 'Estadual' else 'Nacional' end as BDABRANGENCIA, "
                "U.BDSIGLAUF, C.BDNOMCID, S.BDDESCSINTRAB, F.BDFERIBANC from TFERIADOSNOVO F "
                "left join TUF U on U.BDCODUF = F.BDCODUF left join TCIDADE C on C.BDCODCID = F.BDCODCID "
                "left join KPX_BASE_TSINDTRAB S on S.BDCODSINTRAB = F.BDCODSINTRAB order by F.BDCODFERI",
                CommandMode::Open);
}

}  // namespace pm
