/*
 * Builds the report layout of a pay slip for intermittent contracts, drawing straight on the
 * Report it is given. One group, keyed on the slip's identity, carries the heading and column
 * titles in its header and the totals, net pay and bases in its footer, while the master band
 * prints one line for each row of "Dados". Two aggregates scoped to that group supply the footer
 * totals. Horizontal positions derive from the printable width, so the columns follow the page
 * size and margins.
 */
#include "reports/TLayoutReciboIntermitente.h"

#include "platform/report/Report.h"

namespace pm {

// Only the layout is described here; the bracketed expressions are texts that the report resolves
// against "Dados", so a renamed dataset field must be renamed in these strings too.
void TLayoutReciboIntermitente::Monta(report::Report& r) {
    r.master.dataset = "Dados";
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont titulo{"DejaVu Sans", 10, true}, texto{"DejaVu Sans", 8}, negrito{"DejaVu Sans", 8, true};
    using report::ReportAlign;
    report::ReportGroup recibo;
    recibo.name = "Recibo";
    // The dots keep neighbouring codes apart: company 1 with employee 12 gives 1.12, while company
    // 11 with employee 2 gives 11.2.
    recibo.condition = "Dados.BDCODEMP + '.' + Dados.BDCODCOL + '.' + Dados.BDCODCONTTI + '.' + Dados.BDREFFN + '.' + Dados.BDVIA";
    recibo.repeatHeaderOnNewPage = true;
    auto& h = recibo.header;
    h.height = 36;
    h.AddText(0, 0, largura, 6, "Recibo de pagamento de salário - contrato intermitente", ReportAlign::Center, titulo);
    h.AddText(0, 7, largura * 0.7, 4.5, "[Dados.BDCODEMP] - [Dados.BDNOMEMP]   CNPJ: [Dados.BDCNPJEMP]", ReportAlign::Left, negrito);
    h.AddText(largura * 0.7, 7, largura * 0.3, 4.5, "Competência: [FormatCompetencia(Dados.BDREFFN)]   Via: [Dados.BDVIA]",
              ReportAlign::Right, texto);
    h.AddText(0, 12, largura, 4.5,
              "[Dados.BDLOGREMP] [Dados.BDENDEMP], [Dados.BDNUMEMP] - [Dados.BDNOMCID]", ReportAlign::Left, texto);
    h.AddText(0, 17, largura * 0.6, 4.5, "Colaborador: [Dados.BDCODCOL] - [Dados.BDNOMCOL]", ReportAlign::Left, negrito);
    h.AddText(largura * 0.6, 17, largura * 0.4, 4.5, "CBO: [Dados.BDCODCBO]   [Dados.BDDESCTFUC]", ReportAlign::Left, texto);
    h.AddText(0, 22, largura, 4.5,
              "Contrato: [Dados.BDCODCONTTI]   Serviço de [FormatDate(Dados.BDDATAINISERVTI)] a "
              "[FormatDate(Dados.BDDATAFIMSERVTI)]   Pagamento: [FormatDate(Dados.BDDATAPGTOFN)]"
              "[IIF(Trim(Dados.BDNOMCTA) <> '', '   Centro de custo: ' + Dados.BDCODTPCC + ' - ' + Dados.BDNOMCTA, '')]",
              ReportAlign::Left, texto);
    // The four columns tile the full width, 0.55 plus three times 0.15. With 190 of printable
    // width they start at 0, 104.5, 133 and 161.5, and each numeric one is 28.5 wide.
    const double cRef = largura * 0.55, cProv = largura * 0.7, cDesc = largura * 0.85, w = largura * 0.15;
    h.AddLine(0, 28, largura, 28);
    h.AddText(0, 29.5, cRef, 4.5, "Descrição", ReportAlign::Left, negrito);
    h.AddText(cRef, 29.5, w, 4.5, "Referência", ReportAlign::Right, negrito);
    h.AddText(cProv, 29.5, w, 4.5, "Proventos", ReportAlign::Right, negrito);
    h.AddText(cDesc, 29.5, w, 4.5, "Descontos", ReportAlign::Right, negrito);
    h.AddLine(0, 35, largura, 35);
    r.master.band.height = 4.5;
    // Codes from 1000000 upwards print their description alone.
    r.master.band.AddText(0, 0, cRef, 4.5, "[IIF(Dados.BDCODVER < 1000000, Dados.BDCODVER + ' ', '')][Dados.BDDESCVER]",
                          ReportAlign::Left, texto);
    r.master.band.AddText(cRef, 0, w, 4.5, "[IIF(Dados.BDREFVFN <> 0, FormatNumber(Dados.BDREFVFN, 3), '')]", ReportAlign::Right,
                          texto);
    r.master.band.AddText(cProv, 0, w, 4.5, "[IIF(Dados.BDVLPROVENTO <> 0, FormatNumber(Dados.BDVLPROVENTO, 2), '')]",
                          ReportAlign::Right, texto);
    r.master.band.AddText(cDesc, 0, w, 4.5, "[IIF(Dados.BDVLDESCONTO <> 0, FormatNumber(Dados.BDVLDESCONTO, 2), '')]",
                          ReportAlign::Right, texto);
    // Only the earnings and deductions proper make the slip's totals.
    r.aggregates.push_back({"TotalProventos", "IIF(Dados.BDTIPOCODVER = 0, Dados.BDVLPROVENTO, 0)", "Dados",
                            report::ReportAggregate::Kind::Sum, "Recibo"});
    // A row whose BDTIPOCODVER is neither 0 nor 1 still prints its line but adds nothing to either
    // total.
    r.aggregates.push_back({"TotalDescontos", "IIF(Dados.BDTIPOCODVER = 1, Dados.BDVLDESCONTO, 0)", "Dados",
                            report::ReportAggregate::Kind::Sum, "Recibo"});
    auto& p = recibo.footer;
    p.height = 22;
    p.AddLine(0, 0.5, largura, 0.5);
    p.AddText(0, 1.5, cProv, 4.5, "Totais", ReportAlign::Left, negrito);
    p.AddText(cProv, 1.5, w, 4.5, "[FormatNumber(TotalProventos, 2)]", ReportAlign::Right, negrito);
    p.AddText(cDesc, 1.5, w, 4.5, "[FormatNumber(TotalDescontos, 2)]", ReportAlign::Right, negrito);
    p.AddText(cProv, 7, w, 4.5, "Líquido:", ReportAlign::Right, negrito);
    // The net is read from the dataset, not worked out from the two totals above it.
    p.AddText(cDesc, 7, w, 4.5, "[FormatNumber(Dados.BDLIQUIDO, 2)]", ReportAlign::Right, negrito);
    p.AddText(0, 7, cProv, 4.5,
              "Salário base: [FormatNumber(Dados.BDSALBASECOL, 2)]   Base INSS: [FormatNumber(Dados.BDBINSSFN, 2)]   FGTS do mês: "
              "[FormatNumber(Dados.BDFGTSFN, 2)]",
              ReportAlign::Left, texto);
    p.AddText(0, 14, largura, 4.5, "Declaro ter recebido a importância líquida discriminada neste recibo. ______________________",
              ReportAlign::Left, texto);
    // The move comes last because h and p refer to parts of recibo.
    r.master.groups.push_back(std::move(recibo));
}

}  // namespace pm
