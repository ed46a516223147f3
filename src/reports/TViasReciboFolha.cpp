/*
 * Turns the rows of a payroll query into the lines of printed pay slips, repeated for the number
 * of copies asked. CriaLinhas must come first, since it makes the row set with the extra columns
 * that GerarVias fills. GerarVias sorts the query, walks it once per copy and detects a new slip
 * when the company, employee, competence or slip key changes. Along the way Estado carries the
 * sheet number, the line position and the previous key, the descriptions and the effective INSS
 * rate are adjusted, and FechaRecibo ends each slip. A last sort puts the copies of a slip
 * together.
 */
#include "reports/TViasReciboFolha.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"
#include "reports/TFontesViasRecibo.h"
#include "reports/TModeloReciboFolha.h"
#include "reports/OrdenaLinhas.h"
#include "reports/ComumRelatorios.h"

namespace pm {
namespace {

constexpr int kTipoFolhaNormal = 1;
// For this kind GerarVias carries the bases of one row over to the employee's following rows.
constexpr int kComplementarAgrupada = 17;
constexpr int kCodigoMensagem = 1000000;  // above every verba: the notice sorts after its sheet's verbas

// The consigned-loan notice: long and short text of each line.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kAvisoConsignado{{
    {"", ""},
    {"* Neste mês não foi possível descontar", "* Não houve desconto"},
    {"integralmente a parcela desse contrato,", "integral da parcela."},
    {"por ultrapassar o limite permitido", "Limite excedido"},
    {"Entre em contato com a instituição", "Entre em contato"},
    {"financeira", "com o banco"},
}};

// Raw values have four decimals, so 75000 is 7.5. It is the floor for the rate worked out on a
// base within the ceiling.
constexpr Currency kAliquotaMinimaInss = Currency::FromRaw(75000);  // 7.5 %

// CriaLinhas gives these columns their types by position, so a name moved here needs its line
// moved there.
constexpr std::array<std::string_view, 7> kColunasVias{"VIA", "VIA_FOLHA", "QTD_VIAS", "ULTIMA_VERBA",
                                                       "Aliquota_Efetiva_INSS", "DestaqueDescricaoVerbas",
                                                       "COMPETENCIAS"};
// The INSS base must stay first: GerarVias compares that one to decide whether the whole group is
// replaced.
constexpr std::array<std::string_view, 4> kBasesAgrupadas{"INSS_FOLHA", "IRRF_FOLHA", "BASE_FGTS", "FGTS_FOLHA"};

// Throws instead of returning -1, which as an unsigned index would point far outside the row.
template <class Linhas> size_t PosicaoColuna(const Linhas& rows, std::string_view nome) {
    const int i = rows.IndexOf(nome);
    if (i < 0) throw Error("TViasReciboFolha: the slip rows have no column " + std::string(nome));
    return static_cast<size_t>(i);
}


// The first `n` characters of a text, never cutting one in two.
std::string PrimeirosCaracteres(const std::string& texto, size_t n) {
    size_t fim = 0, contados = 0;
    // Each turn takes one lead byte and then its UTF-8 continuation bytes, those of the form
    // 10xxxxxx. Four characters of "Mês x" are therefore five bytes, "Mês " with the accented
    // letter whole. A text shorter than n comes back complete.
    while (fim < texto.size() && contados < n) {
        ++fim;
        while (fim < texto.size() && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) ++fim;
        ++contados;
    }
    return texto.substr(0, fim);
}

// The numeric class of one level of a classification: "9.014.2" has 14 at level 2 and 2 at level 3.
int ClasseNivel(std::string_view classificacao, int nivel) {
    // Skips one dot per level: in "9.014.2" level 3 passes the dots at 1 and 5 and reads from 6. A
    // classification with fewer levels gives 0, which is none of the classes tested here.
    size_t inicio = 0;
    for (int n = 1; n < nivel; ++n) {
        inicio = classificacao.find('.', inicio);
        if (inicio == std::string_view::npos) return 0;
        ++inicio;
    }
    const size_t fim = classificacao.find('.', inicio);
    int valor = 0;
    for (char c : classificacao.substr(inicio, fim == std::string_view::npos ? std::string_view::npos : fim - inicio)) {
        // A part that is not purely digits also gives 0, so it is taken as no class and not as an
        // error.
        if (c < '0' || c > '9') return 0;
        valor = valor * 10 + (c - '0');
    }
    return valor;
}

constexpr std::string_view kVerbaUmTercoFerias = "0.800.0.1";  // the constitutional third of vacations
constexpr int kClasseEmprestimo = 14;
constexpr int kClasseSalarioHoraEspecial = 2;  // at level 3
constexpr Currency kUmTercoPadrao = Currency::FromRaw(333300);  // 33.33: the text keeps "1/3"

// A loan's deduction: class 14 at level 2, or, in this chart, below the consigned loans.
bool IsEmprestimo(std::string_view classificacao) {
    return ClasseNivel(classificacao, 2) == kClasseEmprestimo ||
           ClassificacaoVerba::ComparaClassificacoes(classificacao, ClassificacaoVerba::kConsignados);
}

bool IsUmTerco(std::string_view classificacao) {
    return classificacao.substr(0, kVerbaUmTercoFerias.size()) == kVerbaUmTercoFerias;
}

std::string PercentualQuatroCasas(Currency valor) { return valor.ToString(4) + "%"; }

// Which payroll of the employee's competence a row is, where he may have several (the loose
// payrolls of a month, the complements paid in it): one slip each.
constexpr std::string_view kCampoChaveRecibo = "Chave_Recibo";

// Without the column, or with a null in it, the key is empty and the slips are told apart by
// company, employee and competence alone.
std::string ChaveDaLinha(const report::CompactRows& rows, size_t row) {
    const int i = rows.IndexOf(kCampoChaveRecibo);
    return i < 0 || rows.IsNull(row, static_cast<size_t>(i)) ? std::string() : rows.Value(row, static_cast<size_t>(i)).AsString();
}

// The company, then the cost centre when the slips are grouped by it.
std::string Inicio(const report::CompactRows& rows) {
    // The text ends in a semicolon because the caller appends its own sort fields directly to it.
    std::string campos = "Codigo_Empresa;";
    if (rows.IndexOf(TViasReciboFolha::kColunaAgrupamento) >= 0)
        campos += std::string(TViasReciboFolha::kColunaAgrupamento) + ";";
    return campos;
}

}  // namespace

// The running state of one copy. GerarVias makes a new one per copy, so sheet numbers, carried
// bases and the previous key do not leak from one copy into the next.
struct TViasReciboFolha::Estado {
    int via = 0, vias = 0;
    // folha is the sheet being filled, from 1; posicao counts the verba rows already written to
    // the slip, and so is the zero-based position of the next one.
    int folha = 1, posicao = 0;
    // True until the first row is met, so that the first change of key has no slip to close.
    bool primeiro = true;
    std::optional<std::array<int, 3>> anterior;  // company, employee, competence of the previous row
    std::string chaveAnterior;                   // and which payroll of that competence
    // The last bases kept for the grouped complementary payroll, in the order of kBasesAgrupadas.
    std::array<Currency, 4> bases{};
    TFontesViasRecibo::TabelaInss inss;
    int linhasPorFolha = 0;

    // Moves on when position p opens a sheet: with 20 lines per sheet, positions 20 and 40 do.
    // Position 0 would count as well, which is why a new slip sets folha to 1 and does not call
    // this. linhasPorFolha is a divisor and must not be zero.
    void RegraFolha(int p) {
        if (p % linhasPorFolha == 0) ++folha;
    }
};

// The model name is trimmed and put in capitals before the lines per sheet are looked up with it.
TViasReciboFolha::TViasReciboFolha(TFontesViasRecibo& fontes, std::string modelo, int tipoFolha, bool ordemAlfabetica,
                                   bool semDialogos)
    : fontes_(fontes),
      modelo_(ToUpper(Trim(modelo))),
      tipoFolha_(tipoFolha),
      ordemAlfabetica_(ordemAlfabetica),
      semDialogos_(semDialogos),
      linhasPorFolha_(LinhasPorFolha(modelo_)) {}

int TViasReciboFolha::LinhasPorFolha(std::string_view modelo) { return TModeloReciboFolha::Busca(modelo).linhasPorFolha; }

DbRows TViasReciboFolha::CriaLinhas(const DbRows& consulta) { return CriaLinhas(consulta.columns); }

// The query's columns come first and unchanged, the slip's own after them; no rows are created.
// GerarVias finds columns by name and throws when a slip column is missing, so its target should
// be made here.
DbRows TViasReciboFolha::CriaLinhas(const std::vector<DbColumn>& colunasConsulta) {
    DbRows linhas;
    std::vector<DbColumn>& colunas = linhas.columns;
    colunas = colunasConsulta;
    auto coluna = [&](std::string_view nome, DbType tipo, unsigned tamanho) {
        DbColumn c;
        c.name = std::string(nome);
        c.type = tipo;
        c.length = tamanho;
        colunas.push_back(std::move(c));
    };
    coluna(kColunasVias[0], DbType::Integer, 4);
    coluna(kColunasVias[1], DbType::Integer, 4);
    coluna(kColunasVias[2], DbType::Integer, 4);
    coluna(kColunasVias[3], DbType::Boolean, 1);
    coluna(kColunasVias[4], DbType::Varchar, 20);
    coluna(kColunasVias[5], DbType::Boolean, 1);
    coluna(kColunasVias[6], DbType::Boolean, 1);
    return linhas;
}

// Works on a compact copy and writes back at the end. Rows already in linhas are kept and sorted
// together with the new ones, and an exception during the generation leaves the caller's rows as
// they were.
void TViasReciboFolha::GerarVias(const DbRows& consulta, int vias, DbRows& linhas) {
    report::CompactRows compactas(linhas.columns);
    for (const DbRow& row : linhas.rows) compactas.Append(row);
    GerarVias(consulta, vias, compactas);
    linhas.rows.clear();
    for (size_t i = 0; i < compactas.RowCount(); ++i) linhas.rows.push_back(compactas.Row(i));
}

// Copies the query because the overload that does the work sorts it in place.
void TViasReciboFolha::GerarVias(const DbRows& consulta, int vias, report::CompactRows& linhas) {
    if (vias < 1) return;
    report::CompactRows compactas(consulta.columns);
    compactas.Reserve(consulta.rows.size());
    for (const DbRow& row : consulta.rows) compactas.Append(row);
    GerarVias(std::move(compactas), vias, linhas);
}

// Takes the query by value for that sort. With fewer than one copy asked it returns at once and
// linhas is neither extended nor sorted.
void TViasReciboFolha::GerarVias(report::CompactRows consulta, int vias, report::CompactRows& linhas) {
    if (vias < 1) return;
    const bool comChave = consulta.IndexOf(kCampoChaveRecibo) >= 0;
    // The walk below compares each row with the one before it, so the rows of a slip have to stand
    // together; unsorted, one employee would be split into several slips.
    OrdenaPor(consulta, Inicio(consulta) + "Codigo_Colaborador;Referencia_Folha;" +
                            (comChave ? std::string(kCampoChaveRecibo) + ";" : "") +
                            "BDORDEMTIPOCODVER;Ordem_Verba;Codigo_Verba;BDNIVELORDEM");
    std::vector<int> deOrigem;  // per slip column, the query column it copies (-1: one of ours)
    for (const DbColumn& c : linhas.Columns()) deOrigem.push_back(consulta.IndexOf(c.name));
    // Looked up once, ahead of the loop, so a missing column throws before any row is appended.
    const size_t cEmp = PosicaoColuna(consulta, "Codigo_Empresa"), cCol = PosicaoColuna(consulta, "Codigo_Colaborador"),
                 cRef = PosicaoColuna(consulta, "Referencia_Folha");
    const size_t lVia = PosicaoColuna(linhas, "VIA"), lFolha = PosicaoColuna(linhas, "VIA_FOLHA"), lQtd = PosicaoColuna(linhas, "QTD_VIAS"),
                 lUltima = PosicaoColuna(linhas, "ULTIMA_VERBA");
    // room for every copy at once: grown by doubling, a large run would hold up to twice its rows
    linhas.Reserve(linhas.RowCount() + consulta.RowCount() * static_cast<size_t>(vias));

    // The whole query is walked per copy, so the rows first come out as copy 1 of everybody, then
    // copy 2; the final sort brings the copies of each slip side by side.
    for (int via = 1; via <= vias; ++via) {
        Estado e;
        e.via = via;
        e.vias = vias;
        e.linhasPorFolha = linhasPorFolha_;
        for (size_t q = 0; q < consulta.RowCount(); ++q) {
            const std::array<int, 3> chave{consulta.Value(q, cEmp).AsInt32(), consulta.Value(q, cCol).AsInt32(),
                                           consulta.Value(q, cRef).AsInt32()};
            const std::string folha = ChaveDaLinha(consulta, q);
            if (!e.anterior || (*e.anterior)[1] != chave[1] || (*e.anterior)[2] != chave[2] ||
                (*e.anterior)[0] != chave[0] || e.chaveAnterior != folha) {
                // Closes the slip before anterior is changed, since the closing still needs the
                // employee and competence of the previous row.
                FechaRecibo(e, linhas);
                e.primeiro = false;
                e.folha = 1;
                e.posicao = 0;
            } else {
                // Runs for a continuing row only, with posicao still being this row's own
                // position: after 20 rows on a 20-line sheet, the 21st arrives with 20 and opens
                // sheet 2.
                e.RegraFolha(e.posicao);
            }
            if (!e.anterior || ((*e.anterior)[1] != chave[1] && (*e.anterior)[0] != chave[0]))
                e.inss = fontes_.Inss(chave[0], chave[2]);
            DbRow row(linhas.ColumnCount());
            // The query's values go in before the adjustments, which read the classification, the
            // codes and the amounts from this row. The slip's own columns have no source and are
            // filled afterwards.
            for (size_t i = 0; i < deOrigem.size(); ++i)
                if (deOrigem[i] >= 0) row[i] = consulta.Value(q, static_cast<size_t>(deOrigem[i]));
            AjustaDescricoes(linhas, row);
            AliquotaEfetiva(e, linhas, row);
            row[lVia] = via;
            row[lFolha] = e.folha;
            row[lQtd] = vias;
            // Whether a row is the last of its slip is not known yet; FechaRecibo sets the mark
            // later.
            row[lUltima] = false;
            if (tipoFolha_ == kComplementarAgrupada) {
                const bool mesmo = e.anterior && (*e.anterior)[0] == chave[0] && (*e.anterior)[1] == chave[1];
                const size_t inss = PosicaoColuna(linhas, kBasesAgrupadas[0]);
                // Within one employee, a row with a lower INSS base takes over the four kept
                // bases; an equal or higher one replaces them. After 1000, a row with 800 gets all
                // four values of the 1000 row, and a row with 1200 becomes the new reference.
                if (mesmo && row[inss].AsCurrency() < e.bases[0]) {
                    for (size_t b = 0; b < kBasesAgrupadas.size(); ++b) row[PosicaoColuna(linhas, kBasesAgrupadas[b])] = e.bases[b];
                } else {
                    for (size_t b = 0; b < kBasesAgrupadas.size(); ++b) e.bases[b] = (row[PosicaoColuna(linhas, kBasesAgrupadas[b])]).AsCurrency();
                }
            }
            linhas.Append(row);
            // Updated last, because the tests above compare with the row before this one.
            e.anterior = chave;
            e.chaveAnterior = folha;
            ++e.posicao;
        }
        // The last slip has no following row to close it. With an empty query primeiro is still
        // true and nothing is marked.
        FechaRecibo(e, linhas);
    }
    // Must come after the last FechaRecibo, which finds a slip's last verba at the end of linhas.
    OrdenaPor(linhas, OrdemLinhas(ordemAlfabetica_, linhas));
}

// Ends the slip whose rows were appended last: it marks the final verba, or appends the
// consigned-loan notice and puts the mark on its last line.
void TViasReciboFolha::FechaRecibo(Estado& e, report::CompactRows& linhas) {
    if (e.primeiro || linhas.Empty()) return;
    const size_t lUltima = PosicaoColuna(linhas, "ULTIMA_VERBA");
    const auto& [empresa, colaborador, competencia] = *e.anterior;
    // The loan query is made for the normal payroll alone; for the other kinds the first test
    // already settles it.
    if (tipoFolha_ != kTipoFolhaNormal || !fontes_.ConsignadoNaoDescontado(empresa, colaborador, competencia)) {
        linhas.SetValue(linhas.RowCount() - 1, lUltima, true);
        return;
    }
    // The notice moves to a new sheet when it would reach the end of the current one.
    for (int p = e.posicao; p <= e.posicao + 6; ++p) e.RegraFolha(p);
    // The notice lines start as copies of the last verba, which gives them its company, employee
    // and ordering fields and keeps them in the same slip when linhas is sorted.
    const DbRow ultima = linhas.Row(linhas.RowCount() - 1);
    const size_t cVerba = PosicaoColuna(linhas, "Codigo_Verba"), cDesc = PosicaoColuna(linhas, "Descricao_Verba"),
                 cDescRed = PosicaoColuna(linhas, "Descricao_Reduzida_Verba"), cDestaque = PosicaoColuna(linhas, "DestaqueDescricaoVerbas");
    std::vector<DbRow> aviso;  // the buffer: the notice lands whole after the slip
    for (size_t i = 0; i < kAvisoConsignado.size(); ++i) {
        DbRow row = ultima;
        // The codes run from 1000000 to 1000005 and so keep the notice lines in reading order.
        row[cVerba] = kCodigoMensagem + static_cast<int>(i);
        row[cDesc] = std::string(kAvisoConsignado[i].first);
        row[cDescRed] = std::string(kAvisoConsignado[i].second);
        // Without this the copied amounts of the last verba would appear again on the six notice
        // lines.
        for (std::string_view zero : {"Proventos_Folha", "Descontos_Folha", "Referencia_Auxiliar_Verba", "Referencia_Verba"})
            row[PosicaoColuna(linhas, zero)] = Currency();
        row[PosicaoColuna(linhas, "VIA")] = e.via;
        row[PosicaoColuna(linhas, "QTD_VIAS")] = e.vias;
        // May differ from the copied value, when the notice has just moved to a new sheet.
        row[PosicaoColuna(linhas, "VIA_FOLHA")] = e.folha;
        // Only the sixth line is marked; the last verba keeps its false, so the slip has a single
        // end.
        row[lUltima] = i + 1 == kAvisoConsignado.size();
        row[PosicaoColuna(linhas, "BDIMPCOD")] = "FALSE";
        // The first line is an empty spacer and is not highlighted.
        row[cDestaque] = !kAvisoConsignado[i].first.empty();
        aviso.push_back(std::move(row));
    }
    for (const DbRow& row : aviso) linhas.Append(row);
}

// Rewrites the two descriptions of a row in up to three independent steps: the loan instalment,
// the special hourly name and the vacation third. They run in this order, each on the text the one
// before left.
void TViasReciboFolha::AjustaDescricoes(const report::CompactRows& linhas, DbRow& row) {
    const size_t cCla = PosicaoColuna(linhas, "Classificacao_Verba"), cDesc = PosicaoColuna(linhas, "Descricao_Verba"),
                 cRed = PosicaoColuna(linhas, "Descricao_Reduzida_Verba");
    const std::string classificacao = row[cCla].AsString();
    if (IsEmprestimo(classificacao)) {
        const auto parcelas = fontes_.Parcelas(row[PosicaoColuna(linhas, "Codigo_Empresa")].AsInt32(),
                                               row[PosicaoColuna(linhas, "Codigo_Colaborador")].AsInt32(),
                                               row[PosicaoColuna(linhas, "Referencia_Folha")].AsInt32(),
                                               row[PosicaoColuna(linhas, "Codigo_Verba")].AsInt32());
        // With several instalments behind one verba no single number would be right, and with none
        // there is nothing to add, so the description stays.
        if (parcelas.size() == 1) {
            const auto& p = parcelas.front();
            // Instalment over number of months, for example 3/12.
            const std::string numero = std::to_string(p.parcela) + "/" + std::to_string(p.meses);
            const std::string desc = row[cDesc].AsString(), red = row[cRed].AsString();
            if (p.consignado) {
                // The lengths of 40 and 20 count characters, not bytes, so an accented letter at
                // the limit is not cut in half.
                row[cDesc] = PrimeirosCaracteres(desc + "-" + p.contrato + "-" + numero, 40);
                row[cRed] = PrimeirosCaracteres(red + "-" + p.contrato + "-" + numero, 20);
            } else {
                row[cDesc] = desc + " " + numero;
                row[cRed] = PrimeirosCaracteres(red + " " + numero, 20);
            }
        }
    }
    // A special hourly salary is named as the company names its rate.
    if (ClasseNivel(classificacao, 3) == kClasseSalarioHoraEspecial)
        if (const auto nome = fontes_.SalarioHoraEspecial(row[PosicaoColuna(linhas, "Codigo_Empresa")].AsInt32(),
                                                          row[PosicaoColuna(linhas, "Codigo_Verba")].AsInt32())) {
            // The name replaces both texts whole. The test looks at level 3 alone, whatever the
            // levels before it are, so it is the name returned by the source that decides; without
            // one the row keeps its text.
            row[cDesc] = *nome;
            row[cRed] = *nome;
        }
    if (IsUmTerco(classificacao)) {
        const Currency aux = row[PosicaoColuna(linhas, "Referencia_Auxiliar_Verba")].AsCurrency();
        // The reference is cut to two decimals before the comparison, so 33.3333 still counts as
        // the standard third and keeps "1/3". With 50, the "1/3" in both texts gives way to that
        // percentage.
        if (aux.Trunc2() != kUmTercoPadrao) {
            const std::string por = aux.ToString(2) + "%";
            row[cDesc] = ReplaceAll(row[cDesc].AsString(), "1/3", por);
            row[cRed] = ReplaceAll(row[cRed].AsString(), "1/3", por);
        }
    }
}

// Fills the effective rate on the INSS deduction row and leaves other rows alone. It relies on
// e.inss, so GerarVias has to load the table before calling it.
void TViasReciboFolha::AliquotaEfetiva(Estado& e, const report::CompactRows& linhas, DbRow& row) {
    if (row[PosicaoColuna(linhas, "Classificacao_Verba")].AsString().substr(0, 7) != "9.010.0") return;
    const size_t alvo = PosicaoColuna(linhas, "Aliquota_Efetiva_INSS");
    const Currency nominal = row[PosicaoColuna(linhas, "Referencia_Verba")].AsCurrency();
    const Currency base = row[PosicaoColuna(linhas, "Referencia_Auxiliar_Verba")].AsCurrency();
    const Currency desconto = row[PosicaoColuna(linhas, "Descontos_Folha")].AsCurrency();
    const Currency cem = Currency::FromInteger(100);
    // Before the starting competence, at a nominal rate of 11 or without a positive base, the
    // nominal rate itself is shown. A nominal rate of zero leaves the cell unfilled.
    if (row[PosicaoColuna(linhas, "Competencia_FolhaN")].AsInt32() < kInicioAliquotaEfetiva || nominal == Currency::FromInteger(11) ||
        base.Sign() <= 0) {
        if (nominal.Sign() > 0) row[alvo] = PercentualQuatroCasas(nominal);
        return;
    }
    const Currency teto = e.inss.teto;
    // Above the ceiling the deduction is measured against the ceiling, not the base: 700 deducted
    // with a ceiling of 7000 and a base of 9000 gives 10 percent.
    if (teto < base && !teto.IsZero()) {
        row[alvo] = PercentualQuatroCasas(desconto.Prorated(cem, teto, 4, RoundingRule::HalfUp));
    } else if (teto < base) {
        // Reached when the table's ceiling is zero: dividing by it is impossible, so 0% is shown
        // and, unless semDialogos_ is set, a warning names the table and its reference.
        row[alvo] = std::string("0%");
        if (!semDialogos_)
            avisos_.push_back("Tabela de INSS " + std::to_string(e.inss.codigo) + " - " + e.inss.descricao +
                              ", com valor zerado na referencia " + TReferencia_VEK(e.inss.referencia).GetParseToStr(FmtMonthYear));
    } else {
        // On a base up to the ceiling the result does not go below 7.5: 90 on 1000 gives 9, while
        // 70 on 1000 would give 7 and is shown as 7.5.
        row[alvo] = PercentualQuatroCasas(std::max(desconto.Prorated(cem, base, 4, RoundingRule::HalfUp), kAliquotaMinimaInss));
    }
}

// The copy and sheet numbers stand after the employee, competence and slip key but before the
// verba fields, so a slip prints copy by copy and sheet by sheet. In alphabetical order the code
// follows the name and keeps namesakes apart. The two optional fields are named only when asked
// for.
std::string TViasReciboFolha::OrdemLinhas(bool ordemAlfabetica, bool agrupadaCentroCusto, bool comChaveRecibo) {
    return std::string("Codigo_Empresa;") + (agrupadaCentroCusto ? std::string(kColunaAgrupamento) + ";" : "") +
           (ordemAlfabetica ? "Nome_Colaborador;Codigo_Colaborador;" : "Codigo_Colaborador;Nome_Colaborador;") +
           "Referencia_Folha;" + (comChaveRecibo ? std::string(kCampoChaveRecibo) + ";" : "") +
           "VIA;VIA_FOLHA;BDORDEMTIPOCODVER;Ordem_Verba;Codigo_Verba;BDNIVELORDEM";
}

// Takes the optional sort fields from the columns actually present, so the order does not name a
// field the rows lack.
std::string TViasReciboFolha::OrdemLinhas(bool ordemAlfabetica, const DbRows& linhas) {
    return OrdemLinhas(ordemAlfabetica, linhas.IndexOf(kColunaAgrupamento) >= 0, linhas.IndexOf(kCampoChaveRecibo) >= 0);
}

std::string TViasReciboFolha::OrdemLinhas(bool ordemAlfabetica, const report::CompactRows& linhas) {
    return OrdemLinhas(ordemAlfabetica, linhas.IndexOf(kColunaAgrupamento) >= 0, linhas.IndexOf(kCampoChaveRecibo) >= 0);
}

}  // namespace pm
