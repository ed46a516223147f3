/*
 * Works out which standing verbas apply to an employee at a date. For each entity that covers the
 * employee, Chave gives the key, Linhas reads the rows once and keeps them in cache_, and
 * ForEachVigente passes on those in force. VerbasSim picks one row per verba, then calls VerbasNao
 * to drop verbas or attach conditions to them. CarregaEmpresa fills the same cache for a whole
 * company; call it once per company and before reading its employees, because it appends to what
 * the cache holds.
 */
#include "platform/paycontrols/verbas/TVerbasVigentes.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

namespace {

// One entity's pair of tables: the key columns and the suffix its validity columns carry.
struct TabelasEntidade {
    TEntidadeVerba entidade;
    const char* tabelaSim;
    const char* tabelaNao;
    // Ends the column names: with COL, the start year of a verba sim is BDANOINIVSCOL and that of
    // a verba nao BDANOINIVNCOL.
    const char* sufixo;
    std::array<const char*, 2> chaves;  // the second empty for a one-column key
};

// The order is the precedence: the selections walk it from first to last, and the first entity to
// give a verba keeps it. The employee must stay first, as CarregaEmpresa takes its tables from the
// front.
constexpr std::array<TabelasEntidade, 6> kEntidades = {{
    {TEntidadeVerba::Colaborador, "KPXF_EMP_TVSCOL", "KPXF_EMP_TVNCOL", "COL", {"BDCODEMP", "BDCODCOL"}},
    {TEntidadeVerba::PreparacaoRescisao, "KPXF_BASE_TVSPRES", "KPXF_BASE_TVNPRES", "PRES", {"BDCODPRES", ""}},
    {TEntidadeVerba::Funcao, "KPXF_FUNCOES_TVSFUC", "KPXF_FUNCOES_TVNFUC", "FUC", {"BDCODPLAFUC", "BDCODTFUC"}},
    {TEntidadeVerba::CentroCusto, "KPXF_CUSTOS_TVSCUSTO", "KPXF_CUSTOS_TVNCUSTO", "CUSTO", {"BDCODCENTRO", "BDCODTPCC"}},
    {TEntidadeVerba::Empresa, "KPXF_EMP_TVSEMP", "KPXF_EMP_TVNEMP", "EMP", {"BDCODEMP", ""}},
    {TEntidadeVerba::Sindicato, "KPXF_BASE_TVSSIND", "KPXF_BASE_TVNSIND", "SIND", {"BDCODSINTRAB", ""}},
}};

// The key values of the entity for the employee; none when the employee is not covered by one.
std::optional<DbParams> Chave(TEntidadeVerba entidade, const EntidadesColaborador& e) {
    // The values follow the order of the key columns in kEntidades, since Linhas pairs the two by
    // position. An empty result makes the selections skip the entity.
    switch (entidade) {
        case TEntidadeVerba::Colaborador: return DbParams{e.empresa, e.colaborador};
        case TEntidadeVerba::Empresa: return DbParams{e.empresa};
        case TEntidadeVerba::Sindicato: return e.sindicato ? std::optional(DbParams{*e.sindicato}) : std::nullopt;
        case TEntidadeVerba::CentroCusto:
            return e.centroCusto ? std::optional(DbParams{e.centroCusto->first, e.centroCusto->second}) : std::nullopt;
        case TEntidadeVerba::Funcao:
            return e.funcao ? std::optional(DbParams{e.funcao->first, e.funcao->second}) : std::nullopt;
        case TEntidadeVerba::PreparacaoRescisao:
            return e.preparacaoRescisao ? std::optional(DbParams{*e.preparacaoRescisao}) : std::nullopt;
    }
    return std::nullopt;
}

// Takes the table as an argument, so that one class reads the sim and nao tables of all six
// entities.
class TVerbasEntidadeMGR : public TDAOFactory {
public:
    TVerbasEntidadeMGR(DbContext& db, const char* table) : TDAOFactory(db, nullptr, false, table) {}
};

// A date of three parts as YYYYMMDD; a part not typed (0 or null) is the lowest for a start and
// the highest for an end, so that 0/05/2026 starts on the first and ends on the last of May.
int DataDasPartes(const TDAOFactory& row, const std::string& sufixo, bool fim) {
    auto parte = [&](const char* nome) {
        const TDAOField& f = row.FN(std::string("BD") + nome + sufixo);
        return f.IsNull() ? 0 : f.AsInteger();
    };
    const int ano = parte("ANO"), mes = parte("MES"), dia = parte("DIA");
    if (!fim) return ano * 10000 + mes * 100 + dia;
    // Without a year the end is open, whatever month or day was typed.
    if (ano == 0) return 99999999;
    // Day 31 serves for every month because the numbers are only compared: 20260231 comes after
    // each day of February and before 20260301.
    return ano * 10000 + (mes == 0 ? 12 : mes) * 100 + (dia == 0 ? 31 : dia);
}

TVerbasVigentes::Linha LinhaDe(const TDAOFactory& row, const TabelasEntidade& t, bool sim) {
    const std::string marca = std::string(sim ? "VS" : "VN") + t.sufixo;
    const std::string s = t.sufixo;
    TVerbasVigentes::Linha l;
    l.codVer = row.FN("BDCODVER").AsInteger();
    l.inicio = DataDasPartes(row, "INI" + marca, false);
    l.fim = DataDasPartes(row, "FIM" + marca, true);
    if (sim) {
        l.formulaRefAux = row.FN("BDFORMULAREFAUX" + s).AsString();
        l.formulaRef = row.FN("BDFORMULAREF" + s).AsString();
        l.formulaVal = row.FN("BDFORMULAVAL" + s).AsString();
    } else {
        // A verba nao may also be bounded by competences.
        const TDAOField& ini = row.FN("BDREFINIVN" + s);
        const TDAOField& fim = row.FN("BDREFFIMVN" + s);
        if (!ini.IsNull()) l.refInicio = ini.AsInteger();
        // A final competence of 0 counts as no limit, like null; kept as a number it would end the
        // row before any competence.
        if (!fim.IsNull() && fim.AsInteger() != 0) l.refFim = fim.AsInteger();
        l.naoFerias = row.FN("BDFERIASVN" + s).AsFlag();
        l.nao13 = row.FN("BD13VN" + s).AsFlag();
        l.condicao = row.FN("BDDESCCOND" + s).AsString();
    }
    return l;
}

}  // namespace

// The table description travels as an untyped pointer because its type is local to this source
// file; it must point to an entry of kEntidades. The reference returned stays valid while the
// cache grows, as a std::map does not move its elements.
const std::vector<TVerbasVigentes::Linha>& TVerbasVigentes::Linhas(const void* tabelas, bool sim, const DbParams& chave) const {
    const TabelasEntidade& t = *static_cast<const TabelasEntidade*>(tabelas);
    const char* tabela = sim ? t.tabelaSim : t.tabelaNao;
    std::vector<int64_t> valores;
    for (const DbValue& v : chave) valores.push_back(v.AsInt64());
    auto chaveCache = std::make_pair(std::string(tabela), valores);
    if (auto it = cache_.find(chaveCache); it != cache_.end()) return it->second;
    static const std::vector<Linha> kNenhuma;
    // An employee's own rows come with the rest of the company's when it was read whole.
    if (t.entidade == TEntidadeVerba::Colaborador && empresas_.contains(valores.front())) return kNenhuma;
    TVerbasEntidadeMGR mgr(db_, tabela);
    Filter filter;
    // Goes by the number of key values, so the empty second column of a one-column key is never
    // used.
    for (size_t i = 0; i < chave.size(); ++i) filter.Where(t.chaves[i], chave[i]);
    mgr.Select(filter, {"BDCODVER"});
    // Creates the entry even when no row was found, so an entity without verbas is not queried
    // again.
    std::vector<Linha>& linhas = cache_[chaveCache];
    for (mgr.First(); !mgr.Eof(); mgr.Next()) linhas.push_back(LinhaDe(mgr, t, sim));
    return linhas;
}

// Files the rows under the key Linhas builds for an employee: table, then company and employee. An
// employee without rows gets no entry; the mark in empresas_ tells Linhas that this means none,
// without a query.
void TVerbasVigentes::CarregaEmpresa(int empresa) {
    const TabelasEntidade& t = kEntidades.front();
    for (bool sim : {true, false}) {
        const char* tabela = sim ? t.tabelaSim : t.tabelaNao;
        TVerbasEntidadeMGR mgr(db_, tabela);
        mgr.Select(Filter().Where("BDCODEMP", empresa), {"BDCODCOL", "BDCODVER"});
        for (mgr.First(); !mgr.Eof(); mgr.Next())
            cache_[{tabela, {empresa, mgr.FN("BDCODCOL").AsLargeInt()}}].push_back(LinhaDe(mgr, t, sim));
    }
    empresas_.insert(empresa);
}

// Walks the rows of one entity table that are in force at the date, or on any day from `desde`
// (empty: the date itself) to it.
template <class Visit>
void TVerbasVigentes::ForEachVigente(const void* tabelas, bool sim, const DbParams& chave, const TDateTime_VEK& desde,
                                     const TDateTime_VEK& data, Visit visit) const {
    const int dia = static_cast<int>(data.GetParseToInt(FmtYearMonthDay));
    const int primeiro = desde.IsEmpty() ? dia : static_cast<int>(desde.GetParseToInt(FmtYearMonthDay));
    // The competence as YYYYMM: 20260531 gives 202605. The competence limits are tested against
    // the final date alone, not against the start of the period.
    const int competencia = dia / 100;
    for (const Linha& l : Linhas(tabelas, sim, chave)) {
        // Keeps rows that overlap the period, both ends included. From 20260501 to 20260531, a row
        // that ended on 20260510 stays and one that ended on 20260430 goes.
        if (l.inicio > dia || l.fim < primeiro) continue;
        if (l.refInicio && *l.refInicio > competencia) continue;
        if (l.refFim && *l.refFim < competencia) continue;
        visit(l);
    }
}

// One verba may come back several times, from different entities or rows. The most specific entity
// comes first, which VerbasSim relies on to name the origin of an exclusion.
std::vector<VerbaNaoVigente> TVerbasVigentes::VerbasNao(const EntidadesColaborador& entidades,
                                                        const TDateTime_VEK& data) const {
    std::vector<VerbaNaoVigente> result;
    for (const TabelasEntidade& t : kEntidades) {
        const auto chave = Chave(t.entidade, entidades);
        if (!chave) continue;
        ForEachVigente(&t, false, *chave, {}, data, [&](const Linha& l) {
            result.push_back({t.entidade, l.codVer, l.naoFerias, l.nao13, l.condicao});
        });
    }
    return result;
}

std::vector<VerbaSimVigente> TVerbasVigentes::VerbasSim(const EntidadesColaborador& entidades, const TDateTime_VEK& data,
                                                        std::vector<VerbaExcluida>* fora, const TDateTime_VEK& desde) const {
    // Per verba: the most specific entity's row, and within it the latest start.
    std::map<int, std::pair<int, VerbaSimVigente>> escolhidas;  // verba -> (start YYYYMMDD, row)
    for (const TabelasEntidade& t : kEntidades) {
        const auto chave = Chave(t.entidade, entidades);
        if (!chave) continue;
        ForEachVigente(&t, true, *chave, desde, data, [&](const Linha& l) {
            auto found = escolhidas.find(l.codVer);
            // A row from another entity was found earlier in kEntidades, so it is more specific
            // and stays even if it started before this one. Within one entity only a later start
            // replaces it: 20260301 takes the place of 20260101, and on equal starts the first row
            // read stays.
            if (found != escolhidas.end() &&
                (found->second.second.entidade != t.entidade || found->second.first >= l.inicio))
                return;
            VerbaSimVigente v{t.entidade, l.codVer, {}, {}, l.formulaRefAux, l.formulaRef, l.formulaVal, {}};
            if (auto date = TDateTime_VEK::TryFromYmd(l.inicio / 10000, l.inicio / 100 % 100, l.inicio % 100)) v.inicio = *date;
            // Splits the number again: 20260531 gives 2026, 5 and 31. An open end, 99999999, gives
            // month 99, which is no date, so the field stays empty.
            if (auto date = TDateTime_VEK::TryFromYmd(l.fim / 10000, l.fim / 100 % 100, l.fim % 100)) v.fim = *date;
            escolhidas[l.codVer] = {l.inicio, std::move(v)};
        });
    }
    std::map<int, std::vector<TCondicaoNao>> condicoes;
    std::map<int, TOrVerba> excluidas;  // the most specific rule tells why
    // Exclusions are taken at the final date even when the verbas sim were sought over a period.
    for (const VerbaNaoVigente& nao : VerbasNao(entidades, data)) {
        const TOrVerba origem = OrigemDaEntidade(nao.entidade, true);
        // A condition of blanks alone counts as none and excludes outright. Since emplace keeps
        // the first entry, the origin is that of the most specific rule.
        if (nao.condicao.find_first_not_of(" \t\r\n") == std::string::npos)
            excluidas.emplace(nao.codVer, origem);
        else
            condicoes[nao.codVer].push_back({nao.condicao, origem});
    }
    std::vector<VerbaSimVigente> result;
    for (auto& [codVer, escolha] : escolhidas) {
        // An outright exclusion prevails over conditions on the same verba, whichever entity each
        // came from. The map yields the verbas by code, so both lists come out in that order.
        if (auto e = excluidas.find(codVer); e != excluidas.end()) {
            if (fora) fora->push_back({codVer, e->second});
            continue;
        }
        VerbaSimVigente& v = escolha.second;
        if (auto c = condicoes.find(codVer); c != condicoes.end()) v.condicoesNao = c->second;
        result.push_back(std::move(v));
    }
    return result;
}

}  // namespace pm
