#include "termination/TLayoutReciboRescisao.h"

#include <string>

#include "platform/report/Report.h"

namespace pm {

// The ministry's form: the parties and the contract, the discriminated amounts in numbered cells,
// the net, and the discharge statement.
void TLayoutReciboRescisao::MontaMTE(report::Report& r, bool m1057, bool parcelamentos, const TTermos& termos) {
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont titulo{"DejaVu Sans", 10, true}, secao{"DejaVu Sans", 7, true}, rotulo{"DejaVu Sans", 5},
        texto{"DejaVu Sans", 7};
    r.master.dataset = "Dados";
    report::ReportBand& b = r.master.band;
    b.startNewPage = true;
    // Without the form, the employee's row only carries the statements' pages.
    if (!termos.termo) b.printIf = "1 = 0";
    b.AddText(0, 0, largura, 6, "[GetTitulo]", report::ReportAlign::Center, titulo);
    b.AddText(0, 6, largura, 4, m1057 ? "PORTARIA MTE 1057" : "MTE 1621", report::ReportAlign::Right, rotulo);
    double y = 11;
    // A boxed field: its number and caption above, its value below.
    auto campo = [&](double x, double w, const char* legenda, const std::string& valor) {
        b.AddRect(x, y, w, 9);
        b.AddText(x + 1, y + 0.5, w - 2, 3, legenda, report::ReportAlign::Left, rotulo);
        b.AddText(x + 1, y + 4, w - 2, 4.5, valor, report::ReportAlign::Left, texto);
    };
    auto cabecalho = [&](const char* t) {
        b.AddRect(0, y, largura, 5, true);
        b.AddText(1, y + 0.5, largura - 2, 4, t, report::ReportAlign::Center, secao);
        y += 5;
    };
    cabecalho("IDENTIFICAÇÃO DO EMPREGADOR");
    campo(0, 60, "01 CNPJ/CEI", "[Dados.BDCNPJEMP]");
    campo(60, largura - 60, "02 Razão Social/Nome", "[Dados.BDNOMEMP]");
    y += 9;
    cabecalho("IDENTIFICAÇÃO DO TRABALHADOR");
    campo(0, 30, "Código", "[Dados.BDCODCOL]");
    campo(30, largura - 30, "11 Nome", "[Dados.BDNOMCOL]");
    y += 9;
    campo(0, 50, "Código Sindical", "[ENTIDADE_SINDICATO]");
    campo(50, largura - 50, "CNPJ e Nome da Entidade Sindical Laboral", "[CNPJ_SINDICATO]");
    y += 9;
    cabecalho("DADOS DO CONTRATO");
    campo(0, 45, "24 Data de Admissão", "[FormatDate(Dados.BDDATAADMCOL)]");
    campo(45, 45, "25 Data do Aviso Prévio", "[FormatDate(Dados.BDDATAAVPREVIO)]");
    campo(90, 45, "26 Data de Afastamento", "[FormatDate(Dados.BDDATARESCISAO)]");
    campo(135, largura - 135, "22 Causa do Afastamento", "[Dados.BDCODPRES] - [Dados.BDDESCPRES]");
    y += 9;
    campo(0, 60, "23 Remuneração Mês Ant. Afastamento", "[MaiorRemuneracaoToString]");
    campo(60, largura - 60, "Aviso prévio", "[BDTIPOAVISOPREVIO]");
    y += 9;
    cabecalho("DISCRIMINAÇÃO DAS VERBAS RESCISÓRIAS");
    b.height = y;

    // One numbered cell per line: blank cells keep the form's grid, totals are set apart.
    auto linhas = [&](const char* dataset, const char* legenda) {
        report::ReportDataBand d;
        d.dataset = dataset;
        d.header.height = 5;
        d.header.AddText(1, 0.5, largura - 2, 4, legenda, report::ReportAlign::Left, secao);
        const std::string ds = std::string("\"") + dataset + "\".";
        d.band.height = 5;
        d.band.AddRect(0, 0, largura, 5);
        d.band.AddText(1, 0.5, 20, 4, "[IIF(" + ds + "BDDESTACATOTAL, '', " + ds + "BDCLASSIFICACAO)]",
                       report::ReportAlign::Left, texto);
        d.band.AddText(22, 0.5, largura - 60, 4, "[" + ds + "BDDESCRICAO]", report::ReportAlign::Left, texto);
        d.band.AddText(largura - 38, 0.5, 37, 4,
                       "[IIF(" + ds + "BDDESCRICAO = '', '', FormatNumber(" + ds + "BDVALOR, 2))]",
                       report::ReportAlign::Right, texto);
        return d;
    };
    if (termos.termo) {
        r.master.details.push_back(linhas("Dados Proventos", m1057 ? "VERBAS RESCISÓRIAS" : "VERBAS RESCISÓRIAS E DEDUÇÕES"));
        if (m1057) r.master.details.push_back(linhas("Dados Descontos", "DEDUÇÕES"));
    }
    if (termos.termo && parcelamentos) {
        report::ReportDataBand p;
        p.dataset = "Parcelamentos";
        p.header.height = 5;
        p.header.AddText(1, 0.5, largura - 2, 4, "COMUNICADO DE CRÉDITO DO TRABALHADOR - PARCELAS A VENCER",
                         report::ReportAlign::Left, secao);
        p.band.height = 5;
        p.band.AddRect(0, 0, largura, 5);
        p.band.AddText(1, 0.5, largura - 80, 4, "Contrato [Parcelamentos.BDCONTRATOPAR] - [Parcelamentos.BDNOMBAN]",
                       report::ReportAlign::Left, texto);
        p.band.AddText(largura - 78, 0.5, 38, 4, "[Parcelamentos.BDPARCELASRESTANTES] parcela(s) a vencer",
                       report::ReportAlign::Right, texto);
        p.band.AddText(largura - 38, 0.5, 37, 4, "[FormatNumber(Parcelamentos.BDSALDOPAR, 2)]", report::ReportAlign::Right,
                       texto);
        r.master.details.push_back(std::move(p));
    }
    report::ReportDataBand liquido;
    liquido.dataset = "Liquido_Rescisao";
    liquido.band.height = 14;
    if (!m1057) {
        liquido.band.AddRect(0, 0, largura, 5);
        liquido.band.AddText(22, 0.5, largura - 60, 4, "VALOR LÍQUIDO", report::ReportAlign::Left, secao);
        liquido.band.AddText(largura - 38, 0.5, 37, 4, "[FormatNumber(Liquido_Rescisao.BDLIQUIDO, 2)]",
                             report::ReportAlign::Right, secao);
    }
    liquido.band.AddText(0, 7, largura, 6,
                         "Foi realizada a rescisão do contrato de trabalho do trabalhador acima qualificado, nos termos "
                         "da legislação vigente, sendo pagas as verbas discriminadas.",
                         report::ReportAlign::Left, texto);
    liquido.band.height = 30;
    liquido.band.AddLine(20, 24, 90, 24);
    liquido.band.AddText(20, 24.5, 70, 4, "[NOMERESPONSAVEL]", report::ReportAlign::Center, texto);
    liquido.band.AddText(20, 28, 70, 4, "[CPFRESPONSAVEL]", report::ReportAlign::Center, rotulo);
    if (termos.assinaturaColaborador) {
        liquido.band.AddLine(110, 24, largura - 10, 24);
        liquido.band.AddText(110, 24.5, largura - 120, 4, "[Dados.BDNOMCOL]", report::ReportAlign::Center, texto);
        liquido.band.AddText(110, 28, largura - 120, 4, "Assinatura do Trabalhador", report::ReportAlign::Center, rotulo);
    }
    if (termos.termo) r.master.details.push_back(std::move(liquido));

    // The discharge and the assisted discharge, each on a page of its own after the receipt: the
    // parties, the contract, the statement with the net paid, and the signatures.
    auto termo = [&](const char* tituloTermo, const char* declaracao, bool assistente) {
        report::ReportDataBand t;
        t.dataset = "Liquido_Rescisao";
        report::ReportBand& p = t.band;
        p.startNewPage = true;
        p.AddText(0, 0, largura, 6, tituloTermo, report::ReportAlign::Center, titulo);
        double yt = 9;
        auto linha = [&](const std::string& legenda, const std::string& valor) {
            p.AddRect(0, yt, largura, 7);
            p.AddText(1, yt + 0.5, 60, 3, legenda, report::ReportAlign::Left, rotulo);
            p.AddText(1, yt + 3, largura - 2, 4, valor, report::ReportAlign::Left, texto);
            yt += 7;
        };
        linha("01 CNPJ/CEI - 02 Razão Social/Nome", "[Dados.BDCNPJEMP] - [Dados.BDNOMEMP]");
        linha("11 Nome do trabalhador", "[Dados.BDCODCOL] - [Dados.BDNOMCOL]");
        linha("22 Causa do Afastamento", "[Dados.BDCODPRES] - [Dados.BDDESCPRES]");
        linha("24 Data de Admissão - 25 Data do Aviso Prévio - 26 Data de Afastamento",
              "[FormatDate(Dados.BDDATAADMCOL)] - [FormatDate(Dados.BDDATAAVPREVIO)] - [FormatDate(Dados.BDDATARESCISAO)]");
        p.AddText(0, yt + 3, largura, 24, declaracao, report::ReportAlign::Left, texto);
        yt += 30;
        if (termos.localEData) p.AddText(0, yt, largura, 5, "Local e data: ______________________, ____/____/________",
                                         report::ReportAlign::Left, texto);
        yt += 16;
        p.AddLine(0, yt, 80, yt);
        p.AddText(0, yt + 0.5, 80, 4, "[NOMERESPONSAVEL]", report::ReportAlign::Center, texto);
        p.AddText(0, yt + 4, 80, 4, "Assinatura do Empregador ou Preposto - [CPFRESPONSAVEL]", report::ReportAlign::Center,
                  rotulo);
        p.AddLine(largura - 80, yt, largura, yt);
        p.AddText(largura - 80, yt + 0.5, 80, 4, "[Dados.BDNOMCOL]", report::ReportAlign::Center, texto);
        p.AddText(largura - 80, yt + 4, 80, 4, "Assinatura do Trabalhador", report::ReportAlign::Center, rotulo);
        yt += 16;
        p.AddLine(0, yt, 80, yt);
        p.AddText(0, yt + 0.5, 80, 4, "Assinatura do Responsável Legal do Trabalhador", report::ReportAlign::Center, rotulo);
        if (assistente) {
            p.AddLine(largura - 80, yt, largura, yt);
            p.AddText(largura - 80, yt + 0.5, 80, 4, "Carimbo e Assinatura do Assistente", report::ReportAlign::Center,
                      rotulo);
            yt += 16;
            p.AddLine(0, yt, largura, yt);
            p.AddText(0, yt + 0.5, largura, 4, "Nome do Órgão Homologador", report::ReportAlign::Center, rotulo);
        }
        p.height = yt + 10;
        r.master.details.push_back(std::move(t));
    };
    if (termos.quitacao)
        termo("TERMO DE QUITAÇÃO DE RESCISÃO DO CONTRATO DE TRABALHO",
              "Foi realizada a rescisão do contrato de trabalho do trabalhador acima qualificado, nos termos do artigo "
              "nº 477 da Consolidação das Leis do Trabalho (CLT). No dia [FormatDate(Dados.BDDATAPAGRESCISAO)] foi "
              "realizado o efetivo pagamento das verbas rescisórias especificadas no corpo do TRCT, no valor líquido de "
              "R$ [FormatNumber(Liquido_Rescisao.BDLIQUIDO, 2)], o qual, devidamente rubricado pelas partes, é parte "
              "integrante do presente Termo de Quitação.",
              false);
    if (termos.homologacao)
        termo("TERMO DE HOMOLOGAÇÃO DE RESCISÃO DO CONTRATO DE TRABALHO",
              "Foi prestada, gratuitamente, assistência na rescisão do contrato de trabalho, nos termos do artigo nº 477 "
              "da Consolidação das Leis do Trabalho (CLT), sendo comprovado neste ato o efetivo pagamento das verbas "
              "rescisórias especificadas no corpo do TRCT, no valor líquido de R$ "
              "[FormatNumber(Liquido_Rescisao.BDLIQUIDO, 2)], o qual, devidamente rubricado pelas partes, é parte "
              "integrante do presente Termo de Homologação.",
              true);
}

}  // namespace pm
