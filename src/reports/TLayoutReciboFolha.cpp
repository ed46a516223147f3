#include "reports/TLayoutReciboFolha.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/report/Report.h"
#include "reports/TModeloReciboFolha.h"

namespace pm {
namespace {

using report::ReportAlign;
using report::ReportBand;
using report::ReportFont;

// The slip's key, of one copy of one employee's payroll (which of the competence's payrolls, where
// he has several).
constexpr const char* kChaveRecibo =
    "'' + Dados.Codigo_Empresa + '/' + Dados.Codigo_Colaborador + '/' + Dados.Referencia_Folha + '/' + Dados.Chave_Recibo + "
    "'/' + Dados.VIA";

// The key of one sheet of a slip.
constexpr const char* kChaveFolha =
    "'' + Dados.Codigo_Empresa + '/' + Dados.Codigo_Colaborador + '/' + Dados.Referencia_Folha + '/' + Dados.Chave_Recibo + "
    "'/' + Dados.VIA + '/' + Dados.VIA_FOLHA";

constexpr const char* kCompetencia = "[FormatCompetencia(Dados.Referencia_Folha)]";

// A column of values: the amount on lines of its side, in brackets on the informative lines
// (which the totals leave out), empty otherwise and on the message lines, which carry none.
std::string ColunaVerba(const char* campo, int tipo, int informativo) {
    const std::string valor = std::string("FormatNumber(Dados.") + campo + ", 2)";
    return std::string("[IIF(Dados.") + campo + " = 0, '', IIF(Dados.Tipo_Codigo_Verba = " + std::to_string(tipo) + ", " + valor +
           ", IIF(Dados.Tipo_Codigo_Verba = " + std::to_string(informativo) + ", '(' + " + valor + " + ')', '')))]";
}

const char* kReferencia =
    "[IIF(AliquotaEfetiva and Trim(Dados.Aliquota_Efetiva_INSS) <> '', Dados.Aliquota_Efetiva_INSS, "
    "IIF(Dados.Referencia_Verba <> 0, FormatNumber(Dados.Referencia_Verba, 2), ''))]";

// How a model prints: sizes by the sheet, captions and frames by its style.
struct Medidas {
    double w;          // the printable width
    double linha;      // the height of a line of verbas
    double passo;      // from one line of the heading or the foot to the next
    bool compacto;     // a sheet of continuous stationery, an envelope, half a page
    bool molduras;     // frames and shading
    bool legendas;     // the slip's own captions (a pre-printed form has them)
    ReportFont titulo, negrito, normal, pequeno;
    // The columns of a line of verbas: code, description, reference, earnings, deductions.
    double xCodigo, xDescricao, wDescricao, xReferencia, xProventos, xDescontos, wValor;
};

Medidas MedidasDe(const TModeloReciboFolha& m, const report::Report::Page& page, double cabecalho, double rodape) {
    Medidas d;
    d.w = page.width - page.left - page.right;
    d.molduras = m.estilo == TModeloReciboFolha::Estilo::Laser;
    d.legendas = m.estilo != TModeloReciboFolha::Estilo::PreImpresso;
    const std::string familia = m.Matricial() ? "DejaVu Sans Mono" : "DejaVu Sans";
    const bool compacto = page.height < 200;
    d.compacto = compacto;
    d.passo = compacto ? 3.8 : 5;
    d.titulo = {familia, compacto ? 9.0 : 11.0, true};
    d.negrito = {familia, compacto ? 7.0 : 8.0, true};
    d.normal = {familia, compacto ? 7.0 : 8.0};
    d.pequeno = {familia, compacto ? 5.5 : 6.5};
    const double livre = page.height - page.top - page.bottom - cabecalho - rodape;
    d.linha = std::clamp(livre / m.linhasPorFolha, 2.8, 5.0);
    d.wValor = std::min(26.0, d.w * 0.13);
    d.xDescontos = d.w - d.wValor - 2;
    d.xProventos = d.xDescontos - d.wValor - 2;
    d.xReferencia = d.xProventos - 24;
    d.xCodigo = 2;
    d.xDescricao = 18;
    d.wDescricao = d.xReferencia - d.xDescricao - 2;
    return d;
}

// A caption, printed only where the stationery does not carry its own.
void Legenda(ReportBand& b, const Medidas& d, double x, double y, double w, double h, const std::string& texto,
             ReportAlign align = ReportAlign::Left) {
    if (d.legendas) b.AddText(x, y, w, h, texto, align, d.pequeno);
}

std::string Rotulado(const Medidas& d, const std::string& rotulo, const std::string& valor) {
    return d.legendas ? rotulo + valor : valor;
}

// The slip's heading, at the top of every sheet; returns its height.
double Cabecalho(ReportBand& h, const Medidas& d, const TModeloReciboFolha& m, const std::string& tipoFolha,
                 const std::string& competencia) {
    const double w = d.w;
    double y = 1.5;
    const std::string titulo = m.meiaPagina ? "[Dados.BDDESCTIPOSAL]"
                               : m.proLabore ? "Recibo de pagamento de pró-labore"
                                             : "Recibo de pagamento de salário";
    const double t = d.passo - 0.6;  // the height of a text of the heading
    h.AddText(2, y, w * 0.55, t + 1, "[Dados.Nome_Empresa]", ReportAlign::Left, d.titulo);
    if (d.legendas) h.AddText(w * 0.55, y, w * 0.45 - 2, t + 1, titulo, ReportAlign::Right, d.titulo);
    y += d.passo + 0.7;
    h.AddText(2, y, w * 0.4, t, Rotulado(d, "CNPJ: ", "[Documento(Dados.Cnpj_Empresa)]"), ReportAlign::Left, d.normal);
    h.AddText(w * 0.34, y, w * 0.66 - 2, t, tipoFolha + Rotulado(d, "Competência: ", competencia),
              ReportAlign::Right, d.negrito);
    y += d.passo;
    if (d.molduras) h.AddLine(0, y, w, y);
    y += 1;
    const double xNome = 24, xFuncao = w * 0.6, xAdmissao = w - 32;
    const double legenda = d.compacto ? 2.8 : 3.5;
    Legenda(h, d, 2, y, 20, legenda, "Código");
    Legenda(h, d, xNome, y, xFuncao - xNome - 2, legenda, "Nome do colaborador");
    Legenda(h, d, xFuncao, y, xAdmissao - xFuncao - 2, legenda, "Função");
    Legenda(h, d, xAdmissao, y, 30, legenda, "Admissão");
    if (d.legendas) y += legenda;
    h.AddText(2, y, 20, t, "[Dados.Codigo_Colaborador]", ReportAlign::Left, d.negrito);
    h.AddText(xNome, y, xFuncao - xNome - 2, t, "[Dados.Nome_Colaborador]", ReportAlign::Left, d.negrito);
    h.AddText(xFuncao, y, xAdmissao - xFuncao - 2, t, "[Dados.Funcao_Colaborador]", ReportAlign::Left, d.normal);
    h.AddText(xAdmissao, y, 30, t, "[Dados.Admissao_Colaborador]", ReportAlign::Left, d.normal);
    y += d.passo + 0.4;
    h.AddText(2, y, w * 0.3, t, Rotulado(d, "CPF: ", "[Documento(Dados.Cpf_Colaborador)]"), ReportAlign::Left, d.normal);
    h.AddText(w * 0.3, y, w * 0.3, t, "[IIF(Trim(Dados.Pis_Colaborador) <> '', '" + std::string(d.legendas ? "PIS: " : "") +
                                          "' + Dados.Pis_Colaborador, '')]",
              ReportAlign::Left, d.normal);
    h.AddText(w * 0.6, y, w * 0.4 - 2, t, "Via [Dados.VIA] de [Dados.QTD_VIAS] - folha [Dados.VIA_FOLHA]", ReportAlign::Right,
              d.normal);
    y += d.passo;
    h.AddText(2, y, w * 0.3, 4,
              "[IIF(FormatDate(Dados.Data_Referencia) <> '', '" + std::string(d.legendas ? "Data de pagamento: " : "") +
                  "' + FormatDate(Dados.Data_Referencia), '')]",
              ReportAlign::Left, d.normal);
    // Where the net pay goes; without the bank lines the plain models print the tip there.
    h.AddText(w * 0.34, y, w * 0.66 - 2, t, "[BancoLinha1][IIF(BancoLinha1 <> '', '     ', '')][BancoLinha2]", ReportAlign::Left,
              d.normal);
    y += d.passo;
    h.AddText(2, y, w * 0.32, t, "[CentroCusto]", ReportAlign::Left, d.normal);
    h.AddText(w * 0.34, y, w * 0.66 - 2, t, "[BancoLinha3]", ReportAlign::Left, d.normal);
    y += d.passo;
    // The bank of hours, or the tip that the plain models print in its place.
    h.AddText(2, y, w - 4, t, "[DESCBANCOHORAS][BANCOHORAS]", ReportAlign::Left, d.normal);
    y += d.passo;
    if (m.meiaPagina) {
        h.AddText(2, y, w * 0.75, 4,
                  Rotulado(d, "Endereço: ",
                           // A part of the address not registered leaves no separator behind.
                           "[Trim(Dados.BDLOGRCOL + ' ' + Dados.BDENDCOL)][IIF(Trim(Dados.BDNUMCOL) <> '', ', ' + "
                           "Dados.BDNUMCOL, '')][IIF(Trim(Dados.BDCOMPLCOL) <> '', ' ' + Dados.BDCOMPLCOL, '')]"
                           "[IIF(Trim(Dados.BDBAICOL) <> '', ' - ' + Dados.BDBAICOL, '')]"
                           "[IIF(Trim(Dados.BDNOMCIDCOL) <> '', ' - ' + Dados.BDNOMCIDCOL + IIF(Trim(Dados.BDSIGLAUFCOL) <> '', "
                           "'/' + Dados.BDSIGLAUFCOL, ''), '')][IIF(Trim(Dados.BDCEPCOL) <> '', ' - CEP ' + Dados.BDCEPCOL, '')]"),
                  ReportAlign::Left, d.normal);
        h.AddText(w * 0.75, y, w * 0.25 - 2, 4,
                  Rotulado(d, "Salário mínimo: ", "[IIF(Dados.BDSALMIN <> 0, FormatNumber(Dados.BDSALMIN, 2), '')]"),
                  ReportAlign::Right, d.normal);
        y += d.passo;
    }
    if (d.molduras) h.AddRect(0, 0, w, y);
    y += d.compacto ? 1 : 1.5;
    const double faixa = d.passo + 1;  // the captions of the columns
    if (d.legendas) {
        if (d.molduras) h.AddRect(0, y, w, faixa, true);
        h.AddText(d.xCodigo, y + 0.5, 14, t, "Cód.", ReportAlign::Left, d.negrito);
        h.AddText(d.xDescricao, y + 0.5, d.wDescricao, t, "Descrição", ReportAlign::Left, d.negrito);
        h.AddText(d.xReferencia, y + 0.5, 22, t, "Referência", ReportAlign::Right, d.negrito);
        h.AddText(d.xProventos, y + 0.5, d.wValor, t, "Proventos", ReportAlign::Right, d.negrito);
        h.AddText(d.xDescontos, y + 0.5, d.wValor, t, "Descontos", ReportAlign::Right, d.negrito);
        if (!d.molduras) h.AddLine(0, y + faixa - 0.4, w, y + faixa - 0.4, 0.1);
    }
    return y + faixa;
}

void LinhaVerbaRecibo(ReportBand& linha, const Medidas& d) {
    const double h = d.linha, a = std::min(4.0, h - 0.2), t = (h - a) / 2;
    linha.height = h;
    // "Zebrado": a grey band, without a frame, behind every other line.
    report::ReportItem& zebra = linha.AddText(0, 0, d.w, h, "");
    zebra.shaded = true;
    zebra.printIf = "ZebradoRel";
    linha.AddText(d.xCodigo, t, 14, a, "[IIF(Dados.BDIMPCOD = 'FALSE', '', Dados.Codigo_Verba)]", ReportAlign::Left, d.normal);
    linha.AddText(d.xDescricao, t, d.wDescricao, a, "[Dados.Descricao_Verba]", ReportAlign::Left, d.normal);
    linha.AddText(d.xReferencia, t, 22, a, kReferencia, ReportAlign::Right, d.normal);
    linha.AddText(d.xProventos, t, d.wValor, a, ColunaVerba("Proventos_Folha", 0, 2), ReportAlign::Right, d.normal);
    linha.AddText(d.xDescontos, t, d.wValor, a, ColunaVerba("Descontos_Folha", 1, 3), ReportAlign::Right, d.normal);
}

struct Base {
    const char* rotulo;
    const char* campo;
};

// The slip's end, after its last line; returns its height.
double Rodape(ReportBand& pe, const Medidas& d, const TModeloReciboFolha& m) {
    const double w = d.w, t = d.passo - 0.6;
    double y = 1;
    if (d.molduras) pe.AddLine(0, y, w, y);
    y += 1.5;
    Legenda(pe, d, d.xReferencia - 24, y, 46, t, "Totais", ReportAlign::Right);
    pe.AddText(d.xProventos, y, d.wValor, t, "[FormatNumber(TotalProventos, 2)]", ReportAlign::Right, d.negrito);
    pe.AddText(d.xDescontos, y, d.wValor, t, "[FormatNumber(TotalDescontos, 2)]", ReportAlign::Right, d.negrito);
    y += d.passo + 0.5;
    const double liquido = d.passo + 2;
    if (d.molduras) pe.AddRect(d.xReferencia, y, w - d.xReferencia, liquido, true);
    Legenda(pe, d, d.xReferencia + 2, y + 1, 40, t, "Líquido a receber");
    pe.AddText(d.xDescontos - 12, y + 1, d.wValor + 12, t + 0.5, "R$ [FormatNumber(TotalProventos - TotalDescontos, 2)]",
               ReportAlign::Right, d.titulo);
    Legenda(pe, d, 2, y + 1, d.xReferencia - 6, t, "Valores entre parênteses são informativos e não entram nos totais.");
    y += liquido + 1.5;
    std::vector<Base> bases = {{"Salário base", "Salario_Base"}, {"Base de cálculo INSS", "Inss_Folha"}};
    if (!m.proLabore) {
        bases.push_back({"Base de cálculo FGTS", "Base_Fgts"});
        bases.push_back({"FGTS do mês", "FGTS_Folha"});
    }
    bases.push_back({"Base de cálculo IRRF", "IRRF_Folha"});
    if (m.horistaEspecial) bases.push_back({"Salários hora especial", "BDQTDSALARIOHE"});
    const double altura = d.legendas ? 2 * d.passo : d.passo + 0.5;
    if (d.molduras) pe.AddRect(0, y, w, altura);
    const double largura = w / static_cast<double>(bases.size());
    for (size_t i = 0; i < bases.size(); ++i) {
        const double x = largura * static_cast<double>(i);
        Legenda(pe, d, x + 2, y + 0.4, largura - 4, d.passo - 1.2, bases[i].rotulo);
        pe.AddText(x + 2, y + (d.legendas ? d.passo : 0.4), largura - 4, t,
                   std::string("[FormatNumber(Dados.") + bases[i].campo + ", 2)]", ReportAlign::Right, d.negrito);
        if (i > 0 && d.molduras) pe.AddLine(x, y, x, y + altura);
    }
    y += altura + 1;
    // The employee's messages of the month and his company's, under the bases.
    const double mensagens = d.compacto ? 6 : 12;
    pe.AddText(2, y, w - 4, mensagens, "[Mensagens]", ReportAlign::Left, d.pequeno).wrap = true;
    y += mensagens + 1;
    if (m.envelope || !d.legendas) return y + (m.imprimeData ? 5 : 0);
    pe.AddText(2, y, w - 4, t,
               m.proLabore ? "Declaro ter recebido a importância líquida discriminada neste recibo, a título de pró-labore."
                           : "Declaro ter recebido a importância líquida discriminada neste recibo.",
               ReportAlign::Left, d.normal);
    y += d.compacto ? 4.5 : 7;
    pe.AddText(2, y, 38, t, "[DataImpressao]", ReportAlign::Center, d.normal);
    y += d.passo;
    pe.AddLine(2, y, 40, y);
    pe.AddLine(60, y, w - 2, y);
    pe.AddText(2, y + 0.5, 38, t - 0.5, "Data", ReportAlign::Center, d.pequeno);
    pe.AddText(60, y + 0.5, w - 62, t - 0.5, "Assinatura do colaborador", ReportAlign::Center, d.pequeno);
    return y + d.passo;
}

// The model for exports: one line per verba that says whose slip it is, under the page's captions.
void MontaExportacao(report::Report& r, const Medidas& d) {
    struct Col {
        const char* titulo;
        const char* valor;
        double largura;
        ReportAlign align;
    };
    const Col colunas[] = {
        // Widths that hold the captions whole on a landscape A4.
        {"Empresa", "[Dados.Codigo_Empresa]", 18, ReportAlign::Right},
        {"Colaborador", "[Dados.Codigo_Colaborador]", 23, ReportAlign::Right},
        {"Nome", "[Dados.Nome_Colaborador]", 52, ReportAlign::Left},
        {"Competência", "[FormatCompetencia(Dados.Referencia_Folha)]", 25, ReportAlign::Left},
        {"Via", "[Dados.VIA]", 8, ReportAlign::Right},
        {"Verba", "[IIF(Dados.BDIMPCOD = 'FALSE', '', Dados.Codigo_Verba)]", 12, ReportAlign::Right},
        {"Descrição", "[Dados.Descricao_Verba]", 67, ReportAlign::Left},
        {"Referência", kReferencia, 22, ReportAlign::Right},
        {"Proventos", nullptr, 24, ReportAlign::Right},
        {"Descontos", nullptr, 24, ReportAlign::Right},
    };
    auto& h = r.pageHeader;
    h.height = 14;
    h.AddText(0, 0, d.w, 6, "Recibos de pagamento de salário - exportação", ReportAlign::Left, d.titulo);
    h.AddRect(0, 7, d.w, 6, true);
    auto& linha = r.master.band;
    linha.height = d.linha;
    double x = 0;
    for (const Col& c : colunas) {
        h.AddText(x + 1, 8, c.largura - 2, 4, c.titulo, c.align, d.negrito);
        const std::string valor = c.valor ? std::string(c.valor)
                                  : std::string(c.titulo) == "Proventos" ? ColunaVerba("Proventos_Folha", 0, 2)
                                                                         : ColunaVerba("Descontos_Folha", 1, 3);
        linha.AddText(x + 1, 0.5, c.largura - 2, 4, valor, c.align, d.normal);
        x += c.largura;
    }
    report::ReportGroup recibo;
    recibo.name = "Recibo";
    recibo.condition = kChaveRecibo;
    recibo.footer.height = 6;
    recibo.footer.AddLine(0, 0.5, d.w, 0.5, 0.1);
    recibo.footer.AddText(x - 100, 1, 100 - 1, 4,
                          "Líquido a receber: R$ [FormatNumber(TotalProventos - TotalDescontos, 2)]", ReportAlign::Right,
                          d.negrito);
    r.master.groups.push_back(std::move(recibo));
}

}  // namespace

void TLayoutReciboFolha::Monta(report::Report& r, const TModeloReciboFolha& m, const std::string& tipoFolha,
                               const std::string& competencia) {
    const std::string mes = competencia.empty() ? std::string(kCompetencia) : competencia;
    r.page.width = m.largura;
    r.page.height = m.altura;
    const double margem = m.altura < 200 ? 5 : 10;
    r.page.left = r.page.top = r.page.right = r.page.bottom = margem;
    r.title = m.proLabore ? "Recibo de pró-labore" : "Recibo de salário";
    r.master.dataset = "Dados";
    r.aggregates.push_back({"TotalProventos", "IIF(Dados.Tipo_Codigo_Verba = 0, Dados.Proventos_Folha, 0.00)", "Dados",
                            report::ReportAggregate::Kind::Sum, "Recibo"});
    r.aggregates.push_back({"TotalDescontos", "IIF(Dados.Tipo_Codigo_Verba = 1, Dados.Descontos_Folha, 0.00)", "Dados",
                            report::ReportAggregate::Kind::Sum, "Recibo"});

    // The heading and the end of a slip are measured first: the lines share what is left.
    report::ReportGroup folha, recibo;
    const std::string tipo = tipoFolha.empty() ? std::string() : tipoFolha + " - ";
    Medidas d = MedidasDe(m, r.page, 0, 0);
    if (m.exportacao) {
        d.linha = 5;
        MontaExportacao(r, d);
        return;
    }
    const double cabecalho = Cabecalho(folha.header, d, m, tipo, mes);
    const double rodape = Rodape(recibo.footer, d, m);
    const double imagens = d.molduras ? (d.compacto ? 11 : 15) : 0;
    folha.header = {};
    recibo.footer = {};
    d = MedidasDe(m, r.page, cabecalho + imagens, std::max(rodape, 6.0));
    folha.header.height = Cabecalho(folha.header, d, m, tipo, mes);
    recibo.footer.height = Rodape(recibo.footer, d, m);

    recibo.name = "Recibo";
    recibo.condition = kChaveRecibo;
    recibo.startNewPage = true;

    // Every sheet begins with the pictures "Imagem:" asks for, above the slip's heading.
    report::ReportGroup quadro;
    quadro.name = "Imagens";
    quadro.condition = kChaveFolha;
    quadro.startNewPage = true;
    if (d.molduras) {
        quadro.header.height = imagens;
        quadro.header.printIf = "ImprimeImagem";
        quadro.header.AddImage(0, 0, 60, imagens - 2, "Logotipo").align = ReportAlign::Left;
        quadro.header.AddImage(d.w - 10, 0, 10, imagens - 2, "Foto").align = ReportAlign::Right;
    }

    folha.name = "Folha";
    folha.condition = quadro.condition;
    // A slip that goes on: the sheet says so where the totals would be.
    folha.footer.height = 6;
    folha.footer.printIf = "not Dados.ULTIMA_VERBA";
    folha.footer.AddText(0, 1, d.w, 4, "Continua na próxima folha", ReportAlign::Right, d.negrito);

    LinhaVerbaRecibo(r.master.band, d);
    r.master.groups.push_back(std::move(recibo));
    r.master.groups.push_back(std::move(quadro));
    r.master.groups.push_back(std::move(folha));
}

}  // namespace pm
