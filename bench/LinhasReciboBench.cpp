/*
 * Makes the rows a pay-slip query would return, without running the query. The caller's DbRows
 * serves only for its column names; the amounts come from the fixed table of verbas and the rest
 * from constants and the employee's number. Rows are built one at a time, verba by verba within
 * each employee, and handed to the callback, so no list of them builds up here.
 */
#include "LinhasReciboBench.h"

#include <string>

#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm::bench {

// A month of a clerk's payroll: earnings, the statutory deductions and a few of the company's.
const Verba kVerbas[20] = {
    {1, "Salário", 0, "3.250,00", "30,00"},         {2, "Horas extras 50%", 0, "221,59", "10,00"},
    {3, "Horas extras 100%", 0, "118,18", "4,00"},   {4, "Adicional noturno", 0, "96,30", "22,00"},
    {5, "DSR sobre horas extras", 0, "67,95", "0"},  {6, "Comissões", 0, "845,00", "0"},
    {7, "Gratificação", 0, "300,00", "0"},           {8, "Salário família", 0, "0,00", "0"},
    {9, "Ajuda de custo", 0, "150,00", "0"},         {10, "Prêmio assiduidade", 0, "120,00", "0"},
    {101, "INSS", 1, "458,21", "12,00"},            {102, "IRRF", 1, "312,74", "22,50"},
    {103, "Vale transporte", 1, "195,00", "6,00"},  {104, "Vale refeição", 1, "88,00", "0"},
    {105, "Assistência médica", 1, "210,00", "0"},  {106, "Contribuição sindical", 1, "32,50", "0"},
    {107, "Faltas", 1, "108,33", "1,00"},           {108, "Adiantamento salarial", 1, "1.300,00", "40,00"},
    {201, "Base FGTS", 2, "5.169,02", "0"},         {202, "FGTS do mês", 2, "413,52", "8,00"},
};

namespace {

// The table keeps amounts as Brazilian text, dot for thousands and comma for decimals, parsed anew
// for each cell.
Currency Valor(const char* texto) { return Currency::Parse(texto); }

}  // namespace

// verbasPorRecibo must not go above 20, the size of kVerbas, which is indexed with no check. With
// 2 slips of 3 verbas the callback gets 6 rows: the three of employee 1, then the three of
// employee 2.
void PercorreConsulta(const DbRows& consulta, int slips, int verbasPorRecibo, const std::function<void(const DbRow&)>& linha) {
    // Cells are found by name, so the order of the query's columns doesn't matter. A name the
    // query lacks stops the run with an error instead of leaving a gap in the slip.
    const auto set = [&](DbRow& row, std::string_view coluna, DbValue valor) {
        const int i = consulta.IndexOf(coluna);
        if (i < 0) throw Error("coluna da consulta ausente: " + std::string(coluna));
        row[static_cast<size_t>(i)] = std::move(valor);
    };
    for (int colaborador = 1; colaborador <= slips; ++colaborador) {
        for (int v = 0; v < verbasPorRecibo; ++v) {
            // Only tipo 1 fills Descontos_Folha; the others go to Proventos_Folha. INSS puts
            // 458,21 in the deductions and zero in the earnings, while the informative Base FGTS
            // puts 5.169,02 in the earnings column and is told apart by its type, 2. Deductions
            // start at the eleventh verba and informative ones at the nineteenth, so a slip of ten
            // has earnings alone.
            const Verba& verba = kVerbas[v];
            // A new row for each verba, as wide as the query; columns not set below keep the
            // default value.
            DbRow row(consulta.columns.size());
            set(row, "Codigo_Empresa", 1);
            set(row, "Codigo_Colaborador", colaborador);
            set(row, "Codigo_Verba", verba.codigo);
            set(row, "Referencia_Folha", kCompetencia);
            set(row, "Chave_Recibo", std::string());  // the normal payroll's: one slip per competence
            set(row, "Competencia_FolhaN", kCompetencia);
            set(row, "Classificacao_Verba", "1.000");
            set(row, "Referencia_Verba", Valor(verba.referencia));
            set(row, "Referencia_Auxiliar_Verba", Currency());
            set(row, "Proventos_Folha", verba.tipo == 1 ? Currency() : Valor(verba.valor));
            set(row, "Descontos_Folha", verba.tipo == 1 ? Valor(verba.valor) : Currency());
            set(row, "BDORDEMTIPOCODVER", verba.tipo);
            set(row, "Ordem_Verba", v);
            set(row, "Tipo_Codigo_Verba", verba.tipo);
            set(row, "Tipo_Referencia_Verba", 1);
            set(row, "Descricao_Verba", verba.descricao);
            set(row, "Descricao_Reduzida_Verba", std::string(verba.descricao).substr(0, 20));
            set(row, "Salario_Base", Valor("3.250,00"));
            set(row, "Inss_Folha", Valor("5.169,02"));
            set(row, "Base_Fgts", Valor("5.169,02"));
            set(row, "FGTS_Folha", Valor("413,52"));
            set(row, "IRRF_Folha", Valor("4.710,81"));
            set(row, "Liquido_Folha", Valor("2.974,26"));
            set(row, "Cnpj_Empresa", "11222333000181");
            set(row, "Nome_Empresa", "Padaria Pão Quente Comércio de Alimentos Ltda");
            set(row, "Nome_Colaborador", "Colaboradora de Número " + std::to_string(colaborador) + " da Silva Souza");
            set(row, "Admissao_Colaborador", TDateTime_VEK::FromYmd(2019, 2, 11));
            set(row, "Pis_Colaborador", "12345678919");
            set(row, "Cpf_Colaborador", "52998224725");
            set(row, "Funcao_Colaborador", "Auxiliar administrativo");
            set(row, "CBO_Codigo", "411010");
            set(row, "Modo_Pagamento", 1);
            set(row, "Nome_Banco", "Banco do Brasil");
            set(row, "Agencia", "1234");
            set(row, "Digito_Agencia", "5");
            set(row, "Conta_Banco_Colaborador", std::to_string(100000 + colaborador));
            set(row, "Digito_Conta_Banco_Colaborador", "7");
            set(row, "Data_Referencia", TDateTime_VEK::FromYmd(2026, 4, 5));
            set(row, "BDIMPCOD", "TRUE");
            set(row, "BDAULISTA", "FALSE");
            // Called before the next row is built, so a callback that wants to keep the data has
            // to copy it.
            linha(row);
        }
    }
}


}  // namespace pm::bench
