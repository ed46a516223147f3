/*
 * Builds one statement that lists the verbas sim and verbas não of an entity level, joined by
 * union all. The level picks the tables, the column suffix and one or two key columns; each wanted
 * half then adds its conditions together with their parameters. Parameters are positional, so text
 * and values must grow in the same order. Both halves must select the same columns, as the final
 * sort names them by position.
 */
#include "platform/paycontrols/verbas/TVerbasAssociadasMGR.h"

#include <array>

namespace pm {

namespace {

struct TabelasNivel {
    const char* sim;
    const char* nao;
    const char* sufixo;
    std::array<const char*, 2> chaves;  // the second empty for a one-column key
};

const TabelasNivel& TabelasDoNivel(TNivelVerbasAssociadas nivel) {
    static constexpr TabelasNivel kColaborador{"KPXF_EMP_TVSCOL", "KPXF_EMP_TVNCOL", "COL", {"BDCODEMP", "BDCODCOL"}};
    static constexpr TabelasNivel kFuncao{"KPXF_FUNCOES_TVSFUC", "KPXF_FUNCOES_TVNFUC", "FUC", {"BDCODPLAFUC", "BDCODTFUC"}};
    static constexpr TabelasNivel kEmpresa{"KPXF_EMP_TVSEMP", "KPXF_EMP_TVNEMP", "EMP", {"BDCODEMP", ""}};
    static constexpr TabelasNivel kSindicato{"KPXF_BASE_TVSSIND", "KPXF_BASE_TVNSIND", "SIND", {"BDCODSINTRAB", ""}};
    switch (nivel) {
        case TNivelVerbasAssociadas::Colaborador: return kColaborador;
        case TNivelVerbasAssociadas::Funcao: return kFuncao;
        case TNivelVerbasAssociadas::Empresa: return kEmpresa;
        case TNivelVerbasAssociadas::Sindicato: return kSindicato;
    }
    // Reached only by a value outside the enumeration, which is then read as the company level.
    return kEmpresa;
}

// A date typed in three parts as text: the parts not typed (0) left out ("05/2026").
std::string DataTexto(const std::string& dia, const std::string& mes, const std::string& ano) {
    // A null part counts as 0. Day and month are padded and bring their own slash, so 7, 5 and
    // 2026 give "07/05/2026".
    return "trim(iif(coalesce(" + dia + ", 0) > 0, lpad(" + dia + ", 2, '0') || '/', '') || iif(coalesce(" + mes +
           ", 0) > 0, lpad(" + mes + ", 2, '0') || '/', '') || iif(coalesce(" + ano + ", 0) > 0, cast(" + ano +
           " as varchar(4)), ''))";
}

}  // namespace

void TVerbasAssociadasMGR::Seleciona(const std::vector<int>& primeiras, std::optional<int> segunda,
                                     TTipoVerbasAssociadas tipo, int competencia) {
    const TabelasNivel& t = TabelasDoNivel(nivel_);
    const bool duasChaves = t.chaves[1][0] != '\0';
    std::string sql;
    DbParams params;
    for (const bool sim : {true, false}) {
        if ((sim && tipo == TTipoVerbasAssociadas::Nao) || (!sim && tipo == TTipoVerbasAssociadas::Sim)) continue;
        // For the employee level this is "VSCOL" or "VNCOL", so parte("DIA", "INI") gives
        // T.BDDIAINIVSCOL in the sim half.
        const std::string marca = std::string(sim ? "VS" : "VN") + t.sufixo;
        auto parte = [&](const char* nome, const char* quando) { return std::string("T.BD") + nome + quando + marca; };
        std::string parcela = std::string("select T.") + t.chaves[0] + (duasChaves ? std::string(", T.") + t.chaves[1] : "") +
                              ", T.BDCODVER, V.BDDESCVER, V.BDCLAVER, cast('" + (sim ? "Sim" : "Não") +
                              "' as varchar(3)) as TIPOVERBA, " +
                              DataTexto(parte("DIA", "INI"), parte("MES", "INI"), parte("ANO", "INI")) + " as INICIO, " +
                              DataTexto(parte("DIA", "FIM"), parte("MES", "FIM"), parte("ANO", "FIM")) + " as FIM from " +
                              (sim ? t.sim : t.nao) + " T left join KPX_BASE_TVERBAS V on V.BDCODVER = T.BDCODVER where 1 = 1";
        // The list is bound again in each half, which has its own placeholders. An empty list adds
        // no condition, since "in ()" is not valid SQL.
        if (!primeiras.empty()) {
            parcela += std::string(" and T.") + t.chaves[0] + " in (";
            for (size_t i = 0; i < primeiras.size(); ++i) {
                parcela += i ? ", ?" : "?";
                params.push_back(primeiras[i]);
            }
            parcela += ")";
        }
        if (duasChaves && segunda) {
            parcela += std::string(" and T.") + t.chaves[1] + " = ?";
            params.push_back(*segunda);
        }
        if (competencia != 0) {
            // In force at some day of the month: started by its last day, not ended before its first.
            parcela += " and coalesce(" + parte("ANO", "INI") + ", 0) * 10000 + coalesce(" + parte("MES", "INI") +
                       ", 0) * 100 + coalesce(" + parte("DIA", "INI") + ", 0) <= ?";
            // For 202605 the limit is 20260531. Dates are compared as plain numbers, so 31 serves
            // short months too; a start of 05/2026 without a day counts as 20260500.
            params.push_back(competencia * 100 + 31);
            // No end year means no end. A missing month counts as 12 and a missing day as 31, so
            // an end of just 2026 becomes 20261231 and passes the limit 20260501 of 202605.
            parcela += " and (case when coalesce(" + parte("ANO", "FIM") + ", 0) = 0 then 99999999 else " +
                       parte("ANO", "FIM") + " * 10000 + iif(coalesce(" + parte("MES", "FIM") + ", 0) = 0, 12, " +
                       parte("MES", "FIM") + ") * 100 + iif(coalesce(" + parte("DIA", "FIM") + ", 0) = 0, 31, " +
                       parte("DIA", "FIM") + ") end) >= ?";
            params.push_back(competencia * 100 + 1);
            // A verba não also has a first and a last competence; null or 0 leaves that side open.
            if (!sim) {
                parcela += " and coalesce(T.BDREFINIVN" + std::string(t.sufixo) + ", 0) <= ? and (coalesce(T.BDREFFIMVN" +
                           t.sufixo + ", 0) = 0 or T.BDREFFIMVN" + t.sufixo + " >= ?)";
                params.push_back(competencia);
                params.push_back(competencia);
            }
        }
        sql += (sql.empty() ? "" : " union all ") + parcela;
    }
    // BDCODVER and TIPOVERBA are columns 3 and 6 with two keys, 2 and 5 with one, so a column
    // added before them changes these numbers.
    CommandText(sql + (duasChaves ? " order by 1, 2, 3, 6" : " order by 1, 2, 5"), CommandMode::Open, params);
}

}  // namespace pm
