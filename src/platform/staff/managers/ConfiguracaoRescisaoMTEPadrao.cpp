/*
 * Holds the default groups, pay-item links and complement texts of the termination receipt as
 * constant tables and turns them into SQL. The group key ties the three tables together: pay items
 * and complements refer to a group by it. A restore empties the groups, writes the defaults, then
 * links the complements and finally replaces the pay-item links. Groups come before complements
 * because the link is an update of the group's row. Each write runs in the transaction the caller
 * passes, and nothing here commits.
 */
#include "platform/staff/managers/ConfiguracaoRescisaoMTEPadrao.h"

#include <algorithm>
#include <string>

#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

// Short names that keep the two flag columns of the group table below readable.
constexpr bool S = true, N = false;

// The payroll's own code in the suite's shared tables.
constexpr int kCodigoSistema = 2;

// Flags are stored as the words TRUE and FALSE, the form TConfigRescisaoMTEMGR compares against
// when it reads them back.
const char* TextoFlag(bool valor) { return valor ? "TRUE" : "FALSE"; }

}  // namespace

// The key, not the classification, identifies a group in the other two tables and in the database.
// Keys must stay unique, since the writes match on them and a repeated key would overwrite the
// earlier group. They need not be contiguous (18 is not used) nor follow the receipt's order: key
// 75 is field 95.1, which belongs right after key 47, field 95.
const std::vector<TGrupoRescisaoMTEPadrao>& GruposRescisaoMTEPadrao() {
    // key, classification, description, print when zero, accepts sub-groups
    static const std::vector<TGrupoRescisaoMTEPadrao> grupos = {
        {1, "50", "Saldo de", S, N},
        {2, "51", "Comissões", S, N},
        {3, "52", "Gratificação", S, N},
        {4, "53", "Adic. de Insalubridade", S, N},
        {5, "54", "Adic. de Periculosidade", S, N},
        {6, "55", "Adic. Noturno", S, N},
        {7, "56", "Horas Extras", N, S},
        {8, "57", "Gorjetas", S, N},
        {9, "58", "Descanso Semanal Remunerado (DSR)", S, N},
        {10, "59", "Reflexo do DSR sobre Salário Variável", S, N},
        {11, "60", "Multa Art. 477, § 8º/CLT", S, N},
        {12, "61", "Multa Art. 479/CLT", N, N},
        {13, "62", "Salário-Família", S, N},
        {14, "63", "13º Salário Proporcional", S, N},
        {15, "64", "13º Salário-Exerc.", S, N},
        {16, "65", "Férias Proporc", S, N},
        {17, "66", "Férias Venc. Per. Aquis.", S, S},
        {19, "67", "Férias Vencidas Dobro", N, S},
        {20, "68", "Terço Constituc. de Férias", S, N},
        {21, "69", "Aviso Prévio Indenizado", S, N},
        {22, "70", "13º Salário (Aviso Prévio Indenizado)", S, N},
        {23, "71", "Férias (Aviso Prévio Indenizado)", S, N},
        {24, "72", "Percentagem", N, N},
        {25, "73", "Prêmios", N, N},
        {26, "74", "Viagens", N, N},
        {27, "75", "Sobreaviso", N, N},
        {28, "76", "Prontidão", N, N},
        {29, "77", "Adicional por Tempo de Serviço", N, N},
        {30, "78", "Adicional por Transferência de Localidade de Trabalho", N, N},
        {31, "79", "Salário-Família Excedente ao Valor Legal", N, N},
        {32, "80", "Abono/Gratificação de Férias Excedente 20 Dias Salário", N, N},
        {33, "81", "Valor Global Diárias para Viagem Excedente 50% Salário", N, N},
        {34, "82", "Ajuda de Custo Art. 470/CLT", N, N},
        {35, "83", "Etapas Marítimos", N, N},
        {36, "84", "Licença Prêmio Indenizada", N, N},
        {37, "85", "Quebra de Caixa", N, N},
        {38, "86", "Participação nos Lucros ou Resultados", N, N},
        {39, "87", "Indenização a Título de Incentivo à Demissão", N, N},
        {40, "88", "Bolsa Aprendizagem", N, N},
        {41, "89", "Abonos Desvinculados do Salário", N, N},
        {42, "90", "Ganhos Eventuais Desvinculados do Salário", N, N},
        {43, "91", "Reembolso Creche", N, N},
        {44, "92", "Reembolso Babá", N, N},
        {45, "93", "Gratificação Semestral", N, N},
        {46, "94", "Salário do Mês Anterior à Rescisão", N, N},
        {47, "95", "Outras Verbas", N, S},
        {48, "96", "Indenização Art. 9º, Lei nº 7.238/84", N, N},
        {49, "97", "Indenização Férias Escolares", N, N},
        {50, "98", "Multa do Art. 476-a, § 5º, da CLT", N, N},
        {51, "99", "Ajuste do Saldo Devedor", S, N},
        {52, "100", "Pensão Alimentícia", S, N},
        {53, "101", "Adiantamento Salarial", S, N},
        {54, "102", "Adiantamento 13º Salário", S, N},
        {55, "103", "Aviso Prévio Indenizado", S, N},
        {56, "104", "Indenização art. 480 CLT", N, N},
        {57, "105", "Empréstimo em Consignação", N, N},
        {58, "106", "Vale Transporte", N, N},
        {59, "107", "Reembolso do Vale Transporte", N, N},
        {60, "108", "Vale Alimentação", N, N},
        {61, "109", "Reembolso do Vale Alimentação", N, N},
        {62, "110", "Contribuição para o FAPI", N, N},
        {63, "111", "Contribuição Sindical Laboral", N, N},
        {64, "112", "Previdência Social", N, S},
        {65, "112.1", "Previdência Social", S, N},
        {66, "112.2", "Prev. Social - 13º Salário", S, N},
        {67, "113", "Contribuição Previdência Complementar", N, N},
        {68, "114", "IRRF", N, S},
        {69, "114.1", "IRRF", S, N},
        {70, "114.2", "IRRF sobre 13º Salário", S, N},
        {71, "114.3", "IRRF sobre Participação nos Lucros ou Resultados", N, N},
        {72, "115", "Outros Descontos", N, S},
        {73, "116", "Desconto de Valor Líquido de TRCT Quitado Decisão Judicial", N, N},
        {74, "118", "Comp. Dias Salário Férias - Mês Anterior Rescisão", N, N},
        {75, "95.1", "Salário Intermitente", N, N},
    };
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return grupos;
}

// A group that has no pay item by default, such as key 15, simply has no entry here and gets no
// link.
const std::vector<TVerbaGrupoRescisaoMTEPadrao>& VerbasRescisaoMTEPadrao() {
    // The list is written by group for easy editing and flattened once, on the first call, into
    // the pairs that the inserts need.
    static const std::vector<TVerbaGrupoRescisaoMTEPadrao> verbas = [] {
        const std::vector<std::pair<int, std::vector<int>>> porGrupo = {
            {1, {701, 780, 70003}},
            {2, {150}},
            {3, {303, 307, 308, 309, 310, 311, 312}},
            {4, {202}},
            {5, {220}},
            {6, {240}},
            {7, {600}},
            {9, {502, 560, 580, 120503}},
            {10, {520, 540}},
            {11, {70101}},
            {12, {70200}},
            {13, {95002}},
            {14, {75000}},
            {16, {71000}},
            {17, {73000}},
            {19, {74000}},
            {20, {71990, 72990, 73990, 74990}},
            {21, {70500}},
            {22, {76000, 120800}},
            {23, {72000, 120601, 120700}},
            {29, {260}},
            {47, {70240}},
            {75, {120001}},
            {49, {90001}},
            {52, {3050}},
            {53, {901}},
            {54, {76960}},
            {58, {802}},
            {60, {820}},
            {63, {401}},
            {65, {91002, 91020, 91100}},
            {66, {91190, 91200}},
            {69, {91501, 91520, 91550, 91700}},
            {70, {91600}},
            {72, {90100, 70301}},
        };
        std::vector<TVerbaGrupoRescisaoMTEPadrao> pares;
        // One pair per pay item, in the order written: {1, {701, 780, 70003}} gives (1, 701), (1,
        // 780) and (1, 70003).
        for (const auto& [chave, codigos] : porGrupo)
            for (int verba : codigos) pares.push_back({chave, verba});
        return pares;
    }();
    return verbas;
}

// The nickname identifies the text in TCOMPLEMENTO_HIST, and the key says which group prints it.
// Groups 17 and 19 share FERVENC_VEK and so end up linked to the same row. Their texts must stay
// equal: the row is rewritten for each entry, and the later text would win for both groups.
const std::vector<TComplementoRescisaoMTEPadrao>& ComplementosRescisaoMTEPadrao() {
    static const std::vector<TComplementoRescisaoMTEPadrao> complementos = {
        {1, "DIASRESC_VEK", "*DIASLIQRESC dias *QUEBRALINHA(líquido de *FALTAS_DSR /faltas e DSR)"},
        {4, "INSALUB_VEK", "*QUEBRALINHA*PERCINSALUBRIDADE %"},
        {5, "PERICUL_VEK", "*QUEBRALINHA*PERCPERICULOSIDADE %"},
        {6, "NOTURNO_VEK", "*QUEBRALINHA*HORASNOTURNAS Horas a *PERCNOTURNO %"},
        {7, "HE_VEK", "*QTDHE horas*QUEBRALINHAa *PERCHE%"},
        {14, "13SALARIO_VEK", "*QUEBRALINHA*AVOS13SAL/12 avos"},
        {15, "13SALEXERC_VEK", "*QUEBRALINHA           -           /12 avos"},
        {16, "FERPROP_VEK", "*QUEBRALINHA*AVOSFERPROP/12 avos"},
        {17, "FERVENC_VEK", "*QUEBRALINHA*DATAAQUIINI a *DATAAQUIFIM"},
        {19, "FERVENC_VEK", "*QUEBRALINHA*DATAAQUIINI a *DATAAQUIFIM"},
    };
    return complementos;
}

// Builds the statements without running them. Matching on the key makes each one repeatable: an
// existing group is rewritten and a missing one is added, while groups with other keys stay as
// they are.
std::vector<SqlCommand> GetListaInsertsConf() {
    std::vector<SqlCommand> comandos;
    for (const TGrupoRescisaoMTEPadrao& g : GruposRescisaoMTEPadrao()) {
        // The complement link is written as NULL, which also clears it on a group that already
        // existed. The complements therefore have to be linked after these statements, not before.
        comandos.push_back(
            {"UPDATE OR INSERT INTO KPX_BASE_MTE_TCONFRESC (BDCHAVECONF, BDDESCRICAO, BDCLASSIFICACAO, BDIMPZERADO, "
             "BDINCSUBGRUPO, BDFIXA, BDCODCOMPHIST, BDPADRAO) VALUES (?, ?, ?, ?, ?, 'FALSE', NULL, 'TRUE') "
             "MATCHING (BDCHAVECONF)",
             {g.chave, std::string(g.descricao), std::string(g.classificacao), TextoFlag(g.impZerado),
              TextoFlag(g.incSubgrupo)}});
    }
    return comandos;
}

std::vector<SqlCommand> GetListaInsertsVerbas() {
    // The delete must stay first in the list. The upserts alone would leave behind links that are
    // not among the defaults.
    std::vector<SqlCommand> comandos = {{"DELETE FROM KPX_BASE_MTE_TVERBASCONF", {}}};
    for (const TVerbaGrupoRescisaoMTEPadrao& v : VerbasRescisaoMTEPadrao()) {
        comandos.push_back({"UPDATE OR INSERT INTO KPX_BASE_MTE_TVERBASCONF (BDCHAVECONF, BDCODVER) VALUES (?, ?) "
                            "MATCHING (BDCHAVECONF, BDCODVER)",
                            {v.chave, v.verba}});
    }
    return comandos;
}

namespace {

// The code of the complement of that nickname, whatever its letter case; 0 when there is none.
int CodigoDoApelido(Transaction& t, std::string_view apelido) {
    // Both sides are compared in upper case. If several rows carry the nickname, the lowest code
    // is taken, so repeated runs settle on the same row.
    const DbRows achado = t.Query(
        "select first 1 BDCODCOMPHIST from TCOMPLEMENTO_HIST where upper(BDAPELIDO) = ? order by BDCODCOMPHIST",
        {ToUpper(apelido)});
    return achado.rows.empty() || achado.rows[0][0].IsNull() ? 0 : achado.rows[0][0].AsInt32();
}

// Finds or creates the complement's row, then points the group at it. The group must already
// exist, because the last statement is an update and would otherwise change no row.
void GravaComplemento(Transaction& t, const TComplementoRescisaoMTEPadrao& c) {
    int codigo = CodigoDoApelido(t, c.apelido);
    // A code of 0 means that no row has the nickname. A row that is found is rewritten in full,
    // its system code and the letter case of its nickname included, so a text edited by a user
    // under a default nickname is replaced.
    if (codigo != 0) {
        t.Execute("update TCOMPLEMENTO_HIST set BDCODSIS = ?, BDAPELIDO = ?, BDCOMPLEMENTO = ? where BDCODCOMPHIST = ?",
                  {kCodigoSistema, std::string(c.apelido), std::string(c.complemento), codigo});
    } else {
        t.Execute("insert into TCOMPLEMENTO_HIST (BDCODSIS, BDAPELIDO, BDCOMPLEMENTO) values (?, ?, ?)",
                  {kCodigoSistema, std::string(c.apelido), std::string(c.complemento)});
        // The insert does not supply a code, so the row is looked up again by nickname to learn
        // the one it was given.
        codigo = CodigoDoApelido(t, c.apelido);
    }
    t.Execute("update KPX_BASE_MTE_TCONFRESC set BDCODCOMPHIST = ? where BDCHAVECONF = ?", {codigo, c.chave});
}

}  // namespace

// Writes only the complements, for a caller that runs the group statements itself. Those must run
// first, as they reset the link to NULL.
void SetInsertsComplementos(Transaction& t) {
    for (const TComplementoRescisaoMTEPadrao& c : ComplementosRescisaoMTEPadrao()) GravaComplemento(t, c);
}

// The order of the stages matters: groups, then the complements that update them, then pay items.
// The callback hears of each step only after it has run, and it may be left empty.
void RestauraConfiguracaoRescisaoMTE(Transaction& t, const std::function<void(TEtapaRestauraMTE)>& aposComando) {
    const auto executa = [&](const SqlCommand& c, TEtapaRestauraMTE etapa) {
        t.Execute(c.sql, c.params);
        if (aposComando) aposComando(etapa);
    };
    // The upserts that follow touch only the default keys, so this delete is what removes groups
    // added by users. With it, the first stage reports 75 times: once for the delete and once for
    // each of the 74 groups.
    executa({"delete from KPX_BASE_MTE_TCONFRESC", {}}, TEtapaRestauraMTE::Grupos);
    for (const SqlCommand& c : GetListaInsertsConf()) executa(c, TEtapaRestauraMTE::Grupos);
    // A complement takes several statements but is reported once, when its group is linked. This
    // is why the loop calls the callback itself and does not go through executa.
    for (const TComplementoRescisaoMTEPadrao& c : ComplementosRescisaoMTEPadrao()) {
        GravaComplemento(t, c);
        if (aposComando) aposComando(TEtapaRestauraMTE::Complementos);
    }
    // The list begins with its own delete, so that delete is reported as a step of this stage too.
    for (const SqlCommand& c : GetListaInsertsVerbas()) executa(c, TEtapaRestauraMTE::Verbas);
}

void GravaConfiguracaoRescisaoMTESeVazia(Transaction& t) {
    // A count returns one row even for an empty table, so the first cell can be read directly. A
    // single existing group, default or not, is enough to leave the configuration untouched.
    if (t.Query("select count(*) from KPX_BASE_MTE_TCONFRESC").rows[0][0].AsInt32() == 0) RestauraConfiguracaoRescisaoMTE(t);
}

}  // namespace pm
