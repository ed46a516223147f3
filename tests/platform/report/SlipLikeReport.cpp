/*
 * Builds in memory a small master/detail payroll report with predictable amounts, so that printed
 * totals can be worked out by hand. The constructor declares the fields, fills both datasets,
 * links verbas to colaboradores and then lays out the bands and aggregates. Bands reach the data
 * by name through bracketed expressions, so a renamed dataset, field or aggregate has to be
 * renamed in the layout texts too. SetVerbas later replaces the rows of one employee, taking the
 * link and index off first and restoring them at the end, while the layout stays as built.
 */
#include "platform/report/SlipLikeReport.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm::test {

using namespace pm::report;

namespace {

// Description cycles through these texts with a fixed modulus of 8, so the number of entries and
// that modulus must change together.
const char* const kDescriptions[] = {"Salário base", "Horas extras 50%", "INSS", "Adicional noturno",
                                     "IRRF", "Descanso semanal remunerado", "Vale-transporte", "Comissões"};

// Appends codes 1 to count for one employee; a count of 0 adds nothing. It does not look for rows
// already there, so SetVerbas removes the old ones before calling it.
void AddVerbas(ReportDataset& verbas, int employee, int count) {
    for (int i = 1; i <= count; ++i) {
        const bool earning = i % 2 == 1;
        // Employee 2 gets 2003.03 for code 3 (2 * 1000 + 3, plus 3 cents) and 24.04 for code 4 (2
        // * 10 + 4, plus 4 cents). The cents wrap at 100, so code 103 of employee 1 is 1103.03.
        const Currency amount = Currency::FromInteger(employee * (earning ? 1000 : 10) + i) + Currency::FromCents(i % 100);
        // Values go in by position, in the order the constructor declares the verbas fields. The
        // side that does not apply is null, not zero. The reference of code 3 is 30.03.
        verbas.Append({employee, i, SlipLikeReport::Description(i), Currency::FromCents(3000 + i),
                       earning ? DbValue(amount) : DbValue(nullptr), earning ? DbValue(nullptr) : DbValue(amount)});
    }
}

}  // namespace

// Codes start at 1 and repeat after eight: 1 and 9 both give the first text, 8 the last. A code
// below 1 is outside the precondition, as the remainder would be negative.
std::string SlipLikeReport::Description(int code) { return kDescriptions[(code - 1) % 8]; }

SlipLikeReport::SlipLikeReport(int employees, int verbasPerEmployee) {
    // The thirteen fields are declared in the order in which the Append in the loop below passes
    // its values.
    colaboradores.AddField("Codigo_Empresa", DbValue::Kind::Integer);
    colaboradores.AddField("Nome_Empresa", DbValue::Kind::Text);
    colaboradores.AddField("CNPJ", DbValue::Kind::Text);
    colaboradores.AddField("Codigo_Colaborador", DbValue::Kind::Integer);
    colaboradores.AddField("Nome_Colaborador", DbValue::Kind::Text);
    colaboradores.AddField("Funcao", DbValue::Kind::Text);
    colaboradores.AddField("Admissao", DbValue::Kind::Date);
    colaboradores.AddField("Referencia", DbValue::Kind::Integer);
    colaboradores.AddField("Salario_Base", DbValue::Kind::Currency);
    colaboradores.AddField("Base_INSS", DbValue::Kind::Currency);
    colaboradores.AddField("Base_FGTS", DbValue::Kind::Currency);
    colaboradores.AddField("FGTS", DbValue::Kind::Currency);
    colaboradores.AddField("Base_IRRF", DbValue::Kind::Currency);
    verbas.AddField("Codigo_Colaborador", DbValue::Kind::Integer);
    verbas.AddField("Codigo_Verba", DbValue::Kind::Integer);
    verbas.AddField("Descricao_Verba", DbValue::Kind::Text);
    verbas.AddField("Referencia_Verba", DbValue::Kind::Currency);
    verbas.AddField("Proventos", DbValue::Kind::Currency);
    verbas.AddField("Descontos", DbValue::Kind::Currency);
    for (int e = 1; e <= employees; ++e) {
        // Employee 1 earns 1501, and 8% of that gives an FGTS of 120.08; the three bases equal the
        // salary.
        const Currency salary = Currency::FromInteger(1500 + e);
        // The remainders keep the month within 1 to 12 and the day within 1 to 28, so the date
        // exists in every month: employee 1 is admitted on 2 February 2020, employee 12 on 13
        // January.
        colaboradores.Append({1, "Comércio de Alimentos Boa Mesa Ltda", "12.345.678/0001-95", e,
                              "Colaborador Número " + std::to_string(e), "Auxiliar administrativo",
                              TDateTime_VEK::FromYmd(2020, 1 + e % 12, 1 + e % 28), 202601, salary, salary, salary,
                              salary.Percent(Currency::FromInteger(8), 2, RoundingRule::HalfUp), salary});
        AddVerbas(verbas, e, verbasPerEmployee);
    }
    // The index begins with the field that links to the master and goes on with the code, which
    // keeps each employee's rows together and in code order.
    verbas.SetIndexFieldNames("Codigo_Colaborador;Codigo_Verba");
    verbas.SetMaster(&colaboradores, "Codigo_Colaborador", "Codigo_Colaborador");

    report.title = "Recibo de salário";
    report.AddDataset(colaboradores);
    report.AddDataset(verbas);
    // Two margins of 10 and the 190 wide frames below add up to a width of 210.
    report.page.left = report.page.right = 10;
    const ReportFont bold{"DejaVu Sans", 8, true};
    const ReportFont small{"DejaVu Sans", 7};

    auto& slip = report.master;
    slip.dataset = "Colaboradores";
    // The frame is 28 high in a band of 30, which leaves a gap of 2 before the detail header.
    slip.band.height = 30;
    slip.band.startNewPage = true;
    slip.band.AddRect(0, 0, 190, 28);
    slip.band.AddText(2, 2, 120, 5, "[Colaboradores.Nome_Empresa]", ReportAlign::Left, bold);
    slip.band.AddText(130, 2, 58, 5, "Recibo de pagamento de salário", ReportAlign::Right, bold);
    slip.band.AddText(2, 7, 120, 4, "CNPJ: [Colaboradores.CNPJ]", ReportAlign::Left, small);
    slip.band.AddText(130, 7, 58, 4, "Competência: [FormatCompetencia(Colaboradores.Referencia)]", ReportAlign::Right, small);
    slip.band.AddText(2, 13, 20, 4, "Código", ReportAlign::Left, small);
    slip.band.AddText(24, 13, 100, 4, "Nome do colaborador", ReportAlign::Left, small);
    slip.band.AddText(130, 13, 58, 4, "Admissão", ReportAlign::Right, small);
    slip.band.AddText(2, 17, 20, 5, "[Colaboradores.Codigo_Colaborador]");
    slip.band.AddText(24, 17, 100, 5, "[Colaboradores.Nome_Colaborador]", ReportAlign::Left, bold);
    slip.band.AddText(130, 17, 58, 5, "[Colaboradores.Admissao]", ReportAlign::Right);
    slip.band.AddText(24, 22, 100, 5, "[Colaboradores.Funcao]");

    auto& verba = slip.details.emplace_back();
    verba.dataset = "Verbas";
    verba.header.height = 6;
    // A slip with more verbas than fit on one page, as SetVerbas can produce, repeats the column
    // titles where it continues.
    verba.repeatHeaderOnNewPage = true;
    verba.header.AddRect(0, 0, 190, 6, true);
    verba.header.AddText(2, 1, 15, 4, "Cód.", ReportAlign::Left, bold);
    verba.header.AddText(18, 1, 80, 4, "Descrição", ReportAlign::Left, bold);
    verba.header.AddText(100, 1, 25, 4, "Referência", ReportAlign::Right, bold);
    verba.header.AddText(128, 1, 28, 4, "Vencimentos", ReportAlign::Right, bold);
    verba.header.AddText(160, 1, 28, 4, "Descontos", ReportAlign::Right, bold);
    verba.band.height = 5;
    // The x positions and widths repeat those of the header, so a column moved in one place must
    // be moved in the other, and in the totals below.
    verba.band.AddText(2, 0.5, 15, 4, "[Verbas.Codigo_Verba]");
    verba.band.AddText(18, 0.5, 80, 4, "[Verbas.Descricao_Verba]");
    verba.band.AddText(100, 0.5, 25, 4, "[Verbas.Referencia_Verba]", ReportAlign::Right);
    verba.band.AddText(128, 0.5, 28, 4, "[Verbas.Proventos]", ReportAlign::Right);
    verba.band.AddText(160, 0.5, 28, 4, "[Verbas.Descontos]", ReportAlign::Right);
    verba.footer.height = 24;
    verba.footer.AddLine(0, 0.5, 190, 0.5);
    verba.footer.AddText(100, 2, 25, 4, "Totais", ReportAlign::Right, bold);
    verba.footer.AddText(128, 2, 28, 4, "[TotalProventos]", ReportAlign::Right, bold);
    verba.footer.AddText(160, 2, 28, 4, "[TotalDescontos]", ReportAlign::Right, bold);
    verba.footer.AddText(100, 8, 56, 4, "Valor líquido", ReportAlign::Right, bold);
    // The net pay is computed from the two aggregates. For employee 1 with two verbas it is
    // 1001.01 - 12.02 = 988.99.
    verba.footer.AddText(160, 8, 28, 4, "[TotalProventos - TotalDescontos]", ReportAlign::Right, bold);
    verba.footer.AddRect(0, 14, 190, 9);
    // Pairs of a label and a field of colaboradores; the field name is pasted into the expression
    // below and must match its declaration exactly.
    const char* const bases[][2] = {{"Salário base", "Salario_Base"}, {"Base cálc. INSS", "Base_INSS"},
                                    {"Base cálc. FGTS", "Base_FGTS"}, {"FGTS do mês", "FGTS"},
                                    {"Base cálc. IRRF", "Base_IRRF"}};
    for (int b = 0; b < 5; ++b) {
        // Columns start every 37.5, at 2, 39.5, 77, 114.5 and 152; the last ends at 188, inside
        // the 190 wide frame.
        verba.footer.AddText(2 + b * 37.5, 15, 36, 3.5, bases[b][0], ReportAlign::Center, small);
        verba.footer.AddText(2 + b * 37.5, 18.5, 36, 4, std::string("[Colaboradores.") + bases[b][1] + "]", ReportAlign::Center);
    }

    report.pageFooter.height = 6;
    report.pageFooter.AddText(0, 1, 190, 4, "Página [Page] de [TotalPages]", ReportAlign::Right, small);
    // The first value is the name the footer expressions use, the second the field summed.
    report.aggregates.push_back({"TotalProventos", "Verbas.Proventos", "Verbas", ReportAggregate::Kind::Sum, "Colaboradores"});
    report.aggregates.push_back({"TotalDescontos", "Verbas.Descontos", "Verbas", ReportAggregate::Kind::Sum, "Colaboradores"});
}

// Only verbas changes, so the employee should already have a row in colaboradores. A count of 0
// leaves the employee without verbas.
void SlipLikeReport::SetVerbas(int employee, int count) {
    // rebuilt without the employee's old rows
    std::vector<DbRow> keep;
    // While linked, the detail follows the master's current employee. The link comes off so that
    // the walk below reaches the rows of all employees; rows missed there would be lost in
    // EmptyRows.
    verbas.SetMaster(nullptr, "", "");
    verbas.SetIndexFieldNames("");
    for (verbas.First(); !verbas.Eof(); verbas.Next())
        if (verbas.Value("Codigo_Colaborador").AsInt64() != employee) keep.push_back(verbas.CurrentRow());
    // The rows can be emptied now because keep holds those of the other employees.
    verbas.EmptyRows();
    for (auto& row : keep) verbas.Append(std::move(row));
    AddVerbas(verbas, employee, count);
    // The same index and link as in the constructor; the new rows were appended at the end and
    // need the index to fall into place.
    verbas.SetIndexFieldNames("Codigo_Colaborador;Codigo_Verba");
    verbas.SetMaster(&colaboradores, "Codigo_Colaborador", "Codigo_Colaborador");
}

}  // namespace pm::test
