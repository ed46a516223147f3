/*
 * Works out the notice and return days of a vacation receipt. Datas picks the path: without a
 * start of leave both dates come from the notice or the abono's month, otherwise Aviso walks back
 * and Retorno walks forward, day by day, until DiaTrabalhado accepts the day. Work schedules reach
 * the return through Listas. What is read from the database stays in maps shared by these methods,
 * so later changes to schedules, holidays or unions are seen only after Limpa.
 */
#include "reports/TDatasReciboFerias.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/contract/TListasTrabalhoFolga.h"
#include "platform/staff/events/HolidayCalendar.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"

namespace pm {

namespace {

// No schedule, nor any holiday season, keeps a person away from work longer than this.
constexpr int kMaxDiasProcura = 60;

std::string ChaveFerias(const TFeriasDatas& f) {
    return std::to_string(f.empresa) + "." + std::to_string(f.colaborador) + "." + f.iniPerAquis.ToString() + "." +
           std::to_string(f.codigo);
}

}  // namespace

TDatasReciboFerias::TDatasReciboFerias(DbContext& db, TComponent* owner) : db_(db), owner_(owner) {}
TDatasReciboFerias::~TDatasReciboFerias() = default;

TDatasAvisoRetorno TDatasReciboFerias::Datas(const TFeriasDatas& f) {
    TDatasAvisoRetorno datas;
    if (f.iniGozo.IsEmpty()) {
        // Abono alone: the notice is given on the first day of the abono's payment month.
        if (!f.avisoGravado.IsEmpty())
            datas.aviso = f.avisoGravado;
        else if (f.refPagAbono > 0)
            datas.aviso = TReferencia_VEK(f.refPagAbono).GetPriDiaToDate();
        // With neither a stored notice nor a payment month, both dates stay as they were
        // constructed.
        datas.retorno = datas.aviso;
    } else {
        datas.aviso = Aviso(f);
        datas.retorno = Retorno(f);
        // An employee whose lists show a relay schedule is reported as type 1 even if the vacation
        // carries another type; otherwise the vacation's own type passes through.
        datas.tipoEscala = f.tipoEscala == 1 || Listas(f).EscalaRevezamento() ? 1 : f.tipoEscala;
    }
    return datas;
}

// A stored notice is taken as it is, worked day or not. Otherwise the search only goes backwards,
// so the notice never falls under 30 days: if the thirtieth day before is a Sunday and the
// employee rests on Saturdays and Sundays, it moves to the Friday, 32 days before, holidays aside.
// After 60 steps it settles for the day reached.
TDateTime_VEK TDatasReciboFerias::Aviso(const TFeriasDatas& f) {
    if (!f.avisoGravado.IsEmpty()) return f.avisoGravado;
    TDateTime_VEK dia = f.iniGozo.AddDays(-30);
    for (int i = 0; i < kMaxDiasProcura && !DiaTrabalhado(f.empresa, f.colaborador, dia, false); ++i) dia.DecDia();
    return dia;
}

TDateTime_VEK TDatasReciboFerias::Retorno(const TFeriasDatas& f) {
    // Must come before any use of Listas, whose window starts at the end of leave.
    if (f.fimGozo.IsEmpty()) throw Error("as férias de " + ChaveFerias(f) + " têm início de gozo sem fim de gozo");
    TDateTime_VEK dia = f.fimGozo.AddDays(1);
    // On a relay schedule weekly rest and holidays do not move the return; only the alternate days
    // off below do. For the others, leave ending on a Friday with Saturday and Sunday as rest
    // gives Monday, holidays aside.
    if (f.tipoEscala != 1 && !Listas(f).EscalaRevezamento())
        for (int i = 0; i < kMaxDiasProcura && !DiaTrabalhado(f.empresa, f.colaborador, dia, true); ++i) dia.IncDia();
    return ValidaDataRetornoFolgaAlternada(f, dia);
}

// Holds the lists of one employee and one end of leave at a time. A call for another replaces
// them, so the reference returned must not be kept across such a call. The company's boards are
// read once and reused for its other employees.
const TListasTrabalhoFolga& TDatasReciboFerias::Listas(const TFeriasDatas& f) {
    if (!listas_ || listasEmpresa_ != f.empresa || listasColaborador_ != f.colaborador || listas_->De() != f.fimGozo) {
        auto quadros = quadros_.find(f.empresa);
        if (quadros == quadros_.end()) quadros = quadros_.emplace(f.empresa, TListasTrabalhoFolga::CarregaQuadros(db_, f.empresa)).first;
        // The window covers both searches of Retorno: the first may reach day 61 after the end of
        // leave, and the second then looks at 60 days from there, the last being day 120.
        listas_ = std::make_unique<TListasTrabalhoFolga>(
            TListasTrabalhoFolga::DoQuadro(quadros->second, f.colaborador, f.fimGozo, f.fimGozo.AddDays(2 * kMaxDiasProcura)));
        listasEmpresa_ = f.empresa;
        listasColaborador_ = f.colaborador;
    }
    return *listas_;
}

// Moves the day past consecutive alternate days off, which the list looks up by the date's text.
// Without an end of leave there is no window to look in, and the day returns unchanged.
TDateTime_VEK TDatasReciboFerias::ValidaDataRetornoFolgaAlternada(const TFeriasDatas& f, TDateTime_VEK dia) {
    if (f.fimGozo.IsEmpty()) return dia;
    const TListasTrabalhoFolga& listas = Listas(f);
    for (int i = 0; i < kMaxDiasProcura && listas.EstaNaListaDeFolgaAlternada(dia.ToString()); ++i) dia.IncDia();
    return dia;
}

// The same walk over the schedule's days off. To stay inside the window of Listas for all 60
// looks, the day given should be at most 61 days after the end of leave.
TDateTime_VEK TDatasReciboFerias::fValidaDataRetornoEscala(const TFeriasDatas& f, TDateTime_VEK dia) {
    if (f.fimGozo.IsEmpty()) return dia;
    const TListasTrabalhoFolga& listas = Listas(f);
    for (int i = 0; i < kMaxDiasProcura && listas.EstaNaListaDeFolgaEscala(dia); ++i) dia.IncDia();
    return dia;
}

// The holidays of one month as selected for all places; the place is applied only when a day is
// tested.
struct TDatasReciboFerias::TLugar {
    std::vector<THoliday> feriados;
};

// Also destroys the lists, so a reference obtained from Listas is invalid afterwards.
void TDatasReciboFerias::Limpa() {
    descanso_.clear();
    locais_.clear();
    sindicatos_.clear();
    feriadosDoMes_.clear();
    quadros_.clear();
    listas_.reset();
}

bool TDatasReciboFerias::Descansa(int empresa, int colaborador, const TDateTime_VEK& dia) {
    // One read brings the rest days of the whole company for the month, and its other employees
    // are then answered from the map.
    const auto chave = std::make_pair(empresa, dia.GetAnoMes());
    auto lido = descanso_.find(chave);
    if (lido == descanso_.end())
        lido = descanso_.emplace(chave, TRH_COLCONMGR::CreateMgr(db_, owner_, false)->GetDiasDeDescancoEmpresa(empresa, chave.second))
                   .first;
    const int semana = dia.GetDiaDaSemana();
    const auto dele = lido->second.find(colaborador);
    // An employee missing from the read rests on weekdays 1 and 7; one present with an empty list
    // rests on none.
    if (dele == lido->second.end()) return semana == 1 || semana == 7;
    return std::find(dele->second.dias.begin(), dele->second.dias.end(), semana) != dele->second.dias.end();
}

// The union of the employee's link in force at the competence: the latest not after it, else the
// earliest; 0 without links.
int TDatasReciboFerias::Sindicato(int empresa, int colaborador, int competencia) {
    auto daEmpresa = sindicatos_.find(empresa);
    if (daEmpresa == sindicatos_.end()) {
        Transaction t(db_.Connection(), DbContext::ReadOptions());
        // The order by BDREFCOL is what the binary search below depends on.
        const DbRows r = t.Query("select V.BDCODCOL, V.BDREFCOL, V.BDCODSINTRAB from KPX_EMP_TCOL_VINC V where V.BDCODEMP = ? "
                                 "order by V.BDCODCOL, V.BDREFCOL",
                                 {empresa});
        t.Commit();
        std::map<int, std::vector<std::pair<int, DbValue>>> vinculos;
        // The union stays an unconverted value here, so a link without one matters only when it is
        // the link chosen.
        for (const DbRow& l : r.rows) vinculos[l[0].AsInt32()].emplace_back(l[1].AsInt32(), l[2]);
        daEmpresa = sindicatos_.emplace(empresa, std::move(vinculos)).first;
    }
    const auto dele = daEmpresa->second.find(colaborador);
    if (dele == daEmpresa->second.end() || dele->second.empty()) return 0;
    const auto& v = dele->second;
    // With links at 4 and 8: competence 6 stops at 8 and steps back to 4; 8 stops at the end and
    // steps back to 8; 2 stops at the first link and takes it.
    const auto depois = std::upper_bound(v.begin(), v.end(), competencia, [](int c, const auto& x) { return c < x.first; });
    // Read as the single link in force would be: a link without a union is an error there too.
    return (depois == v.begin() ? v.front().second : std::prev(depois)->second).AsInt32();
}

// The notice looks at the company's holidays; the return at the employee's (his union's too, the
// union of his link in force on that day). The place is kept per competence, as the company's city
// and the employee's union change by competence; the holidays per month.
bool TDatasReciboFerias::DiaTrabalhado(int empresa, int colaborador, const TDateTime_VEK& dia, bool doColaborador) {
    // Asked first, so a rest day is settled without reading any holidays.
    if (Descansa(empresa, colaborador, dia)) return false;
    const int mes = dia.GetAnoMes();
    auto local = locais_.find({empresa, mes});
    if (local == locais_.end()) local = locais_.emplace(std::make_pair(empresa, mes), TFeriadosMGR::CreateMgr(db_, owner_)->GetLocalFeriados(empresa, 0, dia)).first;
    // A copy, so that the employee's union set below does not stay in the company's kept place and
    // reach the notice or other employees.
    THolidayPlace lugar = local->second;
    if (doColaborador && colaborador > 0) lugar.unionCode = Sindicato(empresa, colaborador, mes);
    auto doMes = feriadosDoMes_.find(mes);
    if (doMes == feriadosDoMes_.end()) {
        auto feriados = TFeriadosMGR::CreateMgr(db_, owner_);
        // Selects the whole month, not just the day asked, because the entry will answer for its
        // other days and for other companies.
        feriados->SelectFer(dia.FirstDayOfMonth(), dia.LastDayOfMonth());
        auto novo = std::make_shared<TLugar>();
        novo->feriados = feriados->GetFeriados();
        doMes = feriadosDoMes_.emplace(mes, std::move(novo)).first;
    }
    return !IsFeriado(doMes->second->feriados, dia, lugar);
}

}  // namespace pm
