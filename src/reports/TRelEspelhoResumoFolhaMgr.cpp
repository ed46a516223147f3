#include "reports/TRelEspelhoResumoFolhaMgr.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "reports/TConsultaReciboFolha.h"

namespace pm {
namespace {

// TTipoComboCalc codes of the kinds the mirror reads.
constexpr int kFerias = 2, kComplementar = 7, kESocial = 18;

// The key columns of every dataset, so that each relation of the report finds its fields.
const std::vector<std::string> kChaves{"Codigo_Empresa", "Cod_Tomador", "Codigo_CC", "Codigo_Filial", "Colaborador",
                                       "Codigo_Colaborador", "ReferenciaAux", "bdOrdem", "BDCODFILIAL", "BDREFPAGTC"};

// The indexes name the competence "REFERENCIA_FOLHA" as well: field names are read ignoring case.
const std::vector<std::string> kColunasDados{
    "Codigo_Empresa", "Nome_Empresa", "Cnpj_Empresa", "Cod_Tomador", "Codigo_CC", "Codigo_Filial", "Tipo_Tomador",
    "Tipo_Doc_Tomador", "CNPJ_Tomador", "Colaborador", "Codigo_Colaborador", "Nome_Colaborador", "CPF_COLABORADOR",
    "Pis_Colaborador", "Funcao_Colaborador", "CBO_Codigo", "Admissao_Colaborador", "Referencia_Folha",
    "ReferenciaAux", "Chave_Recibo", "Data_Pagamento_Folha", "bdcodcontti", "bdOrdem", "Total_Proventos", "Total_Descontos",
    "Liquido_Folha", "Base_INSS", "Base_FGTS", "FGTS_Folha", "Base_IRRF", "Valor_INSS", "Aliquota_Efetiva_INSS"};
const std::vector<std::string> kColunasVerbas{"Codigo_Empresa", "Codigo_Colaborador", "ReferenciaAux", "bdOrdem",
                                              "Codigo_Verba", "Descricao_Verba", "Tipo_Codigo_Verba", "Referencia_Verba",
                                              "Proventos", "Descontos"};
const std::vector<std::string> kColunasResumoVerbas{"Codigo_Empresa", "Cod_Tomador", "Codigo_CC", "bdOrdem", "Nome_Empresa", "Codigo_Verba",
                                                    "Descricao_Verba", "Tipo_Codigo_Verba", "Referencia_Verba", "Proventos",
                                                    "Descontos", "Quantidade"};
const std::vector<std::string> kColunasTotais{"Codigo_Empresa", "Cod_Tomador", "Codigo_CC", "Nome_Empresa", "Total_Proventos",
                                              "Total_Descontos", "Total_Liquido", "Base_INSS", "Base_FGTS", "FGTS_Folha",
                                              "Base_IRRF", "Qtd_Colaboradores"};

size_t Coluna(const std::vector<std::string>& colunas, std::string_view nome) {
    return size_t(std::find(colunas.begin(), colunas.end(), nome) - colunas.begin());
}

DbRows Vazio(const std::vector<std::string>& colunas) {
    DbRows r;
    for (const std::string& c : colunas) r.columns.emplace_back().name = c;
    return r;
}

Currency Valor(const DbRows& r, size_t i, std::string_view coluna) {
    const DbValue& v = r.At(i, coluna);
    return v.IsNull() ? Currency() : v.AsCurrency();
}
int Inteiro(const DbRows& r, size_t i, std::string_view coluna) {
    const DbValue& v = r.At(i, coluna);
    return v.IsNull() ? 0 : v.AsInt32();
}
std::string Texto(const DbRows& r, size_t i, std::string_view coluna) {
    const DbValue& v = r.At(i, coluna);
    return v.IsNull() ? std::string() : v.AsString();
}

struct Totais {
    std::string nomeEmpresa;
    Currency proventos, descontos, liquido, baseInss, baseFgts, fgts, baseIrrf;
    int quantidade = 0;
    void Soma(const Totais& o) {
        proventos += o.proventos;
        descontos += o.descontos;
        liquido += o.liquido;
        baseInss += o.baseInss;
        baseFgts += o.baseFgts;
        fgts += o.fgts;
        baseIrrf += o.baseIrrf;
        quantidade += o.quantidade;
    }
};
struct TotalVerba {
    std::string nomeEmpresa, descricao;
    int tipo = 0, ordem = 0;
    Currency referencia, proventos, descontos;
    int quantidade = 0;
};

// company, service taker, cost centre
using Grupo = std::tuple<int, int, int>;

constexpr const char* kClasseINSS = "9.010.0";  // the employee's INSS on the month's pay

}  // namespace

// The INSS withheld over its base (the ceiling's, above it), as a percentage to two decimals;
// empty without a base.
std::string AliquotaEfetivaINSS(Currency inss, Currency base, Currency teto) {
    const Currency sobre = !teto.IsZero() && base > teto ? teto : base;
    if (sobre <= Currency() || inss.IsZero()) return {};
    return inss.Prorated(Currency::FromInteger(100), sobre, 2, RoundingRule::HalfUp).ToString(2) + "%";
}

namespace {

void LinhasTotais(DbRows& destino, const std::map<Grupo, Totais>& totais) {
    for (const auto& [g, t] : totais)
        destino.rows.push_back({DbValue(std::get<0>(g)), DbValue(std::get<1>(g)), DbValue(std::get<2>(g)), DbValue(t.nomeEmpresa),
                                DbValue(t.proventos), DbValue(t.descontos), DbValue(t.liquido), DbValue(t.baseInss),
                                DbValue(t.baseFgts), DbValue(t.fgts), DbValue(t.baseIrrf), DbValue(t.quantidade)});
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

void TRelEspelhoResumoFolhaMgr::Limpa() {
    for (const std::string& nome : NomesDatasets()) datasets_[nome] = Vazio(kChaves);
    // Offered as they are read, with their own columns: no FunRural guide is issued by this system.
    datasets_["DadosGPSFunRural"] = Vazio({"Codigo_Empresa", "bdtipo"});
    datasets_["DadosFiliais"] = Vazio({"bdcodmatriz", "BDCODEMP", "BDNOMEMP"});
}

// The branches of each company printed, with their names of the competence, by head office.
void TRelEspelhoResumoFolhaMgr::ListaFiliais(Transaction& leitura) {
    std::set<int> empresas;
    const DbRows& dados = datasets_["Dados"];
    for (size_t i = 0; i < dados.rows.size(); ++i) empresas.insert(Inteiro(dados, i, "Codigo_Empresa"));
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
        "SimplesDomestica150", "DadosVerbasContab", "DadosGPSContab", "DadosFiltroResumoGeralContab"};
    return nomes;
}

void TRelEspelhoResumoFolhaMgr::pSetaCampos(TCamposEspelho campos) { campos_ = std::move(campos); }

int TRelEspelhoResumoFolhaMgr::fRef() const {
    return campos_.tipoCalculo == kESocial ? campos_.refPagamento : campos_.filtros.competencia;
}

int TRelEspelhoResumoFolhaMgr::TipoLeitura() const {
    if (previa_) return TConsultaReciboFolha::kPreviaRescisao;
    // The eSocial complementary payroll is the complementary payroll of its payment competence.
    const int tipo = campos_.tipoCalculo == kESocial ? kComplementar : campos_.tipoCalculo;
    return tipo != kFerias && TConsultaReciboFolha::TipoDisponivel(tipo) ? tipo : 0;
}

const DbRows& TRelEspelhoResumoFolhaMgr::Dataset(std::string_view nome) const {
    const auto it = datasets_.find(nome);
    if (it == datasets_.end()) throw Error("TRelEspelhoResumoFolhaMgr: no dataset " + std::string(nome));
    return it->second;
}

bool TRelEspelhoResumoFolhaMgr::CarregaVariosDaos() {
    Limpa();
    const int tipo = TipoLeitura();
    // Only employees have stored payrolls of these kinds: a run of contributors alone finds none.
    if (tipo == 0 || FSemColaborador || campos_.tipoCol == 2) return false;
    TFiltrosReciboFolha f = campos_.filtros;
    f.tipoFolha = tipo;
    if (campos_.tipoCalculo == kESocial) {
        f.competencia = 0;
        f.pagamento = campos_.refPagamento;
    } else if (campos_.tipoCalculo == kComplementar) {
        f.pagamento = campos_.refPagamento;
    }
    f.funcaoDetalhada = FFucDetalhada;
    // The emissions by service taker and cost centre group by the employee's allocation.
    f.agruparCentroCusto = campos_.emissao > 0;
    // The mirror prints every verba the payroll stored.
    f.verbasFerias = f.verbasInformativas = true;
    DbRows linhas;
    std::vector<int> empresas = campos_.empresas;
    if (FPuxaFiliais)
        for (int filial : FFiliais)
            if (std::find(empresas.begin(), empresas.end(), filial) == empresas.end()) empresas.push_back(filial);
    for (size_t i = 0; i < std::max<size_t>(empresas.size(), 1); ++i) {
        DbRows daEmpresa = TConsultaReciboFolha::Executa(db_, f, empresas.empty() ? 0 : empresas[i]);
        if (linhas.columns.empty()) linhas.columns = daEmpresa.columns;
        for (DbRow& r : daEmpresa.rows) linhas.rows.push_back(std::move(r));
    }
    if (linhas.rows.empty()) return false;
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows teto = leitura.Query(
        "select max(F.BDFAIXAINSS) from KPXF_TABELAS_TINSSFAIXAS F where F.BDCODINSS = 1 and F.BDREFINSS = (select max(X.BDREFINSS) "
        "from KPXF_TABELAS_TINSSFAIXAS X where X.BDCODINSS = 1 and X.BDREFINSS <= ?)",
        {fRef()});
    tetoInss_ = teto.rows.empty() || teto.rows[0][0].IsNull() ? Currency() : teto.rows[0][0].AsCurrency();
    Agrupa(linhas);
    ListaFiliais(leitura);
    return true;
}

// The slip rows (one per stored verba of each payroll) become the mirror's payrolls and verbas and
// the summary's totals; only earnings (0) and deductions (1) add up, the informative ones print.
void TRelEspelhoResumoFolhaMgr::Agrupa(const DbRows& linhas) {
    DbRows& dados = datasets_["Dados"] = Vazio(kColunasDados);
    DbRows& verbasCol = datasets_["DadosVerbasColaborador"] = Vazio(kColunasVerbas);
    const bool porCentro = linhas.columns.end() != std::find_if(linhas.columns.begin(), linhas.columns.end(),
                                                                 [](const DbColumn& c) { return ToUpper(c.name) == "BDCODTPCC"; });
    // The verbas' print order: by kind, then the verba's order, then its code.
    std::map<std::tuple<int, int, int>, int> ordenadas;
    for (size_t i = 0; i < linhas.rows.size(); ++i)
        ordenadas[{Inteiro(linhas, i, "Tipo_Codigo_Verba"), Inteiro(linhas, i, "Ordem_Verba"), Inteiro(linhas, i, "Codigo_Verba")}] = 0;
    std::map<int, int> ordem;
    int n = 0;
    for (const auto& [k, v] : ordenadas) ordem.emplace(std::get<2>(k), ++n);

    std::map<Grupo, Totais> porGrupo, porTomador, porEmpresa;
    std::map<std::tuple<int, int, int, int>, TotalVerba> verbasGrupo, verbasTomador, verbasEmpresa;
    std::string chaveAnterior;
    Totais folha;
    Currency inssFolha;
    auto fechaFolha = [&]() {
        if (dados.rows.empty()) return;
        static const size_t proventos = Coluna(kColunasDados, "Total_Proventos"), descontos = Coluna(kColunasDados, "Total_Descontos"),
                            inss = Coluna(kColunasDados, "Valor_INSS"), aliquota = Coluna(kColunasDados, "Aliquota_Efetiva_INSS");
        DbRow& r = dados.rows.back();
        r[proventos] = DbValue(folha.proventos);
        r[descontos] = DbValue(folha.descontos);
        r[inss] = DbValue(inssFolha);
        r[aliquota] = DbValue(AliquotaEfetivaINSS(inssFolha, folha.baseInss, tetoInss_));
    };
    for (size_t i = 0; i < linhas.rows.size(); ++i) {
        const int empresa = Inteiro(linhas, i, "Codigo_Empresa");
        const int colaborador = Inteiro(linhas, i, "Codigo_Colaborador");
        const int centro = porCentro ? Inteiro(linhas, i, "BDCODTPCC") : 0;
        const int tomador = campos_.emissao >= 1 ? centro : 0;
        const int cc = campos_.emissao == 2 ? centro : 0;
        const std::string chaveRecibo = Texto(linhas, i, "Chave_Recibo");
        const std::string referenciaAux =
            std::to_string(Inteiro(linhas, i, "Referencia_Folha")) + (chaveRecibo.empty() ? "" : "-" + chaveRecibo);
        const std::string chave = std::to_string(empresa) + "/" + std::to_string(colaborador) + "/" + referenciaAux;
        const Grupo grupo{empresa, tomador, cc};
        if (chave != chaveAnterior) {
            fechaFolha();
            chaveAnterior = chave;
            folha = {};
            inssFolha = {};
            folha.nomeEmpresa = Texto(linhas, i, "Nome_Empresa");
            folha.liquido = Valor(linhas, i, "Liquido_Folha");
            folha.baseInss = Valor(linhas, i, "Inss_Folha");
            folha.baseFgts = Valor(linhas, i, "Base_Fgts");
            folha.fgts = Valor(linhas, i, "FGTS_Folha");
            folha.baseIrrf = Valor(linhas, i, "IRRF_Folha");
            folha.quantidade = 1;
            const DbValue referencia = linhas.At(i, "Referencia_Folha");
            dados.rows.push_back({DbValue(empresa), DbValue(folha.nomeEmpresa), linhas.At(i, "Cnpj_Empresa"), DbValue(tomador),
                                  DbValue(cc), DbValue(empresa), DbValue(0), DbValue(0), DbValue(""), DbValue(1),
                                  DbValue(colaborador), linhas.At(i, "Nome_Colaborador"), linhas.At(i, "Cpf_Colaborador"),
                                  linhas.At(i, "Pis_Colaborador"), linhas.At(i, "Funcao_Colaborador"), linhas.At(i, "CBO_Codigo"),
                                  linhas.At(i, "Admissao_Colaborador"), referencia, DbValue(referenciaAux),
                                  DbValue(chaveRecibo), linhas.At(i, "Data_Referencia"), DbValue(0), DbValue(0), DbValue(Currency()),
                                  DbValue(Currency()), DbValue(folha.liquido), DbValue(folha.baseInss), DbValue(folha.baseFgts),
                                  DbValue(folha.fgts), DbValue(folha.baseIrrf), DbValue(), DbValue()});
            for (auto* totais : {&porGrupo, &porTomador, &porEmpresa}) {
                const Grupo g = totais == &porGrupo ? grupo : totais == &porTomador ? Grupo{empresa, tomador, 0} : Grupo{empresa, 0, 0};
                (*totais)[g].nomeEmpresa = folha.nomeEmpresa;
                (*totais)[g].Soma(folha);
            }
        }
        const int tipo = Inteiro(linhas, i, "Tipo_Codigo_Verba");
        const int verba = Inteiro(linhas, i, "Codigo_Verba");
        const Currency proventos = Valor(linhas, i, "Proventos_Folha"), descontos = Valor(linhas, i, "Descontos_Folha");
        const Currency referencia = Valor(linhas, i, "Referencia_Verba");
        verbasCol.rows.push_back({DbValue(empresa), DbValue(colaborador), DbValue(referenciaAux), DbValue(ordem.at(verba)),
                                  DbValue(verba), linhas.At(i, "Descricao_Verba"), DbValue(tipo), DbValue(referencia),
                                  DbValue(proventos), DbValue(descontos)});
        const Currency provento = tipo == 0 ? proventos : Currency(), desconto = tipo == 1 ? descontos : Currency();
        folha.proventos += provento;
        folha.descontos += desconto;
        if (Texto(linhas, i, "Classificacao_Verba").rfind(kClasseINSS, 0) == 0) inssFolha += descontos;
        for (auto* totais : {&porGrupo, &porTomador, &porEmpresa}) {
            const Grupo g = totais == &porGrupo ? grupo : totais == &porTomador ? Grupo{empresa, tomador, 0} : Grupo{empresa, 0, 0};
            (*totais)[g].proventos += provento;
            (*totais)[g].descontos += desconto;
        }
        for (auto* verbas : {&verbasGrupo, &verbasTomador, &verbasEmpresa}) {
            const auto k = verbas == &verbasGrupo     ? std::tuple{empresa, tomador, cc, verba}
                           : verbas == &verbasTomador ? std::tuple{empresa, tomador, 0, verba}
                                                      : std::tuple{empresa, 0, 0, verba};
            TotalVerba& v = (*verbas)[k];
            v.nomeEmpresa = folha.nomeEmpresa;
            v.descricao = Texto(linhas, i, "Descricao_Verba");
            v.tipo = tipo;
            v.referencia += referencia;
            v.proventos += proventos;
            v.descontos += descontos;
            ++v.quantidade;
        }
    }
    fechaFolha();
    for (const DbRow& r : dados.rows)
        if (r.size() != kColunasDados.size()) throw Error("TRelEspelhoResumoFolhaMgr: a payroll row without all its columns");
    LinhasVerbas(datasets_["DadosResVerProv"] = Vazio(kColunasResumoVerbas), verbasGrupo, ordem);
    LinhasVerbas(datasets_["DadosResVerDesc"] = Vazio(kColunasResumoVerbas), verbasTomador, ordem);
    LinhasVerbas(datasets_["DadosVerbasEmpresa"] = Vazio(kColunasResumoVerbas), verbasEmpresa, ordem);
    LinhasTotais(datasets_["DadosFiltroResumoGeral"] = Vazio(kColunasTotais), porGrupo);
    LinhasTotais(datasets_["DadosFiltroResumoGeralTomador"] = Vazio(kColunasTotais), porTomador);
    LinhasTotais(datasets_["DadosFiltroResumoGeralEmpresa"] = Vazio(kColunasTotais), porEmpresa);
    if (FResumoContabil) {
        LinhasVerbas(datasets_["DadosVerbasContab"] = Vazio(kColunasResumoVerbas), verbasEmpresa, ordem);
        LinhasTotais(datasets_["DadosFiltroResumoGeralContab"] = Vazio(kColunasTotais), porEmpresa);
    }
}

void TRelEspelhoResumoFolhaMgr::VerificaColaboradoresSemCalculo() {
    if (Finconsistencia == nullptr || campos_.filtros.colaboradores.Vazia()) return;
    const DbRows& dados = datasets_["Dados"];
    for (const auto& faixa : campos_.filtros.colaboradores.faixas) {
        // A range names no one in particular; only codes typed one by one are looked for.
        if (faixa.de != faixa.ate) continue;
        bool achou = false;
        for (size_t i = 0; i < dados.rows.size() && !achou; ++i) achou = Inteiro(dados, i, "Codigo_Colaborador") == faixa.de;
        if (!achou)
            Finconsistencia->Add_Atencao("O colaborador " + std::to_string(faixa.de) +
                                         " não possui cálculo para os filtros informados.");
    }
}

void TRelEspelhoResumoFolhaMgr::pDadosGPS(DbRows gps) {
    if (FResumoContabil) datasets_["DadosGPSContab"] = gps;
    datasets_["DadosGPS"] = std::move(gps);
}
void TRelEspelhoResumoFolhaMgr::pDadosSNDomestica(DbRows domestica) { datasets_["SimplesDomestica"] = std::move(domestica); }

std::string TRelEspelhoResumoFolhaMgr::Dado(std::string_view dataset, int empresa, std::string_view campo) const {
    const DbRows& r = Dataset(dataset);
    Currency soma;
    bool numero = true;
    std::string texto;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        if (empresa != 0 && Inteiro(r, i, "Codigo_Empresa") != empresa) continue;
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
