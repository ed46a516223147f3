/*
 * Reads and deletes stored normal payrolls. The selections leave their result in the object's
 * cursor, which the getters then read, so a selection has to come before them. Both deletions run
 * the same ordered list of statements, one by itself and the other in a transaction the caller
 * controls. The health-plan selection brings four verba tables to one set of columns, and the
 * payment dates are read without any cursor of the object.
 */
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"

namespace pm {

Filter TFolhaNormalMGR::Chave(int codEmp, int codCol, int refFN) const {
    return Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDREFFN", refFN);
}

bool TFolhaNormalMGR::TemFolhaNoMes(int codEmp, int codCol, int refFN) { return Select_Calc(codEmp, codCol, refFN); }

// The flag is read from the row Select_Calc has just found; when there is none, the && stops
// before the getter.
bool TFolhaNormalMGR::IsFolhaAutomaticaNoMes(int codEmp, int codCol, int refFN) {
    return Select_Calc(codEmp, codCol, refFN) && GetFOLHAAUTOMATICA_Bool();
}

// Leaves the cursor on the header found, so TemFolhaNoMes and the other callers also replace
// whatever was selected before.
bool TFolhaNormalMGR::Select_Calc(int codEmp, int codCol, int refFN) {
    Select(Chave(codEmp, codCol, refFN));
    return !IsEmpty();
}

void TFolhaNormalMGR::Select_Empresa(int codEmp, int refFN) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDREFFN", refFN), {"BDCODCOL"});
}

void TFolhaNormalMGR::Select_Colaborador(int codEmp, int codCol) {
    CommandText(std::string("select A.* from ") + kTable + " A where A.BDCODEMP = ? and A.BDCODCOL = ? order by A.BDREFFN desc",
                CommandMode::Open, {codEmp, codCol});
}

namespace {

// Its parts per allocation order, then detail lines, verbas, header: the order the foreign keys
// allow; the header last, so that the rows it deleted tell whether there was a calculation.
std::vector<SqlCommand> Exclusao(int codEmp, int codCol, int refFN) {
    // One key serves both conditions: the taker tables hold the competence in BDREFTOMADOR, the
    // others in BDREFFN. The key of the sheet's rows has contract 0, which leaves those of
    // intermittent calls in place, and its empty dates and zero codes add no condition.
    const DbParams key{codEmp, codCol, refFN};
    const std::string where = " where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?";
    const std::string porOrdem = " where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ?";
    // the month's payments in the IR record sheet go with it, not the rows typed by hand
    std::vector<SqlCommand> comandos =
        TGravadorFichaIRRF::Exclusao({codEmp, codCol, TGravadorFichaIRRF::TiposFolhaNormal(), refFN, {}, 0, {}, 0});
    // Appended after the sheet's deletions. The temporary vector lives until the loop ends, so its
    // commands can be moved out.
    for (SqlCommand& c : std::vector<SqlCommand>{
        {"delete from KPXF_EMP_TVERBATOMADOR" + porOrdem, key},
        {"delete from KPXF_EMP_TFOLHATOMADOR" + porOrdem, key},
        {"delete from KPXF_EMP_TVERBAFN_DET" + where, key},
        {"delete from KPXF_EMP_TVERBAFN" + where, key},
        {std::string("delete from ") + TFolhaNormalMGR::kTable + where, key},
         })
        comandos.push_back(std::move(c));
    return comandos;
}

}  // namespace

bool TFolhaNormalMGR::ExcluiCalc(int codEmp, int codCol, int refFN) {
    if (!Select_Calc(codEmp, codCol, refFN)) return false;
    Executa_Script(Exclusao(codEmp, codCol, refFN));
    // The cursor still holds the header just deleted.
    Close();
    return true;
}

bool TFolhaNormalMGR::ExcluiCalc(Transaction& transacao, int codEmp, int codCol, int refFN) {
    uint64_t cabecalhos = 0;
    // Each count overwrites the one before, so what remains is that of the last statement, the
    // header's. Counts of 0, 1, 0, 0, 4, 12, 1 return true; a header count of 0 returns false even
    // if earlier statements deleted rows. A statement added after the header's would change the
    // result.
    for (const SqlCommand& comando : Exclusao(codEmp, codCol, refFN)) cabecalhos = transacao.Execute(comando.sql, comando.params);
    return cabecalhos > 0;
}

void TFolhaNormalMGR::Select_ProcessoPlanoSaude(const SqlCommand& empresas, int refInicial) {
    // One branch of the union. "0" in `ordem` or `contrato` means the branch gives the constant 0
    // instead of a column.
    struct Origem {
        const char* tabela;
        const char* referencia;
        const char* ordem;
        const char* contrato;
        int tipo;
        const char* valor;
    };
    static constexpr Origem kOrigens[] = {
        {"KPXF_EMP_TVERBAFN", "BDREFFN", "0", "0", 0, "BDVALVFN"},
        {"KPXF_EMP_TVERBATOMADOR", "BDREFTOMADOR", "BDORDEM", "0", 1, "BDVALVFT"},
        {"KPXF_EMP_TVERBAINT", "BDREFFN", "0", "BDCODCONTTI", 2, "BDVALVFN"},
        {"KPXF_EMP_TVERBATOMINT", "BDREFTOMADOR", "BDORDEM", "BDCODCONTTI", 3, "BDVALVFT"},
    };
    std::string sql;
    DbParams params;
    for (const Origem& o : kOrigens) {
        if (!sql.empty()) sql += " union all ";
        // For KPXF_EMP_TVERBATOMADOR this gives V.BDREFTOMADOR as BDREFFN, V.BDORDEM as BDORDEM, 0
        // as BDCODCONTTI and 1 as BDTIPO. The branches must keep the same columns in the same
        // positions. The exists keeps a verba once, however many agreements of the company name
        // it.
        sql += std::string("select V.BDCODEMP, V.BDCODCOL, V.") + o.referencia + " as BDREFFN, " +
               (o.ordem[0] == '0' ? std::string("0") : std::string("V.") + o.ordem) + " as BDORDEM, " +
               (o.contrato[0] == '0' ? std::string("0") : std::string("V.") + o.contrato) + " as BDCODCONTTI, " +
               std::to_string(o.tipo) + " as BDTIPO, V.BDCODVER, V." + o.valor + " as BDVALVFN from " + o.tabela +
               " V where V." + o.referencia +
               " >= ? and exists (select 1 from KPXM_EMP_TCONVENIO_SAUDE C where C.BDCODEMP = V.BDCODEMP and "
               "C.BDMENSFORMULA = 'TRUE' and V.BDCODVER in (C.BDCODVERTITMENS, C.BDCODVERDEPMENS, C.BDCODVERTITCOP, "
               "C.BDCODVERDEPCOP))";
        // Each branch has its own markers, so the values are repeated per branch: with one company
        // code bound, the four branches take eight.
        params.push_back(refInicial);
        if (!empresas.sql.empty()) {
            sql += " and " + empresas.sql;
            params.insert(params.end(), empresas.params.begin(), empresas.params.end());
        }
    }
    // The keys are column positions in the union: 3 is the competence and 7 the verba code.
    // BDTIPO, the sixth, takes no part, so a column inserted in the select list would shift the
    // order.
    CommandText(sql + " order by 1, 2, 3, 4, 5, 7", CommandMode::Open, params);
}

std::vector<TPagamentoFolhaNormal> TFolhaNormalMGR::Pagamentos(DbContext& db, const std::vector<int64_t>& empresas,
                                                               const std::vector<int64_t>& colaboradores, int referencia) {
    // An empty list chooses everybody.
    auto escolhido = [](const std::vector<int64_t>& codigos, int codigo) {
        return codigos.empty() || std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
    };
    // one company chosen narrows the read; any other choice is taken from the competence's rows
    const int64_t unica = empresas.size() == 1 ? empresas.front() : 0;
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query("select distinct BDCODEMP, BDCODCOL, BDDATAPGTOFN from KPXF_EMP_TFOLHANORMAL where "
                                        "BDREFFN = ? and (? = 0 or BDCODEMP = ?) and BDDATAPGTOFN is not null order by "
                                        "BDCODEMP, BDCODCOL, BDDATAPGTOFN",
                                        {referencia, unica, unica});
    leitura.Commit();
    std::vector<TPagamentoFolhaNormal> pagamentos;
    // Filtering keeps the order of the query. Equal dates of one employee were already merged by
    // the distinct, and headers with no payment date were left out.
    for (const DbRow& l : linhas.rows)
        if (escolhido(empresas, l[0].AsInt32()) && escolhido(colaboradores, l[1].AsInt32()))
            pagamentos.push_back({l[0].AsInt32(), l[1].AsInt32(), l[2].AsDate()});
    return pagamentos;
}

}  // namespace pm
