#include "calc/general/GeraRegitrosExportacao.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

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
DbColumn Valor(const char* nome) {
    DbColumn c;
    c.name = nome;
    c.type = DbType::BigInt;
    c.scale = -4;
    return c;
}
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
    return i >= 0 ? selecao.columns[static_cast<size_t>(i)] : Inteiro(nome);
}

struct Campos {
    std::vector<int> indices;
    Campos(const DbRows& selecao, const std::vector<const char*>& nomes) {
        for (const char* n : nomes) indices.push_back(selecao.IndexOf(n));
    }
    DbValue Em(const DbRow& linha, size_t i) const { return indices[i] >= 0 ? linha[static_cast<size_t>(indices[i])] : DbValue(); }
};

std::string Chave(const DbRow& linha, const Campos& campos) {
    std::string chave;
    for (size_t i = 0; i < campos.indices.size(); ++i) chave += campos.Em(linha, i).AsString() + '\x1f';
    return chave;
}

Currency Medida(const DbRows& selecao, const DbRow* linha, const char* coluna) {
    if (linha == nullptr) return {};
    const int i = selecao.IndexOf(coluna);
    if (i < 0) throw Error(std::string("A seleção da provisão não tem a coluna ") + coluna);
    return (*linha)[static_cast<size_t>(i)].AsCurrency();
}

}  // namespace

TRegistrosExportacao GeraRegitrosExportacao(const DbRows& selecao, const TDescritorExportacaoProvisao& d,
                                            bool ordemAlfabetica) {
    TRegistrosExportacao r;
    const Campos chave(selecao, d.chave), registro(selecao, d.camposRegistro), valor(selecao, d.camposValor),
        total(selecao, d.camposTotal);
    const int colunaLinha = selecao.IndexOf(d.colunaLinha);
    if (colunaLinha < 0) throw Error(std::string("A seleção da provisão não tem a coluna ") + d.colunaLinha);
    for (const char* c : d.camposRegistro) r.dados.columns.push_back(ColunaDe(selecao, c));
    r.titulos.columns = {Inteiro("BDORDEM"), Texto("BDDESC", 300)};
    for (const char* c : d.camposValor) r.linhas.columns.push_back(ColunaDe(selecao, c));
    r.linhas.columns.push_back(Inteiro("BDORDEM"));
    r.linhas.columns.push_back(Valor("BDVALOR"));
    r.totais.columns.push_back(ColunaDe(selecao, "BDCODEMP"));
    for (const char* c : d.camposTotal) r.totais.columns.push_back(ColunaDe(selecao, c));
    r.totais.columns.push_back(Inteiro("BDORDEM"));
    r.totais.columns.push_back(Valor("BDVALORTOT"));

    // The records in the selection's order, and each one's row of every line kind.
    struct Registro {
        const DbRow* primeira = nullptr;
        std::map<int, const DbRow*> porLinha;
    };
    std::vector<Registro> registros;
    std::map<std::string, size_t> indice;
    for (const DbRow& linha : selecao.rows) {
        auto [onde, novo] = indice.emplace(Chave(linha, chave), registros.size());
        if (novo) registros.push_back({&linha, {}});
        registros[onde->second].porLinha.emplace(linha[static_cast<size_t>(colunaLinha)].AsInt32(), &linha);
    }

    const size_t grupos = d.grupos.size(), medidas = d.medidas.size();
    const int primeiraFinal = static_cast<int>(grupos * medidas) + 1;
    for (size_t g = 0; g < grupos; ++g)
        for (size_t m = 0; m < medidas; ++m)
            r.titulos.rows.push_back({DbValue(static_cast<int>(g + 1 + grupos * m)),
                                      DbValue(std::string(d.medidas[m].titulo) + d.grupos[g].sufixo)});
    {
        int ordem = primeiraFinal;
        for (const char* t : d.titulosSaldos) r.titulos.rows.push_back({DbValue(ordem++), DbValue(t)});
        for (const auto& b : d.bases) r.titulos.rows.push_back({DbValue(ordem++), DbValue(b.titulo)});
    }
    std::sort(r.titulos.rows.begin(), r.titulos.rows.end(),
              [](const DbRow& a, const DbRow& b) { return a[0].AsInt32() < b[0].AsInt32(); });

    // the company totals by company and column, with the fields of the first row that reached them
    std::map<std::pair<int64_t, int>, std::pair<DbRow, Currency>> totais;
    const auto adiciona = [&](const DbRow& campos, int ordem, Currency v) {
        DbRow linha;
        for (size_t i = 0; i < valor.indices.size(); ++i) linha.push_back(valor.Em(campos, i));
        linha.push_back(DbValue(ordem));
        linha.push_back(DbValue(v));
        r.linhas.rows.push_back(std::move(linha));
        const int64_t empresa = campos[static_cast<size_t>(selecao.IndexOf("BDCODEMP"))].AsInt64();
        auto [t, novo] = totais.try_emplace({empresa, ordem});
        if (novo) {
            t->second.first.push_back(DbValue(empresa));
            for (size_t i = 0; i < total.indices.size(); ++i) t->second.first.push_back(total.Em(campos, i));
        }
        t->second.second += v;
    };

    for (const Registro& reg : registros) {
        DbRow dados;
        for (size_t i = 0; i < registro.indices.size(); ++i) dados.push_back(registro.Em(*reg.primeira, i));
        r.dados.rows.push_back(std::move(dados));

        std::vector<Currency> saldos(d.saldos.size());
        for (size_t g = 0; g < grupos; ++g) {
            const auto achada = reg.porLinha.find(d.grupos[g].linha);
            // a kind the record has no row of exports zeros under the record's own key
            const DbRow* linha = achada != reg.porLinha.end() ? achada->second : nullptr;
            const DbRow& campos = linha != nullptr ? *linha : *reg.primeira;
            for (size_t m = 0; m < medidas; ++m)
                adiciona(campos, static_cast<int>(g + 1 + grupos * m), Medida(selecao, linha, d.medidas[m].coluna));
            const auto saldo = std::find(d.gruposSaldo.begin(), d.gruposSaldo.end(), g);
            if (saldo == d.gruposSaldo.end()) continue;
            const int64_t sinal = saldo == d.gruposSaldo.begin() ? 1 : -1;
            for (size_t s = 0; s < d.saldos.size(); ++s)
                for (const char* c : d.saldos[s]) saldos[s] += Medida(selecao, linha, c) * sinal;
        }
        int ordem = primeiraFinal;
        Currency soma;
        for (const Currency& s : saldos) {
            adiciona(*reg.primeira, ordem++, s);
            soma += s;
        }
        adiciona(*reg.primeira, ordem++, soma);
        // the bases are those of the record's accrual line (kind 0)
        const auto principal = reg.porLinha.find(d.grupos.front().linha);
        const DbRow* linhaBases = principal != reg.porLinha.end() ? principal->second : nullptr;
        for (const auto& b : d.bases) adiciona(*reg.primeira, ordem++, Medida(selecao, linhaBases, b.coluna));
    }
    for (auto& [chaveTotal, t] : totais) {
        DbRow linha = std::move(t.first);
        linha.push_back(DbValue(chaveTotal.second));
        linha.push_back(DbValue(t.second));
        r.totais.rows.push_back(std::move(linha));
    }

    // records (and their value rows, which follow the records' order) by company, then name or code
    const int empresa = r.dados.IndexOf("BDCODEMP"), colaborador = r.dados.IndexOf("BDCODCOL"),
              nome = r.dados.IndexOf(d.colunaNome);
    std::vector<size_t> ordemRegistros(r.dados.rows.size());
    for (size_t i = 0; i < ordemRegistros.size(); ++i) ordemRegistros[i] = i;
    std::stable_sort(ordemRegistros.begin(), ordemRegistros.end(), [&](size_t a, size_t b) {
        const DbRow &x = r.dados.rows[a], &y = r.dados.rows[b];
        const auto e = [&](const DbRow& l) { return l[static_cast<size_t>(empresa)].AsInt64(); };
        if (e(x) != e(y)) return e(x) < e(y);
        if (ordemAlfabetica && nome >= 0) {
            const std::string nx = x[static_cast<size_t>(nome)].AsString(), ny = y[static_cast<size_t>(nome)].AsString();
            if (nx != ny) return nx < ny;
        }
        return x[static_cast<size_t>(colaborador)].AsInt64() < y[static_cast<size_t>(colaborador)].AsInt64();
    });
    const size_t porRegistro = grupos * medidas + d.titulosSaldos.size() + d.bases.size();
    std::vector<DbRow> dados, linhas;
    dados.reserve(r.dados.rows.size());
    linhas.reserve(r.linhas.rows.size());
    for (size_t i : ordemRegistros) {
        dados.push_back(std::move(r.dados.rows[i]));
        // the value rows of one record, ordered by column
        std::vector<DbRow> doRegistro(std::make_move_iterator(r.linhas.rows.begin() + static_cast<long>(i * porRegistro)),
                                      std::make_move_iterator(r.linhas.rows.begin() + static_cast<long>((i + 1) * porRegistro)));
        const size_t ordemCol = d.camposValor.size();
        std::sort(doRegistro.begin(), doRegistro.end(),
                  [ordemCol](const DbRow& a, const DbRow& b) { return a[ordemCol].AsInt32() < b[ordemCol].AsInt32(); });
        for (DbRow& l : doRegistro) linhas.push_back(std::move(l));
    }
    r.dados.rows = std::move(dados);
    r.linhas.rows = std::move(linhas);
    return r;
}

const TDescritorExportacaoProvisao& DescritorExportacaoProvisao13() {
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
