/*
 * Turns the flat rows of a provision selection into export data sets, driven by a descriptor that
 * says which fields make a record, which line kinds are groups and which columns are measures.
 * Rows are first folded into records, with one row remembered per group. The amounts then go into
 * a flat table indexed by record and column number, while totals build up per company. Last, the
 * records are sorted by position and written out. Pointers to the selection's rows are kept
 * throughout, so the selection must stay unchanged during the call. Titles, totals, value rows and
 * wide rows share one numbering from 1.
 */
#include "calc/general/GeraRegitrosExportacao.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/core/Currency.h"
#include "platform/core/Error.h"

namespace pm {
namespace {

DbColumn Inteiro(const char* nome) {
    DbColumn c;
    c.name = nome;
    c.type = DbType::Integer;
    return c;
}
// An amount column: a BigInt with scale -4 holds ten-thousandths, so 12.34 is carried as 123400.
DbColumn Valor(const char* nome) {
    DbColumn c;
    c.name = nome;
    c.type = DbType::BigInt;
    c.scale = -4;
    return c;
}
// The length is four times the number of characters, so a text of 300 gets a length of 1200.
DbColumn Texto(const char* nome, unsigned tamanho) {
    DbColumn c;
    c.name = nome;
    c.type = DbType::Varchar;
    c.length = tamanho * 4;
    c.charSet = 4;
    return c;
}

// The selection's column of a field, or a column of that name when the selection lacks it.
DbColumn ColunaDe(const DbRows& selecao, const char* nome) {
    const int i = selecao.IndexOf(nome);
    // The fallback is an Integer column whatever the field would have held. Its cells come out
    // null, because Campos::Em returns an empty value for a field the selection lacks.
    return i >= 0 ? selecao.columns[static_cast<size_t>(i)] : Inteiro(nome);
}

// Positions of a list of fields, looked up once so that reading a row costs no search by name.
// Position i of `indices` answers to name i of the list, and -1 marks a field the selection lacks.
struct Campos {
    std::vector<int> indices;
    Campos(const DbRows& selecao, const std::vector<const char*>& nomes) {
        for (const char* n : nomes) indices.push_back(selecao.IndexOf(n));
    }
    DbValue Em(const DbRow& linha, size_t i) const { return indices[i] >= 0 ? linha[static_cast<size_t>(indices[i])] : DbValue(); }
};

// The separator after each part keeps different keys apart: "1","23" and "12","3" would both read
// "123" without it.
std::string Chave(const DbRow& linha, const Campos& campos) {
    std::string chave;
    for (size_t i = 0; i < campos.indices.size(); ++i) chave += campos.Em(linha, i).AsString() + '\x1f';
    return chave;
}

// A measure's column in the selection; -1 when absent (an error only where a row is read).
struct Medida {
    int indice = -1;
    const char* nome = "";
    Medida(const DbRows& selecao, const char* coluna) : indice(selecao.IndexOf(coluna)), nome(coluna) {}
    Currency Em(const DbRow* linha) const {
        // The null row is tested before the column, so a group without a row counts as zero even
        // when the selection lacks the measure.
        if (linha == nullptr) return {};
        if (indice < 0) throw Error(std::string("A seleção da provisão não tem a coluna ") + nome);
        return (*linha)[static_cast<size_t>(indice)].AsCurrency();
    }
};

}  // namespace

// Joins the three field lists of the descriptor and leaves the fixed, key and amount columns to
// the other overload.
std::vector<std::string> ColunasLidas(const TDescritorExportacaoProvisao& d) {
    std::vector<const char*> campos;
    for (const auto* lista : {&d.camposRegistro, &d.camposValor, &d.camposTotal}) campos.insert(campos.end(), lista->begin(), lista->end());
    return ColunasLidas(d, campos);
}

// Starts from the columns every record needs, then adds the key, the given fields, the measures,
// the bases and the balance columns. The result is in alphabetical order, not in the descriptor's,
// so callers must find columns by name.
std::vector<std::string> ColunasLidas(const TDescritorExportacaoProvisao& d, const std::vector<const char*>& campos) {
    std::vector<std::string> colunas{"BDCODEMP", "BDCODCOL", d.colunaLinha, d.colunaNome};
    for (const auto* lista : {&d.chave, &campos}) colunas.insert(colunas.end(), lista->begin(), lista->end());
    for (const auto* medidas : {&d.medidas, &d.bases})
        for (const auto& m : *medidas) colunas.emplace_back(m.coluna);
    for (const auto& s : d.saldos) colunas.insert(colunas.end(), s.begin(), s.end());
    // The lists overlap, as BDCODEMP is both fixed and part of the key. Sorting first brings equal
    // names together, which std::unique needs to drop them.
    std::sort(colunas.begin(), colunas.end());
    colunas.erase(std::unique(colunas.begin(), colunas.end()), colunas.end());
    return colunas;
}

std::string ColunaExportacao(int n) {
    std::string s = std::to_string(n);
    // Pads to three digits: 7 gives C007 and 105 gives C105. The min stops the unsigned
    // subtraction from wrapping for numbers of four digits or more, so 1000 gives C1000.
    return "C" + std::string(3 - std::min<size_t>(3, s.size()), '0') + s;
}

TRegistrosExportacao GeraRegitrosExportacao(const DbRows& selecao, const TDescritorExportacaoProvisao& d,
                                            bool ordemAlfabetica) {
    return GeraRegitrosExportacao(selecao, d, TOpcoesExportacao{.ordemAlfabetica = ordemAlfabetica});
}

// Throws when the line kind, company or employee column is absent. Other missing fields export as
// null, and a missing amount column throws once a row is read for it. An empty selection still
// gives all the columns and titles, with no records or totals.
TRegistrosExportacao GeraRegitrosExportacao(const DbRows& selecao, const TDescritorExportacaoProvisao& d,
                                            const TOpcoesExportacao& opcoes) {
    const bool ordemAlfabetica = opcoes.ordemAlfabetica;
    TRegistrosExportacao r;
    const Campos chave(selecao, d.chave), registro(selecao, d.camposRegistro), valor(selecao, d.camposValor),
        total(selecao, d.camposTotal);
    const int colunaLinha = selecao.IndexOf(d.colunaLinha), colunaEmpresa = selecao.IndexOf("BDCODEMP");
    if (colunaLinha < 0) throw Error(std::string("A seleção da provisão não tem a coluna ") + d.colunaLinha);
    if (colunaEmpresa < 0) throw Error("A seleção da provisão não tem a coluna BDCODEMP");
    // The columns declared here must keep the order in which the cells are pushed further down,
    // since rows are filled by position.
    for (const char* c : d.camposRegistro) r.dados.columns.push_back(ColunaDe(selecao, c));
    r.titulos.columns = {Inteiro("BDORDEM"), Texto("BDDESC", 300)};
    for (const char* c : d.camposValor) r.linhas.columns.push_back(ColunaDe(selecao, c));
    r.linhas.columns.push_back(Inteiro("BDORDEM"));
    r.linhas.columns.push_back(Valor("BDVALOR"));
    r.totais.columns.push_back(ColunaDe(selecao, "BDCODEMP"));
    for (const char* c : d.camposTotal) r.totais.columns.push_back(ColunaDe(selecao, c));
    r.totais.columns.push_back(Inteiro("BDORDEM"));
    r.totais.columns.push_back(Valor("BDVALORTOT"));

    // the columns read, looked up once
    std::vector<Medida> medidas, bases;
    for (const auto& m : d.medidas) medidas.emplace_back(selecao, m.coluna);
    for (const auto& b : d.bases) bases.emplace_back(selecao, b.coluna);
    // saldosDe[s] holds the looked-up columns whose amounts add up to balance s.
    std::vector<std::vector<Medida>> saldosDe(d.saldos.size());
    for (size_t s = 0; s < d.saldos.size(); ++s)
        for (const char* c : d.saldos[s]) saldosDe[s].emplace_back(selecao, c);

    const size_t grupos = d.grupos.size(), porGrupo = d.medidas.size();
    // The records in the selection's order, and each one's first row of every group's line kind
    // (grupos of them a record, in `linhasDosGrupos`; none: nullptr).
    std::vector<const DbRow*> registros, linhasDosGrupos;
    // The table is flat, with `grupos` entries per record: with 12 groups, group 3 of record 2 is
    // entry 2 x 12 + 3 = 27.
    const auto linhaDoGrupo = [&](size_t registro, size_t grupo) { return linhasDosGrupos[registro * grupos + grupo]; };
    // Maps a key to its record's position, so rows of one record that are not adjacent still meet
    // in it.
    std::map<std::string, size_t> indice;
    const DbRow* anterior = nullptr;
    size_t doAnterior = 0;
    for (const DbRow& linha : selecao.rows) {
        // a record's rows come together: the key of the row before, when the same, spares the lookup
        const bool mesmo = anterior != nullptr && std::all_of(chave.indices.begin(), chave.indices.end(), [&](int i) {
            return i < 0 || linha[static_cast<size_t>(i)] == (*anterior)[static_cast<size_t>(i)];
        });
        if (!mesmo) {
            // emplace leaves an existing entry alone, so `onde` gives the record's position
            // whether it is new or was seen before.
            auto [onde, novo] = indice.emplace(Chave(linha, chave), registros.size());
            if (novo) {
                registros.push_back(&linha);
                // Each new record gets its block of empty group entries before any row is put into
                // it. Growing may move the vector, so references into it must be taken afterwards,
                // as below.
                linhasDosGrupos.resize(registros.size() * grupos, nullptr);
            }
            doAnterior = onde->second;
        }
        anterior = &linha;
        const int tipo = linha[static_cast<size_t>(colunaLinha)].AsInt32();
        for (size_t g = 0; g < grupos; ++g) {
            const DbRow*& daLinha = linhasDosGrupos[doAnterior * grupos + g];
            // The first row of a kind wins and later ones of the same record are ignored, not
            // summed. A row whose kind is in no group adds no amounts, though it can still open a
            // record and supply its fields.
            if (d.grupos[g].linha == tipo && daLinha == nullptr) daLinha = &linha;
        }
    }

    // The number of the first column after the groups: 12 groups of 8 measures fill 1 to 96, so
    // the balances start at 97.
    const int primeiraFinal = static_cast<int>(grupos * porGrupo) + 1;
    for (size_t g = 0; g < grupos; ++g)
        for (size_t m = 0; m < porGrupo; ++m)
            r.titulos.rows.push_back({DbValue(static_cast<int>(g + 1 + grupos * m)),
                                      DbValue(std::string(d.medidas[m].titulo) + d.grupos[g].sufixo)});
    {
        int ordem = primeiraFinal;
        for (const char* t : d.titulosSaldos) r.titulos.rows.push_back({DbValue(ordem++), DbValue(t)});
        for (const auto& b : d.bases) r.titulos.rows.push_back({DbValue(ordem++), DbValue(b.titulo)});
    }
    // The loops above go group by group and so yield 1, 13, 25 and so on. Sorting puts the titles
    // in column order, and as the numbers are unique no ties arise.
    std::sort(r.titulos.rows.begin(), r.titulos.rows.end(),
              [](const DbRow& a, const DbRow& b) { return a[0].AsInt32() < b[0].AsInt32(); });

    // Each record's amounts by column number (1 ..). The company totals by company and column, with
    // the fields of the first row that reached them.
    struct Celula {
        const DbRow* campos = nullptr;
        Currency valor;
    };
    // The width of a record's slice in `valores`. It counts the balance titles, while the filling
    // writes one value per balance plus their sum, so a descriptor needs exactly one more title
    // than balances.
    const size_t porRegistro = grupos * porGrupo + d.titulosSaldos.size() + d.bases.size();
    // The row whose key fields the value of column c (0 ..) of record i carries: its group's row,
    // else (the groups' kinds without a row, and the columns after the groups) the record's first.
    const auto camposDe = [&](size_t i, size_t c) -> const DbRow& {
        // c counts from 0, so column 26 is c = 25, and 25 % 12 gives back group 1. This must stay
        // the inverse of the numbering used for the titles and amounts.
        const DbRow* linha = c < grupos * porGrupo ? linhaDoGrupo(i, c % grupos) : nullptr;
        return linha != nullptr ? *linha : *registros[i];
    };
    std::vector<Currency> valores(registros.size() * porRegistro);
    // per company, its total of each column (by column number - 1)
    std::map<int64_t, std::vector<Celula>> totais;
    for (size_t i = 0; i < registros.size(); ++i) {
        const DbRow& primeira = *registros[i];
        Currency* doRegistro = &valores[i * porRegistro];
        const int64_t empresa = primeira[static_cast<size_t>(colunaEmpresa)].AsInt64();
        // The cells are created when a company first appears, and later records of it add to the
        // same ones. The map's order also makes the totals come out by ascending company.
        std::vector<Celula>& daEmpresa = totais.try_emplace(empresa, porRegistro).first->second;
        // Stores one amount of the record and adds it to the company's total. It must run once per
        // column and record, since a second call would overwrite the amount but add to the total
        // twice. `ordem` starts at 1.
        const auto poe = [&](const DbRow& campos, int ordem, Currency v) {
            doRegistro[ordem - 1] = v;
            Celula& t = daEmpresa[static_cast<size_t>(ordem - 1)];
            if (t.campos == nullptr) t.campos = &campos;
            t.valor += v;
        };
        std::vector<Currency> saldos(d.saldos.size());
        for (size_t g = 0; g < grupos; ++g) {
            // a kind the record has no row of exports zeros under the record's own key
            const DbRow* linha = linhaDoGrupo(i, g);
            const DbRow& campos = linha != nullptr ? *linha : primeira;
            for (size_t m = 0; m < porGrupo; ++m) poe(campos, static_cast<int>(g + 1 + grupos * m), medidas[m].Em(linha));
            // gruposSaldo holds positions in d.grupos, not line kinds: position 3 of the 13th
            // salary descriptor is kind 6. Groups not listed leave the balances untouched.
            const auto saldo = std::find(d.gruposSaldo.begin(), d.gruposSaldo.end(), g);
            if (saldo == d.gruposSaldo.end()) continue;
            // The first listed group adds and the others subtract: 1200 in the first, 100 and 50
            // in two others give an opening balance of 1050.
            const int64_t sinal = saldo == d.gruposSaldo.begin() ? 1 : -1;
            for (size_t s = 0; s < saldosDe.size(); ++s)
                for (const Medida& c : saldosDe[s]) saldos[s] += c.Em(linha) * sinal;
        }
        int ordem = primeiraFinal;
        Currency soma;
        // The balances take consecutive numbers and their sum follows them. In the 13th salary
        // model these are 97 to 100 and then 101, which leaves 102 to 105 for the bases.
        for (const Currency& s : saldos) {
            poe(primeira, ordem++, s);
            soma += s;
        }
        poe(primeira, ordem++, soma);
        // the bases are those of the record's accrual line (kind 0)
        const DbRow* linhaBases = linhaDoGrupo(i, 0);
        for (const Medida& b : bases) poe(primeira, ordem++, b.Em(linhaBases));
    }
    for (const auto& [empresa, colunas] : totais)
        for (size_t c = 0; c < colunas.size(); ++c) {
            const Celula& t = colunas[c];
            if (t.campos == nullptr) continue;
            DbRow linha;
            linha.reserve(total.indices.size() + 3);
            linha.push_back(DbValue(empresa));
            // A total adds up all the company's records whatever their other fields hold, so these
            // fields describe only the first row that reached the column.
            for (size_t i = 0; i < total.indices.size(); ++i) linha.push_back(total.Em(*t.campos, i));
            linha.push_back(DbValue(static_cast<int>(c + 1)));
            linha.push_back(DbValue(t.valor));
            r.totais.rows.push_back(std::move(linha));
        }

    // records by company, then name or code; each one's value rows follow it, by column
    std::vector<size_t> ordemRegistros(registros.size());
    for (size_t i = 0; i < ordemRegistros.size(); ++i) ordemRegistros[i] = i;
    const int empresa = colunaEmpresa, colaborador = selecao.IndexOf("BDCODCOL"), nome = selecao.IndexOf(d.colunaNome);
    if (colaborador < 0) throw Error("A seleção da provisão não tem a coluna BDCODCOL");
    const auto antes = [&](size_t a, size_t b) {
        const DbRow &x = *registros[a], &y = *registros[b];
        const auto e = [&](const DbRow& l) { return l[static_cast<size_t>(empresa)].AsInt64(); };
        if (e(x) != e(y)) return e(x) < e(y);
        // Equal names fall through to the employee code, which keeps namesakes in a fixed order.
        // Without a name column the code alone decides within a company.
        if (ordemAlfabetica && nome >= 0) {
            const std::string nx = x[static_cast<size_t>(nome)].AsString(), ny = y[static_cast<size_t>(nome)].AsString();
            if (nx != ny) return nx < ny;
        }
        return x[static_cast<size_t>(colaborador)].AsInt64() < y[static_cast<size_t>(colaborador)].AsInt64();
    };
    // the selection mostly comes in the records' order already
    if (!std::is_sorted(ordemRegistros.begin(), ordemRegistros.end(), antes))
        std::stable_sort(ordemRegistros.begin(), ordemRegistros.end(), antes);
    r.largas.columns = r.dados.columns;
    for (size_t c = 1; c <= porRegistro; ++c) {
        DbColumn col = Valor("");
        col.name = ColunaExportacao(static_cast<int>(c));
        r.largas.columns.push_back(col);
    }
    if (opcoes.dados) r.dados.rows.reserve(registros.size());
    if (opcoes.largasCompactas) {
        // The wide columns must be complete by now, as the compact rows are built from them.
        r.largasCompactas = report::CompactRows(r.largas.columns);
        r.largasCompactas.Reserve(registros.size());
    } else {
        r.largas.rows.reserve(registros.size());
    }
    // `valores` has one amount per record and column, which is exactly the number of value rows.
    if (opcoes.linhasPorColuna) r.linhas.rows.reserve(valores.size());
    DbRow larga;
    for (size_t i : ordemRegistros) {
        larga.clear();
        larga.reserve(registro.indices.size() + porRegistro);
        for (size_t k = 0; k < registro.indices.size(); ++k) larga.push_back(registro.Em(*registros[i], k));
        // This copy has to come before the amounts are appended, while `larga` holds nothing but
        // the record fields.
        if (opcoes.dados) r.dados.rows.emplace_back(larga.begin(), larga.end());
        for (size_t c = 0; c < porRegistro; ++c) larga.push_back(DbValue(valores[i * porRegistro + c]));
        if (opcoes.largasCompactas)
            r.largasCompactas.Append(larga);
        else
            r.largas.rows.push_back(std::exchange(larga, DbRow()));
        if (!opcoes.linhasPorColuna) continue;
        for (size_t c = 0; c < porRegistro; ++c) {
            // Picks the same row that supplied the fields when the amount was added to the totals,
            // so a value row and its total agree on where the fields come from.
            const DbRow& campos = camposDe(i, c);
            DbRow linha;
            linha.reserve(valor.indices.size() + 2);
            for (size_t k = 0; k < valor.indices.size(); ++k) linha.push_back(valor.Em(campos, k));
            linha.push_back(DbValue(static_cast<int>(c + 1)));
            linha.push_back(DbValue(valores[i * porRegistro + c]));
            r.linhas.rows.push_back(std::move(linha));
        }
    }
    return r;
}

// The order of groups and measures fixes the column numbers, so inserting an entry renumbers the
// columns after it and can shift the positions in gruposSaldo. Here 12 groups x 8 measures, 5
// balances and 4 bases make 105 columns.
const TDescritorExportacaoProvisao& DescritorExportacaoProvisao13() {
    // Built on the first call and shared by later ones, so the reference returned stays valid for
    // the rest of the program.
    static const TDescritorExportacaoProvisao d{
        .chave = {"BDCODEMP", "BDCODCOL", "BDREFP13"},
        .colunaLinha = "BDLINHAP13",
        .camposRegistro = {"BDCODEMP", "BDCODCOL", "BDREFP13", "BDCODCENTRO", "BDCODTPCC", "BDNOMCOL", "BDPROPP13",
                           "BDNOMETOM", "BDNOMCTA"},
        .camposValor = {"BDCODEMP", "BDCODCOL", "BDREFP13", "BDCODCENTRO", "BDCODTPCC"},
        .camposTotal = {"BDREFP13", "BDCODCENTRO", "BDCODTPCC"},
        .grupos = {{0, ""}, {1, " Pago"}, {5, " Saldo"}, {6, " 1/12"}, {7, " Acerto"}, {8, " Ac.trans."},
                   {9, " Ac.tr.emp"}, {19, " Ac.trib."}, {10, " Ac.pagto"}, {11, " Ac.p.trans."}, {12, " Ac.p.tr.emp"},
                   {13, " Pago mês"}},
        .medidas = {{"PROV. Total", "BDTOTP13"}, {"13º Salário", "BDVLR13SALP13"}, {"FGTS", "BDFGTSP13"},
                    {"INSS", "BDINSSP13"}, {"TERC.", "BDTERCFPASP13"}, {"RAT", "BDCNAERATP13"},
                    {"RAT APO", "BDRATAPOP13"}, {"PIS", "BDPISP13"}},
        .titulosSaldos = {"Saldo Inicial 13º", "Saldo Inicial FGTS", "Saldo Inicial INSS", "Saldo Inicial PIS",
                          "Saldo Inicial TOTAL"},
        .saldos = {{"BDVLR13SALP13"}, {"BDFGTSP13"}, {"BDINSSP13", "BDTERCFPASP13", "BDCNAERATP13", "BDRATAPOP13"},
                   {"BDPISP13"}},
        .bases = {{"Sal.Base", "BDSALBASEP13"}, {"Adicionais", "BDADICIONAISP13"}, {"Médias", "BDMEDIASP13"},
                  {"O.Bases", "BDOUTRASBASESP13"}},
        .gruposSaldo = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11},
    };
    return d;
}

// The key has five fields, so one employee gives a record per period and share. With 12 groups x 9
// measures the balances take columns 109 to 113 and the bases 114 to 117. The same group suffixes
// can stand for other line kinds than in the 13th salary model: " 1/12" is kind 4 here and 6
// there.
const TDescritorExportacaoProvisao& DescritorExportacaoProvisaoFerias() {
    static const TDescritorExportacaoProvisao d{
        .chave = {"BDCODEMP", "BDCODCOL", "BDREFPFER", "BDREFPERAQUI", "BDORDEMCCPFER"},
        .colunaLinha = "BDLINHAPFER",
        .camposRegistro = {"BDCODEMP", "BDCODCOL", "BDREFPFER", "BDREFPERAQUI", "BDORDEMCCPFER", "BDINIPERAQUISPFER",
                           "BDDATAVENCPFER", "BDPRPFER", "BDSDPFER", "BDFALTASPFER", "BDMVPFER", "BDCODCENTRO",
                           "BDCODTPCC", "BDNOMCOL", "BDPROPPFER", "BDNOMETOM", "BDNOMCTA"},
        .camposValor = {"BDCODEMP", "BDCODCOL", "BDREFPFER", "BDREFPERAQUI", "BDORDEMCCPFER", "BDCODCENTRO", "BDCODTPCC"},
        .camposTotal = {"BDCODCENTRO", "BDCODTPCC"},
        .grupos = {{0, ""}, {1, " Pago"}, {3, " Saldo"}, {4, " 1/12"}, {5, " Acerto"}, {6, " Ac.trans."},
                   {7, " Ac.tr.emp"}, {14, " Ac.trib."}, {8, " Ac.pagto"}, {9, " Ac.p.trans."}, {10, " Ac.p.tr.emp"},
                   {11, " Pago mês"}},
        .medidas = {{"PROV. Total", "BDTOTPFER"}, {"Férias", "BDFERIASPFER"}, {"AB.FÉR.", "BDUMTERCOPFER"},
                    {"FGTS", "BDFGTSPFER"}, {"INSS", "BDINSSPFER"}, {"TERC.", "BDTERCFPASPFER"},
                    {"RAT", "BDCNAERATPFER"}, {"RAT APO", "BDRATAPOPFER"}, {"PIS", "BDPISPFER"}},
        .titulosSaldos = {"Saldo Inicial Férias", "Saldo Inicial FGTS", "Saldo Inicial INSS", "Saldo Inicial PIS",
                          "Saldo Inicial TOTAL"},
        .saldos = {{"BDFERIASPFER", "BDUMTERCOPFER"}, {"BDFGTSPFER"}, {"BDINSSPFER", "BDTERCFPASPFER", "BDCNAERATPFER"},
                   {"BDPISPFER"}},
        .bases = {{"Sal.Base", "BDSALBASEPFER"}, {"Adicionais", "BDADICIONAISPFER"}, {"Médias", "BDMEDIASPFER"},
                  {"O.Bases", "BDOUTRASBASESPFER"}},
        .gruposSaldo = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11},
    };
    return d;
}

}  // namespace pm
