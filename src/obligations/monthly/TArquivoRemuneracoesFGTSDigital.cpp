/*
 * Turns the FGTS sheet of the chosen companies into text files. Le queries one company at a time
 * and returns a flat list of months; Grava walks that list once, building each file in memory and
 * writing it when it is full or the company changes. Grava finds a new worker by comparing
 * neighbours, so it depends on the ordering Le gives: one worker's months must stand together, and
 * so must one company's workers. The line builders hold no state and append pieces of text,
 * leaving the line ends to Grava.
 */
#include "obligations/monthly/TArquivoRemuneracoesFGTSDigital.h"

#include <fmt/format.h>

#include <array>

#include "platform/core/CpfCnpj.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/WholeFile.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

constexpr std::array<std::string_view, 17> kSemVinculo{"201", "202", "304", "305", "308", "401", "410", "721", "722",
                                                       "723", "731", "734", "738", "761", "771", "901", "902"};

// A positive amount as Currency::ToString(2, false) writes it (the cents rounded half up, a comma
// before them, no thousands separator); nothing for zero or less. Appended in place: the files
// hold two per worker and month.
void AcrescentaValor(std::string& linha, Currency valor) {
    // Zero or less leaves the field empty, but a positive amount below half a cent still passes
    // this test and is written as "0,00".
    if (valor <= Currency()) return;
    constexpr int64_t kPorCentavo = Currency::kScale / 100;
    // The remainder comparison adds one cent from half a cent upwards: 9,755 gives 976. It needs
    // kPorCentavo above 1, because with 1 the comparison would hold for every amount and add a
    // cent to each.
    const uint64_t centavos = static_cast<uint64_t>(valor.Raw() / kPorCentavo + (valor.Raw() % kPorCentavo >= kPorCentavo / 2));
    // Filled from its right end backwards, since the digits come out lowest first. 24 characters
    // hold the digits of any 64-bit number and the comma.
    char digitos[24];
    char* fim = digitos + sizeof digitos;
    char* p = fim;
    *--p = static_cast<char>('0' + centavos % 10);
    *--p = static_cast<char>('0' + centavos / 10 % 10);
    *--p = ',';
    uint64_t inteiro = centavos / 100;
    // The test comes after the first digit, so an amount under one real keeps its leading zero: 50
    // cents give "0,50".
    do {
        *--p = static_cast<char>('0' + inteiro % 10);
        inteiro /= 10;
    } while (inteiro > 0);
    linha.append(p, static_cast<size_t>(fim - p));
}

// "MM-YYYY".
void AcrescentaMesAno(std::string& linha, int referencia) {
    // 202402 splits into month 2 and year 2024, giving "02-2024"; the dash at index 2 comes from
    // the template and is not overwritten.
    const int mes = referencia % 100, ano = referencia / 100;
    char texto[] = "00-0000";
    texto[0] = static_cast<char>('0' + mes / 10);
    texto[1] = static_cast<char>('0' + mes % 10);
    for (int i = 6, a = ano; i >= 3; --i, a /= 10) texto[i] = static_cast<char>('0' + a % 10);
    linha.append(texto, 7);
}

}  // namespace

// Compares the trimmed text exactly with the listed codes, so an empty category gives false. The
// answer decides whether the identification line carries a category field.
bool TArquivoRemuneracoesFGTSDigital::ehTrabalhadorSemVinculo(std::string_view categoria) {
    categoria = Trim(categoria);
    for (std::string_view c : kSemVinculo)
        if (c == categoria) return true;
    return false;
}

std::string TArquivoRemuneracoesFGTSDigital::NomeArquivo(int empresa, int sequencia) {
    // Sequence 1 is written as 0001; the padding sets a minimum width and does not cut longer
    // numbers. The accented letters make this UTF-8 text, which is why Grava converts it with
    // u8path.
    return fmt::format("Remunerações para fins Rescisórios Empresa {} Sequencial {:04}.csv", empresa, sequencia);
}

std::string TArquivoRemuneracoesFGTSDigital::LinhaIdentificacao(const TMes& mes) {
    // Taking the first 8 characters of a shorter document returns what there is, so a missing
    // document gives an empty field and no exception.
    std::string empregador = StripDocumentMask(mes.documentoEmpregador);
    // A CPF stays whole; any other document gives its CNPJ root.
    if (empregador.size() != 11) empregador = empregador.substr(0, 8);
    // A blank registration is replaced by the employee's number. Only the test trims: a
    // registration that is not blank goes out with its blanks.
    const std::string matricula =
        Trim(mes.matricula).empty() ? std::to_string(mes.colaborador) : mes.matricula;
    std::string linha = "1;" + empregador + ";" + StripDocumentMask(mes.cpf) + ";";
    // Without an admission date the field stays empty but keeps its separators, so the
    // registration remains the fifth field.
    if (!mes.admissao.IsEmpty()) {
        // "DD-MM-YYYY"
        char data[] = "00-00-0000";
        const int dia = mes.admissao.Day(), mesDoAno = mes.admissao.Month();
        data[0] = static_cast<char>('0' + dia / 10);
        data[1] = static_cast<char>('0' + dia % 10);
        data[3] = static_cast<char>('0' + mesDoAno / 10);
        data[4] = static_cast<char>('0' + mesDoAno % 10);
        for (int i = 9, a = mes.admissao.Year(); i >= 6; --i, a /= 10) data[i] = static_cast<char>('0' + a % 10);
        linha.append(data, 10);
    }
    linha += ";" + matricula + ";";
    // For other categories the field is left out altogether, separator included, which makes their
    // line one field shorter.
    if (ehTrabalhadorSemVinculo(mes.categoria)) linha += std::string(Trim(mes.categoria)) + ";";
    return linha;
}

std::string TArquivoRemuneracoesFGTSDigital::LinhaMes(const TMes& mes) {
    std::string linha;
    AcrescentaLinhaMes(linha, mes);
    return linha;
}

void TArquivoRemuneracoesFGTSDigital::AcrescentaLinhaMes(std::string& texto, const TMes& mes) {
    // The sum is zero also when two amounts cancel out, such as 500,00 and -500,00. Grava drops
    // negative amounts before coming here; a direct caller has to do the same for the S to mean a
    // month without pay.
    const bool semRemuneracao = (mes.remuneracao + mes.remuneracao13).IsZero();
    texto += "2;";
    AcrescentaMesAno(texto, mes.referencia);
    texto += ';';
    texto += Trim(mes.categoria);
    texto += ';';
    // Empty amounts keep their separators: a month of category 101 without pay becomes
    // "2;02-2024;101;;;S", and one with 1500,00 and no 13th becomes "2;02-2024;101;1500,00;;".
    AcrescentaValor(texto, mes.remuneracao);
    texto += ';';
    AcrescentaValor(texto, mes.remuneracao13);
    texto += ';';
    if (semRemuneracao) texto += 'S';
}

TArquivoRemuneracoesFGTSDigital::TResultado TArquivoRemuneracoesFGTSDigital::Grava(const std::vector<TMes>& meses,
                                                                                  const std::filesystem::path& pasta) {
    TResultado resultado;
    // The file being made, line by line with its CR LF, and how many lines it holds.
    std::string texto;
    texto.reserve(kLinhasPorArquivo * 32);
    size_t linhas = 0;
    // Starting from the first month's company keeps the first turn of the loop from looking like a
    // company change.
    int empresa = meses.empty() ? 0 : meses.front().empresa;
    int sequencia = 1;
    auto acrescenta = [&](const std::string& linha) {
        texto += linha;
        texto += "\r\n";
        ++linhas;
    };
    auto acrescentaMes = [&](const TMes& mes) {
        AcrescentaLinhaMes(texto, mes);
        texto += "\r\n";
        ++linhas;
    };
    auto salva = [&]() {
        // Nothing pending counts as success, so an empty list of months produces no file and no
        // error.
        if (linhas == 0) return true;
        const std::filesystem::path arquivo = pasta / std::filesystem::u8path(NomeArquivo(empresa, sequencia));
        try {
            WriteWholeFile(arquivo, texto);
        } catch (const Error& e) {
            // A failed write is reported through the result instead of an exception; files written
            // earlier stay listed in `arquivos`.
            resultado.erros.push_back(e.what());
            resultado.falhou = true;
            return false;
        }
        resultado.arquivos.push_back(arquivo);
        texto.clear();
        linhas = 0;
        return true;
    };
    const TMes* atual = nullptr;
    for (const TMes& mes : meses) {
        bool novoArquivo = false;
        // Tested before the month adds its lines, so a new worker arriving at 4399 lines adds two
        // and the file closes at 4401.
        if (linhas >= kLinhasPorArquivo || mes.empresa != empresa) {
            // Must run before the company and the sequence change, because the file name is made
            // from both. A second file of the same company gets sequence 2, and the next company
            // starts again at 1.
            if (!salva()) return resultado;
            if (mes.empresa == empresa) {
                ++sequencia;
            } else {
                empresa = mes.empresa;
                sequencia = 1;
            }
            novoArquivo = true;
        }
        // A worker whose months continue in a new file is identified again there, so that no file
        // starts with a month line. `atual` points into `meses`, which does not change during the
        // loop.
        if (atual == nullptr || atual->empresa != mes.empresa || atual->colaborador != mes.colaborador || novoArquivo) {
            atual = &mes;
            acrescenta(LinhaIdentificacao(mes));
        }
        // A negative remuneration is a payroll to correct, not a month without pay: the month is
        // left out and told.
        if (mes.remuneracao < Currency() || mes.remuneracao13 < Currency()) {
            // Leaving a month out does not set `falhou`, which tells only of a file that could not
            // be written.
            resultado.erros.push_back(fmt::format(
                "Colaborador {} da empresa {}: remuneração negativa na competência {} ({} / 13º salário {}); o mês não "
                "foi exportado. Corrija o cálculo e exporte novamente.",
                mes.colaborador, mes.empresa, TReferencia_VEK(mes.referencia).GetParseToStr(FmtMonthYear),
                mes.remuneracao.ToString(2), mes.remuneracao13.ToString(2)));
            continue;
        }
        acrescentaMes(mes);
    }
    // Writes the last file, which no later month would trigger. Its answer needs no test, as a
    // failure is already in the result.
    salva();
    return resultado;
}

std::vector<TArquivoRemuneracoesFGTSDigital::TMes> TArquivoRemuneracoesFGTSDigital::Le(DbContext& db, const TFiltro& filtro) {
    const int corrente = filtro.mesCorrente != 0 ? filtro.mesCorrente
                                                 : TReferencia_VEK::OfDate(TDateTime_VEK::SystemDate()).GetAnoMesDB();
    const int inicial = filtro.competenciaInicial;
    const int final = filtro.competenciaFinal;
    // One competence typed (or both the same): that month; both: the range; none: every month.
    int de = 0, ate = kUltimaCompetencia;
    // 202301 alone, in either field, gives that month; 202301 and 202312 give the range between
    // them.
    if ((inicial != 0) != (final != 0) || (inicial != 0 && inicial == final)) {
        de = ate = inicial != 0 ? inicial : final;
    } else if (inicial != 0) {
        de = inicial;
        ate = final;
    }
    // A start after the last month allowed leaves `de` above `ate`, and the queries then find no
    // rows.
    ate = std::min(ate, kUltimaCompetencia);
    // The employee's situation and contracting party are judged at this month. It is not capped as
    // `ate` is, and without a final month typed it is the current one, even when a start was
    // typed.
    const int fimDoPeriodo = final != 0 ? final : corrente;

    Transaction t(db.Connection(), DbContext::ReadOptions());
    // The condition that is true for every row lets the filter be appended with "and" whether or
    // not it is there.
    std::string empresasSql = "select E.BDCODEMP from TEMPRESAS E where 1 = 1";
    DbParams empresasParams;
    if (!filtro.empresas.sql.empty()) {
        empresasSql += " and " + filtro.empresas.sql;
        empresasParams = filtro.empresas.params;
    }
    const DbRows empresas = t.Query(empresasSql + " order by E.BDCODEMP", empresasParams);

    std::vector<TMes> meses;
    for (const DbRow& e : empresas.rows) {
        const int empresa = e[0].AsInt32();
        // The category and the auxiliary document come from the latest record not after each
        // month, so they can change from one month to the next. Both are left joins: a worker
        // without a category record still appears, with an empty category.
        std::string sql =
            "select F.BDCODEMP, F.BDCODCOL, F.BDREF, "
            "coalesce(nullif(trim(EMP.BDCNPJEMP), ''), EREF.BDDOCAUXILIAR), COL.BDCPFCOL, COL.BDDATAADMCOL, "
            "COL.BDMATRICULA, CAT.BDCATEGORIAESOCIAL, sum(coalesce(F.BDBFGTS, 0) + coalesce(F.BDBFGTSFC, 0)), "
            "sum(coalesce(F.BDBASEFGTSA13, 0) + coalesce(F.BDBASEFGTS13, 0) + coalesce(F.BDBASEFGTSC13, 0)), "
            "(select coalesce(sum(coalesce(FA.BDBFGTSFA, 0) + coalesce(FA.BDBFGTS13FA, 0) + coalesce(FA.BDBFGTSFEFA, 0)), 0) "
            " from KPXF_EMP_TFOLHAAVULSA FA where FA.BDCODEMP = F.BDCODEMP and FA.BDCODCOL = F.BDCODCOL and FA.BDREF = F.BDREF) "
            "from KPXF_SP_FICHAFGTS2(?, null, ?) F "
            "join KPX_EMP_TCOLCON COL on COL.BDCODEMP = F.BDCODEMP and COL.BDCODCOL = F.BDCODCOL "
            "join TEMPRESAS EMP on EMP.BDCODEMP = F.BDCODEMP "
            "left join TEMPRESAS_REF EREF on EREF.BDCODEMP = F.BDCODEMP and EREF.BDREFEMP = (select max(X.BDREFEMP) from "
            " TEMPRESAS_REF X where X.BDCODEMP = F.BDCODEMP and X.BDREFEMP <= F.BDREF) "
            "left join KPXF_EMP_TCOLCON_FGTSGPS CAT on CAT.BDCODEMP = F.BDCODEMP and CAT.BDCODCOL = F.BDCODCOL and "
            " CAT.BDREFCOL = (select max(X.BDREFCOL) from KPXF_EMP_TCOLCON_FGTSGPS X where X.BDCODEMP = F.BDCODEMP and "
            " X.BDCODCOL = F.BDCODCOL and X.BDREFCOL <= F.BDREF) "
            "where F.BDREF >= ? and F.BDREF <= ?";
        // The markers are positional: company and last month go to the procedure, then first and
        // last month to the range. Every condition added below must append its values in the order
        // in which its text is appended.
        DbParams params{empresa, ate, de, ate};
        if (!filtro.colaboradores.sql.empty()) {
            sql += " and F." + filtro.colaboradores.sql;
            params.insert(params.end(), filtro.colaboradores.params.begin(), filtro.colaboradores.params.end());
        }
        const SqlCommand situacao = CondicaoSituacao(filtro.situacao, "COL", fimDoPeriodo);
        if (!situacao.sql.empty()) {
            sql += " and " + situacao.sql;
            params.insert(params.end(), situacao.params.begin(), situacao.params.end());
        }
        // An employee without an allocation counts as 0, which cannot match here because the
        // filter is above 0. The highest BDORDEM decides between allocations of the same entry
        // date.
        if (filtro.tomador > 0) {
            // The contracting party of the employee's latest allocation by the end of the period.
            sql += " and coalesce((select first 1 P.BDCODTPCC from KPXF_EMP_TPREPFN P where P.BDCODEMP = F.BDCODEMP and "
                   "P.BDCODCOL = F.BDCODCOL and P.BDDATAENTRADA <= ? order by P.BDDATAENTRADA desc, P.BDORDEM desc), 0) = ?";
            params.push_back(TReferencia_VEK(fimDoPeriodo).GetUltDiaToDate());
            params.push_back(filtro.tomador);
        }
        // Grouping adds up the sheet's rows of one worker and month into one line. With the
        // companies already read by code, this order gives Grava its neighbouring months.
        sql += " group by 1, 2, 3, 4, 5, 6, 7, 8 order by F.BDCODCOL, F.BDREF, COL.BDMATRICULA, COL.BDCPFCOL";
        const DbRows rows = t.Query(sql, params);
        for (const DbRow& r : rows.rows) {
            TMes m;
            m.empresa = r[0].AsInt32();
            m.colaborador = r[1].AsInt32();
            m.referencia = r[2].AsInt32();
            m.documentoEmpregador = r[3].AsString();
            m.cpf = r[4].AsString();
            m.admissao = r[5].AsDate();
            m.matricula = r[6].AsString();
            m.categoria = r[7].AsString();
            // The loose payrolls come from a subquery of their own, outside the sums, so several
            // sheet rows in a group do not multiply them.
            m.remuneracao = r[8].AsCurrency() + r[10].AsCurrency();
            m.remuneracao13 = r[9].AsCurrency();
            meses.push_back(std::move(m));
        }
    }
    return meses;
}

}  // namespace pm
