/*
 * Calculates the INSS, SEST, SENAT, IRRF, ISS and net amount of self-employed services, one
 * service at a time. Select_Calc comes first: it lists the services and reads ahead what they
 * need. Calcula then takes the service at atual_, combines it with what the month memory mes_
 * knows of the contributor, and leaves the result pending. Pending results are held in both
 * pendentes_ and mes_, so whatever drops one must drop it in both. Grava writes them in the
 * caller's transaction, and mes_ is told that they are stored only as that transaction commits.
 */
#include "platform/paycontrols/autonomo/TCalculo_Autonomo.h"

#include <tuple>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Filter.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo/TCalculoAutonomoMGR.h"
#include "platform/paycontrols/autonomo/TKPXF_EMP_MV_AUT_CALCMGR.h"
#include "platform/paycontrols/autonomo/TLancamentoServicoMGR.h"
#include "platform/paycontrols/autonomo/TMemoriaMesAutonomo.h"
#include "platform/paycontrols/autonomo/TTerc_MVincMGR.h"
#include "platform/paycontrols/autonomo/TVerbasCalculoAutonomoMGR.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/calculo/TTabelasFolhaMes.h"

namespace pm {
namespace {

// SEST 1,5 % and SENAT 1 % of the carrier's INSS base; half of each from 04/2020 to 06/2020.
const Currency kSest = Currency::Parse("1,5");
const Currency kSenat = Currency::FromInteger(1);
// On a base of 1000 the full rates give 15 and 10, the halved ones 7.50 and 5. Calcula chooses by
// the INSS month, not by the month of payment.
const Currency kSestReduzido = Currency::Parse("0,75");
const Currency kSenatReduzido = Currency::Parse("0,5");

// The test is on the start of the text, so a longer classification under either prefix is alimony
// too.
bool Pensao(const std::string& classificacao) {
    return classificacao.starts_with("0.030.0.1") || classificacao.starts_with("1.040.0.1");
}

// These are the verbas Calcula works out itself. VerbasDoServico drops them from its input,
// because a retention kept there would be discounted a second time when the new one is appended.
bool EhRetencao(int codigo) {
    return codigo == TCalculo_Autonomo::kVerbaInss || codigo == TCalculo_Autonomo::kVerbaSest ||
           codigo == TCalculo_Autonomo::kVerbaSenat || codigo == TCalculo_Autonomo::kVerbaIrrf ||
           codigo == TCalculo_Autonomo::kVerbaIss;
}

// What the months of the contributor keep of a calculation.
TMemoriaMesAutonomo::Calculo CalculoDoMes(const TResultadoAutonomo& r) {
    // The calculation has no alimony amount of its own, so it is summed from the verbas. The IR
    // base kept is irIncome, the taxable income of this service alone, and not the month's irBase:
    // amounts per service can be added up over a month.
    const TLancamentoServico& s = r.servico;
    Currency pensao;
    for (const TVerbaCalc& v : r.verbas.Itens())
        if (Pensao(v.classificacao)) pensao += v.valor;
    return {.empresa = s.empresa,
            .terceiro = s.terceiro,
            .servico = s.servico,
            .data = s.data,
            .pagamento = s.pagamento,
            .hora = s.hora,
            .refInss = s.RefInss(),
            .refIr = s.RefIr(),
            .baseInss = r.calculo.inssBase,
            .valorInss = r.calculo.inss,
            .baseIr = r.calculo.irIncome,
            .valorIr = r.calculo.irrf,
            .pensao = pensao,
            .cpf = r.terceiro.cpf,
            .idDemonstrativo = r.idDemonstrativo};
}

// A verba entered on a service: code, reference and value from column `i` on.
TVerbaGrid VerbaLancada(const DbRow& l, size_t i) {
    // The offset lets two queries share this: 3 where company, contributor and service come first,
    // 0 where the verba's code is the first column. A null reference or value reads as zero.
    return {l[i].AsInt32(), l[i + 1].IsNull() ? Currency() : l[i + 1].AsCurrency(), Currency(),
            l[i + 2].IsNull() ? Currency() : l[i + 2].AsCurrency()};
}

}  // namespace

// The month memory is shared because the commit hooks set by Grava and ExcluiArmazenados hold a
// copy of the pointer, which keeps it alive even if this object goes before the commit.
TCalculo_Autonomo::TCalculo_Autonomo(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet,
                                     std::string_view tabela, int flag1, int flag2)
    : TCalculo(db, owner, dataModule, dataSet, tabela, flag1, flag2), mes_(std::make_shared<TMemoriaMesAutonomo>(db)) {}

// Destroying a unique_ptr member needs its complete type, and the headers of the catalogue and the
// month tables are included here.
TCalculo_Autonomo::~TCalculo_Autonomo() = default;

// Replaces the previous selection. Filters by union or function are refused, since ignoring them
// would calculate more services than were asked for. With a service in memoria_ the selection is
// that service alone, and the dates and the other filters are not applied.
void TCalculo_Autonomo::Select_Calc(const TSelecaoCalculo& selecao, TTabelasCalculo&, TParCalculo&) {
    if (selecao.sindicatos || selecao.funcoes)
        throw Error("O cálculo de autônomos não seleciona por sindicato nem por função.");
    const TDateTime_VEK& inicio = selecao.primeiroDia;
    const TDateTime_VEK& fim = selecao.ultimoDia;
    // the competence a run's company data is read at
    competencia_ = TReferencia_VEK(selecao.competencia > 0 ? selecao.competencia : fim.GetAnoMes());
    // Loaded by the first selection and kept for the later ones. Verba and VerbasDoServico use the
    // catalogue without checking it, so a selection has to come before any calculation.
    if (!catalogo_) catalogo_ = std::make_unique<TCatalogoVerbas>(TCatalogoVerbas::Carrega(db_));
    servicos_.clear();
    lancados_.clear();
    verbasLancadas_.clear();
    // While this is false VerbasDoServico queries the verbas service by service. It stays false
    // for a service in memory, whose branch returns before the joint read.
    verbasLidas_ = false;
    comVinculos_.reset();
    fgtsGpsDaSelecao_.reset();
    // What was read of contributors and months survives into the next selection only with
    // mantemLeituras_. Otherwise it is emptied, and the calculations still pending are handed back
    // to the month memory, so that it goes on knowing results not yet written.
    if (!mantemLeituras_) {
        terceiros_.clear();
        comClasse_.clear();
        fgtsGps_.clear();
        vinculos_.clear();
        vinculosMes_.clear();
        mes_->Limpa();
        for (const TResultadoAutonomo& p : pendentes_) mes_->Pendente(CalculoDoMes(p));
    }
    atual_ = 0;
    // The service in memory is listed from memoria_ without a look at the service table. Its
    // contributor, class, links and FGTS/GPS data are read later, when first asked for.
    if (memoria_) {
        servicos_.push_back({memoria_->empresa, memoria_->terceiro, memoria_->servico, memoria_->data});
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        mes_->LeArmazenado(leitura, memoria_->empresa, memoria_->terceiro, memoria_->servico);
        leitura.Commit();
        return;
    }
    // the services' condition, over KPX_BASE_TSERVTERC S: their calculations and verbas are read by it too
    std::string onde = "S.BDDATASERV between ? and ?";
    // The condition and its parameters grow in step, so that placeholders and values keep the same
    // order. The text is reused in the reads below, each of which must name the service table S.
    DbParams params{inicio, fim};
    // A filter that renders no text adds nothing. The texts before and after wrap a condition that
    // belongs in a subselect, as the one on the class does.
    auto junta = [&](const Filter& filtro, std::string_view alias, std::string_view antes, std::string_view depois) {
        const Filter::Sql sql = filtro.RenderNamed(alias);
        if (sql.text.empty()) return;
        onde += std::string(" and ") + std::string(antes) + sql.text + std::string(depois);
        params.insert(params.end(), sql.params.begin(), sql.params.end());
    };
    // the contributor's filter names him as the screens name every person of a run
    Filter servicos;
    // A list that is not set puts no restriction on its column.
    for (auto [codigos, coluna] :
         {std::pair(&selecao.servicos, "BDCODSERV"), std::pair(&selecao.empresas, "BDCODEMP"),
          std::pair(&selecao.colaboradores, "BDCODTER"), std::pair(&selecao.centrosCusto, "BDCODTPCC")})
        if (*codigos) servicos.WhereIn(coluna, TSelecaoCalculo::Valores(**codigos));
    junta(servicos, "S", "", "");
    // the class is the contributor's register's
    if (selecao.classes)
        junta(Filter().WhereIn("BDCODCLA", TSelecaoCalculo::Valores(*selecao.classes)), {},
              "S.BDCODTER in (select BDCODTER from KPX_BASE_TTERC_VINC where ", ")");
    // Date and hour come first so that a contributor's earlier services are calculated before the
    // later ones that build on them. For one contributor this is the order by which InssAnterior
    // decides what came before: date, hour, company, service.
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(std::string("select ") + TLancamentoServicoMGR::kColunasServico +
                                            " from KPX_BASE_TSERVTERC S where " + onde +
                                            " order by BDDATASERV, BDHORASERV, BDCODEMP, BDCODTER, BDCODSERV",
                                        params);
    for (const DbRow& l : linhas.rows) {
        TLancamentoServico s = TLancamentoServicoMGR::Servico(l);
        servicos_.push_back({s.empresa, s.terceiro, s.servico, s.data});
        // std::move by itself moves nothing: the key is built from the service's codes before
        // emplace takes its contents. The line above reads the service too and has to stay before
        // this one.
        lancados_.emplace(std::tuple(s.empresa, s.terceiro, s.servico), std::move(s));
    }
    mes_->LeArmazenados(leitura, onde, params);
    // the registers, classes, links and FGTS/GPS rows of the selection's contributors, one read each
    const std::string terceiros = "select S.BDCODTER from KPX_BASE_TSERVTERC S where " + onde;
    std::map<int, TTerceiroAutonomo> registros = TTercMGR::Carrega(leitura, terceiros, params);
    const std::set<int> comClasse = TTercMGR::ComClasse(leitura, terceiros, params);
    comVinculos_ = TTerc_MVincMGR::ComVinculos(leitura, terceiros, params);
    fgtsGpsDaSelecao_ = TTerc_FgtsGpsMGR::Select_Historicos(leitura, terceiros, params);
    const DbRows verbas = leitura.Query(
        "select V.BDCODEMP, V.BDCODTER, V.BDCODSERV, V.BDCODVER, V.BDREFERENCIA, V.BDVALOR from KPX_BASE_TSERVTERC_VERBAS V "
        "join KPX_BASE_TSERVTERC S on S.BDCODEMP = V.BDCODEMP and S.BDCODTER = V.BDCODTER and S.BDCODSERV = V.BDCODSERV "
        "where " + onde + " order by V.BDCODEMP, V.BDCODTER, V.BDCODSERV, V.BDCODVER",
        params);
    leitura.Commit();
    verbasLidas_ = true;
    // Each contributor of the selection gets an entry, also one without a register (nullopt) or
    // without a class (false), so that Terceiro and TemClasse do not query again for what is known
    // to be missing.
    for (const Chave& c : servicos_) {
        auto registro = registros.find(c.terceiro);
        terceiros_[c.terceiro] = registro != registros.end() ? std::optional(registro->second) : std::nullopt;
        comClasse_[c.terceiro] = comClasse.count(c.terceiro) > 0;
        (*fgtsGpsDaSelecao_)[c.terceiro];  // a contributor of the selection without rows has none
    }
    // The first three columns are the service's key, and the verba starts at column 3. The query's
    // order by verba code carries over into each list.
    for (const DbRow& l : verbas.rows) verbasLancadas_[{l[0].AsInt32(), l[1].AsInt32(), l[2].AsInt32()}].push_back(VerbaLancada(l, 3));
}

bool TCalculo_Autonomo::Armazenado(int empresa, int terceiro, int servico) const {
    return mes_->Armazenado(empresa, terceiro, servico);
}

// The links are kept per contributor and month, but whether a linked contributor has a calculation
// is asked on each call, because that changes as the run commits. A contributor who cannot have
// links gets an empty list without a query.
std::vector<TTerc_MVincMGR::TVinculoSemCalculo> TCalculo_Autonomo::VinculosSemCalculoMes(int terceiro, int competencia) {
    auto [v, novo] = vinculosMes_.try_emplace({terceiro, competencia});
    if (novo && PodeTerVinculos(terceiro)) v->second = TTerc_MVincMGR(db_).Select_VincMes(terceiro, competencia);
    // what the run stores of a linked contributor counts once committed
    return TTerc_MVincMGR::SemCalculo(v->second, [&](int vinculado) { return mes_->TemCalculoGravado(vinculado, competencia); });
}

// INSS base first, IR base second, read once per company, contributor and competence. For a
// contributor who cannot have links the new entry keeps its zeros.
std::pair<Currency, Currency> TCalculo_Autonomo::OutrosVinculos(int empresa, int terceiro, int competencia) {
    auto [v, novo] = vinculos_.try_emplace({empresa, terceiro, competencia});
    if (novo && PodeTerVinculos(terceiro)) {
        const auto vinculos = TTerc_MVincMGR(db_).Select_Calc(empresa, terceiro, competencia);
        v->second = {TTerc_MVincMGR::GetBASEINSSNTER(vinculos), TTerc_MVincMGR::GetBASEIRRFNTER(vinculos)};
    }
    return v->second;
}

// Changes the code of the service in memory wherever this object holds it. Calcula recognises that
// service by comparing the code in the list with the one in memoria_, so the two must change
// together. The pending and last results follow because Grava writes under the code they carry.
// Without a service in memory nothing happens.
void TCalculo_Autonomo::DefineCodigoServico(int codigo) {
    if (!memoria_) return;
    const int anterior = memoria_->servico;
    auto mesmo = [&](const TLancamentoServico& s) {
        return s.empresa == memoria_->empresa && s.terceiro == memoria_->terceiro && s.servico == anterior;
    };
    for (TResultadoAutonomo& p : pendentes_)
        if (mesmo(p.servico)) p.servico.servico = codigo;
    if (ultimo_ && mesmo(ultimo_->servico)) ultimo_->servico.servico = codigo;
    for (Chave& c : servicos_)
        if (c.empresa == memoria_->empresa && c.terceiro == memoria_->terceiro && c.servico == anterior) c.servico = codigo;
    memoria_->servico = codigo;
}

// Reads a contributor on the first request; one that is not registered is remembered as nullopt.
// The reference points into terceiros_, which Select_Calc may clear, so it must not be kept across
// a selection.
const std::optional<TTerceiroAutonomo>& TCalculo_Autonomo::Terceiro(int terceiro) {
    auto [t, novo] = terceiros_.try_emplace(terceiro);
    if (novo) t->second = TTercMGR(db_).Carrega(terceiro);
    return t->second;
}

bool TCalculo_Autonomo::TemClasse(int terceiro) {
    auto [c, novo] = comClasse_.try_emplace(terceiro);
    if (novo) c->second = TTercMGR(db_).TemClasse(terceiro);
    return c->second;
}

// Looks in three places in turn: the answer already found for this contributor and month, the
// history read with the selection, and at last the database. An empty history from the selection
// is an answer too, so a contributor without rows costs no query.
const TTerc_FgtsGps& TCalculo_Autonomo::FgtsGps(int terceiro, int competencia) {
    auto [f, novo] = fgtsGps_.try_emplace({terceiro, competencia});
    if (!novo) return f->second;
    const TTerc_FgtsGpsMGR::Historico* historico = nullptr;
    if (fgtsGpsDaSelecao_)
        if (auto h = fgtsGpsDaSelecao_->find(terceiro); h != fgtsGpsDaSelecao_->end()) historico = &h->second;
    f->second = historico ? TTerc_FgtsGpsMGR::Vigente(*historico, competencia)
                          : TTerc_FgtsGpsMGR(db_).Select_Calc(terceiro, competencia);
    return f->second;
}

// Loaded once per month and not cleared by Select_Calc, so a table changed in the database after
// that is not seen here. Each month sits behind its own pointer, which keeps the INSS reference
// Calcula holds valid while the IR month is being added.
const TTabelasFolhaMes& TCalculo_Autonomo::Tabelas(int competencia) {
    auto& t = tabelasMes_[competencia];
    if (!t) t = std::make_unique<TTabelasFolhaMes>(TTabelasFolhaMes::Carrega(db_, competencia));
    return *t;
}

// An unregistered code throws because the catalogue gives the verba's type, and the type decides
// whether it adds to the net amount or takes from it.
TVerbaCalc TCalculo_Autonomo::Verba(int codigo, Currency valor, std::string detalhe) const {
    TVerbaCalc v;
    v.codigo = codigo;
    v.valor = valor;
    v.detalhe = std::move(detalhe);
    if (const TVerbaCadastro* c = catalogo_->Busca(codigo)) {
        v.descricao = c->descricao;
        v.classificacao = c->classificacao;
        v.tipo = c->tipo;
        v.ordem = c->ordem;
    } else {
        throw Error("A verba " + std::to_string(codigo) + " dos serviços de autônomos não está cadastrada.");
    }
    return v;
}

// Gathers the verbas entered on the service and the INSS base, IR base and alimony they form. A
// grid replaces the stored verbas completely, the service's own price included, which then counts
// only if the grid has its line.
TCalculo_Autonomo::Verbas TCalculo_Autonomo::VerbasDoServico(const TLancamentoServico& servico, const TListaVerbasGrid* grade) const {
    std::vector<TVerbaGrid> linhas;
    if (grade) {
        for (const TVerbaGrid& g : grade->Itens())
            if (!EhRetencao(g.codigo)) linhas.push_back(g);
    } else {
        // The price of the service opens the list, so a kVerbaServico line among the stored verbas
        // is skipped below; otherwise the price would count twice.
        linhas.push_back({kVerbaServico, Currency(), Currency(), servico.valor});
        std::vector<TVerbaGrid> lancadas;
        if (!verbasLidas_) {
            Transaction leitura(db_.Connection(), DbContext::ReadOptions());
            for (const DbRow& l : leitura
                                      .Query("select BDCODVER, BDREFERENCIA, BDVALOR from KPX_BASE_TSERVTERC_VERBAS where "
                                             "BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ? order by BDCODVER",
                                             {servico.empresa, servico.terceiro, servico.servico})
                                      .rows)
                lancadas.push_back(VerbaLancada(l, 0));
            leitura.Commit();
        } else if (auto v = verbasLancadas_.find({servico.empresa, servico.terceiro, servico.servico}); v != verbasLancadas_.end()) {
            lancadas = v->second;
        }
        for (const TVerbaGrid& g : lancadas)
            if (!EhRetencao(g.codigo) && g.codigo != kVerbaServico) linhas.push_back(g);
    }
    Verbas r;
    for (const TVerbaGrid& g : linhas) {
        // Skipped before the catalogue is consulted: an unregistered code raises the Error only
        // when it carries a value.
        if (g.valor.IsZero()) continue;
        const TVerbaCadastro* cadastro = catalogo_->Busca(g.codigo);
        if (cadastro == nullptr) throw Error("A verba " + std::to_string(g.codigo) + " do serviço não está cadastrada.");
        TVerbaCalc v = Verba(g.codigo, g.valor, g.codigo == kVerbaServico ? "Valor do serviço" : "Lançada no serviço");
        v.referencia = g.referencia;
        // Earnings raise the bases, discounts lower them, and other types are listed without
        // touching them. A service of 2000 with a discount of 150 that has normal INSS incidence
        // gives a base of 1850; without that incidence the base stays 2000.
        const int sinal = cadastro->tipo == TTipoCodVerba::Provento ? 1 : cadastro->tipo == TTipoCodVerba::Desconto ? -1 : 0;
        if (sinal != 0 && cadastro->inss == TVerbaIncidencia::viFolha_Normal) r.baseInss += g.valor * sinal;
        // alimony is a deduction of its own, as in the month's payroll
        const bool pensao = Pensao(cadastro->classificacao);
        if (sinal != 0 && cadastro->ir == TVerbaIncidencia::viFolha_Normal && !pensao) r.baseIr += g.valor * sinal;
        // Added as a positive amount whatever the verba's type. It reaches the calculation as
        // in.alimony, so leaving it in the IR base as well would deduct it twice.
        if (pensao) r.pensao += g.valor;
        r.itens.push_back(std::move(v));
    }
    return r;
}

void TCalculo_Autonomo::Execute() { Calcula(nullptr); }

void TCalculo_Autonomo::ExecuteCalc(const TListaVerbasGrid& lista) { Calcula(&lista); }

// Left in pendentes_ the result would still be written by Grava, and left in mes_ it would stay in
// the contributor's month.
void TCalculo_Autonomo::RetiraPendente(int empresa, int terceiro, int servico) {
    std::erase_if(pendentes_, [&](const TResultadoAutonomo& p) {
        return p.servico.empresa == empresa && p.servico.terceiro == terceiro && p.servico.servico == servico;
    });
    mes_->Descarta(empresa, terceiro, servico);
}

// Takes back the latest calculation and leaves the other pending ones. With ultimo_ emptied, a
// second call does nothing.
void TCalculo_Autonomo::DescartaUltimo() {
    if (!ultimo_) return;
    RetiraPendente(ultimo_->servico.empresa, ultimo_->servico.terceiro, ultimo_->servico.servico);
    ultimo_.reset();
}

// Drops the pending results but leaves ultimo_ readable; FreeCalc drops that too.
void TCalculo_Autonomo::Descarta() {
    pendentes_.clear();
    mes_->DescartaPendentes();
}

void TCalculo_Autonomo::FreeCalc() {
    Descarta();
    ultimo_.reset();
}

// Calculates the service at atual_. Faults in the data (service not entered, contributor not
// registered, problems in the month's tables) go to inconsistencias_ and end the call without a
// result, so a run can go on with the next service. Being off a service or meeting an unregistered
// verba throws instead. The earlier pending result is withdrawn before the checks, so after a
// failed recalculation Grava has nothing old to write for this service.
void TCalculo_Autonomo::Calcula(const TListaVerbasGrid* grade) {
    ultimo_.reset();
    if (!TemServico()) throw Error("O cálculo de autônomos não está posicionado em um serviço.");
    const Chave chave = servicos_[atual_];
    // a service calculated again replaces its pending calculation
    RetiraPendente(chave.empresa, chave.terceiro, chave.servico);
    const std::string nome = "Serviço " + std::to_string(chave.servico) + " do autônomo " + std::to_string(chave.terceiro);
    const bool daMemoria = memoria_ && memoria_->empresa == chave.empresa && memoria_->terceiro == chave.terceiro &&
                           memoria_->servico == chave.servico;
    // The service in memory wins over a stored one with the same key. Others come from the
    // selection's reading, and from the database only when they are not in it.
    std::optional<TLancamentoServico> servico = memoria_;
    if (!daMemoria) {
        auto lancado = lancados_.find({chave.empresa, chave.terceiro, chave.servico});
        servico = lancado != lancados_.end() ? std::optional(lancado->second)
                                             : TLancamentoServicoMGR(db_).getDadosServico(chave.empresa, chave.terceiro, chave.servico);
    }
    if (!servico) {
        inconsistencias_->Add_Erro(chave.empresa, chave.terceiro, nome + ": o serviço não está lançado.");
        return;
    }
    const auto& terceiro = Terceiro(chave.terceiro);
    if (!terceiro) {
        inconsistencias_->Add_Erro(chave.empresa, chave.terceiro, nome + ": o autônomo não está cadastrado.");
        return;
    }
    TResultadoAutonomo r;
    r.servico = *servico;
    r.terceiro = *terceiro;
    // The two months can differ: a service done in March and paid in April takes the INSS table of
    // March and the IR table of April.
    const int refInss = servico->RefInss(), refIr = servico->RefIr();

    const TTabelasFolhaMes& tabInss = Tabelas(refInss);
    const TTabelasFolhaMes& tabIr = Tabelas(refIr);
    bool semTabela = false;
    for (const TTabelasFolhaMes* t : {&tabInss, &tabIr}) {
        for (const std::string& problema : t->problemas) {
            // the services need the INSS and IR tables only
            if (problema.find("salário-família") != std::string::npos) continue;
            inconsistencias_->Add_Erro(chave.empresa, chave.terceiro, nome + ": " + problema);
            semTabela = true;
        }
        // With both competences equal the two references are the same tables, and a second pass
        // would report each problem twice.
        if (t == &tabInss && tabInss.competencia == tabIr.competencia) break;
    }
    if (semTabela || tabInss.inss.bands.empty() || tabIr.irrf.bands.empty()) return;

    r.fgtsGps = FgtsGps(chave.terceiro, refInss);
    // The category alone is not enough: with a percentage of zero the service is calculated as an
    // ordinary one.
    r.transporte = IsTransportCategory(r.fgtsGps.categoria) && r.fgtsGps.GetPERTRANSPINSSTER.Sign() > 0;

    // The IR base of the other links is kept on the result but does not enter the calculation
    // below; for the IR only the amounts from irAnterior and irContratos are added.
    std::tie(r.baseInssOutrosVinculos, r.baseIrOutrosVinculos) = OutrosVinculos(chave.empresa, chave.terceiro, refInss);
    r.baseInssOutrosContratos = mes_->InssOutrosContratos(terceiro->cpf, refInss, chave.terceiro);
    const auto irContratos = mes_->IrOutrosContratos(terceiro->cpf, chave.empresa, chave.terceiro, refIr);
    r.baseInssServicosAnteriores = mes_->BaseInssAnterior(*servico);
    const auto irAnterior = mes_->IrAnterior(*servico);
    r.idDemonstrativo = mes_->IdDemonstrativo(chave.empresa, chave.terceiro, chave.servico);

    Verbas verbas = VerbasDoServico(*servico, grade);
    // A non-resident is calculated without dependants, whatever the register says.
    r.dependentesIr = terceiro->EstrangeiroNaoResidente() ? 0 : terceiro->DependentesIr();

    SelfEmployedServiceInput in;
    in.inssIncome = verbas.baseInss;
    in.irIncome = verbas.baseIr;
    // What is already based elsewhere uses up the INSS ceiling first. With a ceiling of 8000,
    // taken as an example, and 7500 from links, contracts and earlier services together, a service
    // of 2000 has 500 left to base.
    in.otherInssBase = r.baseInssOutrosVinculos + r.baseInssOutrosContratos + r.baseInssServicosAnteriores;
    in.transport = r.transporte;
    in.transportInssPercent = r.fgtsGps.GetPERTRANSPINSSTER;
    in.transportIrPercent = r.fgtsGps.GetPERTRANSPIRTER;
    const bool reduzido = SestSenatHalved(refInss);
    in.sestPercent = reduzido ? kSestReduzido : kSest;
    in.senatPercent = reduzido ? kSenatReduzido : kSenat;
    // The IR is worked out over the month. Earlier income of 3000 and 2000 from this service make
    // a month of 5000, and the INSS and tax already withheld on the earlier part go in beside it.
    in.earlierIrIncome = irAnterior.bruto + irContratos.bruto;
    in.earlierInss = irAnterior.inss + irContratos.inss;
    in.earlierIrrf = irAnterior.ir + irContratos.ir;
    in.dependants = r.dependentesIr;
    in.alimony = irAnterior.pensao + verbas.pensao;
    in.simplifiedOption = terceiro->usaDescontoSimplificado;
    in.nonResident = terceiro->EstrangeiroNaoResidente();
    in.reductionApplies = tabIr.CobreTipo(kTipoCheckListServicos);
    r.calculo = CalculateSelfEmployedService(tabInss.inss, tabIr.irrf, tabIr.reducao, in);

    // The entered verbas come first and the retentions after them, each only when positive, so a
    // retention of zero leaves no line. The list is moved out of verbas, which must not be asked
    // for its items afterwards.
    std::vector<TVerbaCalc> itens = std::move(verbas.itens);
    if (r.calculo.inss.Sign() > 0)
        itens.push_back(Verba(kVerbaInss, r.calculo.inss, "11% de " + r.calculo.inssBase.ToString(2)));
    for (auto [codigo, valor, taxa] : {std::tuple(kVerbaSest, r.calculo.sest, in.sestPercent),
                                       std::tuple(kVerbaSenat, r.calculo.senat, in.senatPercent)})
        if (valor.Sign() > 0) itens.push_back(Verba(codigo, valor, taxa.ToString(2) + "% de " + r.calculo.inssBase.ToString(2)));
    if (r.calculo.irrf.Sign() > 0)
        itens.push_back(Verba(kVerbaIrrf, r.calculo.irrf,
                              in.nonResident ? "25% de " + r.calculo.irIncome.ToString(2)
                                             : "Base do mês " + r.calculo.irBase.ToString(2)));
    // ISS of the municipality on the service's price, half up to the cent.
    if (const Currency iss = servico->valor.Percent(servico->percentualIss, 2, RoundingRule::HalfUp); iss.Sign() > 0)
        itens.push_back(Verba(kVerbaIss, iss, servico->percentualIss.ToString(2) + "% de " + servico->valor.ToString(2)));
    // The net runs over the complete list, so entered discounts such as alimony lower it just as
    // the retentions do. A service of 2000 with 220 of INSS and 100 of ISS leaves 1680. It has to
    // be summed before the list is moved into the result.
    for (const TVerbaCalc& v : itens) {
        if (v.tipo == TTipoCodVerba::Provento) r.liquido += v.valor;
        if (v.tipo == TTipoCodVerba::Desconto) r.liquido -= v.valor;
    }
    r.verbas = TVerbasCalc(std::move(itens));
    // Contabiliza goes over the verbas before the entries are built from them and the net amount.
    if (FBuscaContab) {
        contabilizacao_.Contabiliza(r.verbas);
        r.lancamentos = LancamentosContabeisServico(r.verbas, r.liquido, servico->DataContabil());
    }
    mes_->Pendente(CalculoDoMes(r));
    pendentes_.push_back(r);
    // The move comes last because it empties r, which the month memory and the pending list still
    // had to read.
    ultimo_ = std::move(r);
}

// Neither commits nor empties pendentes_: after a rollback the same results can be written again,
// and until they are discarded another call writes them once more over the same keys.
void TCalculo_Autonomo::Grava(Transaction& t) {
    // Once committed they are stored: the months keep them, and the run's later services see them.
    t.AntesDoCommit([mes = mes_, gravados = mes_->Pendentes()](Transaction&) { mes->Gravados(gravados); });
    for (const TResultadoAutonomo& r : pendentes_) {
        const TLancamentoServico& s = r.servico;
        const SelfEmployedServiceResult& c = r.calculo;
        TCalculoAutonomo gravado;
        gravado.CODEMP = s.empresa;
        gravado.CODTER = s.terceiro;
        gravado.CODSERV = s.servico;
        gravado.DATASERV = s.data;
        gravado.HORASERV = s.hora;
        gravado.DATAPAGSERV = s.pagamento;
        gravado.REFINSSSERV = s.RefInss();
        gravado.REFIRSERV = s.RefIr();
        gravado.valorServico = s.valor;
        gravado.baseInss = c.inssBase;
        gravado.valorInss = c.inss;
        gravado.BDBASEINSSNMVNOVO = r.BaseInssMes();
        gravado.baseInssOutros = r.baseInssOutrosVinculos + r.baseInssOutrosContratos + r.baseInssServicosAnteriores;
        gravado.tetoInss = c.ceilingReached;
        // The INSS base is stored as the SEST/SENAT base only when something was charged on it;
        // for other services the column gets zero.
        gravado.baseSestSenat = c.sestSenat.Sign() > 0 ? c.inssBase : Currency();
        gravado.valorSestSenat = c.sestSenat;
        gravado.baseIrServico = c.irIncome;
        gravado.BDBASEIRBRUTO = c.monthIrIncome;
        gravado.deducoesIr = c.deductions;
        gravado.descontoSimplificado = c.simplified;
        gravado.baseIr = c.irBase;
        gravado.valorIrBruto = c.tableTax;
        gravado.reducaoIr = c.reduction;
        gravado.valorIr = c.irrf;
        gravado.dependentesIr = r.dependentesIr;
        gravado.liquido = r.liquido;
        gravado.IDDEMONSTRATIVO = r.idDemonstrativo;
        // A service's three tables are stored and deleted together: without its calculation stored
        // (seen by the write itself) it has no verbas nor memory to delete.
        const bool substitui = TCalculoAutonomoMGR::Grava(t, gravado);
        TVerbasCalculoAutonomoMGR::Grava(t, s.empresa, s.terceiro, s.servico, r.verbas, substitui);
        TKPXF_EMP_MV_AUT_CALCMGR::Grava(t, {r.terceiro.cpf, s.empresa, s.terceiro, s.servico, s.RefInss(), s.RefIr(), s.pagamento, c.inssBase,
                                            c.inss, c.irIncome, c.irrf},
                                        substitui);
    }
}

// Removes the service's rows from the three tables in one transaction. The month memory is not
// told here; ExcluiArmazenados does that with its commit hook.
void TCalculo_Autonomo::ExcluiCalc(Transaction& t, int empresa, int terceiro, int servico) {
    TCalculoAutonomoMGR::ExcluiCalc(t, empresa, terceiro, servico);
    TVerbasCalculoAutonomoMGR::Delete_ProcessoCalculo(t, empresa, terceiro, servico);
    TKPXF_EMP_MV_AUT_CALCMGR::RemoveRegistroMemoria(t, empresa, terceiro, servico);
}

// Deletes the stored calculations of one company among the services of the current selection, so
// Select_Calc must have run. The answer lists only those that had a BDIDDEMONSTRATIVO; the others
// are deleted without being listed.
std::vector<TCalculoExcluido> TCalculo_Autonomo::ExcluiArmazenados(Transaction& t, int empresa, const std::vector<int>&) {
    std::vector<TCalculoExcluido> excluidos;
    std::vector<std::tuple<int, int, int>> chaves;
    // The keys are copied now because the hook runs at the commit, when servicos_ may already hold
    // another selection.
    for (const Chave& c : servicos_)
        if (c.empresa == empresa) chaves.emplace_back(c.empresa, c.terceiro, c.servico);
    t.AntesDoCommit([mes = mes_, chaves](Transaction&) { mes->Excluidos(chaves); });
    for (const Chave& c : servicos_) {
        if (c.empresa != empresa) continue;
        // Read before the deletion, since the identifier and the competence go with the row.
        const DbRows gravado = t.Query("select BDIDDEMONSTRATIVO, BDREFINSSSERV from KPXF_BASE_CALC_TERC where BDCODEMP = ? and "
                                       "BDCODTER = ? and BDCODSERV = ?",
                                       {c.empresa, c.terceiro, c.servico});
        // A selected service that was never stored has nothing to delete or to report.
        if (gravado.rows.empty()) continue;
        ExcluiCalc(t, c.empresa, c.terceiro, c.servico);
        const DbRow& g = gravado.rows.front();
        if (!g[0].IsNull() && !Trim(g[0].AsString()).empty())
            excluidos.push_back({.colaborador = c.terceiro,
                                 .idDemonstrativo = std::string(Trim(g[0].AsString())),
                                 .referencia = g[1].AsInt32(),
                                 .tipoEvento = 0,
                                 .terceiro = true});
    }
    return excluidos;
}

}  // namespace pm
