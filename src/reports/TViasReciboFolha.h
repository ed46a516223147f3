#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbRows.h"
#include "platform/report/CompactRows.h"

namespace pm {

class TFontesViasRecibo;

// The slip rows the templates print from: the query's rows repeated once per copy (VIA), the
// sheet of each row within its slip by the model's capacity (VIA_FOLHA), the last line of each
// slip marked (ULTIMA_VERBA), the consigned-loan notice under the slips whose instalment was not
// discounted, the rewritten descriptions of loans and of the one-third vacation bonus, the
// effective INSS rate on the INSS line, and the largest bases carried on the grouped
// complementary payroll. The report engine prints one copy: copies are rows.
class TViasReciboFolha {
public:
    // modelo: the model's name as shown; tipoFolha: the report kind code (1 normal payroll ...).
    TViasReciboFolha(TFontesViasRecibo& fontes, std::string modelo, int tipoFolha, bool ordemAlfabetica,
                     bool semDialogos);

    // Rows of verbas one printed sheet of the model holds.
    static int LinhasPorFolha(std::string_view modelo);
    // The empty slip rows: the query's columns and the columns of copies and sheets.
    static DbRows CriaLinhas(const DbRows& consulta);
    static DbRows CriaLinhas(const std::vector<DbColumn>& colunasConsulta);
    // The fields the slip rows print in, ";"-separated: company, the cost centre when the slips
    // are grouped by it, the employee, his competence and which payroll of it (when the rows
    // say), then copy, sheet and verba.
    static std::string OrdemLinhas(bool ordemAlfabetica, bool agrupadaCentroCusto, bool comChaveRecibo = false);
    // The same for the columns the slip rows have.
    static std::string OrdemLinhas(bool ordemAlfabetica, const DbRows& linhas);
    static std::string OrdemLinhas(bool ordemAlfabetica, const report::CompactRows& linhas);
    // The query's column of the cost centre the slips are grouped by.
    static constexpr std::string_view kColunaAgrupamento = "bdcodtpcc";

    // Appends the slips of the query's rows, `vias` times each (nothing below 1), and orders
    // the slip rows for printing.
    // Slip rows held compactly (of CriaLinhas' columns): the rows of fifty thousand slips are a
    // report's dataset as they are.
    void GerarVias(const DbRows& consulta, int vias, report::CompactRows& linhas);
    // The same from the query's rows held compactly (taken, and put in slip order).
    void GerarVias(report::CompactRows consulta, int vias, report::CompactRows& linhas);
    // The same for slip rows held as plain rows (the columns of CriaLinhas).
    void GerarVias(const DbRows& consulta, int vias, DbRows& linhas);

    // Warnings for the screen (an INSS table with a zero ceiling); none in an unattended run.
    const std::vector<std::string>& Avisos() const { return avisos_; }

private:
    struct Estado;
    void FechaRecibo(Estado& e, report::CompactRows& linhas);
    void AjustaDescricoes(const report::CompactRows& linhas, DbRow& row);
    void AliquotaEfetiva(Estado& e, const report::CompactRows& linhas, DbRow& row);

    TFontesViasRecibo& fontes_;
    std::string modelo_;
    int tipoFolha_;
    bool ordemAlfabetica_;
    bool semDialogos_;
    int linhasPorFolha_;
    std::vector<std::string> avisos_;
};

}  // namespace pm
