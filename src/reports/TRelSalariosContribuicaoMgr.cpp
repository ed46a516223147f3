/*
 * Builds the twelve-month INSS statement in separate selections: the monthly contribution bases,
 * the verbas behind one parcel, the INSS sheet and the salary history. The monthly selection is
 * kept in meses_ and read through Meses(); the other selections return their rows and leave the
 * object as it was. The SQL is collected with its bound values in a TextoSql, narrowed by
 * FiltraColaboradores and read in a read transaction. What is easier outside SQL is then done in
 * memory: capping the bases, sorting verbas into parcels by kRegras and weaving salary reductions
 * into the history. PrimeiroMes gives the month-based selections the same first month.
 */
#include "reports/TRelSalariosContribuicaoMgr.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>

#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

using TFiltros = TRelSalariosContribuicaoMgr::TFiltros;

// The first competence of the statement: eleven months before its last.
int PrimeiroMes(int competencia) {
    // A competence of zero, the sign of a filter never filled in, or a negative one stops here,
    // before month arithmetic could turn it into a meaningless range.
    if (competencia <= 0) throw Error("TRelSalariosContribuicaoMgr: the statement has no competence");
    // Both ends count, so eleven months are taken off for twelve: a statement ending in December
    // 2024 starts in January 2024.
    return TReferencia_VEK(competencia).AddMonths(-(TRelSalariosContribuicaoMgr::kMesesExtrato - 1)).GetAnoMesDB();
}

// Which verbas make each parcel. Every parcel counts only the verbas that take part in the INSS
// base; the 13th salary is every such verba of the 13th-salary payrolls, the other parcels those
// of the normal and complementary payrolls by the classification's families.
struct RegraParcela {
    TRelSalariosContribuicaoMgr::TParcela parcela;
    bool decimoTerceiro;             // the 13th salary and its complement, else the month's payrolls
    const char* classificacoes[2];   // prefixes of BDCLAVER; none: by the verba's kind
    int tipoCodVer;                  // with no prefix: 0 earnings, 1 deductions
};

// GetVerbas_FN_FC_13_C13 indexes this table with the TParcela value itself, so the rows must stay
// in the order of the enum. A row added or moved here without the same change there gives a parcel
// another parcel's rule.
constexpr RegraParcela kRegras[] = {
    {TRelSalariosContribuicaoMgr::pcSalarioFixo, false, {"0.001.1", nullptr}, 0},
    {TRelSalariosContribuicaoMgr::pcAdicionais, false, {"0.002", nullptr}, 0},
    {TRelSalariosContribuicaoMgr::pcRendaVariavel, false, {"0.001.3", "0.005"}, 0},
    {TRelSalariosContribuicaoMgr::pcHorasExtras, false, {"0.006", nullptr}, 0},
    {TRelSalariosContribuicaoMgr::pcFerias, false, {"0.800.0.0", nullptr}, 0},
    {TRelSalariosContribuicaoMgr::pcTercoFerias, false, {"0.800.0.1", nullptr}, 0},
    {TRelSalariosContribuicaoMgr::pc13Salario, true, {nullptr, nullptr}, 0},
    {TRelSalariosContribuicaoMgr::pcOutrosProventos, false, {nullptr, nullptr}, 0},
    {TRelSalariosContribuicaoMgr::pcFaltas, false, {"0.007", nullptr}, 1},
    {TRelSalariosContribuicaoMgr::pcOutrosDescontos, false, {nullptr, nullptr}, 1},
};

// Tells whether a prefix rule of the same kind (earnings or deductions) already claims the
// classification. The two parcels for other earnings and other deductions take what is left, so a
// prefix added to kRegras leaves them without further change. For example 0.006.1 is claimed by
// the overtime rule, while 0.001.2 matches no earnings prefix and is left over.
bool Classificada(const std::string& clas, int tipoCodVer) {
    for (const RegraParcela& r : kRegras)
        if (!r.decimoTerceiro && r.tipoCodVer == tipoCodVer)
            for (const char* p : r.classificacoes)
                if (p != nullptr && clas.rfind(p, 0) == 0) return true;
    return false;
}

}  // namespace

bool TRelSalariosContribuicaoMgr::GetImpressaoSalariosContribuicao(const TFiltros& f) {
    // Emptied before anything can throw, so a failed run does not leave the months of an earlier
    // one in Meses().
    meses_ = {};
    const int inicio = PrimeiroMes(f.competencia);
    TextoSql t;
    // The month's contribution salary is the stored normal payroll's INSS base; a month the
    // system did not calculate comes from the employee's INSS sheet.
    t("select FOL.BDCODEMP, EREF.BDNOMEMP, FOL.BDCODCOL, CAD.BDNOMCOL, EREF.BDLOGREMP, EREF.BDENDEMP, EREF.BDNUMEMP, "
      "EREF.BDCOMPLEMP, EREF.BDBAIEMP, CID.BDNOMCID BDNOMCIDEMP, UFE.BDSIGLAUF BDSIGLAUFEMP, EMP.BDCNPJEMP, DOC.BDCTPSCOL, "
      "DOC.BDSERIECTPSCOL, cast(null as varchar(1)) BDDSERIECTPSCOL, UFC.BDSIGLAUF BDSIGLAUFCTPS, COL.BDCPFCOL, "
      "COL.BDDATAADMCOL, DOC.BDPISCOL, RES.BDDATARESCISAO, FOL.BDBASEINSS, FOL.BDVALORINSS, FOL.BDREFINSS, FOL.BDDATAINSS, "
      "cast(null as integer) BDCODEMPAUX, cast(null as integer) BDCODCOLAUX, cast(null as numeric(18,4)) BDBASEINSSAUX, "
      "cast(null as numeric(18,4)) BDVALORINSSAUX, cast(null as integer) BDREFINSSAUX, cast(null as date) BDDATAINSSAUX "
      "from (select N.BDCODEMP, N.BDCODCOL, N.BDREFFN BDREFINSS, coalesce(N.BDBINSSFN, 0) BDBASEINSS, "
      "coalesce(N.BDINSSFN, 0) BDVALORINSS, N.BDDATAPGTOFN BDDATAINSS from KPXF_EMP_TFOLHANORMAL N where N.BDREFFN between ?",
      inicio)(" and ?", f.competencia);
    // The columns of this second half must keep the order and number of the first, since a union
    // matches them by position. The sheet has no payment date here, hence the typed null.
    t(" union all select S.BDCODEMP, S.BDCODCOL, S.BDREF_FINSS, coalesce(S.BDBINSSN_FINSS, 0), coalesce(S.BDINSSN_FINSS, 0), "
      "cast(null as date) from KPXF_EMP_TFICHAINSS S where S.BDREF_FINSS between ?",
      inicio)(" and ?", f.competencia);
    // Drops a sheet month that has a stored normal payroll for the same company, employee and
    // competence; without it the month would come twice, once from each source.
    t(" and not exists (select 1 from KPXF_EMP_TFOLHANORMAL N where N.BDCODEMP = S.BDCODEMP and N.BDCODCOL = S.BDCODCOL and "
      "N.BDREFFN = S.BDREF_FINSS)) FOL");
    t(" join TEMPRESAS EMP on EMP.BDCODEMP = FOL.BDCODEMP");
    // One company record serves the whole statement: the latest whose reference is not after the
    // last competence, or the earliest when all are later. With records from 202001 and 202406, a
    // statement ending in 202403 takes 202001, and one ending in 201912 also takes 202001, through
    // the second half of the coalesce.
    t(" left join TEMPRESAS_REF EREF on EREF.BDCODEMP = FOL.BDCODEMP and EREF.BDREFEMP = coalesce((select max(X.BDREFEMP) "
      "from TEMPRESAS_REF X where X.BDCODEMP = FOL.BDCODEMP and X.BDREFEMP <= ?), ",
      f.competencia)("(select min(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = FOL.BDCODEMP))");
    t(" left join TCIDADE CID on CID.BDCODCID = EREF.BDCODCID left join TUF UFE on UFE.BDCODUF = CID.BDCODUF");
    t(" left join KPX_EMP_TCOLCON COL on COL.BDCODEMP = FOL.BDCODEMP and COL.BDCODCOL = FOL.BDCODCOL");
    // The left join keeps an employee with no termination; his BDDATARESCISAO is simply null.
    t(" left join KPX_EMP_TRESCISAO RES on RES.BDCODEMP = FOL.BDCODEMP and RES.BDCODCOL = FOL.BDCODCOL");
    // Both joins are given the last competence, not the month of the row, so the twelve months of
    // an employee are asked for the same date.
    t.JuntaVigente("KPX_EMP_TCOLCON_CAD", "CAD", "FOL", f.competencia);
    t.JuntaVigente("KPX_EMP_TCOLCON_DOCREF", "DOC", "FOL", f.competencia);
    t(" left join TUF UFC on UFC.BDCODUF = DOC.BDCODUF");
    FiltraColaboradores(t, f, "FOL");
    // The code follows the name so that two employees with the same name do not have their months
    // mixed together.
    t(f.ordemAlfabetica ? " order by FOL.BDCODEMP, upper(CAD.BDNOMCOL), FOL.BDCODCOL, FOL.BDREFINSS"
                        : " order by FOL.BDCODEMP, FOL.BDCODCOL, FOL.BDREFINSS");
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    meses_ = leitura.Query(t.sql, t.params);
    // The contribution salary stops at the ceiling of the month: the top of the last band of the
    // INSS table the company uses (table 1 when it names none) in force at that month.
    const DbRows tetos = leitura.Query("select BDCODINSS, BDREFINSS, max(BDFAIXAINSS) from KPXF_TABELAS_TINSSFAIXAS group by 1, 2");
    // Rows without a table code are not read, so a later company record that names none leaves the
    // table named earlier in force.
    const DbRows tabelas = leitura.Query("select BDCODEMP, BDREFEMP, BDCODINSS from KPXF_BASE_TEMPVINC where BDCODINSS is not null");
    leitura.Commit();
    std::map<int, std::map<int, Currency>> tetoPorTabela;  // table -> competence from which -> ceiling
    // A null ceiling is stored as zero, which the cap below takes as no ceiling at all.
    for (const DbRow& r : tetos.rows) tetoPorTabela[r[0].AsInt32()][r[1].AsInt32()] = r[2].IsNull() ? Currency() : r[2].AsCurrency();
    std::map<int, std::map<int, int>> tabelaPorEmpresa;
    for (const DbRow& r : tabelas.rows) tabelaPorEmpresa[r[0].AsInt32()][r[1].AsInt32()] = r[2].AsInt32();
    // Gives the value of the last entry that starts at or before the month. With entries from
    // 202301 and 202401, month 202312 gets the one of 202301; month 202212 comes before both and
    // gets padrao, as does an empty map.
    auto vigente = [](const auto& porMes, int mes, auto padrao) {
        auto it = porMes.upper_bound(mes);
        return it == porMes.begin() ? padrao : std::prev(it)->second;
    };
    const int cEmp = meses_.IndexOf("BDCODEMP"), cRef = meses_.IndexOf("BDREFINSS"), cBase = meses_.IndexOf("BDBASEINSS");
    for (DbRow& r : meses_.rows) {
        const int empresa = r[static_cast<size_t>(cEmp)].AsInt32(), mes = r[static_cast<size_t>(cRef)].AsInt32();
        auto e = tabelaPorEmpresa.find(empresa);
        // Table 1 stands in both for a company that names no table and for a month before the
        // first one it names.
        const int tabela = e == tabelaPorEmpresa.end() ? 1 : vigente(e->second, mes, 1);
        auto t = tetoPorTabela.find(tabela);
        // With no bands stored for the table there is nothing to cap by, and the base stays as it
        // was read.
        if (t == tetoPorTabela.end()) continue;
        const Currency teto = vigente(t->second, mes, Currency());
        // A reference into the stored row, so the capped value goes straight into meses_. With a
        // ceiling of 7000, a base of 9000 becomes 7000 and one of 5000 stays; the INSS amount
        // beside it is not touched.
        DbValue& base = r[static_cast<size_t>(cBase)];
        if (teto > Currency() && !base.IsNull() && base.AsCurrency() > teto) base = DbValue(teto);
    }
    return !meses_.rows.empty();
}

// Reads the two payroll tables that fit the rule, lets the database sum them by classification,
// then picks the classifications of the parcel in memory and sums again by employee and month.
DbRows TRelSalariosContribuicaoMgr::GetVerbas_FN_FC_13_C13(const TFiltros& f, TParcela parcela) const {
    const RegraParcela& regra = kRegras[parcela];
    const int inicio = PrimeiroMes(f.competencia);
    struct Origem {
        const char* tabela;
        const char* referencia;
        const char* valor;
        bool decimoTerceiro;
    };
    // The last field is matched with the rule's decimoTerceiro, so a parcel reads either the first
    // pair of tables or the second, never a mix.
    constexpr Origem kOrigens[] = {{"KPXF_EMP_TVERBAFN", "BDREFFN", "BDVALVFN", false},
                                   {"KPXF_EMP_TVERBAFC", "BDREFFN", "BDVALVFC", false},
                                   {"KPXF_EMP_TVERBA13", "BDREF13", "BDVALV13", true},
                                   {"KPXF_EMP_TVERBAC13", "BDREF13", "BDVALVC13", true}};
    TextoSql t;
    t("select TVERBAS_UNION.BDCODEMP, TVERBAS_UNION.BDCODCOL, TVERBAS_UNION.BDREF, TVERBAS_UNION.BDCLAVER, "
      "TVERBAS_UNION.BDTIPOCODVER, sum(TVERBAS_UNION.BDVALOR) BDSUMVALV from (");
    bool primeira = true;
    for (const Origem& o : kOrigens) {
        if (o.decimoTerceiro != regra.decimoTerceiro) continue;
        // It has to be union all: a plain union would fold two equal rows into one, and a verba
        // paid as 100 in both the normal and the complementary payroll would count once instead of
        // twice.
        if (!primeira) t(" union all ");
        primeira = false;
        // Table and column names come from kOrigens alone; the kind and the months are bound. The
        // bound values must be added in the order of their question marks, again for each table. A
        // null BDINSSVER counts as zero and keeps the verba out of the base.
        t(std::string("select V.BDCODEMP, V.BDCODCOL, V.") + o.referencia + " BDREF, B.BDCLAVER, B.BDTIPOCODVER, V." + o.valor +
              " BDVALOR from " + o.tabela + " V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where "
              "coalesce(B.BDINSSVER, 0) <> 0 and B.BDTIPOCODVER = ?",
          regra.tipoCodVer)(std::string(" and V.") + o.referencia + " between ?", inicio)(" and ?", f.competencia);
    }
    t(") TVERBAS_UNION");
    FiltraColaboradores(t, f, "TVERBAS_UNION");
    // The classification stays in the grouping because the choice of parcel below still needs it.
    t(" group by 1, 2, 3, 4, 5");
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(t.sql, t.params);
    leitura.Commit();
    // Summed per month in the parcel the classification gives.
    std::map<std::tuple<int, int, int>, Currency> soma;
    for (const DbRow& r : linhas.rows) {
        const std::string clas = r[3].IsNull() ? std::string() : r[3].AsString();
        // The 13th-salary parcel takes whatever its tables returned, with no look at the
        // classification.
        bool pertence = regra.decimoTerceiro;
        if (!pertence) {
            if (regra.classificacoes[0] == nullptr) {
                // No prefix means a leftover parcel: a verba belongs here when none of the prefix
                // rules of its kind claims it. A null classification matches no prefix and so
                // lands here too.
                pertence = !Classificada(clas, regra.tipoCodVer);
            } else {
                for (const char* p : regra.classificacoes)
                    if (p != nullptr && clas.rfind(p, 0) == 0) pertence = true;
            }
        }
        // The key leaves the classification out, so the families of one parcel add up: for
        // variable income, 300 under 0.001.3 and 200 under 0.005 in the same month give 500.
        if (pertence) soma[{r[0].AsInt32(), r[1].AsInt32(), r[2].AsInt32()}] += r[5].IsNull() ? Currency() : r[5].AsCurrency();
    }
    DbRows resultado;
    for (const char* c : {"BDCODEMP", "BDCODCOL", "BDREF", "BDSUMVALV"}) resultado.columns.emplace_back().name = c;
    // The map yields the rows by company, employee and month. A month with no verba of the parcel
    // has no row, so a caller must read its absence as zero.
    for (const auto& [chave, valor] : soma)
        resultado.rows.push_back({DbValue(std::get<0>(chave)), DbValue(std::get<1>(chave)), DbValue(std::get<2>(chave)), DbValue(valor)});
    return resultado;
}

// Unlike the monthly selection, this returns the sheet's months even where a normal payroll is
// stored, with the vacation and 13th-salary bases kept in columns of their own.
DbRows TRelSalariosContribuicaoMgr::FichaINSS(const TFiltros& f) const {
    TextoSql t;
    // Only the statement's months: a sheet of other years is no part of it.
    t("select S.BDCODEMP, S.BDCODCOL, S.BDREF_FINSS, coalesce(S.BDBINSSN_FINSS, 0) BDBINSSN_FINSS, "
      "coalesce(S.BDBINSSFER_FINSS, 0) BDBINSSFER_FINSS, coalesce(S.BDBINSS13_FINSS, 0) BDBINSS13_FINSS, "
      "coalesce(S.BDBINSSC13_FINSS, 0) BDBINSSC13_FINSS from KPXF_EMP_TFICHAINSS S");
    FiltraColaboradores(t, f, "S");
    // The text goes on with "and", so it relies on FiltraColaboradores having opened the where
    // clause; the same holds for the salary selections below.
    t(" and S.BDREF_FINSS between ?", PrimeiroMes(f.competencia))(" and ?", f.competencia);
    t(" order by 1, 2, 3");
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    DbRows linhas = leitura.Query(t.sql, t.params);
    leitura.Commit();
    return linhas;
}

// Reads the salary changes and the reduction agreements, turns each agreement into one or two
// extra lines and merges them into the history by date. There is no lower date limit: the salary
// in force when an agreement starts may date from years before the statement.
DbRows TRelSalariosContribuicaoMgr::GetImpressaoAumentoSalarial(const TFiltros& f) const {
    const TDateTime_VEK fimMes = TReferencia_VEK(f.competencia).GetUltDiaToDate();
    TextoSql t;
    t("select H.BDCODEMP, H.BDCODCOL, coalesce(H.BDDATAEFEITOHAUM, H.BDDATAHAUM) BDDATAEFEITO, H.BDSALBASEHAUM BDSALARIO "
      "from KPX_EMP_THIST_AUM H");
    FiltraColaboradores(t, f, "H");
    t(" and coalesce(H.BDDATAEFEITOHAUM, H.BDDATAHAUM) <= ?", fimMes);
    // The change code decides between changes of the same day. The stable sort keeps that order
    // and vigente takes the last match, so the change with the highest code is the one in force.
    t(" order by 1, 2, 3, H.BDCODHAUM");
    TextoSql r;
    r("select R.BDCODEMP, R.BDCODCOL, R.BDDATAINIREDSAL, R.BDDATAFIMREDSAL, coalesce(R.BDPERCREDSAL, 0), R.BDSALBASEREDUZIDO "
      "from KPX_EMP_TREDUCAOCOL R");
    FiltraColaboradores(r, f, "R");
    // An agreement whose BDREDSAL is null counts as a reduction; one marked otherwise than TRUE is
    // left out.
    r(" and R.BDDATAINIREDSAL <= ? and coalesce(R.BDREDSAL, 'TRUE') = 'TRUE'", fimMes);
    r(" order by 1, 2, 3");
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows salarios = leitura.Query(t.sql, t.params);
    const DbRows reducoes = leitura.Query(r.sql, r.params);
    leitura.Commit();

    struct Linha {
        int empresa, colaborador;
        TDateTime_VEK data;
        Currency salario;
        std::string motivo;
        bool reducao = false;
    };
    std::vector<Linha> linhas;
    for (const DbRow& s : salarios.rows)
        linhas.push_back({s[0].AsInt32(), s[1].AsInt32(), s[2].AsDate(), s[3].IsNull() ? Currency() : s[3].AsCurrency(),
                          "Alteração salarial", false});
    auto ordena = [&] {
        // The sort must be stable, because the order of lines with the same date carries meaning
        // and is not part of the comparison.
        std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
            return std::tie(a.empresa, a.colaborador, a.data) < std::tie(b.empresa, b.colaborador, b.data);
        });
    };
    ordena();
    // The salary in force on a day: the last change effective by then.
    auto vigente = [&](int empresa, int colaborador, TDateTime_VEK dia) {
        // Stays zero when the employee has no change by that day. The loop runs to the end and
        // keeps the last match, which is the latest one only because ordena has already run.
        Currency salario;
        for (const Linha& l : linhas)
            if (l.empresa == empresa && l.colaborador == colaborador && l.data <= dia && !l.reducao) salario = l.salario;
        return salario;
    };
    // AjustaSalarios_Reducao: an agreement lowers the salary from its first day, by the reduced
    // salary it gives or by its percentage, and the salary in force comes back the day after it
    // ends, when that is inside the statement.
    std::vector<Linha> ajustes;
    for (const DbRow& r : reducoes.rows) {
        const int empresa = r[0].AsInt32(), colaborador = r[1].AsInt32();
        const TDateTime_VEK inicio = r[2].AsDate();
        const Currency base = vigente(empresa, colaborador, inicio);
        const Currency percentual = r[4].AsCurrency();
        // A reduced salary above zero wins over the percentage. Otherwise 25 percent on a salary
        // of 3000 takes off 750 and leaves 2250; a missing percentage was read as zero and leaves
        // the salary unchanged.
        const Currency reduzido = !r[5].IsNull() && r[5].AsCurrency() > Currency()
                                      ? r[5].AsCurrency()
                                      : base - base.Percent(percentual, 2, RoundingRule::HalfUp);
        ajustes.push_back({empresa, colaborador, inicio, reduzido, "Redução salarial", true});
        // An agreement without an end gets no return line. The test is strict because the return
        // falls on the day after: in a statement closing on 31 March, an end on 30 March returns
        // on the 31st, while an end on the 31st would return on 1 April, outside it.
        if (!r[3].IsNull() && r[3].AsDate() < fimMes) {
            const TDateTime_VEK volta = r[3].AsDate().AddDays(1);
            // Looked up at the return date, not reused from the start, so a raise during the
            // agreement counts: 3000 at the start and a raise to 3200 meanwhile return to 3200.
            ajustes.push_back({empresa, colaborador, volta, vigente(empresa, colaborador, volta), "Fim da redução salarial", false});
        }
    }
    // Merged only after the loop, so that vigente searched the plain history and one agreement's
    // line could not become the base of another.
    linhas.insert(linhas.end(), ajustes.begin(), ajustes.end());
    // On equal dates the history comes before the adjustments, and of two back-to-back agreements
    // the return of the first comes before the reduction of the second.
    ordena();
    DbRows resultado;
    for (const char* c : {"BDCODEMP", "BDCODCOL", "BDDATAEFEITO", "BDSALARIO", "BDMOTIVO"}) resultado.columns.emplace_back().name = c;
    // These columns come from no query, so their types are set by hand. The salary is an integer
    // with four implied decimals: 1500.00 is held as 15000000.
    resultado.columns[0].type = resultado.columns[1].type = DbType::Integer;
    resultado.columns[2].type = DbType::Date;
    resultado.columns[3].type = DbType::BigInt;
    resultado.columns[3].scale = -4;
    resultado.columns[4].type = DbType::Varchar;
    for (const Linha& l : linhas)
        resultado.rows.push_back({DbValue(l.empresa), DbValue(l.colaborador), DbValue(l.data), DbValue(l.salario), DbValue(l.motivo)});
    return resultado;
}

}  // namespace pm
