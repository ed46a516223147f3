#include "reports/TRelEspelhoResumoFolhaMgr.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

#include "platform/paycontrols/guias/TGPSFunRuralEmitidosMGR.h"
#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "reports/TConsultaEspelhoAutonomos.h"
#include "reports/TConsultaEspelhoFerias.h"
#include "reports/TConsultaReciboFolha.h"

namespace pm {
namespace {

// TTipoComboCalc codes of the kinds the mirror reads.
constexpr int kCalculoNormal = 1, kFerias = 2, kCalculoComplementar = 7, kESocial = 18;

// The key columns of every dataset, so that each relation of the report finds its fields.
const std::vector<std::string> kChaves{"Codigo_Empresa", "Cod_Tomador", "Codigo_CC", "Codigo_Filial", "Colaborador",
                                       "Codigo_Colaborador", "ReferenciaAux", "bdOrdem", "BDCODFILIAL", "BDREFPAGTC"};

// The indexes name the competence "REFERENCIA_FOLHA" as well: field names are read ignoring case.
const std::vector<std::string> kColunasDados{
    "Codigo_Empresa", "Nome_Empresa", "Cnpj_Empresa", "Cod_Tomador", "Codigo_CC", "Codigo_Filial", "Tipo_Tomador",
    "Tipo_Doc_Tomador", "CNPJ_Tomador", "Colaborador", "Codigo_Colaborador", "Nome_Colaborador", "CPF_COLABORADOR",
    "Pis_Colaborador", "Funcao_Colaborador", "CBO_Codigo", "Admissao_Colaborador", "Referencia_Folha",
    "ReferenciaAux", "Chave_Recibo", "Data_Pagamento_Folha", "bdcodcontti", "bdOrdem", "Total_Proventos", "Total_Descontos",
    "Liquido_Folha", "Base_INSS", "Base_FGTS", "FGTS_Folha", "Base_IRRF", "Valor_INSS", "Aliquota_Efetiva_INSS",
    "Inicio_Aquisitivo", "Fim_Aquisitivo", "Codigo_Ferias", "Tipo_Avulsa", "Codigo_Acordo", "Competencia_FolhaN"};
const std::vector<std::string> kColunasVerbas{"Codigo_Empresa", "Codigo_Colaborador", "ReferenciaAux", "bdOrdem",
                                              "Codigo_Verba", "Descricao_Verba", "Tipo_Codigo_Verba", "Referencia_Verba",
                                              "Proventos", "Descontos"};
const std::vector<std::string> kColunasResumoVerbas{"Codigo_Empresa", "Cod_Tomador", "Codigo_CC", "bdOrdem", "Nome_Empresa", "Codigo_Verba",
                                                    "Descricao_Verba", "Tipo_Codigo_Verba", "Referencia_Verba", "Proventos",
                                                    "Descontos", "Quantidade"};
const std::vector<std::string> kColunasTotais{"Codigo_Empresa", "Cod_Tomador", "Codigo_CC", "Nome_Empresa", "Total_Proventos",
                                              "Total_Descontos", "Total_Liquido", "Base_INSS", "Base_FGTS", "FGTS_Folha",
                                              "Base_IRRF", "Qtd_Colaboradores", "Valor_INSS", "Valor_IRRF"};

size_t IndiceColuna(const std::vector<std::string>& colunas, std::string_view nome) {
    return size_t(std::find(colunas.begin(), colunas.end(), nome) - colunas.begin());
}

DbRows DatasetVazio(const std::vector<std::string>& colunas) {
    DbRows r;
    for (const std::string& c : colunas) r.columns.emplace_back().name = c;
    return r;
}

int InteiroDoDataset(const DbRows& r, size_t i, std::string_view coluna) {
    const DbValue& v = r.At(i, coluna);
    return v.IsNull() ? 0 : v.AsInt32();
}

// The companies of the rows printed.
std::set<int> Empresas(const DbRows& dados) {
    std::set<int> empresas;
    for (size_t i = 0; i < dados.rows.size(); ++i) empresas.insert(InteiroDoDataset(dados, i, "Codigo_Empresa"));
    return empresas;
}

}  // namespace

// Not file-local: the fields of TAgrupamento, a member of the manager, hold them.
namespace espelho_resumo {

struct Totais {
    std::string nomeEmpresa;
    Currency proventos, descontos, liquido, baseInss, baseFgts, fgts, baseIrrf;
    Currency inss, irrf;  // withheld
    int quantidade = 0;
    void Soma(const Totais& o) {
        proventos += o.proventos;
        descontos += o.descontos;
        liquido += o.liquido;
        baseInss += o.baseInss;
        baseFgts += o.baseFgts;
        fgts += o.fgts;
        baseIrrf += o.baseIrrf;
        inss += o.inss;
        irrf += o.irrf;
        quantidade += o.quantidade;
    }
};
struct TotalVerba {
    std::string nomeEmpresa, descricao;
    int tipo = 0, ordem = 0;
    Currency referencia, proventos, descontos;
    int quantidade = 0;
};

}  // namespace espelho_resumo

namespace {

using espelho_resumo::Totais;
using espelho_resumo::TotalVerba;

// company, service taker, cost centre
using ChaveGrupo = std::tuple<int, int, int>;

constexpr const char* kClasseINSS = "9.010.0";  // the employee's INSS on the month's pay
constexpr const char* kClasseIRRF = "9.010.1";  // the income tax withheld

}  // namespace

// The INSS withheld over its base (the ceiling's, above it), as a percentage to two decimals;
// empty without a base.
std::string AliquotaEfetivaINSS(Currency inss, Currency base, Currency teto) {
    const Currency sobre = !teto.IsZero() && base > teto ? teto : base;
    if (sobre <= Currency() || inss.IsZero()) return {};
    return inss.Prorated(Currency::FromInteger(100), sobre, 2, RoundingRule::HalfUp).ToString(2) + "%";
}

namespace {

void LinhasTotais(DbRows& destino, const std::map<ChaveGrupo, Totais>& totais) {
    for (const auto& [g, t] : totais)
        destino.rows.push_back({DbValue(std::get<0>(g)), DbValue(std::get<1>(g)), DbValue(std::get<2>(g)), DbValue(t.nomeEmpresa),
                                DbValue(t.proventos), DbValue(t.descontos), DbValue(t.liquido), DbValue(t.baseInss),
                                DbValue(t.baseFgts), DbValue(t.fgts), DbValue(t.baseIrrf), DbValue(t.quantidade),
                                DbValue(t.inss), DbValue(t.irrf)});
}

void LinhasVerbas(DbRows& destino, const std::map<std::tuple<int, int, int, int>, TotalVerba>& verbas,
                  const std::map<int, int>& ordem) {
    for (const auto& [k, v] : verbas)
        destino.rows.push_back({DbValue(std::get<0>(k)), DbValue(std::get<1>(k)), DbValue(std::get<2>(k)),
                                DbValue(ordem.at(std::get<3>(k))), DbValue(v.nomeEmpresa), DbValue(std::get<3>(k)),
                                DbValue(v.descricao), DbValue(v.tipo),
                                DbValue(v.referencia), DbValue(v.proventos), DbValue(v.descontos), DbValue(v.quantidade)});
}

}  // namespace

TRelEspelhoResumoFolhaMgr::TRelEspelhoResumoFolhaMgr(DbContext& db, bool previa) : db_(db), previa_(previa) { Limpa(); }
TRelEspelhoResumoFolhaMgr::~TRelEspelhoResumoFolhaMgr() = default;

void TRelEspelhoResumoFolhaMgr::Limpa() {
    verbasEntregues_ = false;
    agrupamento_.reset();
    for (const std::string& nome : NomesDatasets()) datasets_[nome] = DatasetVazio(kChaves);
    // The FunRural guides issued for the companies printed, by operation (bdtipo 1 purchases, 2 sales).
    datasets_["DadosGPSFunRural"] = DatasetVazio({"Codigo_Empresa", "bdtipo", "bdcodrec", "bdreferencia", "bdvencimento", "bdbase",
                                           "bdvalor", "bdoutrasentidades", "bdtotal"});
    datasets_["DadosFiliais"] = DatasetVazio({"bdcodmatriz", "BDCODEMP", "BDNOMEMP"});
    datasets_["GPSFaltas"] = DatasetVazio({"Codigo_Empresa", "Falta"});
}

// The FunRural guides go with the normal payroll of their competence: the invoices' guides issued
// for each company printed (a preview has none of its own).
void TRelEspelhoResumoFolhaMgr::ListaGPSFunRural() {
    if (previa_ || campos_.tipoCalculo != kCalculoNormal) return;
    const std::set<int> empresas = Empresas(datasets_["Dados"]);
    DbRows& guias = datasets_["DadosGPSFunRural"];
    auto emitidas = TGPSFunRuralEmitidosMGR::CreateMGR(db_, nullptr, false);
    for (int empresa : empresas)
        for (const TGuiaEmitida& g : emitidas->Emitidas(empresa, fRef(), TTipoGuiaEmitida::GPSFunRural))
            guias.rows.push_back({DbValue(g.empresa), DbValue(g.quota), DbValue(g.codigoReceita), DbValue(g.referencia),
                                  DbValue(g.vencimento), DbValue(g.base), DbValue(g.valor), DbValue(g.outrasEntidades),
                                  DbValue(g.total)});
}

// The branches of each company printed, with their names of the competence, by head office.
void TRelEspelhoResumoFolhaMgr::ListaFiliais(Transaction& leitura) {
    const std::set<int> empresas = Empresas(datasets_["Dados"]);
    DbRows& filiais = datasets_["DadosFiliais"];
    for (int empresa : empresas) {
        DbRows daMatriz = leitura.Query(
            "select E.BDCODMATRIZ, E.BDCODEMP, R.BDNOMEMP from TEMPRESAS E join TEMPRESAS_REF R on R.BDCODEMP = E.BDCODEMP "
            "where E.BDCODMATRIZ = ? and R.BDREFEMP = coalesce((select max(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = "
            "E.BDCODEMP and X.BDREFEMP <= ?), (select min(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = E.BDCODEMP)) "
            "order by E.BDCODEMP",
            {empresa, fRef()});
        for (DbRow& r : daMatriz.rows) filiais.rows.push_back(std::move(r));
    }
}

const std::vector<std::string>& TRelEspelhoResumoFolhaMgr::NomesDatasets() {
    static const std::vector<std::string> nomes{
        "Dados", "DadosVerbasColaborador", "DadosResVerProv", "DadosResVerDesc", "DadosVerbasEmpresa", "DadosTotalVerbas150",
        "DadosTotalGeral150", "DadosFiltroResumoGeralEmpresa", "DadosFiltroResumoGeral", "DadosFiltroResumoGeralTomador",
        "DadosFerias", "DadosHoristaEspecial", "DadosSituacao", "DadosResumoImp", "DadosGPSTomador", "GPSCC", "DadosGps150",
        "DadosGPS", "PBM", "PBMTomador", "PBM150", "SimplesDomestica", "SimplesDomesticaTomador", "SimplesDomesticaCC",
        "SimplesDomestica150", "DadosVerbasContab", "DadosGPSContab", "DadosFiltroResumoGeralContab", "GPSFaltas"};
    return nomes;
}

void TRelEspelhoResumoFolhaMgr::pSetaCampos(TCamposEspelho campos) { campos_ = std::move(campos); }

int TRelEspelhoResumoFolhaMgr::fRef() const {
    return campos_.tipoCalculo == kESocial ? campos_.refPagamento : campos_.filtros.competencia;
}

int TRelEspelhoResumoFolhaMgr::TipoLeitura() const {
    if (previa_) return TConsultaReciboFolha::kPreviaRescisao;
    // The eSocial complementary payroll is the complementary payroll of its payment competence.
    const int tipo = campos_.tipoCalculo == kESocial ? kCalculoComplementar : campos_.tipoCalculo;
    return tipo == kFerias || TConsultaReciboFolha::TipoDisponivel(tipo) ? tipo : 0;
}

const DbRows& TRelEspelhoResumoFolhaMgr::Dataset(std::string_view nome) const {
    const auto it = datasets_.find(nome);
    if (it == datasets_.end()) throw Error("TRelEspelhoResumoFolhaMgr: no dataset " + std::string(nome));
    return it->second;
}

bool TRelEspelhoResumoFolhaMgr::CarregaVariosDaos() {
    Limpa();
    const int tipo = TipoLeitura();
    const bool colaboradores = tipo != 0 && !FSemColaborador && campos_.tipoCol != 2;
    // Contributors are paid by service, in the month of its INSS: the normal payroll's mirror
    // shows them beside the employees.
    const bool autonomos = !previa_ && campos_.tipoCalculo == kCalculoNormal && !FSemAutonomo && campos_.tipoCol != 1;
    if (!colaboradores && !autonomos) return false;
    TFiltrosReciboFolha f = campos_.filtros;
    f.tipoFolha = tipo;
    if (campos_.tipoCalculo == kESocial) {
        f.competencia = 0;
        f.pagamento = campos_.refPagamento;
    } else if (campos_.tipoCalculo == kCalculoComplementar) {
        f.pagamento = campos_.refPagamento;
    }
    f.funcaoDetalhada = FFucDetalhada;
    // The emissions by service taker and cost centre group by the employee's allocation.
    f.agruparCentroCusto = campos_.emissao > 0;
    // The mirror prints every verba the payroll stored.
    f.verbasFerias = f.verbasInformativas = true;
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows teto = leitura.Query(
        "select max(F.BDFAIXAINSS) from KPXF_TABELAS_TINSSFAIXAS F where F.BDCODINSS = 1 and F.BDREFINSS = (select max(X.BDREFINSS) "
        "from KPXF_TABELAS_TINSSFAIXAS X where X.BDCODINSS = 1 and X.BDREFINSS <= ?)",
        {fRef()});
    tetoInss_ = teto.rows.empty() || teto.rows[0][0].IsNull() ? Currency() : teto.rows[0][0].AsCurrency();
    std::vector<int> empresas = campos_.empresas;
    if (FPuxaFiliais)
        for (int filial : FFiliais)
            if (std::find(empresas.begin(), empresas.end(), filial) == empresas.end()) empresas.push_back(filial);
    // The rows are grouped as they are fetched: a month of many thousand employees is never held.
    size_t linhas = 0;
    const std::vector<DbColumn>* colunasAtuais = nullptr;
    const TConsultaReciboFolha::Visitante agrupa = [&](const std::vector<DbColumn>& colunas, const DbRow& linha) {
        if (linhas == 0) IniciaAgrupamento(colunas);
        else if (colunasAtuais != &colunas) MudaColunasAgrupamento(colunas);
        colunasAtuais = &colunas;
        AgrupaLinha(linha);
        ++linhas;
    };
    for (size_t i = 0; i < std::max<size_t>(empresas.size(), 1); ++i) {
        const int empresa = empresas.empty() ? 0 : empresas[i];
        // The vacations have no pay slip: their stored rows are read as the mirror needs them.
        if (colaboradores && tipo == kFerias)
            TConsultaEspelhoFerias::Percorre(leitura, campos_.filtros.competencia, empresa, campos_.filtros.colaboradores, agrupa);
        else if (colaboradores)
            TConsultaReciboFolha::Percorre(leitura, f, empresa, agrupa);
        colunasAtuais = nullptr;  // each query its own columns
        if (autonomos) TConsultaEspelhoAutonomos::Percorre(leitura, fRef(), empresa, campos_.autonomos, agrupa);
        colunasAtuais = nullptr;
    }
    if (linhas == 0) return false;
    FinalizaAgrupamento();
    ListaFiliais(leitura);
    ListaGPSFunRural();
    DetalhesDoPeriodo(leitura);
    return true;
}

namespace {

const std::vector<std::string> kColunasFerias{
    "Codigo_Empresa", "Cod_Tomador", "Codigo_CC", "Colaborador", "Codigo_Colaborador", "ReferenciaAux", "Inicio_Aquisitivo",
    "Fim_Aquisitivo", "Inicio_Gozo", "Fim_Gozo", "Dias_Gozo", "Dias_Abono", "Data_Pagamento"};
const std::vector<std::string> kColunasSituacao{"Codigo_Empresa", "Cod_Tomador",  "Codigo_CC",   "Colaborador",
                                                "Codigo_Colaborador", "ReferenciaAux", "Codigo_Situacao",
                                                "Descricao_Situacao", "Inicio_Situacao", "Fim_Situacao", "Dias_Situacao"};

}  // namespace

// The vacations enjoyed and the situations (absences) of the period of each employee's payroll,
// under the payroll's keys, so that each prints in his block.
void TRelEspelhoResumoFolhaMgr::DetalhesDoPeriodo(Transaction& leitura) {
    const TReferencia_VEK ref(fRef());
    const bool porDatas = !campos_.filtros.dataInicial.IsEmpty() && !campos_.filtros.dataFinal.IsEmpty();
    const DbValue inicio(porDatas ? campos_.filtros.dataInicial : ref.GetPriDiaToDate());
    const DbValue fim(porDatas ? campos_.filtros.dataFinal : ref.GetUltDiaToDate());
    // The payrolls of each employee (the key columns of the payroll's row), company by company.
    std::map<int, std::map<int, std::vector<DbRow>>> folhas;
    const DbRows& dados = datasets_["Dados"];
    const size_t chaves[] = {IndiceColuna(kColunasDados, "Codigo_Empresa"), IndiceColuna(kColunasDados, "Cod_Tomador"),
                             IndiceColuna(kColunasDados, "Codigo_CC"),      IndiceColuna(kColunasDados, "Colaborador"),
                             IndiceColuna(kColunasDados, "Codigo_Colaborador"), IndiceColuna(kColunasDados, "ReferenciaAux")};
    for (const DbRow& r : dados.rows) {
        if (r[chaves[3]].AsInt32() != 1) continue;  // contributors have neither
        DbRow chave;
        for (size_t c : chaves) chave.push_back(r[c]);
        folhas[r[chaves[0]].AsInt32()][r[chaves[4]].AsInt32()].push_back(std::move(chave));
    }
    DbRows& ferias = datasets_["DadosFerias"] = DatasetVazio(kColunasFerias);
    DbRows& situacoes = datasets_["DadosSituacao"] = DatasetVazio(kColunasSituacao);
    const auto junta = [](DbRows& destino, const std::vector<DbRow>& deQuem, const DbRow& linha) {
        for (const DbRow& chave : deQuem) {
            DbRow r = chave;
            r.insert(r.end(), linha.begin() + 1, linha.end());
            destino.rows.push_back(std::move(r));
        }
    };
    for (const auto& [empresa, colaboradores] : folhas) {
        // Only the codes between the company's first and last employee printed are read: one
        // person's mirror reads his own rows.
        const DbValue primeiro(colaboradores.begin()->first), ultimo(colaboradores.rbegin()->first);
        for (const DbRow& f : leitura.Query(
                 "select F.BDCODCOL, F.BDINIPERAQUISFE, F.BDFIMPERAQUISFE, F.BDINIPERGOZOFE, F.BDFIMPERGOZOFE, F.BDQTDGOZOFE, "
                 "F.BDQTDABONOFE, F.BDDATAPAGFE from KPX_EMP_TFERIAS F where F.BDCODEMP = ? and F.BDCODCOL between ? and ? and "
                 "F.BDINIPERGOZOFE <= ? and F.BDFIMPERGOZOFE >= ? order by F.BDCODCOL, F.BDINIPERGOZOFE",
                 {empresa, primeiro, ultimo, fim, inicio})
                 .rows)
            if (const auto it = colaboradores.find(f[0].AsInt32()); it != colaboradores.end()) junta(ferias, it->second, f);
        for (const DbRow& s : leitura.Query(
                 "select S.BDCODCOL, S.BDCODSIT, P.BDDESCSIT, S.BDDATAINISIT, S.BDDATAFIMSIT, S.BDDIASSIT from KPX_EMP_TSITCOL S "
                 "left join KPX_BASE_TPREPSIT P on P.BDCODSIT = S.BDCODSIT where S.BDCODEMP = ? and S.BDCODCOL between ? and ? "
                 "and S.BDDATAINISIT <= ? and (S.BDDATAFIMSIT is null or S.BDDATAFIMSIT >= ?) order by S.BDCODCOL, "
                 "S.BDDATAINISIT",
                 {empresa, primeiro, ultimo, fim, inicio})
                 .rows)
            if (const auto it = colaboradores.find(s[0].AsInt32()); it != colaboradores.end()) junta(situacoes, it->second, s);
    }
}

// The columns of the slip query the mirror reads, found once per load.
struct TRelEspelhoResumoFolhaMgr::TAgrupamento {
    size_t colunas = 0;
    std::optional<size_t> pessoa;  // "Colaborador": 1 an employee, 2 a contributor; employees without it
    size_t empresa, colaborador, chaveRecibo, referenciaFolha, nomeEmpresa, cnpjEmpresa, liquido, baseInss, baseFgts, fgts,
        baseIrrf, nomeColaborador, cpf, pis, funcao, cbo, admissao, dataReferencia, tipoVerba, ordemVerba, codigoVerba,
        proventos, descontos, referenciaVerba, descricaoVerba, classificacao;
    std::optional<size_t> centro;  // BDCODTPCC, when the query groups by the allocation
    // Which payroll it is, for a click on it: the vacation's period and code, the loose payroll's
    // type, the complement's agreement; each where the kind has it.
    std::optional<size_t> inicioAquisitivo, fimAquisitivo, codigoFerias, tipoAvulsa, acordo;
    // The competence a complement complements; the payroll's own for the other kinds.
    std::optional<size_t> competenciaFolhaN;

    // The verbas' print order: by kind, then the verba's order, then its code.
    std::set<std::tuple<int, int, int>> ordenadas;
    std::map<ChaveGrupo, Totais> porGrupo, porTomador, porEmpresa;
    std::map<std::tuple<int, int, int, int>, TotalVerba> verbasGrupo, verbasTomador, verbasEmpresa;
    std::string chaveAnterior;
    Totais folha;
    Currency inssFolha;

    explicit TAgrupamento(const std::vector<DbColumn>& cols) { Colunas(cols); }

    // The columns of the rows that follow: each query gives its own.
    void Colunas(const std::vector<DbColumn>& cols) {
        colunas = cols.size();
        DbRows nomes;
        nomes.columns = cols;
        const auto coluna = [&](std::string_view nome) {
            const int i = nomes.IndexOf(nome);
            if (i < 0) throw Error("TRelEspelhoResumoFolhaMgr: the slip rows have no column " + std::string(nome));
            return size_t(i);
        };
        empresa = coluna("Codigo_Empresa");
        colaborador = coluna("Codigo_Colaborador");
        chaveRecibo = coluna("Chave_Recibo");
        referenciaFolha = coluna("Referencia_Folha");
        nomeEmpresa = coluna("Nome_Empresa");
        cnpjEmpresa = coluna("Cnpj_Empresa");
        liquido = coluna("Liquido_Folha");
        baseInss = coluna("Inss_Folha");
        baseFgts = coluna("Base_Fgts");
        fgts = coluna("FGTS_Folha");
        baseIrrf = coluna("IRRF_Folha");
        nomeColaborador = coluna("Nome_Colaborador");
        cpf = coluna("Cpf_Colaborador");
        pis = coluna("Pis_Colaborador");
        funcao = coluna("Funcao_Colaborador");
        cbo = coluna("CBO_Codigo");
        admissao = coluna("Admissao_Colaborador");
        dataReferencia = coluna("Data_Referencia");
        tipoVerba = coluna("Tipo_Codigo_Verba");
        ordemVerba = coluna("Ordem_Verba");
        codigoVerba = coluna("Codigo_Verba");
        proventos = coluna("Proventos_Folha");
        descontos = coluna("Descontos_Folha");
        referenciaVerba = coluna("Referencia_Verba");
        descricaoVerba = coluna("Descricao_Verba");
        classificacao = coluna("Classificacao_Verba");
        centro.reset();
        if (const int i = nomes.IndexOf("BDCODTPCC"); i >= 0) centro = size_t(i);
        pessoa.reset();
        if (const int i = nomes.IndexOf("Colaborador"); i >= 0) pessoa = size_t(i);
        const auto opcional = [&](std::optional<size_t>& indice, std::string_view nome) {
            indice.reset();
            if (const int i = nomes.IndexOf(nome); i >= 0) indice = size_t(i);
        };
        opcional(inicioAquisitivo, "Inicio_Aquisitivo");
        opcional(fimAquisitivo, "Fim_Aquisitivo");
        opcional(codigoFerias, "Codigo_Ferias");
        opcional(tipoAvulsa, "Tipo_Avulsa");
        opcional(acordo, "Codigo_Acordo");
        opcional(competenciaFolhaN, "Competencia_FolhaN");
    }
};

namespace {

const size_t kDadosProventos = IndiceColuna(kColunasDados, "Total_Proventos"), kDadosDescontos = IndiceColuna(kColunasDados, "Total_Descontos"),
             kDadosInss = IndiceColuna(kColunasDados, "Valor_INSS"), kDadosAliquota = IndiceColuna(kColunasDados, "Aliquota_Efetiva_INSS");
const size_t kVerbaOrdem = IndiceColuna(kColunasVerbas, "bdOrdem"), kVerbaCodigo = IndiceColuna(kColunasVerbas, "Codigo_Verba");

}  // namespace

void TRelEspelhoResumoFolhaMgr::MudaColunasAgrupamento(const std::vector<DbColumn>& colunas) {
    if (!agrupamento_) throw Error("TRelEspelhoResumoFolhaMgr: columns before the grouping started");
    agrupamento_->Colunas(colunas);
}

void TRelEspelhoResumoFolhaMgr::IniciaAgrupamento(const std::vector<DbColumn>& colunas) {
    datasets_["Dados"] = DatasetVazio(kColunasDados);
    datasets_["DadosVerbasColaborador"] = DatasetVazio(kColunasVerbas);
    verbasEntregues_ = false;
    agrupamento_ = std::make_unique<TAgrupamento>(colunas);
}

// A payroll's totals go into its row when its last verba was read.
static void FechaFolha(DbRows& dados, const Totais& folha, Currency inssFolha, Currency teto) {
    if (dados.rows.empty()) return;
    DbRow& r = dados.rows.back();
    r[kDadosProventos] = DbValue(folha.proventos);
    r[kDadosDescontos] = DbValue(folha.descontos);
    r[kDadosInss] = DbValue(inssFolha);
    r[kDadosAliquota] = DbValue(AliquotaEfetivaINSS(inssFolha, folha.baseInss, teto));
}

// One slip row (a stored verba of a payroll): a new payroll starts where the key changes; only
// earnings (0) and deductions (1) add up, the informative ones print.
void TRelEspelhoResumoFolhaMgr::AgrupaLinha(const DbRow& linha) {
    if (!agrupamento_) throw Error("TRelEspelhoResumoFolhaMgr: a slip row before the grouping started");
    TAgrupamento& a = *agrupamento_;
    if (linha.size() != a.colunas) throw Error("TRelEspelhoResumoFolhaMgr: a slip row of other columns");
    DbRows& dados = datasets_["Dados"];
    DbRows& verbasCol = datasets_["DadosVerbasColaborador"];
    const int empresa = linha[a.empresa].AsInt32();
    const int colaborador = linha[a.colaborador].AsInt32();
    const int pessoa = a.pessoa ? linha[*a.pessoa].AsInt32() : 1;
    const int centro = a.centro ? linha[*a.centro].AsInt32() : 0;
    const int tomador = campos_.emissao >= 1 ? centro : 0;
    const int cc = campos_.emissao == 2 ? centro : 0;
    const std::string chaveRecibo = linha[a.chaveRecibo].AsString();
    const std::string referenciaAux =
        std::to_string(linha[a.referenciaFolha].AsInt32()) + (chaveRecibo.empty() ? "" : "-" + chaveRecibo);
    const ChaveGrupo grupo{empresa, tomador, cc};
    const ChaveGrupo grupos[3] = {grupo, {empresa, tomador, 0}, {empresa, 0, 0}};
    std::map<ChaveGrupo, Totais>* totais[3] = {&a.porGrupo, &a.porTomador, &a.porEmpresa};
    std::string chave =
        std::to_string(empresa) + "/" + std::to_string(pessoa) + "/" + std::to_string(colaborador) + "/" + referenciaAux;
    Totais& folha = a.folha;
    if (chave != a.chaveAnterior) {
        FechaFolha(dados, folha, a.inssFolha, tetoInss_);
        a.chaveAnterior = std::move(chave);
        folha = {};
        a.inssFolha = {};
        folha.nomeEmpresa = linha[a.nomeEmpresa].AsString();
        folha.liquido = linha[a.liquido].AsCurrency();
        folha.baseInss = linha[a.baseInss].AsCurrency();
        folha.baseFgts = linha[a.baseFgts].AsCurrency();
        folha.fgts = linha[a.fgts].AsCurrency();
        folha.baseIrrf = linha[a.baseIrrf].AsCurrency();
        folha.quantidade = 1;
        dados.rows.push_back({DbValue(empresa), DbValue(folha.nomeEmpresa), linha[a.cnpjEmpresa], DbValue(tomador), DbValue(cc),
                              DbValue(empresa), DbValue(0), DbValue(0), DbValue(""), DbValue(pessoa), DbValue(colaborador),
                              linha[a.nomeColaborador], linha[a.cpf], linha[a.pis], linha[a.funcao], linha[a.cbo],
                              linha[a.admissao], linha[a.referenciaFolha], DbValue(referenciaAux), DbValue(chaveRecibo),
                              linha[a.dataReferencia], DbValue(0), DbValue(0), DbValue(Currency()), DbValue(Currency()),
                              DbValue(folha.liquido), DbValue(folha.baseInss), DbValue(folha.baseFgts), DbValue(folha.fgts),
                              DbValue(folha.baseIrrf), DbValue(), DbValue(), a.inicioAquisitivo ? linha[*a.inicioAquisitivo] : DbValue(),
                              a.fimAquisitivo ? linha[*a.fimAquisitivo] : DbValue(),
                              DbValue(a.codigoFerias ? linha[*a.codigoFerias].AsInt32() : 0),
                              DbValue(a.tipoAvulsa ? linha[*a.tipoAvulsa].AsInt32() : 0),
                              DbValue(a.acordo ? linha[*a.acordo].AsInt32() : 0),
                              linha[a.competenciaFolhaN ? *a.competenciaFolhaN : a.referenciaFolha]});
        for (int k = 0; k < 3; ++k) {
            Totais& t = (*totais[k])[grupos[k]];
            t.nomeEmpresa = folha.nomeEmpresa;
            t.Soma(folha);
        }
    }
    const int tipo = linha[a.tipoVerba].AsInt32();
    const int verba = linha[a.codigoVerba].AsInt32();
    a.ordenadas.insert({tipo, linha[a.ordemVerba].AsInt32(), verba});
    const Currency proventos = linha[a.proventos].AsCurrency(), descontos = linha[a.descontos].AsCurrency();
    const Currency referencia = linha[a.referenciaVerba].AsCurrency();
    const std::string descricao = linha[a.descricaoVerba].AsString();
    // The print order is known when every verba was read: the code stands in its place until then.
    verbasCol.rows.push_back({DbValue(empresa), DbValue(colaborador), DbValue(referenciaAux), DbValue(verba), DbValue(verba),
                              linha[a.descricaoVerba], DbValue(tipo), DbValue(referencia), DbValue(proventos),
                              DbValue(descontos)});
    const Currency provento = tipo == 0 ? proventos : Currency(), desconto = tipo == 1 ? descontos : Currency();
    folha.proventos += provento;
    folha.descontos += desconto;
    const std::string classe = linha[a.classificacao].AsString();
    const bool inss = tipo == 1 && classe.rfind(kClasseINSS, 0) == 0, irrf = tipo == 1 && classe.rfind(kClasseIRRF, 0) == 0;
    if (classe.rfind(kClasseINSS, 0) == 0) a.inssFolha += descontos;
    for (int k = 0; k < 3; ++k) {
        Totais& t = (*totais[k])[grupos[k]];
        t.proventos += provento;
        t.descontos += desconto;
        if (inss) t.inss += descontos;
        if (irrf) t.irrf += descontos;
    }
    std::map<std::tuple<int, int, int, int>, TotalVerba>* verbas[3] = {&a.verbasGrupo, &a.verbasTomador, &a.verbasEmpresa};
    for (int k = 0; k < 3; ++k) {
        TotalVerba& v = (*verbas[k])[{std::get<0>(grupos[k]), std::get<1>(grupos[k]), std::get<2>(grupos[k]), verba}];
        v.nomeEmpresa = folha.nomeEmpresa;
        v.descricao = descricao;
        v.tipo = tipo;
        v.referencia += referencia;
        v.proventos += proventos;
        v.descontos += descontos;
        ++v.quantidade;
    }
}

void TRelEspelhoResumoFolhaMgr::FinalizaAgrupamento() {
    if (!agrupamento_) throw Error("TRelEspelhoResumoFolhaMgr: no grouping to finish");
    TAgrupamento& a = *agrupamento_;
    FechaFolha(datasets_["Dados"], a.folha, a.inssFolha, tetoInss_);
    std::map<int, int> ordem;
    int n = 0;
    for (const auto& k : a.ordenadas) ordem.emplace(std::get<2>(k), ++n);
    for (DbRow& r : datasets_["DadosVerbasColaborador"].rows) r[kVerbaOrdem] = DbValue(ordem.at(r[kVerbaCodigo].AsInt32()));
    LinhasVerbas(datasets_["DadosResVerProv"] = DatasetVazio(kColunasResumoVerbas), a.verbasGrupo, ordem);
    LinhasVerbas(datasets_["DadosResVerDesc"] = DatasetVazio(kColunasResumoVerbas), a.verbasTomador, ordem);
    LinhasVerbas(datasets_["DadosVerbasEmpresa"] = DatasetVazio(kColunasResumoVerbas), a.verbasEmpresa, ordem);
    LinhasTotais(datasets_["DadosFiltroResumoGeral"] = DatasetVazio(kColunasTotais), a.porGrupo);
    LinhasTotais(datasets_["DadosFiltroResumoGeralTomador"] = DatasetVazio(kColunasTotais), a.porTomador);
    LinhasTotais(datasets_["DadosFiltroResumoGeralEmpresa"] = DatasetVazio(kColunasTotais), a.porEmpresa);
    if (FResumoContabil) {
        LinhasVerbas(datasets_["DadosVerbasContab"] = DatasetVazio(kColunasResumoVerbas), a.verbasEmpresa, ordem);
        LinhasTotais(datasets_["DadosFiltroResumoGeralContab"] = DatasetVazio(kColunasTotais), a.porEmpresa);
    }
    agrupamento_.reset();
}

void TRelEspelhoResumoFolhaMgr::Agrupa(const DbRows& linhas) {
    IniciaAgrupamento(linhas.columns);
    for (const DbRow& r : linhas.rows) AgrupaLinha(r);
    FinalizaAgrupamento();
}

DbRows TRelEspelhoResumoFolhaMgr::EntregaVerbasColaborador() {
    if (verbasEntregues_) throw Error("TRelEspelhoResumoFolhaMgr: the employees' verbas were handed over already");
    verbasEntregues_ = true;
    DbRows verbas = std::move(datasets_["DadosVerbasColaborador"]);
    datasets_["DadosVerbasColaborador"] = DatasetVazio(kColunasVerbas);
    return verbas;
}

void TRelEspelhoResumoFolhaMgr::VerificaColaboradoresSemCalculo() {
    if (Finconsistencia == nullptr || campos_.filtros.colaboradores.Vazia()) return;
    const DbRows& dados = datasets_["Dados"];
    for (const auto& faixa : campos_.filtros.colaboradores.faixas) {
        // A range names no one in particular; only codes typed one by one are looked for.
        if (faixa.de != faixa.ate) continue;
        bool achou = false;
        for (size_t i = 0; i < dados.rows.size() && !achou; ++i) achou = InteiroDoDataset(dados, i, "Codigo_Colaborador") == faixa.de;
        if (!achou)
            Finconsistencia->Add_Atencao("O colaborador " + std::to_string(faixa.de) +
                                         " não possui cálculo para os filtros informados.");
    }
}

void TRelEspelhoResumoFolhaMgr::pDadosGPS(DbRows gps) {
    if (FResumoContabil) datasets_["DadosGPSContab"] = gps;
    datasets_["DadosGPS"] = std::move(gps);
}
void TRelEspelhoResumoFolhaMgr::pGPSFaltas(DbRows faltas) { datasets_["GPSFaltas"] = std::move(faltas); }
void TRelEspelhoResumoFolhaMgr::pDadosPBM(DbRows pbm) { datasets_["PBM"] = std::move(pbm); }
void TRelEspelhoResumoFolhaMgr::pDadosGPSTomador(DbRows porTomador, DbRows porCentro) {
    // A grouping with no guide keeps the empty dataset with the keys its relation reads.
    datasets_["DadosGPSTomador"] = porTomador.columns.empty() ? DatasetVazio(kChaves) : std::move(porTomador);
    datasets_["GPSCC"] = porCentro.columns.empty() ? DatasetVazio(kChaves) : std::move(porCentro);
}

// What each company pays for the month: the income tax and INSS withheld, the FGTS, and the guides
// (GPS, DAE) as the calculators gave them; called once the guides are in.
void TRelEspelhoResumoFolhaMgr::pDadosResumoImposto() {
    const auto guia = [&](const char* dataset, int empresa) {
        Currency total;
        const DbRows& r = datasets_[dataset];
        for (size_t i = 0; i < r.rows.size(); ++i)
            if (InteiroDoDataset(r, i, "Codigo_Empresa") == empresa) total += r.At(i, "Valor_Total").AsCurrency();
        return total;
    };
    DbRows resumo = DatasetVazio({"Codigo_Empresa", "Nome_Empresa", "Base_IRRF", "Valor_IRRF", "Valor_INSS", "Base_FGTS", "Valor_FGTS",
                           "Valor_GPS", "Valor_DAE"});
    const DbRows& empresas = datasets_["DadosFiltroResumoGeralEmpresa"];
    for (size_t i = 0; i < empresas.rows.size(); ++i) {
        const int empresa = InteiroDoDataset(empresas, i, "Codigo_Empresa");
        resumo.rows.push_back({DbValue(empresa), empresas.At(i, "Nome_Empresa"), empresas.At(i, "Base_IRRF"),
                               empresas.At(i, "Valor_IRRF"), empresas.At(i, "Valor_INSS"), empresas.At(i, "Base_FGTS"),
                               empresas.At(i, "FGTS_Folha"), DbValue(guia("DadosGPS", empresa)),
                               DbValue(guia("SimplesDomestica", empresa))});
    }
    datasets_["DadosResumoImp"] = std::move(resumo);
}
void TRelEspelhoResumoFolhaMgr::pDadosSNDomestica(DbRows domestica) { datasets_["SimplesDomestica"] = std::move(domestica); }

std::string TRelEspelhoResumoFolhaMgr::Dado(std::string_view dataset, int empresa, std::string_view campo) const {
    const DbRows& r = Dataset(dataset);
    Currency soma;
    bool numero = true;
    std::string texto;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        if (empresa != 0 && InteiroDoDataset(r, i, "Codigo_Empresa") != empresa) continue;
        const DbValue& v = r.At(i, campo);
        if (v.IsNull()) continue;
        if (const auto k = v.GetKind(); k == DbValue::Kind::Currency || k == DbValue::Kind::Integer || k == DbValue::Kind::Decimal)
            soma += v.AsCurrency();
        else {
            numero = false;
            texto = v.AsString();
        }
    }
    return numero ? soma.ToString(2) : texto;
}

std::string TRelEspelhoResumoFolhaMgr::GetDadoTotalVerbas(int empresa, std::string_view campo) const {
    return Dado("DadosVerbasEmpresa", empresa, campo);
}
std::string TRelEspelhoResumoFolhaMgr::GetDadoGps(int empresa, std::string_view campo) const { return Dado("DadosGPS", empresa, campo); }
std::string TRelEspelhoResumoFolhaMgr::GetDadoTotalGeral(int empresa, std::string_view campo) const {
    return Dado("DadosFiltroResumoGeralEmpresa", empresa, campo);
}
std::string TRelEspelhoResumoFolhaMgr::GetDadoSimplesDomestica(int empresa, std::string_view campo) const {
    return Dado("SimplesDomestica", empresa, campo);
}

}  // namespace pm
