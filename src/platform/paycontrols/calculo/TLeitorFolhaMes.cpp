#include "platform/paycontrols/calculo/TLeitorFolhaMes.h"

#include <algorithm>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/calculo/DiasAfastadoNoMes.h"
#include "platform/paycontrols/calculo/FGTSRescisaoOutros.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TLeitorEntrada13.h"
#include "platform/paycontrols/medias/TMedias.h"
#include "platform/paycontrols/model/ConsultaDaEmpresa.h"
#include "platform/paycontrols/rescisao/RegrasRescisao.h"
#include "platform/paycontrols/statutory/MonthDays.h"
#include "platform/paycontrols/verbas/TPlanLancMGR.h"
#include "platform/paycontrols/verbas/TVerbasVigentes.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"
#include "platform/staff/events/TDiasDeFeriado.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/staff/events/TSitColMGR.h"
#include "platform/staff/managers/DataPagamentoFolha.h"
#include "platform/staff/managers/TKPXF_EmpCalcMGR.h"

namespace pm {
namespace {

constexpr int kDomingoFolha = 1;
constexpr int kFolhaNormal = 0;  // the other links' rows of the normal payroll (BDTIPOCALC)
// The holidays read past the month's end: the days an absence at its end runs into.
constexpr int kDiasDepoisDoMes = 14;

EntidadesColaborador Entidades(const TRHCOLAB_CONTR& c) {
    EntidadesColaborador e;
    e.empresa = c.GetCodEmp();
    e.colaborador = c.GetCodCol();
    if (c.GetCodSindicato() != 0) e.sindicato = c.GetCodSindicato();
    const TAlocacao alocacao = c.GetAlocacao();
    if (alocacao.codigoTpcc != 0) e.centroCusto = std::pair(alocacao.codigoCentro, alocacao.codigoTpcc);
    if (c.GetCodFuncao() != 0) e.funcao = std::pair(c.GetCodPlanoFuncao(), c.GetCodFuncao());
    if (c.GetCodPres() != 0) e.preparacaoRescisao = c.GetCodPres();
    return e;
}

std::optional<Currency> CampoOpcional(const TDAOField& campo) {
    return campo.IsNull() ? std::nullopt : std::optional(campo.AsCurrency());
}

TLancamentoMes Lancamento(const TPlanLancMGR& l) {
    return {l.GetCODVER(), std::nullopt, CampoOpcional(l.FN("BDREFLANC")), CampoOpcional(l.FN("BDVALLANC")), l.GetZERARVERBA(),
            l.GetDATALANC()};
}

// The days of the commercial month a period covers: from its first day in the month to its last,
// the month's last day (or an open end) counting as the 30th, so that a whole month is 30 days.
int DiasNoMesComercial(const TReferencia_VEK& mes, const TDateTime_VEK& inicio, const TDateTime_VEK& fim) {
    const TDateTime_VEK primeiro = mes.GetPriDiaToDate(), ultimo = mes.GetUltDiaToDate();
    if (inicio.IsEmpty() || inicio > ultimo || (!fim.IsEmpty() && fim < primeiro)) return 0;
    const int de = inicio < primeiro ? 1 : std::min(inicio.Day(), kCommercialMonthDays);
    const int ate = fim.IsEmpty() || fim >= ultimo ? kCommercialMonthDays : std::min(fim.Day(), kCommercialMonthDays);
    return std::max(0, ate - de + 1);
}

}  // namespace

TLeitorFolhaMes::TLeitorFolhaMes(DbContext& db, const TReferencia_VEK& competencia, bool previaRescisao)
    : db_(db), competencia_(competencia), previaRescisao_(previaRescisao), verbasVigentes_(db) {
    // the weeks the absences of the month, and of the month before, lose their rest in reach
    // past the month
    auto feriados = TFeriadosMGR::CreateMgr(db, nullptr);
    feriados->SelectFer(competencia.AddMonths(-1).GetPriDiaToDate(), competencia.GetUltDiaToDate().AddDays(kDiasDepoisDoMes));
    feriados_ = feriados->GetFeriados();
}

TLeitorFolhaMes::~TLeitorFolhaMes() = default;

void TLeitorFolhaMes::InformaPrevia(int empresa, int colaborador, const TPreviaInformada& previa) {
    previasInformadas_[{empresa, colaborador}] = previa;
}

const TLeitorFolhaMes::TMotivoRescisao& TLeitorFolhaMes::MotivoRescisao(int codPres) {
    auto lido = motivos_.find(codPres);
    if (lido != motivos_.end()) return lido->second;
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select BDCODMOTESRESC, BDGRRFPRES, BDPERCMULTAFGTS, BDTIPOMOV from KPX_BASE_TPREPRESC where BDCODPRES = ?", {codPres});
    leitura.Commit();
    TMotivoRescisao motivo;
    if (!linhas.rows.empty()) {
        const DbRow& l = linhas.rows.front();
        motivo = {l[0].AsInt32(), l[1].AsInt32(), l[2].AsCurrency(), l[3].AsInt32()};
    }
    return motivos_.emplace(codPres, motivo).first->second;
}

TEntradaFolhaMes TLeitorFolhaMes::Le(const TRHCOLAB_CONTR& c) {
    TEntradaFolhaMes e;
    e.empresa = c.GetCodEmp();
    e.colaborador = c.GetCodCol();
    e.nome = c.GetNomCol();
    e.competencia = competencia_;
    e.contribuinte = c.GetContribuinte();
    e.tipoSalario = c.GetTipoColaborador();
    e.salario = c.GetSalarioBase();
    e.horasMes = c.GetHorasMensais();
    e.admissao = c.GetDataAdmissao();
    e.rescisao = c.GetDataRescisao();
    e.aprendiz = c.GetTipoContrato() == TTipoContrato::Aprendiz;
    e.dependentesIR = c.GetNroDependentesIRRF();
    e.filhosSalarioFamilia = c.GetNroDependentesSalarioFamilia();
    DiasDoMes(c, e);
    const ParametrosEmpresa& parametros = Parametros(e.empresa);
    e.referenciasEmHorasMinutos = parametros.emHorasMinutos;
    e.transporte.unidadeArredondamento = parametros.unidadeArredondamento;
    e.transporte.transportaEstouro = parametros.transportaEstouro;

    std::vector<VerbaExcluida> excluidas;
    // a standing item in force on any day of the month is in it, with the days it covers
    for (const VerbaSimVigente& v :
         verbasVigentes_.VerbasSim(Entidades(c), c.GetDataBase(), &excluidas, competencia_.GetPriDiaToDate()))
        e.fixas.push_back({v.codVer, {v.formulaRefAux, v.formulaRef, v.formulaVal}, v.condicoesNao,
                           OrigemDaEntidade(v.entidade, false), PaidDaysInMonth(competencia_, v.inicio, v.fim)});
    for (const VerbaExcluida& x : excluidas) e.excluidas.emplace_back(x.codVer, x.origem);

    const std::pair chave(e.empresa, e.colaborador);
    if (empresas_.contains(e.empresa)) {
        if (auto it = lancamentos_.find(chave); it != lancamentos_.end()) e.lancamentos = std::move(it->second);
        if (auto it = lancamentosMesAnterior_.find(chave); it != lancamentosMesAnterior_.end())
            e.lancamentosMesAnterior = std::move(it->second);
        if (auto it = outrosVinculos_.find(chave); it != outrosVinculos_.end()) e.baseInssOutrosVinculos = it->second;
    } else {
        // a second reading of the employee replaces what the first left, never adds to it
        afastamentos_.erase(chave);
        ferias_.erase(chave);
        adiantamentos_.erase(chave);
        avulsas_.erase(chave);
        transportados_.erase(chave);
        auto lancamentos = TPlanLancMGR::CreateMgr(db_, nullptr, false);
        lancamentos->Select_Calc(e.empresa, e.colaborador, competencia_.GetAnoMesDB());
        for (lancamentos->First(); !lancamentos->Eof(); lancamentos->Next()) e.lancamentos.push_back(Lancamento(*lancamentos));
        std::map<std::pair<int, int>, std::vector<TLancamentoMes>> porHistorico;
        VerbasPorHistorico(e.empresa, e.colaborador, porHistorico);
        for (TLancamentoMes& l : porHistorico[chave]) e.lancamentos.push_back(std::move(l));
        lancamentos->Select_Calc(e.empresa, e.colaborador, competencia_.AddMonths(-1).GetAnoMesDB());
        for (lancamentos->First(); !lancamentos->Eof(); lancamentos->Next())
            e.lancamentosMesAnterior.push_back(Lancamento(*lancamentos));
        auto vinculos = TRHF_COLCON_MVINCMGR::CreateMgr(db_, nullptr);
        vinculos->Select_Calc(e.empresa, e.colaborador, competencia_.GetAnoMesDB(), kFolhaNormal);
        for (vinculos->First(); !vinculos->Eof(); vinculos->Next()) e.baseInssOutrosVinculos += vinculos->GetBaseInssDoMes();
        Afastamentos(e.empresa, {e.colaborador});
        FeriasDoMes(e.empresa, e.colaborador);
        AdiantamentosDoMes(e.empresa, e.colaborador);
        FolhasAvulsas(e.empresa, e.colaborador);
        TransportadosDoMesAnterior(e.empresa, e.colaborador);
    }
    if (auto it = transportados_.find(chave); it != transportados_.end()) {
        e.transporte.arredondamentoAnterior = it->second.first;
        e.transporte.estouroAnterior = it->second.second;
    }
    // what the loose payrolls took counts in the month: INSS of the competence, IRRF of the month
    // the payroll is paid in
    if (auto it = avulsas_.find(chave); it != avulsas_.end()) {
        const int pagamento = DataPagamentoFolhaNormal(db_, e.empresa, e.colaborador, competencia_.GetAnoMesDB()).GetAnoMes();
        SomaFolhasAvulsas(it->second, competencia_.GetAnoMesDB(), pagamento, e.outrasFolhas);
    }
    if (auto it = ferias_.find(chave); it != ferias_.end()) e.ferias = std::move(it->second);
    if (auto it = adiantamentos_.find(chave); it != adiantamentos_.end()) e.adiantamento = it->second;
    if (previaRescisao_ || (!e.rescisao.IsEmpty() && e.rescisao.GetAnoMes() == competencia_.GetAnoMesDB())) {
        e.rescisaoNoMes = RescisaoNoMes(c);
        // the month of a preview ends on the preview's date
        if (previaRescisao_) e.rescisao = e.rescisaoNoMes ? e.rescisaoNoMes->dataRescisao : TDateTime_VEK();
    }
    if (auto it = afastamentos_.find(chave); it != afastamentos_.end())
        for (const TAfastamento& a : it->second) {
            const TDiasAfastadoNoMes dias = DiasAfastadoNoMes(competencia_, a, e.rescisao);
            e.diasAfastado = std::min(kCommercialMonthDays, e.diasAfastado + dias.semSalario);
            e.diasAfastadoEmpregador = std::min(kCommercialMonthDays - e.diasAfastado, e.diasAfastadoEmpregador + dias.doEmpregador);
        }
    return e;
}

std::optional<TEntradaRescisao> TLeitorFolhaMes::RescisaoNoMes(const TRHCOLAB_CONTR& c) {
    // what the termination's row and its reason hold
    struct {
        TDateTime_VEK data;
        int tipoAviso = 0, diasIndenizados = 0;
        Currency saldoFGTS;
        TMotivoRescisao motivo;
        bool calcFGTSMesAnt = false;
    } l;
    std::vector<TDadosPeriodoAquisitivo::FeriasDada> ferias;
    if (auto informada = previasInformadas_.find({c.GetCodEmp(), c.GetCodCol()}); informada != previasInformadas_.end()) {
        const TPreviaInformada previa = informada->second;
        previasInformadas_.erase(informada);
        l.data = previa.dataRescisao;
        l.tipoAviso = static_cast<int>(previa.tipoAviso);
        l.diasIndenizados = previa.diasIndenizados;
        l.saldoFGTS = previa.saldoFGTS;
        l.motivo = MotivoRescisao(previa.codPres);
        l.calcFGTSMesAnt = previa.calcFGTSMesAnt;
        ferias = FeriasDadas(c.GetCodEmp(), c.GetCodCol());
    } else {
        // the preview keeps its date apart, so that it never passes for the real termination
        const std::string tabela = previaRescisao_ ? "KPX_EMP_TRESCISAO_PREVIA" : "KPX_EMP_TRESCISAO";
        const std::string data = previaRescisao_ ? "BDDATARESCISAOPREV" : "BDDATARESCISAO";
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        const DbRows linhas = leitura.Query(
            "select RESC." + data + ", RESC.BDTIPOAVPREV, RESC.BDDIASINDENIZADOS, RESC.BDSALDOFGTS, PRES.BDCODMOTESRESC, "
            "PRES.BDGRRFPRES, PRES.BDPERCMULTAFGTS, PRES.BDTIPOMOV, RESC.BDCALCFGTSMESANT from " + tabela +
            " RESC left join KPX_BASE_TPREPRESC PRES "
            "on PRES.BDCODPRES = RESC.BDCODPRES where RESC.BDCODEMP = ? and RESC.BDCODCOL = ?",
            {c.GetCodEmp(), c.GetCodCol()});
        leitura.Commit();
        if (linhas.rows.empty()) return std::nullopt;
        ferias = FeriasDadas(c.GetCodEmp(), c.GetCodCol());
        const DbRow& r = linhas.rows.front();
        l.data = r[0].AsDate();
        l.tipoAviso = r[1].AsInt32();
        l.diasIndenizados = r[2].AsInt32();
        l.saldoFGTS = r[3].AsCurrency();
        l.motivo = {r[4].AsInt32(), r[5].AsInt32(), r[6].AsCurrency(), r[7].AsInt32()};
        l.calcFGTSMesAnt = !r[8].IsNull() && r[8].AsFlag();
    }
    const TDateTime_VEK dataRescisao = l.data;
    // a movement (a transfer of the link) ends no contract: it pays nothing of a termination
    if (dataRescisao.IsEmpty() || dataRescisao.GetAnoMes() != competencia_.GetAnoMesDB() || l.motivo.tipoMov != 0)
        return std::nullopt;
    TEntradaRescisao r;
    r.dataRescisao = dataRescisao;
    if (!diasDeFeriado_) diasDeFeriado_ = std::make_unique<TDiasDeFeriado>(db_);
    r.feriados = diasDeFeriado_->Dias(c.GetCodEmp(), c.GetCodCol(), dataRescisao, dataRescisao.AddDays(kPrazoPagamentoRescisao));
    r.tipoAviso = static_cast<TAvPResc>(l.tipoAviso);
    r.diasAvisoIndenizado = Currency::FromInteger(l.diasIndenizados);
    r.saldoFGTS = l.saldoFGTS;
    r.codMotESocial = l.motivo.codMotESocial;
    // only the reasons that owe the rescission FGTS (GRRF 1, or 2 in the agreement) pay its fine
    if (const int grrf = l.motivo.grrf; grrf == 1 || grrf == 2) r.percMultaFGTS = l.motivo.percMultaFGTS;
    // what else the GRRF deposits, as the termination tab tells it
    if (r.percMultaFGTS.Sign() > 0) {
        // a preview run of a company read whole reads them for all its employees
        if (previaRescisao_ && empresas_.contains(c.GetCodEmp()) && !l.calcFGTSMesAnt) {
            if (!fgtsOutros_ || fgtsOutros_->first != c.GetCodEmp())
                fgtsOutros_.emplace(c.GetCodEmp(), LeFGTSRescisaoOutrosDaEmpresa(db_, c.GetCodEmp(), competencia_.GetAnoMesDB()));
            const auto deles = fgtsOutros_->second.find(c.GetCodCol());
            r.fgtsOutros = deles == fgtsOutros_->second.end() ? TFGTSRescisaoOutros{} : deles->second;
        } else {
            r.fgtsOutros = LeFGTSRescisaoOutros(db_, c.GetCodEmp(), c.GetCodCol(), competencia_.GetAnoMesDB(), l.calcFGTSMesAnt);
        }
    }
    r.salarioMensal = SalarioMensal(c.GetTipoColaborador(), c.GetSalarioBase(), c.GetHorasMensais());
    // the notice and the vacation paid on the termination rest on the last 12 months' variable pay
    if (previaRescisao_ && empresas_.contains(c.GetCodEmp())) {
        if (!mediasAviso_ || mediasAviso_->first != c.GetCodEmp()) {
            const auto [de, ate] = TMedias::MesesMediaAvisoPrevio(competencia_.GetAnoMesDB());
            Transaction leitura(db_.Connection(), DbContext::ReadOptions());
            mediasAviso_.emplace(c.GetCodEmp(), TMedias::LeLancamentos(leitura, c.GetCodEmp(), 0, de, ate));
            leitura.Commit();
        }
        auto& lidas = mediasAviso_->second;
        const auto dele = lidas.find(c.GetCodCol());
        r.mediaVariaveis = TMedias::MediaAvisoPrevio(c, dataRescisao, dele == lidas.end() ? TEntradaMedias{} : dele->second);
    } else {
        r.mediaVariaveis = TMedias::MediaAvisoPrevio(db_, c, dataRescisao);
    }
    r.dependentesIR = c.GetNroDependentesIRRF();
    r.aprendiz = c.GetTipoContrato() == TTipoContrato::Aprendiz;
    r.periodos.admissao = c.GetDataAdmissao();
    r.periodos.rescisao = r.dataRescisao;
    r.periodos.ferias = std::move(ferias);
    // the 13th of the stored year (averages, leaves, advances paid) by the 13th-salary engine
    if (!tabelas13_) tabelas13_ = TCalculo_13Salario::TabelasDaCompetencia(db_, competencia_.GetAnoMesDB(), problemasTabelas13_);
    // every employee of a preview run terminates: his company's year is read once for all of them
    TLeitorEntrada13* ano = nullptr;
    if (previaRescisao_ && empresas_.contains(c.GetCodEmp())) {
        if (!entrada13_) entrada13_ = std::make_unique<TLeitorEntrada13>(db_, competencia_.GetAnoMesDB());
        entrada13_->CarregaEmpresa(c.GetCodEmp());
        ano = entrada13_.get();
    }
    r.decimo13 = TCalculo_13Salario::CalculaProporcional(db_, c, r.dataRescisao, FimContratoProjetado(r), *tabelas13_,
                                                         problemasTabelas13_, ano);
    return r;
}

std::vector<TDadosPeriodoAquisitivo::FeriasDada> TLeitorFolhaMes::FeriasDadas(int empresa, int colaborador) {
    // a preview run terminates every employee of a company read whole: its vacations are read once
    const bool daEmpresa = previaRescisao_ && empresas_.contains(empresa);
    if (daEmpresa && feriasDadas_ && feriasDadas_->first == empresa) {
        const auto dele = feriasDadas_->second.find(colaborador);
        return dele == feriasDadas_->second.end() ? std::vector<TDadosPeriodoAquisitivo::FeriasDada>{} : dele->second;
    }
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = ConsultaDaEmpresa(leitura,
                                            "select BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDINIPERGOZOFE, BDFIMPERGOZOFE, "
                                            "BDQTDGOZOFE, BDQTDABONOFE, BDCOLETIVASFE from KPX_EMP_TFERIAS where "
                                            "BDCODEMP = ?{} order by BDCODCOL, BDINIPERAQUISFE, BDCODFE",
                                            "BDCODCOL", empresa, daEmpresa ? 0 : colaborador);
    leitura.Commit();
    std::map<int, std::vector<TDadosPeriodoAquisitivo::FeriasDada>> porColaborador;
    for (const DbRow& f : linhas.rows)
        porColaborador[f[0].AsInt32()].push_back({f[1].AsDate(), f[2].AsInt32(), f[3].AsDate(), f[4].AsDate(),
                                                   f[5].AsCurrency(), f[6].AsCurrency(), f[7].AsFlag()});
    if (!daEmpresa) return std::move(porColaborador[colaborador]);
    feriasDadas_.emplace(empresa, std::move(porColaborador));
    return FeriasDadas(empresa, colaborador);
}

void TLeitorFolhaMes::CarregaEmpresa(int empresa) {
    if (!empresas_.insert(empresa).second) return;
    verbasVigentes_.CarregaEmpresa(empresa);
    LancamentosDaEmpresa(empresa, competencia_, lancamentos_);
    VerbasPorHistorico(empresa, 0, lancamentos_);
    LancamentosDaEmpresa(empresa, competencia_.AddMonths(-1), lancamentosMesAnterior_);
    auto vinculos = TRHF_COLCON_MVINCMGR::CreateMgr(db_, nullptr);
    vinculos->Select_CalcEmpresa(empresa, competencia_.GetAnoMesDB(), kFolhaNormal);
    for (vinculos->First(); !vinculos->Eof(); vinculos->Next())
        outrosVinculos_[{empresa, vinculos->GetCODCOL()}] += vinculos->GetBaseInssDoMes();
    Afastamentos(empresa, {});
    FeriasDoMes(empresa, 0);
    AdiantamentosDoMes(empresa, 0);
    FolhasAvulsas(empresa, 0);
    TransportadosDoMesAnterior(empresa, 0);
}

void TLeitorFolhaMes::TransportadosDoMesAnterior(int empresa, int colaborador) {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select BDCODCOL, BDVALARRE, BDVALEST from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ? and "
        "(? = 0 or BDCODCOL = ?) and (BDVALARRE <> 0 or BDVALEST <> 0)",
        {empresa, competencia_.AddMonths(-1).GetAnoMesDB(), colaborador, colaborador});
    leitura.Commit();
    for (const DbRow& r : linhas.rows) transportados_[{empresa, r[0].AsInt32()}] = {r[1].AsCurrency(), r[2].AsCurrency()};
}

void TLeitorFolhaMes::FolhasAvulsas(int empresa, int colaborador) {
    const std::vector<TFolhaAvulsaGravada> folhas = LeFolhasAvulsasGravadas(
        db_, empresa, colaborador, competencia_.GetPriDiaToDate(), competencia_.AddMonths(1).GetUltDiaToDate());
    for (const TFolhaAvulsaGravada& f : folhas) avulsas_[{empresa, f.colaborador}].push_back(f);
}

void TLeitorFolhaMes::LancamentosDaEmpresa(int empresa, const TReferencia_VEK& competencia,
                                           std::map<std::pair<int, int>, std::vector<TLancamentoMes>>& destino) {
    auto lancamentos = TPlanLancMGR::CreateMgr(db_, nullptr, false);
    lancamentos->Select_Empresa(empresa, competencia.GetAnoMesDB());
    for (lancamentos->First(); !lancamentos->Eof(); lancamentos->Next())
        destino[{empresa, lancamentos->GetCODCOL()}].push_back(Lancamento(*lancamentos));
}

void TLeitorFolhaMes::VerbasPorHistorico(int empresa, int colaborador,
                                         std::map<std::pair<int, int>, std::vector<TLancamentoMes>>& destino) {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select BDCODCOL, BDCODVER, BDREFVPFN, BDVALVPFN from KPXF_EMP_TVERBAPREPFN where BDCODEMP = ? and BDREFERENCIA = ? "
        "and (? = 0 or BDCODCOL = ?) order by BDCODCOL, BDCODVER, BDORDEM",
        {empresa, competencia_.GetAnoMesDB(), colaborador, colaborador});
    leitura.Commit();
    for (const DbRow& r : linhas.rows) {
        TLancamentoMes l;
        l.codigo = r[1].AsInt32();
        if (!r[2].IsNull() && !r[2].AsCurrency().IsZero()) l.referencia = r[2].AsCurrency();
        if (!r[3].IsNull() && !r[3].AsCurrency().IsZero()) l.valor = r[3].AsCurrency();
        if (!l.referencia && !l.valor) continue;
        destino[{empresa, r[0].AsInt32()}].push_back(std::move(l));
    }
}

void TLeitorFolhaMes::AdiantamentosDoMes(int empresa, int colaborador) {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select BDCODCOL, sum(BDLIQUIDO) from KPXF_EMP_TADSAL where BDCODEMP = ? and BDREFAD = ? and (? = 0 or BDCODCOL = ?) "
        "group by BDCODCOL",
        {empresa, competencia_.GetAnoMesDB(), colaborador, colaborador});
    leitura.Commit();
    for (const DbRow& r : linhas.rows)
        if (!r[1].IsNull()) adiantamentos_[{empresa, r[0].AsInt32()}] = r[1].AsCurrency();
}

void TLeitorFolhaMes::FeriasDoMes(int empresa, int colaborador) {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select M.BDCODCOL, F.BDINIPERGOZOFE, F.BDFIMPERGOZOFE, M.BDVALFERFE, M.BDVALMEDFE, M.BDVALTERCOFE, M.BDBINSSFE, "
        "M.BDINSSFE from KPXF_EMP_TFERIASMES M join KPX_EMP_TFERIAS F on F.BDCODEMP = M.BDCODEMP and F.BDCODCOL = "
        "M.BDCODCOL and F.BDINIPERAQUISFE = M.BDINIPERAQUISFE and F.BDCODFE = M.BDCODFE "
        "where M.BDCODEMP = ? and M.BDREFFE = ? and (? = 0 or M.BDCODCOL = ?) order by M.BDCODCOL, F.BDINIPERGOZOFE",
        {empresa, competencia_.GetAnoMesDB(), colaborador, colaborador});
    leitura.Commit();
    for (const DbRow& r : linhas.rows) {
        TFeriasNoMes f;
        f.diasGozo = DiasNoMesComercial(competencia_, r[1].AsDate(), r[2].AsDate());
        f.ferias = r[3].AsCurrency() + r[4].AsCurrency();
        f.terco = r[5].AsCurrency();
        f.baseInss = r[6].AsCurrency();
        f.inssRetido = r[7].AsCurrency();
        ferias_[{empresa, r[0].AsInt32()}].push_back(f);
    }
}

void TLeitorFolhaMes::Afastamentos(int empresa, const std::vector<int>& colaboradores) {
    auto situacoes = TSitColMGR::CreateMgr(db_, nullptr);
    situacoes->SelectSitRef({empresa}, colaboradores, competencia_.GetPriDiaToDate(), competencia_.GetUltDiaToDate());
    for (situacoes->First(); !situacoes->Eof(); situacoes->Next())
        afastamentos_[{empresa, situacoes->GetCODCOL()}].push_back(situacoes->GetAfastamento());
}


const TLeitorFolhaMes::ParametrosEmpresa& TLeitorFolhaMes::Parametros(int empresa) {
    auto it = parametros_.find(empresa);
    if (it == parametros_.end()) {
        auto mgr = TKPXF_EmpCalcMGR::CreateMgr(db_, nullptr, false);
        ParametrosEmpresa p;
        if (mgr->Select_StringGrid_Calculo(empresa, competencia_.GetAnoMesDB()))
            p = {mgr->GetREFHOREMP(), mgr->GetARREDLIQEMP(), mgr->GetESTOUROEMP()};
        it = parametros_.emplace(empresa, p).first;
    }
    return it->second;
}

void TLeitorFolhaMes::DiasDoMes(const TRHCOLAB_CONTR& c, TEntradaFolhaMes& e) {
    auto local = locais_.find(c.GetCodEmp());
    if (local == locais_.end()) {
        auto feriados = TFeriadosMGR::CreateMgr(db_, nullptr);
        local = locais_.emplace(c.GetCodEmp(), feriados->GetLocalFeriados(c.GetCodEmp(), 0, competencia_.GetUltDiaToDate()))
                    .first;
    }
    THolidayPlace lugar = local->second;
    lugar.unionCode = c.GetCodSindicato();
    e.feriados = GetDiasDeFeriado(feriados_, lugar);
    const TDateTime_VEK ultimo = competencia_.GetUltDiaToDate();
    for (TDateTime_VEK dia = competencia_.GetPriDiaToDate(); dia <= ultimo; dia.IncDia()) {
        if (dia.GetDiaDaSemana() == kDomingoFolha || std::binary_search(e.feriados.begin(), e.feriados.end(), dia)) ++e.diasDescanso;
        else ++e.diasUteis;
    }
}

}  // namespace pm
