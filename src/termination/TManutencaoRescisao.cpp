#include "termination/TManutencaoRescisao.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/rescisao/RegrasRescisao.h"
#include "platform/paycontrols/rescisao/TRegrasMotivoRescisao.h"
#include "platform/staff/events/HolidayCalendar.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/staff/events/TRescisaoMGR.h"

namespace pm {
namespace {

constexpr int kSabado = 7, kDomingo = 1;

int AnoMes(const TDateTime_VEK& data) { return data.IsEmpty() ? 0 : data.GetAnoMes(); }

}  // namespace

TManutencaoRescisao::TManutencaoRescisao(DbContext& db, int empresa, int colaborador)
    : db_(db), empresa_(empresa), colaborador_(colaborador) {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query("select BDDATAADMCOL from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                                        {empresa, colaborador});
    leitura.Commit();
    if (!linhas.rows.empty()) admissao_ = linhas.rows.front()[0].AsDate();
}

bool TManutencaoRescisao::CarregaRescisao(TDadosRescisao& d) {
    auto r = TRescisaoMGR::CreateMgr(db_, nullptr);
    carregada_.reset();
    if (!r->Search_Calc(empresa_, colaborador_)) return false;
    d.codPres = r->GetCODPRES();
    d.dataNotif = r->GetDATANOTIF();
    d.dataRescisao = r->GetDATARESCISAO();
    d.dataPagRescisao = r->GetDATAPAGRESCISAO();
    d.dataAvPrevio = r->GetDATAAVPREVIO();
    d.projecaoAviso = r->GetPROJECAOAVISO();
    d.dataPagGRFC = r->GetDATAPAGGRFC();
    d.tipoAviso = static_cast<TAvPResc>(r->GetTIPOAVPREV());
    d.diasTrabalhados = r->FN("BDDIASTRABALHADOS").AsInteger();
    d.diasIndenizados = r->FN("BDDIASINDENIZADOS").AsInteger();
    d.saldoFGTS = r->GetSALDOFGTS();
    d.calcFGTSMesAnt = r->GetCALCFGTSMESANT_Bool();
    d.reposicaoVaga = r->FN("BDREPOSICAOVAGA").IsNull() || r->FN("BDREPOSICAOVAGA").AsFlag();
    d.nrCertObito = r->FN("BDNRCERTOBITO").AsString();
    d.indPenAlim = r->FN("BDINDPENALIM").IsNull() ? -1 : r->FN("BDINDPENALIM").AsInteger();
    d.percFGTSResc = r->FN("BDPERFGTSRESC").AsCurrency();
    d.valFGTSResc = r->FN("BDVALFGTSRESC").AsCurrency();
    carregada_ = d;
    return true;
}

std::optional<TManutencaoRescisao::TMotivo> TManutencaoRescisao::Motivo(int codPres) const {
    if (codPres <= 0) return std::nullopt;
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select BDDESCPRES, BDCODMOTESRESC, BDGRRFPRES from KPX_BASE_TPREPRESC where BDCODPRES = ?", {codPres});
    leitura.Commit();
    if (linhas.rows.empty()) return std::nullopt;
    const DbRow& l = linhas.rows.front();
    return TMotivo{codPres, l[0].AsString(), l[1].AsInt32(), l[2].AsInt32()};
}

void TManutencaoRescisao::ExitCODPRES(TDadosRescisao& d) const {
    const std::optional<TMotivo> motivo = Motivo(d.codPres);
    const TRegrasMotivoRescisao* regras = motivo ? RegrasMotivoRescisao(motivo->codMotESocial) : nullptr;
    if (!regras) return;
    d.tipoAviso = regras->avisoDoEmpregador ? TAvPResc::aprIndenizado
                  : regras->avisoDoEmpregado ? TAvPResc::aprTrabalhado
                                             : TAvPResc::aprSem_Data;
    ExitDATARESCISAO(d);
}

void TManutencaoRescisao::ExitDATARESCISAO(TDadosRescisao& d) const {
    if (d.dataRescisao.IsEmpty()) return;
    const std::optional<TMotivo> motivo = Motivo(d.codPres);
    if (const TRegrasMotivoRescisao* regras = motivo ? RegrasMotivoRescisao(motivo->codMotESocial) : nullptr;
        regras && !admissao_.IsEmpty() && admissao_ <= d.dataRescisao) {
        const TDateTime_VEK aviso = d.dataNotif.IsEmpty() ? d.dataRescisao : d.dataNotif;
        const int direito = regras->avisoDoEmpregado ? kDiasAvisoEmpregado : DiasAvisoPrevio(admissao_, aviso);
        const TDiasAviso dias = PropoeDiasAviso(*regras, d.tipoAviso, direito);
        d.diasTrabalhados = dias.trabalhados;
        // the entry keeps whole days: a half day of art. 484-A is paid as the day begun
        d.diasIndenizados = static_cast<int>(dias.indenizados.RoundTo(0, RoundingRule::HalfUp).IntegerPart());
        if (d.diasTrabalhados > 0 && d.dataAvPrevio.IsEmpty()) d.dataAvPrevio = d.dataNotif;
    }
    ExitDias(d);
    d.dataPagRescisao = DataPagamentoRescisao(d.dataRescisao, Feriados(d.dataRescisao, d.dataRescisao.AddDays(10)));
}

void TManutencaoRescisao::ExitDias(TDadosRescisao& d) const {
    if (d.dataRescisao.IsEmpty()) return;
    d.projecaoAviso = d.diasIndenizados > 0 ? ProjecaoAvisoPrevio(d.dataRescisao, Currency::FromInteger(d.diasIndenizados))
                                            : TDateTime_VEK();
}

std::vector<std::string> TManutencaoRescisao::Valida(const TDadosRescisao& d) const {
    std::vector<std::string> erros;
    if (d.codPres <= 0) erros.push_back("Informe o código da rescisão.");
    else if (!Motivo(d.codPres)) erros.push_back("Código de rescisão " + std::to_string(d.codPres) + " não cadastrado.");
    if (d.dataNotif.IsEmpty()) erros.push_back("Informe a data de notificação.");
    else if (d.dataNotif.GetDiaDaSemana() == kSabado || d.dataNotif.GetDiaDaSemana() == kDomingo)
        erros.push_back("A data de notificação deve ser um dia de segunda a sexta-feira.");
    if (d.dataRescisao.IsEmpty()) {
        erros.push_back("Informe a data da rescisão.");
    } else {
        if (!admissao_.IsEmpty() && d.dataRescisao < admissao_)
            erros.push_back("A data da rescisão não pode ser anterior à data de admissão (" + admissao_.ToString() + ").");
        if (!d.dataNotif.IsEmpty() && d.dataNotif > d.dataRescisao)
            erros.push_back("A data de notificação não pode ser posterior à data da rescisão.");
    }
    if (d.dataPagRescisao.IsEmpty()) erros.push_back("Informe a data de pagamento da rescisão.");
    else if (!d.dataRescisao.IsEmpty() && d.dataRescisao > d.dataPagRescisao)
        erros.push_back("A data da rescisão não pode ser posterior a data de pagamento da rescisão.");
    return erros;
}

void TManutencaoRescisao::Grava(Transaction& t, const TDadosRescisao& d) {
    t.Execute(
        "update or insert into KPX_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDCODPRES, BDDATANOTIF, BDDATARESCISAO, "
        "BDREFRESCISAO, BDDATAPAGRESCISAO, BDREFPAGRESCISAO, BDDATAAVPREVIO, BDTIPOAVPREV, BDDIASTRABALHADOS, "
        "BDDIASINDENIZADOS, BDPROJECAOAVISO, BDREFPROJECAOAVISO, BDDATAPAGGRFC, BDSALDOFGTS, BDCALCFGTSMESANT, "
        "BDREPOSICAOVAGA, BDNRCERTOBITO, BDINDPENALIM, BDPERFGTSRESC, BDVALFGTSRESC) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCODCOL)",
        {empresa_, colaborador_, d.codPres, d.dataNotif, d.dataRescisao, AnoMes(d.dataRescisao),
         d.dataPagRescisao, AnoMes(d.dataPagRescisao), d.dataAvPrevio, static_cast<int>(d.tipoAviso),
         d.diasTrabalhados, d.diasIndenizados, d.projecaoAviso, AnoMes(d.projecaoAviso), d.dataPagGRFC,
         d.saldoFGTS, d.calcFGTSMesAnt, d.reposicaoVaga, d.nrCertObito,
         d.indPenAlim < 0 ? DbValue() : DbValue(d.indPenAlim), d.percFGTSResc, d.valFGTSResc});
}

void TManutencaoRescisao::Exclui(Transaction& t) {
    t.Execute("delete from KPX_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ?", {empresa_, colaborador_});
}

std::vector<TDateTime_VEK> TManutencaoRescisao::Feriados(const TDateTime_VEK& de, const TDateTime_VEK& ate) const {
    auto mgr = TFeriadosMGR::CreateMgr(db_, nullptr);
    mgr->SelectFer(de, ate);
    const std::vector<THoliday> feriados = mgr->GetFeriados();
    const THolidayPlace lugar = mgr->GetLocalFeriados(empresa_, colaborador_, de);
    std::vector<TDateTime_VEK> dias;
    for (TDateTime_VEK dia = de; dia <= ate; dia.IncDia())
        if (IsFeriado(feriados, dia, lugar)) dias.push_back(dia);
    return dias;
}

}  // namespace pm
